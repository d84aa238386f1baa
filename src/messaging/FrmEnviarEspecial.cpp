// The special mailing with its style sheet.
#include "messaging/FrmEnviar.h"
#include "messaging/FuncionPendiente.h"

void FrmEnviar::EnviarMail_Especial(const QString&, const QString&) {
  FuncionPendiente(QStringLiteral("envío especial"));
}
