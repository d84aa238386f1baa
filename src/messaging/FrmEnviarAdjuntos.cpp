// Attachments, recipients and contact look-ups.
#include "messaging/FrmEnviar.h"
#include "messaging/FuncionPendiente.h"

void FrmEnviar::cmdBrowse_Click() { FuncionPendiente(QStringLiteral("agregar adjuntos")); }
void FrmEnviar::AbrirAdjunto(const QString&, const rt::Value&) { FuncionPendiente(QStringLiteral("abrir adjuntos")); }
void FrmEnviar::CmdAbrir_Click() { FuncionPendiente(QStringLiteral("abrir adjuntos")); }
void FrmEnviar::CmdConsultar_Click() { FuncionPendiente(QStringLiteral("consulta de direcciones")); }
void FrmEnviar::cmdConsultarContacto_Click() { FuncionPendiente(QStringLiteral("consulta de contactos")); }
