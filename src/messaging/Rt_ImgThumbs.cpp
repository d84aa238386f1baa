#include "messaging/Rt_ImgThumbs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cmath>

#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/Utilidades.h"
#include "startup/FileUtils.h"

namespace {

// Pictures above this many megabytes of pixels are refused before they are decoded.
constexpr int kLimiteMegabytes = 256;

QString carpetaPrograma() { return gUtil().AgregaBarra(RutaAplicacion()); }

// Pictures and thumbnails in the program folder are written all at once and never through a link: a link
// where one goes is refused (another user could aim it at a file of the user running the program).
constexpr int kModoImagen = 0644;

void avisoEnlace(const QString& ruta) { rt::MsgBox(QStringLiteral("No se escribe la imagen a través de un enlace: ") + ruta); }

bool esEnlaceEn(int carpeta, const QString& nombre) {
  struct stat st {};
  return ::fstatat(carpeta, QFile::encodeName(nombre).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// The folder `nombre` inside the folder open at `dentro`, made when missing and opened without following a
// link; -1 when it cannot be, a link there said (`ruta` names it).
int abreCarpeta(int dentro, const QString& nombre, const QString& ruta) {
  const QByteArray n = QFile::encodeName(nombre);
  if (::mkdirat(dentro, n.constData(), 0777) != 0 && errno != EEXIST) return -1;
  const int fd = ::openat(dentro, n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && esEnlaceEn(dentro, nombre)) avisoEnlace(ruta);
  return fd;
}

// What the decoded picture takes, as the reader's allocation limit counts it.
qint64 bytesDecodificada(const QImageReader& lector, QSize t) {
  const int bits = lector.imageFormat() == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(lector.imageFormat()).bitsPerPixel();
  return (qint64(t.width()) * bits + 7) / 8 * t.height();
}

// A reader of `ruta` (or of the device already set on it, `ruta` then naming it in messages) when it is a
// picture of an accepted format whose decoded size is within the limit; false with `error` set otherwise.
bool abreImagen(QImageReader& lector, const QString& ruta, QString* error) {
  QImageReader::setAllocationLimit(kLimiteMegabytes);
  if (!lector.device()) lector.setFileName(ruta);
  lector.setDecideFormatFromContent(true);
  const QByteArray formato = lector.format().toLower();
  QString e;
  if (formato != "jpeg" && formato != "png" && formato != "bmp" && formato != "gif") {
    e = QStringLiteral("El archivo no es una imagen válida (JPEG, PNG, BMP o GIF): ") + ruta;
  } else if (const QSize t = lector.size(); !t.isValid()) {
    e = QStringLiteral("El archivo no es una imagen válida (JPEG, PNG, BMP o GIF): ") + ruta;
  } else if (bytesDecodificada(lector, t) > qint64(kLimiteMegabytes) << 20) {
    e = QStringLiteral("La imagen es demasiado grande (%1 x %2 píxeles; el máximo es %3 MB sin comprimir): %4")
            .arg(t.width())
            .arg(t.height())
            .arg(kLimiteMegabytes)
            .arg(ruta);
  }
  if (!e.isEmpty() && error) *error = e;
  return e.isEmpty();
}

// The picture, at the reader's scaled size when one is set (a JPEG is then decoded at that scale, so
// memory stays near the thumbnail's size).
QImage leeImagen(QImageReader& lector, const QString& ruta, QString* error) {
  QImage imagen = lector.read();
  if (imagen.isNull() && error) *error = QStringLiteral("El archivo no es una imagen válida (JPEG, PNG, BMP o GIF): ") + ruta;
  return imagen;
}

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
    if (anchoExcede && (!altoExcede || alto <= ancho)) ReduceProporcional(ancho, alto, ancho - maxAncho);
    else ReduceProporcional(alto, ancho, alto - maxAlto);
  }
  nuevoAncho = std::min(ancho, maxAncho);
  nuevoAlto = std::min(alto, maxAlto);
}

QImage CargaImagen(const QString& ruta, QString* error) {
  QImageReader lector;
  if (!abreImagen(lector, ruta, error)) return QImage();
  return leeImagen(lector, ruta, error);
}

QImage SobreBlanco(const QImage& imagen) {
  if (!imagen.hasAlphaChannel()) return imagen.convertToFormat(QImage::Format_RGB888);
  QImage blanco(imagen.size(), QImage::Format_RGB32);
  blanco.fill(Qt::white);
  QPainter p(&blanco);
  p.drawImage(0, 0, imagen);
  p.end();
  return blanco.convertToFormat(QImage::Format_RGB888);
}

bool ExisteCarpeta(const QString& Carpeta) { return QFileInfo(Carpeta).isDir(); }

bool CreaCarpeta(const QString& Carpeta) { return QDir().mkpath(Carpeta); }

CarpetasDeImagenes::CarpetasDeImagenes(const QString& Carpeta) {
  const QString P = carpetaPrograma();
  int actual = ::open(QFile::encodeName(P).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  QString ruta = P;
  for (const QString& parte : Carpeta.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (actual < 0) return;
    ruta += parte;
    const int siguiente = abreCarpeta(actual, parte, ruta);
    ::close(actual);
    actual = siguiente;
    ruta += QLatin1Char('/');
  }
  if (actual < 0) return;
  m_imagenes = actual;
  m_miniaturas = abreCarpeta(m_imagenes, QStringLiteral("thumbs5"), ruta + QStringLiteral("thumbs5"));
}

CarpetasDeImagenes::~CarpetasDeImagenes() {
  if (m_imagenes >= 0) ::close(m_imagenes);
  if (m_miniaturas >= 0) ::close(m_miniaturas);
}

bool CreaThumbnail(const QString& Carpeta, const QString& Origen, const QString& Nombre, qint16 Indice, QString& Destino, qint16 Ancho,
                   qint16 Alto, QString* Miniatura) {
  const QString P = carpetaPrograma();
  const QString ext = gUtil().SeparaRuta(Origen).Extension;
  QString nombre = Carpeta + Nombre.trimmed();
  if (Indice != 0) nombre += QStringLiteral("_") + (Indice >= 0 ? QStringLiteral(" ") : QString()) + QString::number(Indice);
  nombre += QLatin1Char('.') + ext;
  Destino = nombre;
  const bool mismo = nombre == Origen || P + nombre == Origen;

  const CarpetasDeImagenes carpetas(Carpeta);
  if (!carpetas.abiertas()) return false;
  const QString copia = nombre.mid(Carpeta.size());  // its name in the picture folder
  const QString bmp = Nombre + QStringLiteral(".bmp");
  const QString thumb = P + Carpeta + QStringLiteral("thumbs5/") + bmp;
  const bool copiaEnlazada = !mismo && esEnlaceEn(carpetas.imagenes(), copia);
  if (copiaEnlazada || esEnlaceEn(carpetas.miniaturas(), bmp)) {
    avisoEnlace(copiaEnlazada ? P + nombre : thumb);
    return false;
  }
  if (!mismo && !CopiaArchivo(Origen, carpetas.imagenes(), copia, kModoImagen)) {
    rt::MsgBox(QStringLiteral("No se pudo cargar la imagen ") + Origen + QStringLiteral("\r\n") + QStringLiteral("en ") + nombre);
    return false;
  }

  // A thumbnail left from an earlier picture must never pass for this one.
  if (::unlinkat(carpetas.miniaturas(), QFile::encodeName(bmp).constData(), 0) != 0 && errno != ENOENT) return false;
  QFile leida;
  const int fd = ::openat(carpetas.imagenes(), QFile::encodeName(copia).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 || !leida.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    if (fd >= 0) ::close(fd);
    return false;
  }
  QImageReader lector(&leida);
  if (!abreImagen(lector, P + nombre, nullptr)) return false;
  float w = 0, h = 0;
  const QSize original = lector.size();
  AjustaProporcion(float(original.width()), float(original.height()), float(Ancho), float(Alto), w, h);
  // Nearest whole number, halves to even.
  const int ancho = std::max(1, int(std::nearbyint(w))), alto = std::max(1, int(std::nearbyint(h)));
  lector.setScaledSize(QSize(ancho, alto));
  const QImage reducida = SobreBlanco(leeImagen(lector, P + nombre, nullptr));
  QByteArray datos;
  QBuffer salida(&datos);
  if (reducida.isNull() || reducida.size() != QSize(ancho, alto) || !salida.open(QIODevice::WriteOnly) || !reducida.save(&salida, "BMP"))
    return false;
  rt::AtomicFile escrita(carpetas.miniaturas(), bmp, kModoImagen);
  if (!escrita.open() || !escrita.write(datos) || !escrita.commit()) return false;
  if (Miniatura) *Miniatura = thumb;
  return true;
}
