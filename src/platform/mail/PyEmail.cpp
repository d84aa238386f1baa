/*
 * Sends mail over SMTP through libcurl, keeping one easy handle and one multi handle so the
 * session opened by Conectar serves every later send. The calls need an order: Conectar checks the
 * server and credentials, resolves the security, configures the handle and runs a NOOP that proves
 * greeting, TLS and login; Crear then starts an empty message; the setters, AgregarDestinatario
 * and Adjuntar fill it, checking each address and file as it comes; Enviar checks it all again,
 * opens every attachment, builds the headers and a MIME tree, and runs the transfer in steps that
 * hand control to the caller's wait. Every public operation first clears the last error. A failure
 * leaves a Spanish reason in UltimoError and the library's own words in DetalleError.
 */
#include "platform/mail/PyEmail.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>

#include <unistd.h>
#include <memory>
#include <vector>

#include "platform/curl/ListaCurl.h"
#include "platform/curl/PasosCurl.h"
#include "platform/mail/MailHeaders.h"
#include "platform/runtime/RegularFile.h"

namespace mail {

namespace {

// Write callback that swallows whatever the server sends as body; returning size * n tells libcurl
// every byte was taken, so the transfer does not stop.
size_t descarta(char*, size_t size, size_t n, void*) { return size * n; }

// An attachment opened when the message is sent: the file read is the file checked, whatever its name
// names by then.
struct Adjunto {
  QString ruta;
  QFile archivo;
  // Size of the open file, fixed when it is opened; it is the length the MIME part declares.
  qint64 largo = 0;
  // Bytes handed to libcurl so far; a seek resets it, so the shrink check in leeAdjunto stays
  // exact.
  qint64 leido = 0;
  // Set when a read aborts; Enviar reads it after the transfer to name the file in the error.
  bool fallo = false;
};

// Read callback of an attachment part. Example: largo 1000 and a file cut to 600 bytes since it
// was opened: after 600 bytes the read gives 0 with leido 600 < 1000, so the send aborts instead
// of declaring 1000 bytes and sending 600.
size_t leeAdjunto(char* buffer, size_t size, size_t n, void* datos) {
  auto* a = static_cast<Adjunto*>(datos);
  const qint64 r = a->archivo.read(buffer, qint64(size * n));
  // A file that cannot be read, or that shrank, would travel cut: the send stops.
  if (r < 0 || (r == 0 && a->leido < a->largo)) {
    a->fallo = true;
    return CURL_READFUNC_ABORT;
  }
  a->leido += r;
  return size_t(r);
}

// Seek callback, used when libcurl rewinds a part; only absolute positions are honoured, and any
// other origin reports that seeking is not possible.
int buscaAdjunto(void* datos, curl_off_t offset, int origin) {
  auto* a = static_cast<Adjunto*>(datos);
  if (origin != SEEK_SET || !a->archivo.seek(offset)) return CURL_SEEKFUNC_CANTSEEK;
  a->leido = offset;
  return CURL_SEEKFUNC_OK;
}

// Opens a regular file without waiting on a pipe and without taking a folder; false when it is neither
// readable nor regular.
bool abreAdjunto(Adjunto& a) {
  const int fd = rt::openRegularFile(a.ruta, true);
  if (fd < 0) return false;
  // QFile takes the descriptor and closes it itself; if it refuses it, the descriptor is still
  // this function's to close.
  if (!a.archivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  // Measured on the open descriptor, so the size is that of the file actually read, not of
  // whatever the path names later.
  a.largo = a.archivo.size();
  return true;
}

// A server reply or error text without line breaks, control characters or the password.
QString limpia(QString t, const QByteArray& password) {
  // CR, LF, tab and other control characters become blanks, so the reason stays one line.
  for (QChar& c : t)
    if (!esTextoDeCabecera(QString(c))) c = QLatin1Char(' ');
  // Only where the password stands as a word of its own: a short one would otherwise garble the server's
  // words and tell the reader which letters it holds.
  if (!password.isEmpty()) {
    // Letters and digits on either side prevent a match: with password "abc", "clave abc
    // rechazada" hides it, while "abcdef" stays; escape() makes any regex character of the
    // password literal.
    const QRegularExpression comoPalabra(
        QStringLiteral("(?<![\\p{L}\\p{N}])%1(?![\\p{L}\\p{N}])").arg(QRegularExpression::escape(QString::fromUtf8(password))));
    t.replace(comoPalabra, QStringLiteral("****"));
  }
  // Collapses the blank runs left by the replacements and caps the text at 300 characters.
  return t.simplified().left(300);
}

// Why a certificate was not trusted, in Spanish, from the TLS library's words; "" for words not known here.
QString motivoCertificado(const QString& tecnico, const QString& host) {
  struct Traduccion {
    const char* dice;
    const char* motivo;
  };
  // Order matters: each "... in certificate chain" text contains the shorter "self-signed
  // certificate", so it must be tried first; both spellings, with and without hyphen, are listed.
  static const Traduccion traducciones[] = {
      {"self-signed certificate in certificate chain", "la cadena termina en una autoridad que no es de confianza"},
      {"self signed certificate in certificate chain", "la cadena termina en una autoridad que no es de confianza"},
      {"self-signed certificate", "el certificado está firmado por el mismo servidor"},
      {"self signed certificate", "el certificado está firmado por el mismo servidor"},
      {"unable to get local issuer certificate", "no se reconoce la autoridad que lo emitió"},
      {"unable to get issuer certificate", "no se reconoce la autoridad que lo emitió"},
      {"certificate has expired", "el certificado venció"},
      {"certificate is not yet valid", "el certificado todavía no es válido"},
      {"certificate revoked", "el certificado fue revocado"},
  };
  for (const Traduccion& t : traducciones)
    if (tecnico.contains(QLatin1String(t.dice), Qt::CaseInsensitive)) return QString::fromUtf8(t.motivo);
  // Host-name mismatches are matched case-sensitively and name the host the user typed.
  if (tecnico.contains(QLatin1String("does not match target host name")) ||
      tecnico.contains(QLatin1String("no alternative certificate subject name")))
    return QStringLiteral("el certificado no es del servidor %1").arg(host);
  // Empty lets conMotivo keep the main text without parentheses.
  return QString();
}

// Texts keep CR LF inside the program; a bare LF or CR becomes CR LF so the encoders see real lines.
QByteArray lineasCrLf(const QString& text) {
  QString t = text;
  // Pairs first become LF so they are not doubled, then lone CR, then every LF becomes CR LF:
  // "a\r\nb\rc\nd" gives "a\r\nb\r\nc\r\nd".
  t.replace("\r\n", "\n").replace('\r', '\n').replace('\n', "\r\n");
  return t.toUtf8();
}

}  // namespace

// How often a session that waits on the network hands control to the caller's wait (MientrasEspera).
constexpr int kPasoMs = 20;

struct PyEmail::Impl {
  OpcionesSmtp opciones;
  // One easy handle for the NOOP and every send, so the login done while connecting is reused.
  CURL* curl = nullptr;
  CURLM* multi = nullptr;  // holds the open session between the component's calls
  // Set by MientrasEspera and passed to ejecutaEnPasos on each transfer.
  std::function<void()> espera;
  // Filled by libcurl with the detail of a failure; emptied before each transfer so an old detail
  // is never reported.
  char errbuf[CURL_ERROR_SIZE] = {};
  // UTF-8 copies of the account and the URL; archivoCA is in the local 8-bit encoding because it
  // is a file path.
  QByteArray url, usuario, password, archivoCA;
  QString host;
  int puerto = 0;
  // True only after a successful NOOP; Crear refuses without it, and each Conectar clears it
  // first.
  bool conectado = false;
  // Set by Crear; AgregarDestinatario, Adjuntar and Enviar refuse while it is false.
  bool creado = false;
  QString remitente, responderA, motivo, texto, html, error, detalle;
  // Parsed once, so the envelope recipients and the To header come from the same reading.
  QList<Direccion> destinatarios;
  // Absolute paths, so a later change of working directory does not change which file Enviar
  // opens.
  QStringList adjuntos;
  // The server's last refusal and the last recipient offered, for the reason of a failure.
  QString ultimaRespuesta, ultimoDestinatario;
  // Path of the attachment whose read aborted in the last send; fallaCurl uses it to name the
  // file.
  QString adjuntoFallido;

