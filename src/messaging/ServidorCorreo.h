#pragma once
#include <QString>

#include "platform/mail/MailSecurity.h"

// Where a sending account's mail goes, and how the session is set up.
struct DestinoSmtp {
  QString host;
  int puerto = 0;  // -1: not a port number (the component refuses it)
};

// Host and port of an account type, compared without regard to case: "Hotmail" its service's host and
// 587; "Gmail" its service's host and the account's port (465 when 0); "Otro" the account's own server
// and 25 (the built-in account: its configured port, 25 when none); any other type no host and the
// account's port. The port is the number the text starts with (0 when none). The two services' hosts
// come from the program configuration file. A host written with a port ("smtp.x:587") is reached on
// that port, whatever the type.
DestinoSmtp ServidorPorTipo(const QString& tipo, const QString& servidorOtro, const QString& puerto, bool cuentaIntegrada = false);

// The session settings of the program configuration file: the CA file of a private authority and the
// connect and no-progress time-outs in seconds. A CA file that does not exist or cannot be read is set in
// `ajusteInvalido` (key and file named), so that the send fails with it and connects nowhere.
mail::OpcionesSmtp OpcionesCorreo();
