#include "platform/mail/PyEmail.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include "platform/curl/ListaCurl.h"
#include "platform/mail/MailHeaders.h"

namespace mail {

namespace {

size_t descarta(char*, size_t size, size_t n, void*) { return size * n; }

// Texts keep CR LF inside the program; a bare LF or CR becomes CR LF so the encoders see real lines.
QByteArray lineasCrLf(const QString& text) {
  QString t = text;
  t.replace("\r\n", "\n").replace('\r', '\n').replace('\n', "\r\n");
  return t.toUtf8();
}

}  // namespace

struct PyEmail::Impl {
  OpcionesSmtp opciones;
  CURL* curl = nullptr;
  char errbuf[CURL_ERROR_SIZE] = {};
  QByteArray url, usuario, password, archivoCA;
  bool conectado = false;
  bool creado = false;
  QString remitente, responderA, motivo, texto, html, error;
  QStringList destinatarios, adjuntos;

  void falla(const QString& text) { error = text; }

  void fallaCurl(const char* paso, CURLcode code) {
    QString t = QString::fromUtf8(errbuf).trimmed();
    if (t.isEmpty()) t = QString::fromUtf8(curl_easy_strerror(code));
    if (!password.isEmpty()) t.replace(QString::fromUtf8(password), "****");
    error = QStringLiteral("%1: %2 (%3)").arg(QString::fromLatin1(paso), t).arg(int(code));
  }

  void configuraSesion() {
    curl_easy_reset(curl);
    errbuf[0] = 0;
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    if (!usuario.isEmpty()) {
      curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
      curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    if (!archivoCA.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, archivoCA.constData());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::max(1, opciones.segundosConexion)));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(std::max(1, opciones.segundosSinProgreso)));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, descarta);
  }
};

PyEmail::PyEmail(OpcionesSmtp opciones) : d(std::make_unique<Impl>()) {
  d->opciones = std::move(opciones);
  d->archivoCA = d->opciones.archivoCA.toLocal8Bit();
  d->curl = curl_easy_init();
}

PyEmail::~PyEmail() {
  if (d->curl) curl_easy_cleanup(d->curl);
  // The password leaves no copy behind in freed memory.
  d->password.fill('\0');
}

