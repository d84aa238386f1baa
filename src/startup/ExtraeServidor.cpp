#include "startup/ExtraeServidor.h"

namespace {

QString sinProtocolo(const QString& direccion) {
  const qsizetype barra = direccion.indexOf(QLatin1Char('/'));
  return barra < 0 ? direccion : direccion.mid(barra + 1);
}

}  // namespace

QString ExtraeServidor(const QString& direccion) {
  const QString s = sinProtocolo(direccion);
  const qsizetype dosPuntos = s.indexOf(QLatin1Char(':'));
  return dosPuntos < 0 ? s : s.left(dosPuntos);
}

QString ExtraePuerto(const QString& direccion) {
  const QString s = sinProtocolo(direccion);
  const qsizetype dosPuntos = s.indexOf(QLatin1Char(':'));
  return dosPuntos < 0 ? QString() : s.mid(dosPuntos + 1).trimmed();
}
