#pragma once
// Shared set-up of the fuzz targets: a Qt core application, a private scratch folder, and the input
// turned into text the ways the program meets it.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Text1252.h"

namespace fuzz {

// The scratch folder of the run; ZEN_APP_DIR and ZEN_CONFIG_FILE point into it so that no target
// touches the real program folder or configuration.
inline const QString& scratch() {
  static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zen-fuzz-XXXXXX"));  // removed at exit
  static const QString path = [] {
    qputenv("ZEN_APP_DIR", dir.path().toUtf8());
    qputenv("ZEN_CONFIG_FILE", (dir.path() + QStringLiteral("/zentora.cfg")).toUtf8());
    return dir.path();
  }();
  return path;
}

inline void init(int* argc, char*** argv) {
  scratch();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QCoreApplication* app = new QCoreApplication(*argc, *argv);
  (void)app;
}

inline QByteArray bytes(const uint8_t* data, size_t size) { return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)); }

// UTF-8 is how text reaches the program from the command line and the JSON files.
inline QString text(const uint8_t* data, size_t size) { return QString::fromUtf8(bytes(data, size)); }

// Writes the input to a file of the scratch folder and returns its path.
inline QString file(const uint8_t* data, size_t size, const QString& name) {
  const QString path = scratch() + QLatin1Char('/') + name;
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(reinterpret_cast<const char*>(data), qint64(size));
  return path;
}

// Splits the input at its first NUL byte: two independent texts from one input.
inline std::pair<QByteArray, QByteArray> split(const uint8_t* data, size_t size) {
  const QByteArray all = bytes(data, size);
  const qsizetype cut = all.indexOf('\0');
  if (cut < 0) return {all, QByteArray()};
  return {all.left(cut), all.mid(cut + 1)};
}

}  // namespace fuzz