  // Clearing detalle keeps a check that fails before any transfer from showing an older transfer's
  // detail.
  void falla(const QString& text) {
    error = text;
    detalle.clear();
  }
  void sinError() { falla(QString()); }

  // The reason of a failed exchange, in words a clerk can pass on; the library's own words, which are
  // English, only in `detalle`.
  void fallaCurl(CURLcode code) {
    // errbuf is preferred because it is more specific than the generic text of the code; both go
    // through limpia so the password never shows.
    detalle = limpia(QString::fromUtf8(errbuf[0] ? errbuf : curl_easy_strerror(code)), password);
    const QString& tecnico = detalle;
    const QString respuesta = limpia(ultimaRespuesta, password);
    const QString conRespuesta = respuesta.isEmpty() ? QString() : QStringLiteral(": ") + respuesta;
    const auto conMotivo = [](const QString& que, const QString& motivo) {
      return motivo.isEmpty() ? que : que + QStringLiteral(" (") + motivo + QLatin1Char(')');
    };
    // Codes with a fixed meaning return at once; the rest fall to the text matching below.
    switch (code) {
      case CURLE_COULDNT_RESOLVE_HOST: error = QStringLiteral("no se pudo resolver el servidor %1").arg(host); return;
      case CURLE_COULDNT_CONNECT:
        error = QStringLiteral("no se pudo conectar con el servidor %1 en el puerto %2").arg(host).arg(puerto);
        return;
      case CURLE_OPERATION_TIMEDOUT: error = QStringLiteral("el servidor %1 no respondió a tiempo").arg(host); return;
      case CURLE_PEER_FAILED_VERIFICATION:
        error = conMotivo(QStringLiteral("el certificado del servidor no es de confianza"), motivoCertificado(tecnico, host));
        return;
      case CURLE_SSL_CACERT_BADFILE:
        error = QStringLiteral("el archivo de certificados \"%1\" no contiene certificados que se puedan usar")
                    .arg(QString::fromLocal8Bit(archivoCA));
        return;
      case CURLE_SSL_CONNECT_ERROR:
        error = conMotivo(QStringLiteral("no se pudo establecer una conexión segura con el servidor %1").arg(host),
                          tecnico.contains(QLatin1String("wrong version number"))
                              ? QStringLiteral("el servidor no espera una conexión segura en el puerto %1").arg(puerto)
                              : QString());
        return;
      case CURLE_USE_SSL_FAILED: error = QStringLiteral("el servidor no ofrece una conexión segura (STARTTLS)"); return;
      case CURLE_LOGIN_DENIED: error = QStringLiteral("el servidor rechazó el usuario o la contraseña") + conRespuesta; return;
      case CURLE_AUTH_ERROR:
        error = QStringLiteral("el servidor no acepta ninguna forma de inicio de sesión disponible") + conRespuesta;
        return;
      case CURLE_ABORTED_BY_CALLBACK:
      case CURLE_READ_ERROR:
        // A read abort names the file only when one attachment reported it; otherwise the generic
        // texts below apply.
        if (!adjuntoFallido.isEmpty()) {
          error = QStringLiteral("no se pudo leer el archivo adjunto \"%1\"").arg(adjuntoFallido);
          return;
        }
        break;
      default: break;
    }
    if (tecnico.startsWith(QLatin1String("RCPT failed")))
      error = QStringLiteral("el servidor rechazó el destinatario %1").arg(ultimoDestinatario) + conRespuesta;
    else if (tecnico.startsWith(QLatin1String("MAIL failed"))) error = QStringLiteral("el servidor rechazó el remitente") + conRespuesta;
    else if (tecnico.startsWith(QLatin1String("DATA failed")) || code == CURLE_WEIRD_SERVER_REPLY)
      error = QStringLiteral("el servidor rechazó el mensaje") + conRespuesta;
    else if (code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR || code == CURLE_GOT_NOTHING)
      error = conMotivo(QStringLiteral("se cortó la comunicación con el servidor %1").arg(host), respuesta);
    else error = conMotivo(QStringLiteral("falló la comunicación con el servidor %1").arg(host), respuesta);
  }

