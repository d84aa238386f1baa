// WhatsApp sending and document links.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "data/FechaServidor.h"
#include "ftp/SWFTPc.h"
#include "ftp/TrabajoFTP.h"
#include "messaging/DocumentosWeb.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/EventPump.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/Text1252.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/Equipo.h"
#include "startup/Configuracion.h"
#include "startup/FileUtils.h"

namespace {

const QString kAviso = QStringLiteral("Aviso");
const QString kComandos = QStringLiteral("ComandosI.txt");
const QString kLinkDocumento = QStringLiteral("Link del documento : ");

// The message text with the link of the last upload under it, when there is one.
QString conEnlace(const QString& texto, const QString& enlace) {
  return enlace.isEmpty() ? texto : texto + QStringLiteral("\r\n") + kLinkDocumento + enlace;
}

}  // namespace

QString FrmEnviar::uploadAdjuntoWeb(const QString& archivoOriginal, QString* NombreArchivo, QString* ext, bool MantenerNombre) {
  QString nombreLocal, extLocal = QStringLiteral("pdf");
  QString& nombre = NombreArchivo ? *NombreArchivo : nombreLocal;
  QString& extension = ext ? *ext : extLocal;

  if (m_subiendo) {
    rt::MsgBox(QStringLiteral("Ya se está subiendo un archivo. Espere a que termine."), rt::vbInformation, kAviso);
    return QString();
  }
  const QString codigo = CfgQV(QStringLiteral("FTP_CODIGOCTA")).trimmed();
  if (codigo.isEmpty()) {
    rt::MsgBox(
        QStringLiteral("Debe configurar el codigo de cliente!") + QStringLiteral("\r\n") + QStringLiteral("Comuniquese con Kesmira Plus."),
        rt::vbInformation, kAviso);
    return QString();
  }
  // The code names a folder on the server and a part of the link.
  if (!documentos::CodigoClienteValido(codigo)) {
    rt::MsgBox(QStringLiteral("El codigo de cliente configurado no es valido (solo letras, numeros, \"_\" y \"-\")."), rt::vbInformation,
               kAviso);
    return QString();
  }
  m_subiendo = true;

  if (nombre.isEmpty()) nombre = QStringLiteral("DOCUMENTO_TMP");
  extension.remove(QLatin1Char('.'));
  const QString subida = documentos::NombreSubida(nombre, extension, FechaServidor(), documentos::TokenAleatorio(), MantenerNombre);
  const QString carpeta = documentos::CarpetaTrabajo();
  const QString copia = carpeta + subida;
  const QString comandos = carpeta + kComandos;
  const bool copiado = !carpeta.isEmpty() && !subida.contains(QLatin1Char('/')) && CopiaArchivo(archivoOriginal, copia);

  const documentos::Ajustes ajustes = documentos::Ajustes::lee();
  const QString host = ajustes.hostPara(gEquipo().NombreEquipo());
  if (!ExisteArchivo(suite::findFileNoCase(RutaAplicacion(), ajustes.marcador))) {
    rt::MsgBox(QStringLiteral("No se encuentra el cliente FTP RaDUD, comuniquelo a su proveedor de sistemas."), rt::vbInformation, kAviso);
  } else if (!copiado) {
    linkDocumento.clear();
  } else {
    const QDate hoy = QDate::currentDate();
    const QString remota = documentos::CarpetaRemota(codigo, hoy);
    rt::DoEvents();
    QFile::remove(comandos);
    rt::DoEvents();
    crearArchivo(comandos, subida, false);

    bool ok = true;
    ftp::TrabajoFTP t;
    t.download = QStringLiteral("NO");
    t.puerto = ajustes.puerto;
    t.server = host;
    t.usuario = ajustes.usuario;
    t.password = ajustes.clave;
    t.archivo = kComandos;
    t.dirWeb = remota;
    t.dirDestino = carpeta;
    // The job string holds the password: it is never logged or shown.
    QString invalido;
    const QString trabajo = ftp::ArmaTrabajoFTP(t, &invalido);
    if (trabajo.isEmpty()) {
      rt::MsgBox(QStringLiteral("La configuración FTP de los documentos no es válida: el valor de ") + invalido +
                     QStringLiteral(" contiene \";\"."),
                 rt::vbExclamation, kAviso);
    } else {
      // "SUBIENDO ARCHIVO" stands exactly while the transfer runs.
      QPointer<FrmEnviarVentana> espera = cargada() ? &ventana() : nullptr;
      if (espera) espera->muestraEspera(true);
      rt::DoEvents();
      TransfiereFTP(trabajo, ok, carpeta);
      if (espera) espera->muestraEspera(false);
    }
    rt::DoEvents();
    // The job's flag stays True when nothing reached the server.
    linkDocumento = ok ? QString() : documentos::EnlaceDocumento(ajustes, codigo, hoy, subida);
  }
  if (copiado) QFile::remove(copia);
  QFile::remove(comandos);
  m_subiendo = false;
  return QString();
}

