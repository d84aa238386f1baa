/*
 * Builds temporary file paths under the program's temporary folder, exports a saved report through
 * the report engine, and turns text and stored colours into HTML. Names built from the time read a
 * replaceable clock kept in a function-local static, so setReloj changes every later
 * ArchivoTemporal call. Both export entry points check the report file first and then drive the
 * same four engine steps through a StepRunner; they differ only in what the runner does with a
 * failing step.
 */
#include "messaging/eMailAux.h"

#include <QFileInfo>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "data/CarpetaTemporal.h"
#include "platform/reportlib/ReportEngine.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/Utilidades.h"

namespace eMailAux {

namespace {

// A function-local static, so the clock exists before its first use; it stays empty until setReloj
// installs one.
std::function<QTime()>& reloj() {
  static std::function<QTime()> r;
  return r;
}

// Removes a file or a link at `path` (the link itself, never what it points to); folders stay.
void quitaEntrada(const QString& path) {
  // lstat looks at the entry itself, so a symbolic link is found as a link and unlink removes the
  // link, not its target; a missing path makes lstat fail and nothing happens.
  const QByteArray p = QFile::encodeName(path);
  struct stat st;
  if (::lstat(p.constData(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(p.constData());
}

bool existeReporte(const QString& reporte, const QString& titulo) {
  if (!reporte.isEmpty() && QFileInfo(reporte).isFile()) return true;
  rt::MsgBox(QStringLiteral("No se encontró el Reporte: ") + QStringLiteral("\r\n") + reporte, rt::vbInformation, titulo);
  return false;
}

void exporta(rt::StepRunner& pasos, const QString& reporte, const QString& destino, int formato) {
  reportlib::ReportEngine motor;
  std::unique_ptr<reportlib::EngineReport> informe;
  // A report that did not open fails each later step with "object not set", as a released object would.
  auto abierto = [&]() -> reportlib::EngineReport& {
    if (!informe) rt::raise(rt::errObjectNotSet);
    return *informe;
  };
  // Opening is a step of its own: if it fails, informe stays null and each later step raises
  // through abierto.
  pasos.step([&] { informe = motor.OpenReport(reporte, 1); });
  // Each option is its own step, as the engine's export options are set one by one.
  pasos.step([&] { abierto().exportOptions().FormatType = formato; });
  pasos.step([&] { abierto().exportOptions().DiskFileName = destino; });
  pasos.step([&] { abierto().exportOptions().DestinationType = 1; });
  pasos.step([&] { abierto().Export(false); });
}

}  // namespace

void setReloj(std::function<QTime()> r) { reloj() = std::move(r); }

QTime ahora() { return reloj() ? reloj()() : QTime::currentTime(); }

QString ArchivoTemporal(QString& nombre, QString& extension) {
  // The extension is taken by reference, so the caller's variable gets the leading dot too.
  if (!extension.startsWith(QLatin1Char('.'))) extension.prepend(QLatin1Char('.'));
  const QString carpeta = CarpetaTemporal();
  if (carpeta.isEmpty()) return QString();
  // With no name, a clock reading of 13:05:09 gives the base "130509". The folder and the base are
  // joined with nothing between, so the folder text supplies any separator.
  const QString base = nombre.isEmpty() ? ahora().toString(QStringLiteral("HHmmss")) : nombre;
  const QString ruta = carpeta + base + extension;
  // The path is cleared so the caller creates the file fresh; a folder at that path is left in
  // place.
  quitaEntrada(ruta);
  return ruta;
}

QString ArchivoTemporal(const QString& nombre, const QString& extension) {
  // Local copies let the const overload reuse the one that rewrites its arguments.
  QString n = nombre, e = extension;
  return ArchivoTemporal(n, e);
}

void ExportaReporte(const QString& reporte, const QString& destino, int formato) {
  if (!existeReporte(reporte, QStringLiteral("Aviso al Operador!!!"))) return;
  // A failing step brings no message to the user.
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  exporta(pasos, reporte, destino, formato);
}

void ExportarArchivo(const QString& reporte, const QString& destino, int formato) {
  if (!existeReporte(reporte, QStringLiteral("Aviso al Operador!!!"))) return;
  // The user's Abort/Retry/Ignore answer is handed back to the runner, which acts on it for the
  // failing step.
  rt::StepRunner pasos([](const rt::ErrorRecord& e) {
    return rt::MsgBox(QStringLiteral("Ha ocurrido el siguiente error al intentar exportar el Archivo ") + QString::number(e.number) +
                          QLatin1Char(' ') + e.description,
                      rt::vbAbortRetryIgnore + rt::vbQuestion, QStringLiteral("ExportarArchivo"));
  });
  exporta(pasos, reporte, destino, formato);
}

QString TextoAHTML(const rt::Value& texto) {
  QString t = gUtil().TextoNoNulo(texto);
  // Only CR is replaced, so a CRLF pair becomes "<BR>" followed by the line feed.
  t.replace(QLatin1Char('\r'), QStringLiteral("<BR>"));
  return QStringLiteral("<HTML><BODY>") + t + QStringLiteral("</BODY></HTML>");
}

QString ColorHTML(const QString& color) {
  const quint32 n = quint32(rt::CLng(rt::Value(color)));
  // Example: 255 gives "FF", then "00000FF", and the right six characters give "0000FF" in BBGGRR
  // order; right(6) keeps only the low three bytes.
  const QString bbggrr = QString::number(n, 16).toUpper().prepend(QStringLiteral("00000")).right(6);
  // The pairs are swapped into RRGGBB order: "0000FF" becomes "#FF0000".
  return QLatin1Char('#') + bbggrr.mid(4, 2) + bbggrr.mid(2, 2) + bbggrr.mid(0, 2);
}

}  // namespace eMailAux
