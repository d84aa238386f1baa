#include "messaging/ErroresEnvio.h"

#include "platform/runtime/Prompt.h"

AvisoErrorEnvio MensajeErrorEnvio(const rt::ErrorRecord& error) {
  switch (quint32(error.number)) {
    case 3749u:
      return {QStringLiteral("Los datos de cuenta no son correctos. Por favor verifique la configuración de su Cuenta"),
              QStringLiteral("Aviso al Operador")};
    case 0x80040213u:
      return {QStringLiteral(" No hay conexión a internet. Proceso cancelado."), QStringLiteral("Error al enviar correo")};
    case 0x8004020Du:
      return {QStringLiteral("Faltan Datos. Verifique su Configuracion"), QStringLiteral("Error al enviar correo")};
    case 0x80040211u:
      return {QStringLiteral("La dirección de correo y/o la contraseña\r\nno son correctas."),
              QStringLiteral(" No se envió el correo ")};
    default:
      return {error.description, QStringLiteral(" No se envió el correo. ")};
  }
}

void MuestraErrorEnvio(const rt::ErrorRecord& error) {
  const AvisoErrorEnvio a = MensajeErrorEnvio(error);
  rt::MsgBox(a.texto, rt::vbCritical | rt::vbOKOnly, a.titulo);
}

QString EstadoFallo(const QString& Que, const QString& Motivo) {
  return (Motivo.isEmpty() ? Que : Que + QStringLiteral(": ") + Motivo).left(255);
}
