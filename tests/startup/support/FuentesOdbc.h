#pragma once
#include <QString>

// The SQLite ODBC driver the tests' data sources name.
inline const QString kControladorSqliteOdbc = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");

// One data source of odbc.ini over the SQLite file `archivo`, as docs/configuration.md writes it: the SQLite ODBC
// driver, with the program's SQLite extension unless `conExtension` is false.
QString seccionFuenteOdbc(const QString& nombre, const QString& archivo, bool conExtension = true);

// An odbc.ini in `carpeta` naming the data sources "ZENODBC" (over `empresa`) and "QV_ESTADISTICAS" (over
// `estadisticas`, when given). The file's path; "" with a warning when the driver or the extension is missing
// or the file cannot be written. The caller has ODBCINI name it and ODBCSYSINI `carpeta`.
QString escribeFuentesOdbc(const QString& carpeta, const QString& empresa, const QString& estadisticas = QString(),
                           bool conExtension = true);
