#include "platform/suite/Utilidades.h"

QString Utilidades::AgregaBarra(const QString& Ruta) const {
  if (Ruta.isEmpty() || Ruta.endsWith(QLatin1Char('/'))) return Ruta;
  return Ruta + QLatin1Char('/');
}
