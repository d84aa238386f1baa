#include "TestSupport.h"

#include <QFile>

namespace testsupport {

QString sourceDir() { return qEnvironmentVariable("ZEN_SOURCE_DIR", QStringLiteral(".")); }

QString fixture(const QString& relative) { return sourceDir() + QStringLiteral("/tests/") + relative; }

QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

}  // namespace testsupport