bool PyEmail::Conectar(const QString& host, const QString& usuario, const QString& password, int puerto) {
  d->conectado = false;
  d->error.clear();
  if (!d->curl) return d->falla("No se pudo iniciar la biblioteca de red"), false;
  const QString h = host.trimmed();
  if (h.isEmpty()) return d->falla("Falta el servidor SMTP"), false;
  for (QChar c : h)
    if (!(c.isLetterOrNumber() || c == '.' || c == '-' || c == '_' || c == ':' || c == '[' || c == ']'))
      return d->falla("El nombre del servidor SMTP no es valido"), false;
  if (puerto < 0 || puerto > 65535) return d->falla("El puerto SMTP no es valido"), false;
  if (!esTextoDeCabecera(usuario) || !esTextoDeCabecera(password))
    return d->falla("El usuario o la contraseña contienen caracteres no validos"), false;

  const Seguridad seg = resolverSeguridad(d->opciones.seguridad, puerto, password);
  const int port = puerto != 0 ? puerto : (seg == Seguridad::TlsImplicito ? 465 : 25);
  d->url = QStringLiteral("%1://%2:%3")
               .arg(seg == Seguridad::TlsImplicito ? "smtps" : "smtp", h)
               .arg(port)
               .toUtf8();
  d->usuario = usuario.toUtf8();
  d->password.fill('\0');
  d->password = password.toUtf8();

  d->configuraSesion();
  if (seg == Seguridad::StartTlsRequerido) curl_easy_setopt(d->curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  if (seg == Seguridad::StartTlsSiSeOfrece) curl_easy_setopt(d->curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
  // Greeting, TLS and login happen while connecting; NOOP proves the session and keeps it for the sends.
  curl_easy_setopt(d->curl, CURLOPT_CUSTOMREQUEST, "NOOP");
  const CURLcode rc = curl_easy_perform(d->curl);
  curl_easy_setopt(d->curl, CURLOPT_CUSTOMREQUEST, nullptr);
  if (rc != CURLE_OK) return d->fallaCurl("Conexion", rc), false;
  d->conectado = true;
  return true;
}

bool PyEmail::Crear() {
  d->error.clear();
  d->creado = false;
  if (!d->conectado) return d->falla("No hay una conexion abierta con el servidor SMTP"), false;
  d->remitente.clear();
  d->responderA.clear();
  d->motivo.clear();
  d->texto.clear();
  d->html.clear();
  d->destinatarios.clear();
  d->adjuntos.clear();
  d->creado = true;
  return true;
}

void PyEmail::Remitente(const QString& direccion) { d->remitente = direccion; }
QString PyEmail::Remitente() const { return d->remitente; }
void PyEmail::ResponderA(const QString& direccion) { d->responderA = direccion; }
QString PyEmail::ResponderA() const { return d->responderA; }
void PyEmail::Motivo(const QString& asunto) { d->motivo = asunto; }
QString PyEmail::Motivo() const { return d->motivo; }
void PyEmail::MensajeTexto(const QString& texto) { d->texto = texto; }
void PyEmail::MensajeHTML(const QString& html) { d->html = html; }
QString PyEmail::UltimoError() const { return d->error; }
QStringList PyEmail::Destinatarios() const { return d->destinatarios; }
QStringList PyEmail::Adjuntos() const { return d->adjuntos; }

bool PyEmail::AgregarDestinatario(const QString& direccion) {
  d->error.clear();
  if (!d->creado) return d->falla("No hay un correo creado"), false;
  if (!esTextoDeCabecera(direccion) || direccionDe(direccion).isEmpty())
    return d->falla(QStringLiteral("La direccion \"%1\" no es valida").arg(direccion.simplified())), false;
  d->destinatarios << direccion.trimmed();
  return true;
}

bool PyEmail::Adjuntar(const QString& ruta) {
  d->error.clear();
  if (!d->creado) return d->falla("No hay un correo creado"), false;
  const QFileInfo fi(ruta);
  QFile f(ruta);
  if (ruta.isEmpty() || !fi.isFile() || !f.open(QIODevice::ReadOnly))
    return d->falla(QStringLiteral("No se puede leer el archivo adjunto \"%1\"").arg(ruta)), false;
  d->adjuntos << fi.absoluteFilePath();
  return true;
}

bool PyEmail::Enviar() {
  d->error.clear();
  if (!d->creado) return d->falla("No hay un correo creado"), false;
  const QString from = direccionDe(d->remitente);
  if (!esTextoDeCabecera(d->remitente) || from.isEmpty())
    return d->falla("La direccion del remitente no es valida"), false;
  if (!d->responderA.isEmpty() && (!esTextoDeCabecera(d->responderA) || direccionDe(d->responderA).isEmpty()))
    return d->falla("La direccion de respuesta no es valida"), false;
  if (!esTextoDeCabecera(d->motivo)) return d->falla("El asunto no puede contener saltos de linea"), false;
  if (d->destinatarios.isEmpty()) return d->falla("El correo no tiene destinatarios"), false;

  CURL* c = d->curl;
  ListaCurl rcpt, headers;
  for (const QString& r : d->destinatarios) rcpt.agrega("<" + direccionDe(r).toUtf8() + ">");
  QByteArray to;
  for (const QString& r : d->destinatarios) to += (to.isEmpty() ? "" : ", ") + codificaDireccion(r);
  headers.agrega("Date: " + fechaCabecera(QDateTime::currentDateTime()));
  headers.agrega("From: " + codificaDireccion(d->remitente));
  if (!d->responderA.isEmpty()) headers.agrega("Reply-To: " + codificaDireccion(d->responderA));
  headers.agrega("To: " + to);
  headers.agrega("Subject: " + codificaCabecera(d->motivo));
  headers.agrega("Message-ID: " + nuevoMessageId(d->remitente));

  curl_mime* mime = curl_mime_init(c);
  // Body: the plain text, with the HTML as its alternative when there is one.
  curl_mime* cuerpo = curl_mime_init(c);
  const QByteArray texto = lineasCrLf(d->texto);
  curl_mimepart* part = curl_mime_addpart(cuerpo);
  curl_mime_data(part, texto.constData(), size_t(texto.size()));
  curl_mime_type(part, "text/plain; charset=UTF-8");
  curl_mime_encoder(part, "quoted-printable");
  if (!d->html.isEmpty()) {
    const QByteArray html = lineasCrLf(d->html);
    part = curl_mime_addpart(cuerpo);
    curl_mime_data(part, html.constData(), size_t(html.size()));
    curl_mime_type(part, "text/html; charset=UTF-8");
    curl_mime_encoder(part, "quoted-printable");
  }
  part = curl_mime_addpart(mime);
  curl_mime_subparts(part, cuerpo);
  curl_mime_type(part, "multipart/alternative");
  const QMimeDatabase tipos;
  for (const QString& ruta : d->adjuntos) {
    part = curl_mime_addpart(mime);
    curl_mime_filedata(part, QFile::encodeName(ruta).constData());
    curl_mime_filename(part, QFileInfo(ruta).fileName().toUtf8().constData());
    curl_mime_type(part, tipos.mimeTypeForFile(ruta).name().toUtf8().constData());
    curl_mime_encoder(part, "base64");
  }

  const QByteArray mailFrom = "<" + from.toUtf8() + ">";
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.constData());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.p);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.p);
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);
  d->errbuf[0] = 0;
  const CURLcode rc = curl_easy_perform(c);
  curl_easy_setopt(c, CURLOPT_MIMEPOST, nullptr);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, nullptr);
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, nullptr);
  curl_mime_free(mime);
  if (rc != CURLE_OK) return d->fallaCurl("Envio", rc), false;
  return true;
}

}  // namespace mail
