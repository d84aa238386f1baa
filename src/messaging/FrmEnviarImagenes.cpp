// Images, thumbnails and the image viewer.
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include "data/FechaServidor.h"
#include "messaging/EscalaImagen.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "messaging/FrmImgNew.h"
#include "messaging/Rt_ImgThumbs.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/DialogoArchivo.h"
#include "platform/suite/Utilidades.h"
#include "startup/FileUtils.h"

namespace {

// Relative name of the picture folder: it is passed to CarpetasDeImagenes and CreaThumbnail, and
// it is joined to the program folder to build the path copiaDeTrabajo returns.
const QString kImagenes = QStringLiteral("IMAGENES/");

QString carpetaPrograma() { return gUtil().AgregaBarra(RutaAplicacion()); }
// The working copy of a picture as JPEG in the open picture folder, under a new name no one can guess
// ("TMP_" stamp, random part), created exclusively so that nothing planted at the name is written through;
// its path, "" when it cannot be written.
QString copiaDeTrabajo(const CarpetasDeImagenes& carpetas, const QImage& imagen, const QString& stamp) {
  // The size of the array counts the terminating NUL, so bounded(sizeof - 1) draws only from the
  // 62 letters and digits, never the NUL.
  static const char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // Up to 100 names are tried. Only a clash (EEXIST) draws a new name; any other open failure ends
  // at once with "".
  for (int intento = 0; intento < 100; ++intento) {
    QString nombre = QStringLiteral("TMP_") + stamp + QLatin1Char('_');
    for (int i = 0; i < 8; ++i) nombre += QLatin1Char(kLetras[QRandomGenerator::global()->bounded(int(sizeof kLetras) - 1)]);
    nombre += QStringLiteral(".jpg");
    const QByteArray n = QFile::encodeName(nombre);
    // The file is opened relative to the descriptor of the folder CarpetasDeImagenes holds open.
    // O_EXCL fails on any existing name, and O_NOFOLLOW refuses a symbolic link as the last
    // component.
    const int fd = ::openat(carpetas.imagenes(), n.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return QString();
    QFile f;
    const bool escrita =
        f.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) && SobreBlanco(imagen).save(&f, "JPEG") && f.flush();
    // If QFile::open failed, f never took the descriptor, so it is closed by hand. Otherwise
    // AutoCloseHandle makes f.close() close it.
    if (!f.isOpen()) ::close(fd);
    f.close();
    if (escrita) return carpetaPrograma() + kImagenes + nombre;
    ::unlinkat(carpetas.imagenes(), n.constData(), 0);
    return QString();
  }
  return QString();
}
// Zero-padded to the second, day included: two pictures of different days never share a name.
QString sello() { return FechaServidor().toString(QStringLiteral("yyyyMMddHHmmss")); }

void agregaEnlace(FrmEnviarVentana& v, const QString& enlace) {
  if (!enlace.isEmpty()) v.agregaAlMensajeWhatsapp(QStringLiteral("\nLink del documento : ") + enlace);
}

}  // namespace

// A missing file only puts a notice in the window and leaves m_imagen as it was. An unreadable
// file clears both m_imagen and the preview before the error box.
void FrmEnviar::AsignarFoto(const QString& Imagen) {
  FrmEnviarVentana& v = ventana();
  if (!ExisteArchivo(Imagen)) {
    v.avisoImagen(QStringLiteral("No existe el archivo..."));
    return;
  }
  QString error;
  const QImage cargada = CargaImagen(Imagen, &error);
  if (cargada.isNull()) {
    m_imagen = QImage();
    v.quitaImagen();
    rt::MsgBox(error, rt::vbCritical, QStringLiteral("Aviso al operador!!!"));
    return;
  }
  m_imagen = cargada;
  v.muestraImagen(m_imagen, Imagen, true);
}

