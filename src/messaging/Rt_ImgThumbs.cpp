#include "messaging/Rt_ImgThumbs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

#include "platform/runtime/Prompt.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/Utilidades.h"
#include "startup/FileUtils.h"

namespace {

// Pictures above this many megabytes of pixels are refused before they are decoded.
constexpr int kLimiteMegabytes = 256;

QString g_ultimo;

QString carpetaPrograma() { return gUtil().AgregaBarra(RutaAplicacion()); }

}  // namespace

void ReduceProporcional(float& lado, float& otro, float delta) {
  const float p = lado > 0 ? otro * 100.0f / lado : 0.0f;
  lado = lado - delta;
  otro = lado * p / 100.0f;
}

void AjustaProporcion(float ancho, float alto, float maxAncho, float maxAlto, float& nuevoAncho, float& nuevoAlto) {
  // One reduction per side fits; the bound only guards against single-precision rounding.
  for (int vuelta = 0; vuelta < 8; ++vuelta) {
    const bool anchoExcede = ancho > maxAncho, altoExcede = alto > maxAlto;
    if (!anchoExcede && !altoExcede) break;
    if (anchoExcede && (!altoExcede || alto <= ancho))
      ReduceProporcional(ancho, alto, ancho - maxAncho);
    else
      ReduceProporcional(alto, ancho, alto - maxAlto);
  }
  nuevoAncho = std::min(ancho, maxAncho);
  nuevoAlto = std::min(alto, maxAlto);
}

QImage CargaImagen(const QString& ruta, QString* error) {
  QImageReader::setAllocationLimit(kLimiteMegabytes);
  QImageReader lector(ruta);
  lector.setDecideFormatFromContent(true);
  const QByteArray formato = lector.format().toLower();
  QImage imagen;
  if (formato == "jpeg" || formato == "png" || formato == "bmp" || formato == "gif") imagen = lector.read();
  if (imagen.isNull() && error)
    *error = QStringLiteral("El archivo no es una imagen válida (JPEG, PNG, BMP o GIF): ") + ruta;
  return imagen;
}

bool ExisteCarpeta(const QString& Carpeta) { return QFileInfo(Carpeta).isDir(); }

bool CreaCarpeta(const QString& Carpeta) { return QDir().mkpath(Carpeta); }

bool CreaThumbnail(const QString& Carpeta, const QString& Origen, const QString& Nombre, qint16 Indice,
                   QString& Destino, qint16 Ancho, qint16 Alto) {
  const QString P = carpetaPrograma();
  const QString ext = gUtil().SeparaRuta(Origen).Extension;
  QString nombre = Carpeta + Nombre.trimmed();
  if (Indice != 0) nombre += QStringLiteral("_") + (Indice >= 0 ? QStringLiteral(" ") : QString()) + QString::number(Indice);
  nombre += QLatin1Char('.') + ext;
  Destino = nombre;
  const bool mismo = nombre == Origen || P + nombre == Origen;

  if (!ExisteCarpeta(P + Carpeta)) CreaCarpeta(P + Carpeta);
  if (!ExisteCarpeta(P + Carpeta + QStringLiteral("thumbs5"))) CreaCarpeta(P + Carpeta + QStringLiteral("thumbs5"));
  if (!mismo && !CopiaArchivo(Origen, P + nombre)) {
    rt::MsgBox(QStringLiteral("No se pudo cargar la imagen ") + Origen + QStringLiteral("\r\n") + QStringLiteral("en ") + nombre);
    return false;
  }

  const QString thumb = P + Carpeta + QStringLiteral("thumbs5/") + Nombre + QStringLiteral(".bmp");
  // A thumbnail left from an earlier picture must never pass for this one.
  if (QFileInfo::exists(thumb) && !QFile::remove(thumb)) return false;
  const QImage fuente = CargaImagen(P + nombre);
  if (fuente.isNull()) return false;
  float w = 0, h = 0;
  AjustaProporcion(float(fuente.width()), float(fuente.height()), float(Ancho), float(Alto), w, h);
  // Nearest whole number, halves to even.
  const int ancho = std::max(1, int(std::nearbyint(w))), alto = std::max(1, int(std::nearbyint(h)));
  const QImage reducida = fuente.convertToFormat(QImage::Format_RGB888)
                              .scaled(ancho, alto, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (reducida.isNull() || !reducida.save(thumb, "BMP")) {
    QFile::remove(thumb);
    return false;
  }
  g_ultimo = thumb;
  return true;
}

QString UltimoThumbnail() { return g_ultimo; }
