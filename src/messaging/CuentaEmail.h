#pragma once
#include <QString>

// The account a message is sent from. Resolved field by field: the logged-in user's row of ta_usuarios,
// then the settings, then the built-in account of the program configuration file.
// The password is a secret: never log or show it.
struct CuentaEmail {
  QString TipoCuenta;     // "Hotmail", "Gmail" or "Otro" (any case); other values are kept as they are
  QString UsuarioCuenta;  // mail user; also the account each send is recorded under
  QString PasswordCuenta;
  QString ServidorOtro;     // SMTP host of type "Otro"
  QString PuertoCuenta;     // port as text
  QString RemitenteCuenta;  // default From address
  bool Integrada = false;   // the built-in account of the program configuration file

  bool operator==(const CuentaEmail&) const = default;
};

// Fills `cuenta` for gUsuarioLogeado. The port is kept from before when nothing sets it. Database errors
// raise (rt::VbError) and leave the fields resolved so far.
void CargaCuentaEmail(CuentaEmail& cuenta);
