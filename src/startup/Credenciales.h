#pragma once
#include <QString>

// Built-in logins of the suite, kept in the program configuration file (the values below are only the
// defaults written there). They are secrets: never log or show them.
namespace credenciales {

QString UsuarioEstadisticas();    // login of the statistics database
QString PasswordEstadisticas();
QString UsuarioIniDefecto();      // fall-back login when the INI file names none
QString PasswordIniDefecto();
QString SupervisorAcceso();       // the supervisor name the access register treats apart

}  // namespace credenciales
