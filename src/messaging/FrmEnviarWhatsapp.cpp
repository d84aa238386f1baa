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
#include <QScopeGuard>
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
const QString kSubiendo = QStringLiteral("Ya se está subiendo un archivo. Espere a que termine.");

// The message text with the link of the last upload under it, when there is one.
QString conEnlace(const QString& texto, const QString& enlace) {
  return enlace.isEmpty() ? texto : texto + QStringLiteral("\r\n") + kLinkDocumento + enlace;
}

}  // namespace

// The upload of one document to the document server and its link, its steps as methods over its state. Once
// admitted, every way out removes the local copy and the command file and lets the next upload in.
class SubidaDocumento {
 public:
  SubidaDocumento(FrmEnviar& f, const QString& original, QString& nombre, QString& extension, bool mantenerNombre)
      : m_f(f), m_original(original), m_nombre(nombre), m_extension(extension), m_mantenerNombre(mantenerNombre) {}

  void ejecuta() {
    if (!admitida()) return;
    m_f.m_subiendo = true;
    const auto fin = qScopeGuard([this] { limpia(); });
    if (m_nombre.isEmpty()) m_nombre = QStringLiteral("DOCUMENTO_TMP");
    m_extension.remove(QLatin1Char('.'));
    if (!leeAjustes()) return;
    copia();
    if (!ExisteArchivo(suite::findFileNoCase(RutaAplicacion(), s.ajustes.marcador))) {
      rt::MsgBox(QStringLiteral("No se encuentra el cliente FTP RaDUD, comuniquelo a su proveedor de sistemas."), rt::vbInformation,
                 kAviso);
    } else if (!s.copiado) {
      m_f.linkDocumento.clear();
    } else {
      publica();
    }
  }

 private:
  // One upload at a time, and only with a customer code fit to name a folder on the server and a part of the
  // link; a refused upload leaves the last link as it was.
  bool admitida() {
    if (m_f.m_subiendo) {
      rt::MsgBox(kSubiendo, rt::vbInformation, kAviso);
      return false;
    }
    s.codigo = CfgQV(QStringLiteral("FTP_CODIGOCTA")).trimmed();
    if (s.codigo.isEmpty()) {
      rt::MsgBox(QStringLiteral("Debe configurar el codigo de cliente!") + QStringLiteral("\r\n") +
                     QStringLiteral("Comuniquese con Kesmira Plus."),
                 rt::vbInformation, kAviso);
      return false;
    }
    if (documentos::CodigoClienteValido(s.codigo)) return true;
    rt::MsgBox(QStringLiteral("El codigo de cliente configurado no es valido (solo letras, numeros, \"_\" y \"-\")."), rt::vbInformation,
               kAviso);
    return false;
  }

  // A setting that cannot be read stops the upload before anything is copied, and no earlier link stays to
  // be sent in place of this document's.
  bool leeAjustes() {
    QString error;
    s.ajustes = documentos::Ajustes::lee(error);
    if (error.isEmpty()) return true;
    rt::MsgBox(error, rt::vbExclamation, kAviso);
    m_f.linkDocumento.clear();
    return false;
  }

  void copia() {
    s.subida = documentos::NombreSubida(m_nombre, m_extension, FechaServidor(), documentos::TokenAleatorio(), m_mantenerNombre);
    s.carpeta = documentos::CarpetaTrabajo();
    s.copia = s.carpeta + s.subida;
    s.comandos = s.carpeta + kComandos;
    s.copiado = !s.carpeta.isEmpty() && !s.subida.contains(QLatin1Char('/')) && CopiaArchivo(m_original, s.copia);
  }

  // The copy goes up with the unattended FTP job, named in its command file. The job's flag stays True when
  // nothing reached the server; only a False one gives a link.
  void publica() {
    const QDate hoy = QDate::currentDate();
    rt::DoEvents();
    QFile::remove(s.comandos);
    rt::DoEvents();
    m_f.crearArchivo(s.comandos, s.subida, false);
    bool ok = true;
    const QString trabajo = trabajoFTP(documentos::CarpetaRemota(s.codigo, hoy));
    if (!trabajo.isEmpty()) transfiere(trabajo, ok);
    rt::DoEvents();
    m_f.linkDocumento = ok ? QString() : documentos::EnlaceDocumento(s.ajustes, s.codigo, hoy, s.subida);
  }

  // The job string holds the password: it is never logged or shown. "" when a value cannot go into it.
  QString trabajoFTP(const QString& remota) const {
    ftp::TrabajoFTP t;
    t.download = QStringLiteral("NO");
    t.puerto = s.ajustes.puerto;
    t.server = s.ajustes.hostPara(gEquipo().NombreEquipo());
    t.usuario = s.ajustes.usuario;
    t.password = s.ajustes.clave;
    t.archivo = kComandos;
    t.dirWeb = remota;
    t.dirDestino = s.carpeta;
    QString invalido;
    const QString trabajo = ftp::ArmaTrabajoFTP(t, &invalido);
    if (trabajo.isEmpty())
      rt::MsgBox(QStringLiteral("La configuración FTP de los documentos no es válida: el valor de ") + invalido +
                     QStringLiteral(" contiene \";\"."),
                 rt::vbExclamation, kAviso);
    return trabajo;
  }

  // "SUBIENDO ARCHIVO" stands exactly while the transfer runs.
  void transfiere(const QString& trabajo, bool& ok) {
    QPointer<FrmEnviarVentana> espera = m_f.cargada() ? &m_f.ventana() : nullptr;
    if (espera) espera->muestraEspera(true);
    rt::DoEvents();
    TransfiereFTP(trabajo, ok, s.carpeta);
    if (espera) espera->muestraEspera(false);
  }

  void limpia() {
    if (s.copiado) QFile::remove(s.copia);
    if (!s.comandos.isEmpty()) QFile::remove(s.comandos);
    m_f.m_subiendo = false;
  }

  FrmEnviar& m_f;
  const QString& m_original;
  QString& m_nombre;
  QString& m_extension;
  const bool m_mantenerNombre;
  struct Estado {
    QString codigo;
    documentos::Ajustes ajustes;
    QString subida;    // the name on the server
    QString carpeta;   // this process's work folder: the copy and the command file
    QString copia;     // the local copy under the upload name
    QString comandos;  // the command file
    bool copiado = false;
  } s;
};

QString FrmEnviar::uploadAdjuntoWeb(const QString& archivoOriginal, QString* NombreArchivo, QString* ext, bool MantenerNombre) {
  QString nombreLocal, extLocal = QStringLiteral("pdf");
  SubidaDocumento(*this, archivoOriginal, NombreArchivo ? *NombreArchivo : nombreLocal, ext ? *ext : extLocal, MantenerNombre).ejecuta();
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
  if (EnvioNegado(true)) return;
  // The link of a document still going up is not in the message yet.
  if (m_subiendo) {
    rt::MsgBox(kSubiendo, rt::vbInformation, kAviso);
    return;
  }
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
