// WhatsApp sending and document links.
#include <QRadioButton>

#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "messaging/FuncionPendiente.h"

QString FrmEnviar::uploadAdjuntoWeb(const QString&, QString*, QString*, bool) {
  FuncionPendiente(QStringLiteral("publicación de documentos"));
  linkDocumento.clear();
  return QString();
}

rt::Value FrmEnviar::crearArchivo(const QString&, const QString&, bool) {
  FuncionPendiente(QStringLiteral("publicación de documentos"));
  return rt::Value();
}

void FrmEnviar::optMetodoEnvio_Click(int Index) {
  if (Index == 0) return;
  FuncionPendiente(QStringLiteral("envío por Whatsapp"));
  // The e-mail panel stays the one in use.
  ventana().optMetodoEnvio[0]->setChecked(true);
}

void FrmEnviar::cmdEnviarWhatsapp_Click() { FuncionPendiente(QStringLiteral("envío por Whatsapp")); }
