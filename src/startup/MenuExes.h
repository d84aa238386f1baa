#pragma once
#include <QString>

// Starts a sibling program of the suite with the current connection and user in its launch parameter
// string (one command-line argument; never through a shell) and returns its process id, also through
// `PID`; 0 and the "Opcion no Implementada!" box when it could not be started.
// `Programa`: a path (its first six characters, such as "SHELL:", are dropped; a Windows path goes through
// the path mapper, relative ones inside the program folder), or a name in the program
// folder, with the prefix dropped when it holds "SHELL". `Parametro` becomes its text after its first
// blank, when it has one (the caller's variable too).
qint64 MenuExes(const QString& Programa, QString& Parametro, qint64& PID);

// The executable MenuExes starts for `Programa` in `carpeta` (with "/").
QString ProgramaHermano(const QString& Programa, const QString& carpeta);
