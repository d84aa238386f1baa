// The e-mail send through the mail component.
#include "messaging/FrmEnviar.h"
#include "messaging/FuncionPendiente.h"

void FrmEnviar::cmdSend_Click() { FuncionPendiente(QStringLiteral("envío de e-mail")); }

bool FrmEnviar::EnviarPyMail() {
  FuncionPendiente(QStringLiteral("envío de e-mail"));
  return false;
}

QObject* FrmEnviar::getPyMail() {
  FuncionPendiente(QStringLiteral("componente de correo"));
  return nullptr;
}
