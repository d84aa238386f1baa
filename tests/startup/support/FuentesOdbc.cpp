#include "startup/support/FuentesOdbc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include "platform/adodb/SqliteCollation.h"

QString escribeFuentesOdbc(const QString& carpeta, const QString& empresa, const QString& estadisticas) {
  const QString driver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");
  if (!QFileInfo::exists(driver) || adodb::sqliteExtensionPath().isEmpty()) {
    qWarning("the SQLite ODBC driver (libsqliteodbc) or the program's SQLite extension is missing");
    return {};
  }
  QFile ini(QDir(carpeta).filePath(QStringLiteral("odbc.ini")));
  if (!ini.open(QIODevice::WriteOnly)) {
    qWarning("%s cannot be written", qPrintable(ini.fileName()));
    return {};
  }
  for (const auto& [fuente, archivo] : {std::pair{QStringLiteral("ZENODBC"), empresa}, {QStringLiteral("QV_ESTADISTICAS"), estadisticas}})
    if (!archivo.isEmpty())
      ini.write(QStringLiteral("[%1]\nDriver=%2\nDatabase=%3\nLoadExt=%4\nTimeout=15000\nNoCreat=1\n\n")
                    .arg(fuente, driver, archivo, adodb::sqliteExtensionPath())
                    .toUtf8());
  return ini.fileName();
}
