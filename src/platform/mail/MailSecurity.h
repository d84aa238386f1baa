#pragma once
#include <QString>

namespace mail {

// How the SMTP session is protected. `Automatica` picks by port and password: 465 is implicit TLS; 587,
// or any account with a password, requires STARTTLS (a password never travels in clear); anything else
// uses STARTTLS when the server offers it.
enum class Seguridad { Automatica, TlsImplicito, StartTlsRequerido, StartTlsSiSeOfrece };

Seguridad resolverSeguridad(Seguridad pedida, int puerto, const QString& password);

// What the session needs besides the account. Certificates are always verified; `archivoCA` adds a private
// authority (and the tests' own). Time-outs are in seconds: connecting, and a transfer that moves no byte.
// `ajusteInvalido`, when not empty, says which setting cannot be used and why: Conectar then fails with that
// text and connects nowhere.
struct OpcionesSmtp {
  Seguridad seguridad = Seguridad::Automatica;
  QString archivoCA;
  QString ajusteInvalido;
  int segundosConexion = 30;
  int segundosSinProgreso = 120;
};

}  // namespace mail
