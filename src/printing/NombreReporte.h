#pragma once
#include <QString>
#include <QStringList>

// The report file of a document. `Nombre` is the report key ("FC-A", "LiqOPG"); with a blank `Estacion`
// the row of this workstation ("COMPUTER|user|KEY") is looked for first and `Nombre` comes back with that
// prefix. `Archivos`, when given, receives the four per-copy files. The result is the main file.
QString NombreReporte(QString& Nombre, const QString& Estacion, QStringList* Archivos, const QString& IdComprobante);

// The report file to use for a configured file (empty: none) and a key, falling back to files named after
// the key; a file the runner cannot find is warned about and replaced by program folder + key + ".rpt".
QString RutaReporte(QString& Archivo, const QString& Codigo);

// The program folder with a trailing "/".
QString CarpetaPrograma();
