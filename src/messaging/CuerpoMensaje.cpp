/*
 * Picks a message's starting body in order of preference: the text already there, the user's
 * stored last body for this program, or two line breaks and the company name.
 */
#include "messaging/CuerpoMensaje.h"

#include "data/DB_Dll.h"
#include "data/NombrePrograma.h"
#include "startup/Configuracion.h"

QString ClaveUltimoMensaje() { return QStringLiteral("UM_") + gDB().gUsuario.trimmed() + NombrePrograma().trimmed(); }

QString CuerpoInicial(const QString& actual) {
  QString cuerpo = actual;
  if (cuerpo.trimmed().isEmpty()) {
    QString guardado;
    Cfg(ClaveUltimoMensaje(), guardado);
    cuerpo = guardado;
  }
  if (cuerpo.trimmed().isEmpty()) cuerpo = QStringLiteral("\r\n\r\n") + Cfg(QStringLiteral("Nombre")).trimmed();
  return cuerpo;
}
