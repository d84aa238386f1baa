// Images, thumbnails and the image viewer.
#include "messaging/FrmEnviar.h"
#include "messaging/FuncionPendiente.h"

void FrmEnviar::AsignarFoto(const QString&) { FuncionPendiente(QStringLiteral("imágenes")); }

rt::Value FrmEnviar::GeneraThumb(QString&, const QString&) {
  FuncionPendiente(QStringLiteral("imágenes"));
  return rt::Value();
}

void FrmEnviar::Escalar_Imagen(const QImage&, QLabel*) { FuncionPendiente(QStringLiteral("imágenes")); }
void FrmEnviar::CmdBuscar_Click() { FuncionPendiente(QStringLiteral("imágenes")); }
void FrmEnviar::cmdPegar_Click() { FuncionPendiente(QStringLiteral("imágenes")); }
void FrmEnviar::imglogo_DblClick() { FuncionPendiente(QStringLiteral("visor de imágenes")); }
void FrmEnviar::cmdAbrirImg_Click() { imglogo_DblClick(); }