// Tmp is in and out: on success it becomes the thumbnail's path, and the first working copy is
// deleted. On any failure a message is shown and the copy stays. The result is always an empty
// Value.
rt::Value FrmEnviar::GeneraThumb(QString& Tmp, const QString& ID) {
  const QString copia = Tmp;
  QString destino, miniatura;
  const bool ok = CreaThumbnail(kImagenes, Tmp, ID, 0, destino, 1100, 950, &miniatura);
  if (ok) {
    // Cleared so that a link left from an earlier picture is not appended under the message.
    linkDocumento.clear();
    Tmp = miniatura;
    if (ExisteArchivoLimpio(Tmp)) {
      QString nombre = QStringLiteral("DOCUMENTO_IMAGEN"), ext = QStringLiteral("bmp");
      uploadAdjuntoWeb(Tmp, &nombre, &ext, false);
      PonTextoCampo(QStringLiteral("RutaImagen"), Tmp);
      QFile::remove(copia);
      return rt::Value();
    }
  }
  rt::MsgBox(QStringLiteral("Error al subir la imagen. Intente nuevamente."), rt::vbInformation, QStringLiteral("Aviso"));
  return rt::Value();
}

// Working copy, thumbnail, upload and the link under the message, for the picture now in m_imagen.
void FrmEnviar::PublicaImagen(const QString& Stamp) {
  FrmEnviarVentana& v = ventana();
  QString copia;
  {
    // The braces end the life of the folder handle as soon as the copy is written.
    const CarpetasDeImagenes carpetas(kImagenes);
    if (!carpetas.abiertas()) return;  // said there
    copia = copiaDeTrabajo(carpetas, m_imagen, Stamp);
  }
  if (copia.isEmpty()) rt::raise(rt::errPathFileAccess);
  // Reloaded from the JPEG copy, so the thumbnail shown and the upload match what was written on
  // disk.
  m_imagen = CargaImagen(copia);
  if (m_imagen.isNull()) rt::raise(rt::errInvalidPicture);
  v.ponMiniatura(m_imagen);
  GeneraThumb(copia, Stamp);
  agregaEnlace(v, linkDocumento);
}

// Flow: pick a file, load it with AsignarFoto, publish it under a fresh stamp, then load the
// chosen file again.
void FrmEnviar::CmdBuscar_Click() {
  // Any failure (cancel included) ends the click without a message.
  try {
    DialogoArchivo d;
    d.Filtro = QStringLiteral("Archivos de Imagenes|*.Bmp;*.Jpg;*.Jpeg;*.Png;*.Gif;*.bmp;*.jpg;*.jpeg;*.png;*.gif");
    d.Titulo = QStringLiteral("Buscar Archivos");
    d.IndiceFiltro = 1;
    d.ErrorAlCancelar = true;
    d.MuestraAbrir(&ventana());
    const QString ruta = d.NombreArchivo;
    if (d.Cancelado || ruta.isEmpty()) return;
    PonTextoCampo(QStringLiteral("RutaImagen"), ruta.trimmed());
    AsignarFoto(ruta);
    if (m_imagen.isNull()) return;
    PublicaImagen(sello());
    // PublicaImagen left the JPEG reload in m_imagen and the preview. This second load shows the
    // chosen file again.
    AsignarFoto(ruta);
  } catch (const std::exception&) {
  }
}

// A pasted picture has no path, so the preview gets an empty one. Failures while publishing reach
// gUtil().MuestraError through the step runner.
void FrmEnviar::cmdPegar_Click() {
  FrmEnviarVentana& v = ventana();
  const QImage pegada = QGuiApplication::clipboard()->image();
  if (pegada.isNull()) {
    rt::MsgBox(QStringLiteral("Imagen no válida"), rt::vbCritical, QStringLiteral("Aviso"));
    return;
  }
  m_imagen = pegada;
  v.muestraImagen(m_imagen, QString(), false);
  rt::StepRunner pasos([](const rt::ErrorRecord& e) { return gUtil().MuestraError(e); });
  pasos.step([&] { PublicaImagen(sello()); });
}

// Opens whatever RutaImagen holds; after GeneraThumb succeeds, that is the thumbnail's path.
void FrmEnviar::imglogo_DblClick() {
  const QString ruta = TextoCampo(QStringLiteral("RutaImagen"));
  if (ruta.isEmpty()) return;
  FrmImgNew visor(&ventana());
  visor.pImagen = ruta;
  visor.exec();
}

void FrmEnviar::cmdAbrirImg_Click() { imglogo_DblClick(); }
