#pragma once
#include <QImage>
#include <QString>

// Pictures of the WhatsApp side: the aspect-fit rule, loading pictures safely and making thumbnails.
// Nothing here needs a window.

// Shrinks `lado` by `delta` and `otro` in the same proportion (single precision, as the rule is defined).
void ReduceProporcional(float& lado, float& otro, float delta);
// Fits width x height into maxAncho x maxAlto keeping the proportion; never enlarges.
void AjustaProporcion(float ancho, float alto, float maxAncho, float maxAlto, float& nuevoAncho, float& nuevoAlto);

// A picture file (JPEG, PNG, BMP, GIF; a size limit against hostile files). A null image with `error` set
// when the file is no such picture or cannot be read.
QImage CargaImagen(const QString& ruta, QString* error = nullptr);
// The picture without transparency, as the formats without it (JPEG, the 24-bit thumbnail) must hold it:
// what was transparent stands on white, as the window's preview shows it, never on black.
QImage SobreBlanco(const QImage& imagen);

bool ExisteCarpeta(const QString& Carpeta);
bool CreaCarpeta(const QString& Carpeta);
// The picture folder `Carpeta` (relative to the program folder, ending in "/") and its "thumbs5", each made
// when missing and opened once, never through a link. Pictures are written, and copies removed, relative to
// these open folders: what was checked is what is written, even when a name is swapped for a link meanwhile.
// A link at either (another user could aim it at a folder of the user running the program) is refused and
// said; abiertas() is false then, and when a folder cannot be made.
class CarpetasDeImagenes {
 public:
  explicit CarpetasDeImagenes(const QString& Carpeta);
  ~CarpetasDeImagenes();
  CarpetasDeImagenes(const CarpetasDeImagenes&) = delete;
  CarpetasDeImagenes& operator=(const CarpetasDeImagenes&) = delete;

  bool abiertas() const { return m_imagenes >= 0 && m_miniaturas >= 0; }
  int imagenes() const { return m_imagenes; }      // the picture folder's descriptor
  int miniaturas() const { return m_miniaturas; }  // its "thumbs5"

 private:
  int m_imagenes = -1;
  int m_miniaturas = -1;
};

// Copies `Origen` into the program folder as `Carpeta` + name (+ "_ " + index when the index is not 0) +
// its extension (unless it is already that file), and writes its thumbnail, fitted into Ancho x Alto, as a
// 24-bit BMP `Carpeta` + "thumbs5/" + `Nombre` + ".bmp" (an earlier one is removed first). `Carpeta` is
// relative to the program folder and ends in "/". `Destino` receives the copy's relative name and
// `Miniatura` (when given) the thumbnail's full path once it is written. False when copying, loading,
// scaling or saving fails (the copy failure is said).
bool CreaThumbnail(const QString& Carpeta, const QString& Origen, const QString& Nombre, qint16 Indice, QString& Destino, qint16 Ancho,
                   qint16 Alto, QString* Miniatura = nullptr);