  // Keeps the server's replies and the recipient commands; what the program sends otherwise (the login
  // above all) is never looked at.
  static int observa(CURL*, curl_infotype tipo, char* datos, size_t largo, void* yo) {
    auto* d = static_cast<Impl*>(yo);
    // A block may hold several lines of a multi-line reply; the last line carries the final
    // status.
    const QString linea = QString::fromUtf8(datos, qsizetype(largo)).trimmed();
    // Refusals only (4xx, 5xx): the closing "221 Bye" after a failure says nothing about it.
    const QString ultima = linea.section(QLatin1Char('\n'), -1).trimmed();
    // A later successful reply does not erase the kept refusal; only the clears before each
    // transfer do.
    if (tipo == CURLINFO_HEADER_IN && (ultima.startsWith(QLatin1Char('4')) || ultima.startsWith(QLatin1Char('5'))))
      d->ultimaRespuesta = ultima;
    if (tipo == CURLINFO_HEADER_OUT && linea.startsWith(QLatin1String("RCPT TO:"), Qt::CaseInsensitive))
      d->ultimoDestinatario = linea.mid(8).trimmed().remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    // A debug callback must return 0.
    return 0;
  }

  void configuraSesion() {
    // Drops every option of a previous session before setting them all again.
    curl_easy_reset(curl);
    errbuf[0] = 0;
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    // Keeps libcurl from using signals for its time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Without a user no credentials are set, so no login is attempted.
    if (!usuario.isEmpty()) {
      curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
      curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    if (!archivoCA.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, archivoCA.constData());
    // A zero or negative setting becomes one second instead of reaching libcurl, where 0 means its
    // default.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::max(1, opciones.segundosConexion)));
    // Less than 1 byte per second for segundosSinProgreso seconds (120 by default) ends the
    // transfer as timed out.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(std::max(1, opciones.segundosSinProgreso)));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, descarta);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Impl::observa);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
    // libcurl calls the debug function only in verbose mode, so observa depends on this.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  }
};

// Either handle may be null if libcurl cannot start; Conectar checks both before any use.
PyEmail::PyEmail(OpcionesSmtp opciones) : d(std::make_unique<Impl>()) {
  d->opciones = std::move(opciones);
  d->archivoCA = d->opciones.archivoCA.toLocal8Bit();
  d->curl = curl_easy_init();
  d->multi = curl_multi_init();
}

PyEmail::~PyEmail() {
  if (d->curl) curl_easy_cleanup(d->curl);
  if (d->multi) curl_multi_cleanup(d->multi);
  // The password leaves no copy behind in freed memory.
  d->password.fill('\0');
}

bool PyEmail::Conectar(const QString& host, const QString& usuario, const QString& password, int puerto) {
  // Cleared first, so a failed reconnect leaves no session marked as usable.
  d->conectado = false;
  d->sinError();
  if (!d->curl || !d->multi) return d->falla("No se pudo iniciar la biblioteca de red"), false;
  if (!d->opciones.ajusteInvalido.isEmpty()) return d->falla(d->opciones.ajusteInvalido), false;
  const QString h = host.trimmed();
  if (h.isEmpty()) return d->falla("Falta el servidor SMTP"), false;
  // Letters, digits and ". - _ : [ ]" only, enough for names and IPv6 literals such as "[::1]".
  for (QChar c : h)
    if (!(c.isLetterOrNumber() || c == '.' || c == '-' || c == '_' || c == ':' || c == '[' || c == ']'))
      return d->falla("El nombre del servidor SMTP no es valido"), false;
  // Port 0 is accepted: it means the default chosen below.
  if (puerto < 0 || puerto > 65535) return d->falla("El puerto SMTP no es valido"), false;
  // User and password go into SMTP command lines, so control characters are refused.
  if (!esTextoDeCabecera(usuario) || !esTextoDeCabecera(password))
    return d->falla("El usuario o la contraseña contienen caracteres no validos"), false;

  const Seguridad seg = resolverSeguridad(d->opciones.seguridad, puerto, password);
  const int port = puerto != 0 ? puerto : (seg == Seguridad::TlsImplicito ? 465 : 25);
  d->url = QStringLiteral("%1://%2:%3").arg(seg == Seguridad::TlsImplicito ? "smtps" : "smtp", h).arg(port).toUtf8();
  d->host = h;
  d->puerto = port;
  d->usuario = usuario.toUtf8();
  // The previous password is zeroed before its buffer is replaced.
  d->password.fill('\0');
  d->password = password.toUtf8();

  d->configuraSesion();
  // Implicit TLS sets nothing here: the smtps scheme already encrypts from the start.
  if (seg == Seguridad::StartTlsRequerido) curl_easy_setopt(d->curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  if (seg == Seguridad::StartTlsSiSeOfrece) curl_easy_setopt(d->curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
  // Greeting, TLS and login happen while connecting; NOOP proves the session and keeps it for the sends.
  curl_easy_setopt(d->curl, CURLOPT_CUSTOMREQUEST, "NOOP");
  d->ultimaRespuesta.clear();
  const CURLcode rc = ejecutaEnPasos(d->multi, d->curl, kPasoMs, d->espera);
  // Cleared so the sends that follow on this handle do not carry it.
  curl_easy_setopt(d->curl, CURLOPT_CUSTOMREQUEST, nullptr);
  if (rc != CURLE_OK) return d->fallaCurl(rc), false;
  d->conectado = true;
  return true;
}

bool PyEmail::Crear() {
  d->sinError();
  d->creado = false;
  // Clears the message parts but keeps the session and its settings.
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
QString PyEmail::DetalleError() const { return d->detalle; }
void PyEmail::MientrasEspera(std::function<void()> espera) { d->espera = std::move(espera); }
QStringList PyEmail::Destinatarios() const {
  QStringList out;
  // Bare addresses only; display names are dropped.
  for (const Direccion& r : d->destinatarios) out << r.direccion;
  return out;
}
QStringList PyEmail::Adjuntos() const { return d->adjuntos; }

bool PyEmail::AgregarDestinatario(const QString& direccion) {
  d->sinError();
  if (!d->creado) return d->falla("No hay un correo creado"), false;
  // An empty reason means leeDireccion gave a value, so the dereference below always has one.
  const QString motivo = motivoDireccionInvalida(direccion);
  if (!motivo.isEmpty()) return d->falla(motivo), false;
  d->destinatarios << *leeDireccion(direccion);
  return true;
}

QString PyEmail::MotivoAdjunto(const QString& ruta) {
  Adjunto prueba;
  prueba.ruta = ruta;
  // An empty path is refused without trying to open it; the test file closes when `prueba` goes
  // out of scope.
  if (!ruta.isEmpty() && abreAdjunto(prueba)) return QString();
  return QStringLiteral("no se puede leer el archivo adjunto \"%1\"").arg(ruta);
}

bool PyEmail::Adjuntar(const QString& ruta) {
  d->sinError();
  if (!d->creado) return d->falla("No hay un correo creado"), false;
  const QString motivo = MotivoAdjunto(ruta);
  if (!motivo.isEmpty()) return d->falla(motivo), false;
  d->adjuntos << QFileInfo(ruta).absoluteFilePath();
  return true;
}

bool PyEmail::Enviar() {
  d->sinError();
  if (!d->creado) return d->falla("No hay un correo creado"), false;
  const std::optional<Direccion> de = leeDireccion(d->remitente);
  // Error texts pass through simplified(), so a line break in the address does not reach the
  // reason.
  if (!esTextoDeCabecera(d->remitente) || !de)
    return d->falla(QStringLiteral("la dirección del remitente \"%1\" no es válida").arg(d->remitente.simplified())), false;
  const std::optional<Direccion> respuesta = leeDireccion(d->responderA);
  // An empty Reply-To is allowed: it reads as no address, and no Reply-To header is written.
  if (!d->responderA.isEmpty() && (!esTextoDeCabecera(d->responderA) || !respuesta))
    return d->falla(QStringLiteral("la dirección de respuesta \"%1\" no es válida").arg(d->responderA.simplified())), false;
  if (!esTextoDeCabecera(d->motivo)) return d->falla("el asunto no puede contener saltos de línea"), false;
  if (d->destinatarios.isEmpty()) return d->falla("el correo no tiene destinatarios"), false;

  // Every attachment is opened now, as the regular file it must be; one that is gone, or became a folder,
  // fails the message before anything leaves.
  std::vector<std::unique_ptr<Adjunto>> abiertos;
  for (const QString& ruta : d->adjuntos) {
    auto a = std::make_unique<Adjunto>();
    a->ruta = ruta;
    if (!abreAdjunto(*a)) return d->falla(QStringLiteral("no se puede leer el archivo adjunto \"%1\"").arg(ruta)), false;
    abiertos.push_back(std::move(a));
  }

  CURL* c = d->curl;
  ListaCurl rcpt, headers;
  for (const Direccion& r : d->destinatarios) rcpt.agrega("<" + r.direccion.toUtf8() + ">");
  headers.agrega("Date: " + fechaCabecera(QDateTime::currentDateTime()));
  headers.agrega("From: " + codificaDireccion(*de));
  if (respuesta) headers.agrega("Reply-To: " + codificaDireccion(*respuesta));
  // 4 and 9 below are the lengths of "To: " and "Subject: ", already on the first line.
  headers.agrega("To: " + codificaListaDirecciones(d->destinatarios, 4));
  headers.agrega("Subject: " + codificaCabecera(d->motivo, 9));
  headers.agrega("Message-ID: " + nuevoMessageId(de->direccion));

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
  // The body is always a multipart/alternative, even with plain text only.
  part = curl_mime_addpart(mime);
  curl_mime_subparts(part, cuerpo);
  curl_mime_type(part, "multipart/alternative");
  const QMimeDatabase tipos;
  for (const auto& a : abiertos) {
    part = curl_mime_addpart(mime);
    // Declared length and read/seek callbacks with no free callback: the Adjunto belongs to
    // `abiertos` and lives until Enviar returns, after the transfer.
    curl_mime_data_cb(part, a->largo, leeAdjunto, buscaAdjunto, nullptr, a.get());
    const CabecerasAdjunto cab =
        cabecerasAdjunto(QFileInfo(a->ruta).fileName(), tipos.mimeTypeForFile(a->ruta, QMimeDatabase::MatchExtension).name().toUtf8());
    curl_mime_type(part, cab.tipo.constData());
    ListaCurl disposicion;
    disposicion.agrega("Content-Disposition: " + cab.disposicion);
    curl_mime_headers(part, disposicion.p, 1);
    disposicion.p = nullptr;  // the part owns it now
    // Attachments always travel as base64, whatever their bytes.
    curl_mime_encoder(part, "base64");
  }

  const QByteArray mailFrom = "<" + de->direccion.toUtf8() + ">";
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.constData());
  // libcurl does not copy these lists, so `rcpt` and `headers` must outlive the transfer, and they
  // do.
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.p);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.p);
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);
  d->errbuf[0] = 0;
  d->ultimaRespuesta.clear();
  d->ultimoDestinatario.clear();
  const CURLcode rc = ejecutaEnPasos(d->multi, c, kPasoMs, d->espera);
  // Unset before the lists and the MIME tree are freed, so the handle kept for later sends points
  // to none of them.
  curl_easy_setopt(c, CURLOPT_MIMEPOST, nullptr);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, nullptr);
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, nullptr);
  // Frees the whole tree, including the body parts attached as subparts.
  curl_mime_free(mime);
  d->adjuntoFallido.clear();
  // Read before fallaCurl, which needs it to name the file; with several failures, the last one is
  // named.
  for (const auto& a : abiertos)
    if (a->fallo) d->adjuntoFallido = a->ruta;
  if (rc != CURLE_OK) return d->fallaCurl(rc), false;
  return true;
}

}  // namespace mail
