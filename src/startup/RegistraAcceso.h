#pragma once
#include <QDateTime>
#include <QString>

// Adds the access register row of this start (Control_Acceso): workstation, user, program, the menu task
// the user reached it by, and when. `Proceso` "" means this program. Never refuses or stops the start-up;
// a failing step is skipped. Sets gUsuarioLogeado to the connection's user first.
void RegistraAcceso(const QString& Proceso);

// The task name of the access register row (see RegistraAcceso), for a process already mapped.
QString TareaDeAcceso(const QString& proceso);

// The Ingreso text of a row: "dd/mm/yy hh:mm" with the system's date and time separators.
QString IngresoAcceso(const QDateTime& momento);

// A LIKE pattern that finds `texto` anywhere, its wildcards escaped with "\" (use with ESCAPE '\').
QString PatronContiene(const QString& texto);
