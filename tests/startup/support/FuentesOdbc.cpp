/*
 * Writes odbc.ini text. seccionFuenteOdbc formats one data-source section. escribeFuentesOdbc
 * writes sections for the company and statistics databases into a folder and returns the file's
 * path, or an empty string when the driver or the extension is missing or the write fails.
 */
#include "startup/support/FuentesOdbc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include "platform/adodb/SqliteCollation.h"

QString seccionFuenteOdbc(const QString& nombre, const QString& archivo, bool conExtension) {
  // Without the extension, %4 becomes empty and the section goes straight from Database to
  // Timeout.
  const QString extension = conExtension ? QStringLiteral("LoadExt=%1\n").arg(adodb::sqliteExtensionPath()) : QString();
  return QStringLiteral("[%1]\nDriver=%2\nDatabase=%3\n%4Timeout=15000\nNoCreat=1\n\n")
      .arg(nombre, kControladorSqliteOdbc, archivo, extension);
}

QString escribeFuentesOdbc(const QString& carpeta, const QString& empresa, const QString& estadisticas, bool conExtension) {
  if (!QFileInfo::exists(kControladorSqliteOdbc) || (conExtension && adodb::sqliteExtensionPath().isEmpty())) {
    qWarning("the SQLite ODBC driver (libsqliteodbc) or the program's SQLite extension is missing");
    return {};
  }
  QFile ini(QDir(carpeta).filePath(QStringLiteral("odbc.ini")));
  QByteArray texto;
  // A database passed as an empty string gets no section: a company file with an empty statistics
  // path yields only [ZENODBC].
  for (const auto& [fuente, archivo] : {std::pair{QStringLiteral("ZENODBC"), empresa}, {QStringLiteral("QV_ESTADISTICAS"), estadisticas}})
    if (!archivo.isEmpty()) texto += seccionFuenteOdbc(fuente, archivo, conExtension).toUtf8();
  // A short write counts as failure, just like one that fails to open.
  if (!ini.open(QIODevice::WriteOnly) || ini.write(texto) != texto.size()) {
    qWarning("%s cannot be written", qPrintable(ini.fileName()));
    return {};
  }
  return ini.fileName();
}
