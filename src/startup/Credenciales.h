#pragma once
#include <QString>

// Built-in logins of the suite, kept in the program configuration file (the values below are only the
// defaults written there). They are secrets: never log or show them.
namespace credenciales {

QString UsuarioEstadisticas();  // login of the statistics database
QString PasswordEstadisticas();
QString UsuarioIniDefecto();  // fall-back login when the INI file names none
QString PasswordIniDefecto();
QString SupervisorAcceso();  // the supervisor name the access register treats apart

// The built-in mail account used when neither the user's row nor the settings name a mail user.
QString CorreoTipo();
QString CorreoServidor();
QString CorreoPuerto();
QString CorreoUsuario();  // also the sender address
QString CorreoPassword();

}  // namespace credenciales
