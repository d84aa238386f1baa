/*
 * Keeps one text file between calls in a function-local static, so callers open it with action 1,
 * add lines with 2 and finish with 3 or 4. Each step runs through a StepRunner whose handler
 * passes failures to ManejaError, apart from a bad file number.
 */
#include "startup/ArchivoTexto.h"

#include <QFile>
#include <QTime>
#include <memory>

#include "data/CarpetaTemporal.h"
#include "data/ManejaError.h"
#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/StepRunner.h"
#include "startup/FileUtils.h"

namespace {

struct TextFile {
  QString path;
  std::unique_ptr<QFile> file;

  void close() {
    if (file) file->close();
    file.reset();
  }
};

TextFile& current() {
  static TextFile f;
  return f;
}

constexpr qint32 kBadFileNumber = rt::errBadFileNumber;

void writeLine(TextFile& tf, const QString& text) {
  if (!tf.file) throw rt::VbError(kBadFileNumber, QStringLiteral("Número de archivo incorrecto"));
  // Only the last three characters count, case-insensitively: "lista.XLS" gets CR LF, "lista.txt"
  // gets CR CR LF.
  const QString end =
      tf.path.right(3).compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0 ? QStringLiteral("\r\n") : QStringLiteral("\r\r\n");
  const QByteArray bytes = (text + end).toUtf8();
  // A short write counts as a disk-full failure when the file reports no specific error.
  if (tf.file->write(bytes) != bytes.size())
    rt::raisePathError(tf.path, tf.file->error() == QFileDevice::NoError || tf.file->error() == QFileDevice::UnspecifiedError
                                    ? rt::diskFullText()
                                    : tf.file->errorString());
}

}  // namespace

void ArchivoTexto(int Accion, const QString& Texto, QString& Extension, QString& Ruta) {
  TextFile& tf = current();
  // No open file (its open failed and was ignored, or nothing was opened): the call just ends.
  rt::StepRunner run([](const rt::ErrorRecord& e) { return e.number == kBadFileNumber ? 0 : ManejaError(e); });
  switch (Accion) {
    case 1: {
      tf.close();  // a new file replaces the kept one; the earlier one is not left open
      tf.path.clear();
      if (!Extension.startsWith(QLatin1Char('.'))) Extension.prepend(QLatin1Char('.'));
      QString path = Ruta;
      if (path.isEmpty() && !run.step([&] {
            const QString folder = CarpetaTemporal();
            // An empty temporary folder raises path-not-found, so action 1 ends with no path kept.
            if (folder.isEmpty()) rt::raise(rt::errPathNotFound);
            // At 14:05:09 with ".txt" this is the folder + "140509.txt"; two opens in the same
            // second share the name, and Truncate empties the earlier file.
            path = folder + QTime::currentTime().toString(QStringLiteral("HHmmss")) + Extension;
          }))
        break;
      // Kept before the open, so a failed open still returns the path while leaving no file, and
      // later writes then fail as a bad file number.
      tf.path = path;
      if (!run.step([&] {
            auto file = std::make_unique<QFile>(path);
            // Unbuffered: a line the disk cannot take fails its own write, never unseen at close.
            if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
              rt::raisePathError(path, file->errorString());
            tf.file = std::move(file);
          }))
        break;
      if (!Texto.trimmed().isEmpty()) run.step([&] { writeLine(tf, Texto); });
      break;
    }
    case 2: run.step([&] { writeLine(tf, Texto); }); break;
    case 3:
      // The file is opened in its application only after the close step succeeded.
      if (run.step([&] { tf.close(); })) run.step([&] { AbreArchivo(tf.path, true); });
      break;
    case 4:
      if (run.step([&] { tf.close(); }))
        run.step([&] {
          if (!tf.path.isEmpty() && QFile::exists(tf.path) && !QFile::remove(tf.path))
            rt::raisePathError(tf.path, QStringLiteral("no se puede borrar"));
        });
      break;
    default: break;
  }
  // The path is cleared only by action 1, so after action 4 the deleted file's path is still
  // returned.
  Ruta = tf.path;
}
