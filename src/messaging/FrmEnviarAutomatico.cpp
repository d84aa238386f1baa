// The automatic mailing of a voucher by its mailing rule.
#include "messaging/FrmEnviar.h"
#include "messaging/FuncionPendiente.h"

void FrmEnviar::VerificaeMail(QString&, QString&, const rt::Value&, bool*, bool) {
  FuncionPendiente(QStringLiteral("envío automático de comprobantes"));
}

QString FrmEnviar::GetStringFile(QString&, bool) {
  FuncionPendiente(QStringLiteral("envío automático de comprobantes"));
  return QString();
}
