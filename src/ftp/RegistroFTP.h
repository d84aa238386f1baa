#pragma once
#include <QString>
#include <functional>

namespace ftp {

// Where the FTP layer's notes for whoever runs the installation go: what no dialog shows (a file an
// unattended job could not move, a job that could not connect, a session that travels in clear text), with
// the routine that wrote it. Until one is installed (the program installs its error log), standard error.
using Registro = std::function<void(const QString& rutina, const QString& texto)>;
void setRegistro(Registro registro);
// Writes `texto` (made visible) to the installed log.
void anota(const QString& rutina, const QString& texto);
// A name as a log line may show it: control characters become "?".
QString visible(QString texto);

}  // namespace ftp
