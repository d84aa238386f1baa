/*
 * Keeps the installed log function in a function-local static and sends each note there, or to
 * qWarning when none is set. Control characters are masked first.
 */
#include "ftp/RegistroFTP.h"

#include <QDebug>

namespace ftp {
namespace {
Registro& instalado() {
  static Registro r;
  return r;
}
}  // namespace

void setRegistro(Registro registro) { instalado() = std::move(registro); }

QString visible(QString texto) {
  for (QChar& c : texto)
    if (c.unicode() < 0x20) c = QLatin1Char('?');
  return texto;
}

void anota(const QString& rutina, const QString& texto) {
  // An empty std::function tests false, so setRegistro({}) sends notes back to standard error.
  if (instalado()) instalado()(rutina, visible(texto));
  else qWarning().noquote() << rutina + QStringLiteral(":") << visible(texto);
}

}  // namespace ftp
