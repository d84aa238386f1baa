#pragma once
#include <QString>

// The statistics database's name; with the embedded database it is also the file name, beside the
// company database.
inline const QString kBaseEstadisticas = QStringLiteral("QV_ESTADISTICAS");

// Opens the statistics connection (gDBEstadisticas) on the main connection's server, silently, and sets
// gTimeOut from its "TimeOut" setting: 360 seconds when it cannot be opened or the setting is missing, 0
// or not positive; a missing (or 0) setting is recorded as 0. Never stops the start-up.
void ConectaEstadisticas();

// The database the statistics connection names for a company database on `servidor` (for the embedded
// server, beside the company database's file, or the default file when the login names none).
QString BaseEstadisticasPara(const QString& servidor, const QString& baseEmpresa);
