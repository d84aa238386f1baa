#pragma once
#include <QByteArray>
#include <QString>

// Loads files into binary (image) columns: the bytes of the file as they are, for the row being written.
class CampoBinario {
 public:
  // The whole file; empty when it cannot be read.
  QByteArray CargaArchivo(const QString& Ruta) const;
  // The same, for a file that is an image Qt can read; empty otherwise.
  QByteArray CargaImagen(const QString& Ruta) const;
};
