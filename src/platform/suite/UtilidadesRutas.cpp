/*
 * Path helpers that add a trailing "/" and split a path into folder, name and extension.
 */
#include "platform/suite/Utilidades.h"

#include <algorithm>

QString Utilidades::AgregaBarra(const QString& Ruta) const {
  if (Ruta.isEmpty() || Ruta.endsWith(QLatin1Char('/'))) return Ruta;
  return Ruta + QLatin1Char('/');
}

Utilidades::PartesRuta Utilidades::SeparaRuta(const QString& Ruta) const {
  PartesRuta p;
  // With neither separator both searches give -1, so the folder is "" and the whole text is the
  // file name.
  const qsizetype barra = std::max(Ruta.lastIndexOf(QLatin1Char('/')), Ruta.lastIndexOf(QLatin1Char('\\')));
  p.Carpeta = Ruta.left(barra + 1);
  const QString archivo = Ruta.mid(barra + 1);
  const qsizetype punto = archivo.lastIndexOf(QLatin1Char('.'));
  // A leading dot names a hidden file, not an extension.
  if (punto > 0) {
    p.Nombre = archivo.left(punto);
    // "a.tar.gz" splits into name "a.tar" and extension "gz".
    p.Extension = archivo.mid(punto + 1);
  } else {
    p.Nombre = archivo;
  }
  return p;
}
