#pragma once
#include <QString>

#include "platform/runtime/ErrorRecord.h"

// The message box a run-time error of the e-mail send shows (critical icon, one OK button): the error's own
// description. The mail component reports its failures in words (UltimoError), never by number, so no
// number gets a text of its own.
struct AvisoErrorEnvio {
  QString texto;
  QString titulo;
};
AvisoErrorEnvio MensajeErrorEnvio(const rt::ErrorRecord& error);

// Shows it.
void MuestraErrorEnvio(const rt::ErrorRecord& error);

// A box's text with the reason of the failure on a line of its own under it, begun with a capital; the text
// alone when there is no reason.
QString ConMotivo(const QString& Texto, const QString& Motivo);

// The sent-mail register's Status of a failure: what failed, then ": " and why, cut to the column's 255
// characters (a longer text would be refused and the failure left unregistered).
QString EstadoFallo(const QString& Que, const QString& Motivo);
