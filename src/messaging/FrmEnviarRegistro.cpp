// The sent-mail register and the notices after a send.
#include "messaging/FrmEnviar.h"
#include "messaging/FuncionPendiente.h"

void FrmEnviar::RegistrarEnvio(bool, const QString&, const QString&, bool) {
  FuncionPendiente(QStringLiteral("registro de envíos"));
}

void FrmEnviar::ActualizaContestado() { FuncionPendiente(QStringLiteral("registro de envíos")); }
