/*
 * Reads whole files for binary columns; CargaImagen keeps CargaArchivo's bytes only when
 * QImageReader recognises an image in them.
 */
#include "platform/suite/CampoBinario.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

QByteArray CampoBinario::CargaArchivo(const QString& Ruta) const {
  if (Ruta.trimmed().isEmpty()) return QByteArray();
  QFile f(Ruta);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

QByteArray CampoBinario::CargaImagen(const QString& Ruta) const {
  QByteArray bytes = CargaArchivo(Ruta);
  QBuffer b(&bytes);
  b.open(QIODevice::ReadOnly);
  // An empty result means unreadable or not an image.
  return QImageReader(&b).canRead() ? bytes : QByteArray();
}
