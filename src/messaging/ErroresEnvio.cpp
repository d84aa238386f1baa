/*
 * Turns a send failure into the text of its message box or of the register's Status.
 */
#include "messaging/ErroresEnvio.h"

#include "platform/runtime/Prompt.h"

AvisoErrorEnvio MensajeErrorEnvio(const rt::ErrorRecord& error) { return {error.description, QStringLiteral(" No se envió el correo. ")}; }

void MuestraErrorEnvio(const rt::ErrorRecord& error) {
  const AvisoErrorEnvio a = MensajeErrorEnvio(error);
  rt::MsgBox(a.texto, rt::vbCritical | rt::vbOKOnly, a.titulo);
}

QString EstadoFallo(const QString& Que, const QString& Motivo) {
  // Example: "Conexión" and "sin respuesta" give "Conexión: sin respuesta"; the cut applies to the
  // joined text.
  return (Motivo.isEmpty() ? Que : Que + QStringLiteral(": ") + Motivo).left(255);
}

QString ConMotivo(const QString& Texto, const QString& Motivo) {
  if (Motivo.isEmpty()) return Texto;
  return Texto + QStringLiteral("\r\n") + Motivo.left(1).toUpper() + Motivo.mid(1);
}
