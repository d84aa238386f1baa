/*
 * Turns the requested protection into a concrete one: an explicit choice stands, and `Automatica`
 * picks by port and whether a password is set.
 */
#include "platform/mail/MailSecurity.h"

namespace mail {

Seguridad resolverSeguridad(Seguridad pedida, int puerto, const QString& password) {
  if (pedida != Seguridad::Automatica) return pedida;
  if (puerto == 465) return Seguridad::TlsImplicito;
  if (puerto == 587 || !password.isEmpty()) return Seguridad::StartTlsRequerido;
  return Seguridad::StartTlsSiSeOfrece;
}

}  // namespace mail
