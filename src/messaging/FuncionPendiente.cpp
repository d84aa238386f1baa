/*
 * Shows an information box titled "Aviso al operador" that names the unavailable operation.
 */
#include "messaging/FuncionPendiente.h"

#include "platform/runtime/Prompt.h"

void FuncionPendiente(const QString& Operacion) {
  rt::MsgBox(QStringLiteral("Esta función todavía no está disponible en esta versión: ") + Operacion,
             rt::vbInformation, QStringLiteral("Aviso al operador"));
}
