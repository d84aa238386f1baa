/*
 * Shows an error record as "Error <number>: <description>" in a message box titled with its source
 * unless a title is given, and returns the pressed button.
 */
#include "platform/suite/Utilidades.h"

int Utilidades::MuestraError(const rt::ErrorRecord& Error, int Botones, const QString& Titulo, int* Boton) const {
  const QString text = QStringLiteral("Error %1: %2").arg(Error.number).arg(Error.description.trimmed());
  const QString title = Titulo.isEmpty() ? Error.source : Titulo;
  const int answer = rt::MsgBox(text, Botones, title);
  if (Boton) *Boton = answer;
  return answer;
}
