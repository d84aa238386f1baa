#pragma once
#include <QString>

// Prepares the program's working state: colours, workstation key, toolbar style, the launch parameters,
// the main connection (the program ends when none can be opened), the statistics connection and the
// command time-out, the ODBC string of report runs, the lookup settings and default query-mask file, the
// settings globals and the access register row.
//
// `Parametros` is the launch parameter string; when empty, the program's command line is used, and when
// that is empty too and `UsaIni` is set, the connection comes from the workstation's INI section.
// `ConnString` is a ready connection string for the main connection (empty: built from the parameters).
// A failure that stops the sequence half-way is written to "QVERR.LOG" in the temporary folder.
void InicializaSistema(bool UsaIni, const QString& Parametros, QString& ConnString, int lCursor = 3);

// The workstation key (Equipo::claveEstacion).
QString ClaveEstacion(const QString& equipo, const QString& usuario);