rt::Value FrmEnviar::crearArchivo(const QString& Ruta, const QString& dato, bool NoAgrega) {
  const QByteArray linea = rt::toWin1252(dato + QStringLiteral("\r\n"));
  if (NoAgrega) {
    rt::writeFileAtomically(Ruta, linea);
    return rt::Value();
  }
  QFile f(Ruta);
  if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(linea);
  return rt::Value();
}

void FrmEnviar::optMetodoEnvio_Click(int Index) {
  FrmEnviarVentana& v = ventana();
  const bool whatsapp = Index == 1;
  v.muestraMetodo(whatsapp);
  if (!whatsapp) return;

  if (!archAdjunto.trimmed().isEmpty()) {
    const QString fecha = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QString nombre, ext;
    if (!TC.isEmpty()) {
      nombre = TC + IdComprobante;
      ext = QStringLiteral("PDF");
    } else if (!archAdjunto.contains(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
      if (archAdjunto.contains(QLatin1Char(';'))) archAdjunto = archAdjunto.left(archAdjunto.indexOf(QLatin1Char(';')));
      nombre = fecha;
      ext = QStringLiteral("HTML");
    } else {
      nombre = fecha;
      ext = QStringLiteral("PDF");
    }
    uploadAdjuntoWeb(archAdjunto, &nombre, &ext, false);
  }
  v.ponMensajeWhatsapp(conEnlace(TextoCampo(QStringLiteral("Asunto")).trimmed(), linkDocumento));
}

void FrmEnviar::cmdEnviarWhatsapp_Click() {
  FrmEnviarVentana& v = ventana();
  const QString telefono = v.telefonoWhatsapp();
  const QString mensaje = v.mensajeWhatsapp();
  if (telefono.trimmed().isEmpty()) {
    rt::MsgBox(QStringLiteral("Debe informar el número de contacto"), rt::vbInformation, kAviso);
    return;
  }
  if (mensaje.trimmed().isEmpty()) {
    rt::MsgBox(QStringLiteral("Debe informar el mensaje a enviar"), rt::vbInformation, kAviso);
    return;
  }
  const QString numero = documentos::TelefonoWhatsapp(telefono);
  if (numero.isEmpty()) {
    rt::MsgBox(QStringLiteral("El número de contacto no tiene dígitos"), rt::vbInformation, kAviso);
    return;
  }
  const QString direccion = documentos::DireccionWhatsapp(numero, mensaje);
  int resultado = 0;
  if (!gEquipo().AbreDocumento(0, QStringLiteral("open"), direccion, QString(), QString(), 1, &resultado)) {
    rt::MsgBox(QStringLiteral("No se pudo abrir el navegador para enviar el mensaje de Whatsapp."), rt::vbExclamation, kAviso);
    return;
  }
  RegistrarEnvio(false, QString(), QString(), true);
  pSalir = true;
}
