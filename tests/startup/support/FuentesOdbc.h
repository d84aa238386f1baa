#pragma once
#include <QString>

// An odbc.ini in `carpeta` naming the data sources "ZENODBC" (over `empresa`) and "QV_ESTADISTICAS" (over
// `estadisticas`, when given) of the SQLite ODBC driver, each with the program's SQLite extension, as
// docs/configuration.md writes them. The file's path; "" with a warning when the driver or the extension is
// missing or the file cannot be written. ODBCINI names it, ODBCSYSINI `carpeta`.
QString escribeFuentesOdbc(const QString& carpeta, const QString& empresa, const QString& estadisticas = QString());
