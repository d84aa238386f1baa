#include "platform/inet/FtpSession.h"

#include <curl/curl.h>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QUrl>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>

#include "platform/curl/ListaCurl.h"
#include "platform/curl/PasosCurl.h"
#include "platform/inet/FtpListing.h"
#include "platform/inet/InetErrors.h"

namespace inet {

struct FtpSession::Request {
  QByteArray url;
  bool nobody = false;
  bool upload = false;
  bool ascii = false;
  qint64 uploadSize = -1;
  QByteArray customRequest;
  QList<QByteArray> quote;
  const Source* source = nullptr;
  const Sink* sink = nullptr;
  QByteArray* collect = nullptr;
  bool knownSize = false;  // the caller knows the size: no SIZE before RETR
  curl_off_t contentLength = -1;
  curl_off_t received = 0;  // bytes that came on the data connection, before any line-end change
};

namespace {

// How long a reply may take to follow a reset data connection.
constexpr int kLateReplySeconds = 5;

// A line of the server's own ("213 1024", "550-..."), not one libcurl makes up ("Accept-ranges: bytes").
bool isReplyLine(const QString& line) { return line.size() >= 3 && line[0].isDigit() && line[1].isDigit() && line[2].isDigit(); }

// The final reply a server sent after it dropped an upload's data connection (a full disk, a size limit),
// read from the control connection libcurl is closing; "" when none comes within `ms`.
QString lateReply(int fd, int ms) {
  QByteArray got;
  QElapsedTimer clock;
  clock.start();
  for (qint64 left = ms; left > 0; left = ms - clock.elapsed()) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, int(left)) <= 0) break;
    char buffer[512];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n <= 0) break;
    got.append(buffer, n);
    for (const QByteArray& raw : got.split('\n')) {
      const QString line = QString::fromUtf8(raw).trimmed();
      if (raw.endsWith('\r') && isReplyLine(line) && line.size() > 3 && line[3] == QLatin1Char(' ')) return line;
    }
    if (got.size() > 4096) break;
  }
  return QString();
}

// The size a server announces as a download opens ("150 Opening BINARY mode data connection for a.txt (3000000
// bytes)."); -1 when its reply names none. The size ends the reply: the file's name before it may hold one too.
qint64 announcedSize(const QStringList& replies) {
  static const QRegularExpression kBytes(QStringLiteral("\\((\\d+) bytes\\)\\.?$"));
  for (const QString& line : replies) {
    if (!line.startsWith(QLatin1String("150")) && !line.startsWith(QLatin1String("125"))) continue;
    bool ok = false;
    const qint64 n = kBytes.match(line).captured(1).toLongLong(&ok);
    return ok ? n : -1;
  }
  return -1;
}

}  // namespace

struct Callbacks {
  static size_t header(char* data, size_t size, size_t n, void* self) {
    auto* s = static_cast<FtpSession*>(self);
    const QString line = QString::fromUtf8(data, static_cast<qsizetype>(size * n)).trimmed();
    if (!line.isEmpty()) {
      s->m_replies << line;
      if (isReplyLine(line)) {
        s->m_reply = line;
        if (s->m_transferBegan && line[0] != QLatin1Char('1')) s->m_transferEnded = true;
        if (line.startsWith(QLatin1String("150")) || line.startsWith(QLatin1String("125"))) s->m_transferBegan = true;
      }
      // Only AUTH is answered with 234. In active mode the control connection stops right there, also when
      // libcurl logs in again during an operation: no data connection follows.
      if (line.startsWith(QLatin1String("234"))) {
        s->m_tlsSeen = true;
        if (!s->m_options.passive) return 0;
      }
    }
    return size * n;
  }
  // libcurl drops the control connection without reading the reply when an upload's data connection is
  // reset; in clear text that reply is still there to read.
  static int closeSocket(void* self, curl_socket_t fd) {
    auto* s = static_cast<FtpSession*>(self);
    if (fd == s->m_controlSocket) {
      if (s->m_uploading && s->m_transferBegan && !s->m_transferEnded && !s->m_tlsSeen)
        s->m_lateReply = lateReply(fd, std::min(s->m_options.lowSpeedTime, kLateReplySeconds) * 1000);
      s->m_controlSocket = -1;
    }
    return ::close(fd);
  }
  static size_t write(char* data, size_t size, size_t n, void* p) {
    auto* r = static_cast<std::pair<FtpSession*, FtpSession::Request*>*>(p);
    FtpSession* s = r->first;
    if (s->m_cancel) return 0;
    const qint64 len = static_cast<qint64>(size * n);
    if (r->second->collect) {
      if (r->second->collect->size() + len > s->m_options.listingLimit) {
        s->m_overLimit = true;
        return 0;
      }
      r->second->collect->append(data, len);
      return size * n;
    }
    if (!(*r->second->sink)(data, len)) {
      s->m_localFault = true;
      return 0;
    }
    return s->m_cancel ? 0 : size * n;
  }
  static size_t discard(char*, size_t size, size_t n, void*) { return size * n; }
  static size_t read(char* buffer, size_t size, size_t n, void* p) {
    auto* r = static_cast<std::pair<FtpSession*, FtpSession::Request*>*>(p);
    FtpSession* s = r->first;
    if (s->m_cancel) return CURL_READFUNC_ABORT;
    const qint64 got = (*r->second->source)(buffer, static_cast<qint64>(size * n));
    if (got < 0) {
      s->m_localFault = true;
      return CURL_READFUNC_ABORT;
    }
    return s->m_cancel ? CURL_READFUNC_ABORT : static_cast<size_t>(got);
  }
  static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* s = static_cast<FtpSession*>(self);
    if (s->m_idle && !s->m_cancel) s->m_idle();
    return s->m_cancel ? 1 : 0;
  }
};

namespace {

// libcurl closes an FTP data connection without reading what the server sent after a TLS 1.3 handshake
// (its session tickets): the reset cuts uploads short (vsftpd keeps 112 KiB and answers 426) and the next
// data connection cannot resume the session (522). Seen up to 7.88; the graceful TLS shutdown of 8.10 reads
// them. TLS 1.2 sends nothing after its handshake.
constexpr unsigned kFirstCurlWithTls13FtpData = 0x080a00;
constexpr int kPollStepMs = 20;

qint32 mapCurl(CURLcode c, const QString& reply) {
  const bool refusal = FtpSession::isRefusal(reply);
  switch (c) {
    case CURLE_OK: return 0;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT: return errTimeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return errNameNotResolved;
    case CURLE_COULDNT_CONNECT: return errCannotConnect;
    case CURLE_ABORTED_BY_CALLBACK: return errCancelled;
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR: return errSecureChannel;
    case CURLE_PEER_FAILED_VERIFICATION: return errInvalidCa;
    case CURLE_SSL_CACERT_BADFILE: return errInvalidSetting;  // the authority file holds no certificate
    case CURLE_LOGIN_DENIED: return refusal ? errExtended : errLoginFailure;
    case CURLE_QUOTE_ERROR:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_UPLOAD_FAILED:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_REMOTE_DISK_FULL: return refusal ? errExtended : errConnectionAborted;
    case CURLE_PARTIAL_FILE: return refusal ? errExtended : errConnectionAborted;  // "426 ..." says why
    case CURLE_SEND_ERROR:  // a reply read after the reset says why ("452 ... No space left on device")
    case CURLE_RECV_ERROR:
    case CURLE_FTP_WEIRD_PASV_REPLY: return refusal ? errExtended : errConnectionAborted;  // perform() says why
    case CURLE_GOT_NOTHING:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST: return errConnectionAborted;
    default: return errInternal;
  }
}

QByteArray hostPart(const QString& host) {
  const QByteArray h = QUrl::toAce(host);
  return host.contains(QLatin1Char(':')) ? "[" + host.toLatin1() + "]" : h;
}

}  // namespace

FtpSession::FtpSession() {
  m_curl = curl_easy_init();
  m_multi = curl_multi_init();
}

FtpSession::~FtpSession() {
  if (m_curl) curl_easy_cleanup(static_cast<CURL*>(m_curl));
  if (m_multi) curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

// The connection lives in the multi handle's cache: both go, so the next operation connects anew.
void FtpSession::resetHandle() {
  if (m_curl) curl_easy_cleanup(static_cast<CURL*>(m_curl));
  if (m_multi) curl_multi_cleanup(static_cast<CURLM*>(m_multi));
  m_curl = curl_easy_init();
  m_multi = curl_multi_init();
}

// Polling in short steps bounds libcurl's own wait between the steps of an operation, before the data
// connection above all (10 sessions of 13 steps over TLS: 32 s with curl_easy_perform, 3.5 s this way). Between
// steps the control connection's socket is noted when libcurl can tell it (it forgets it during a transfer);
// closing that socket forgets it here too.
int FtpSession::run() {
  CURL* c = static_cast<CURL*>(m_curl);
  return int{ejecutaEnPasos(static_cast<CURLM*>(m_multi), c, kPollStepMs, [&] {
    curl_socket_t control = CURL_SOCKET_BAD;
    curl_easy_getinfo(c, CURLINFO_ACTIVESOCKET, &control);
    if (control != CURL_SOCKET_BAD) m_controlSocket = int(control);
  })};
}

bool FtpSession::isRefusal(const QString& reply) {
  return reply.size() >= 3 && (reply[0] == QLatin1Char('4') || reply[0] == QLatin1Char('5')) && reply[1].isDigit() && reply[2].isDigit();
}

bool FtpSession::capsTlsAt12() {
  const curl_version_info_data* v = curl_version_info(CURLVERSION_NOW);
  return !v || v->version_num < kFirstCurlWithTls13FtpData;
}

QByteArray FtpSession::spelled(const QString& path) const {
  QByteArray out;
  QString folder = QStringLiteral("/");
  for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const QByteArray own = m_spellings.value(folder).value(part);
    out += '/' + (own.isEmpty() ? part.toUtf8() : own);
    folder += (folder.size() > 1 ? QStringLiteral("/") : QString()) + part;
  }
  return out.isEmpty() ? QByteArrayLiteral("/") : out;
}

QByteArray FtpSession::urlPath(const QString& path, bool folder) const {
  QByteArray out = "/%2F";
  const QList<QByteArray> parts = spelled(path).split('/');
  for (qsizetype i = 1; i < parts.size(); ++i) {
    if (i > 1) out += '/';
    out += parts[i].toPercentEncoding();
  }
  if (folder && !out.endsWith('/')) out += '/';
  return out;
}

// Only a listing that holds bytes beyond ASCII is read again here. A name read as Windows-1252 that is also
// there in UTF-8 keeps the UTF-8 file: a command never reaches another file than the one its name says.
void FtpSession::noteSpellings(const QString& folder, const QByteArray& listing, bool mlsd) {
  m_spellings.remove(folder);
  if (std::all_of(listing.cbegin(), listing.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return;
  QHash<QString, QByteArray> own;
  QStringList utf8;
  forEachEntry(listing, mlsd, QDateTime::currentDateTimeUtc(), [&](FtpEntry& e) {
    if (e.spelling.isEmpty()) utf8 << e.name;
    else own.insert(e.name, e.spelling);
    return true;
  });
  for (const QString& n : std::as_const(utf8)) own.remove(n);
  if (!own.isEmpty()) m_spellings.insert(folder, own);
}

void FtpSession::prepare(Request& r) {
  CURL* c = static_cast<CURL*>(m_curl);
  curl_easy_reset(c);  // keeps the live connection
  curl_easy_setopt(c, CURLOPT_URL, r.url.constData());
  curl_easy_setopt(c, CURLOPT_USERNAME, m_user.constData());
  curl_easy_setopt(c, CURLOPT_PASSWORD, m_password.constData());
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_options.connectTimeout));
  curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(m_options.lowSpeedTime));
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_options.lowSpeedTime));
  curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(m_options.connectTimeout) * 1000L);
  if (m_options.passive) {
    curl_easy_setopt(c, CURLOPT_FTP_SKIP_PASV_IP, 1L);  // the data channel goes to the control peer only
  } else {
    curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
  }
  const long ssl = m_options.tls == FtpOptions::Tls::Off   ? CURLUSESSL_NONE
                   : m_options.tls == FtpOptions::Tls::Try ? CURLUSESSL_TRY
                                                           : CURLUSESSL_ALL;
  curl_easy_setopt(c, CURLOPT_USE_SSL, ssl);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (ssl != CURLUSESSL_NONE && capsTlsAt12())
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long{CURL_SSLVERSION_DEFAULT} | long{CURL_SSLVERSION_MAX_TLSv1_2});
  const QByteArray ca = m_options.caFile.toLocal8Bit();
  if (!ca.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());  // copied by libcurl
  const QByteArray proxy = m_options.proxy.toUtf8();
  const QByteArray bypass = m_options.proxyBypass.toUtf8();
  if (!proxy.isEmpty()) {
    curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
    curl_easy_setopt(c, CURLOPT_HTTPPROXYTUNNEL, 1L);
    if (!bypass.isEmpty()) curl_easy_setopt(c, CURLOPT_NOPROXY, bypass.constData());
  } else {
    curl_easy_setopt(c, CURLOPT_PROXY, "");
  }
  curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, r.ascii ? 1L : 0L);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Callbacks::header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Callbacks::progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(c, CURLOPT_CLOSESOCKETFUNCTION, &Callbacks::closeSocket);
  curl_easy_setopt(c, CURLOPT_CLOSESOCKETDATA, this);
  if (r.nobody) curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
  if (r.knownSize) curl_easy_setopt(c, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
  if (!r.customRequest.isEmpty()) curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, r.customRequest.constData());
}

qint32 FtpSession::perform(Request& r) {
  if (m_busy) return errTransferInProgress;
  if (!m_curl || !m_multi) return errInternal;
  m_busy = true;
  m_cancel = false;
  m_localFault = false;
  m_overLimit = false;
  m_replies.clear();
  m_reply.clear();
  m_lateReply.clear();
  m_transferBegan = m_transferEnded = false;
  prepare(r);
  CURL* c = static_cast<CURL*>(m_curl);
  std::pair<FtpSession*, Request*> ctx{this, &r};
  ListaCurl quote;
  for (const QByteArray& q : r.quote) quote.agrega(q);
  if (quote.p) curl_easy_setopt(c, CURLOPT_QUOTE, quote.p);
  if (r.upload) {
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &Callbacks::read);
    curl_easy_setopt(c, CURLOPT_READDATA, &ctx);
    if (r.uploadSize >= 0) curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(r.uploadSize));
  }
  if (r.sink || r.collect) {
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Callbacks::write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &ctx);
  } else {
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Callbacks::discard);  // never libcurl's default of stdout
  }
  const auto code = static_cast<CURLcode>(run());
  curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &r.contentLength);
  curl_easy_getinfo(c, CURLINFO_SIZE_DOWNLOAD_T, &r.received);
  if (!m_lateReply.isEmpty()) {
    m_replies << m_lateReply;
    m_reply = m_lateReply;
  }
  const bool cancelled = m_cancel;
  m_busy = false;
  m_cancel = false;
  // libcurl opens a TLS data connection while the command that uses it is already sent. A server that refuses
  // the command closes its listener first (proftpd), which resets that connection before its handshake ends:
  // libcurl takes this for a failed EPSV, sends PASV and reads the command's refusal as PASV's reply. PASV's own
  // reply is still to come, so the connection it keeps answers every later command with the reply of the one
  // before: a new connection serves the next operation.
  if (code == CURLE_FTP_WEIRD_PASV_REPLY) resetHandle();
  closeIfAsked();
  if (!m_options.passive && m_tlsSeen) return errActiveModeTls;
  if (code == CURLE_OK) return 0;
  if (m_localFault) return r.upload ? errReadFault : errWriteFault;
  if (m_overLimit) return errListingTooLarge;
  if (cancelled) return errCancelled;
  return mapCurl(code, m_reply);
}

qint32 FtpSession::open(const QString& host, int port, const QString& user, const QString& password, const FtpOptions& options) {
  if (m_busy) return errTransferInProgress;
  close();
  m_reply.clear();  // a refusal found before connecting has no reply of its own
  const QString h = host.trimmed();
  if (h.isEmpty()) return errNameNotResolved;
  for (const QChar ch : h)
    if (ch.isSpace() || ch == QLatin1Char('/') || ch == QLatin1Char('@') || ch == QLatin1Char('?') || ch == QLatin1Char('#') ||
        ch.unicode() < 0x20)
      return errNameNotResolved;
  if (port <= 0 || port > 65535) return errCannotConnect;
  if (!options.passive && options.tls == FtpOptions::Tls::Required) return errActiveModeTls;
  m_options = options;
  m_tlsSeen = false;
  m_spellings.clear();
  m_base = "ftp://" + hostPart(h) + ":" + QByteArray::number(port);
  m_user = user.toUtf8();
  m_password = password.toUtf8();
  Request r;
  r.url = m_base + "/";
  r.nobody = true;
  const qint32 rc = perform(r);
  if (rc) {
    m_password.fill('\0');
    resetHandle();
    return rc;
  }
  char* entry = nullptr;
  curl_easy_getinfo(static_cast<CURL*>(m_curl), CURLINFO_FTP_ENTRY_PATH, &entry);
  m_entryPath = entry && *entry == '/' ? QString::fromUtf8(entry) : QStringLiteral("/");
  m_open = true;
  return 0;
}

void FtpSession::close() {
  if (m_busy) {
    m_cancel = true;
    m_closeAfter = true;
    m_open = false;
    return;
  }
  if (m_open || m_curl) resetHandle();
  m_open = false;
  m_password.fill('\0');
  m_password.clear();
}

qint32 FtpSession::probeDirectory(const QString& path) {
  if (!m_open) return errNotConnected;
  Request r;
  r.url = m_base + urlPath(path, true);
  r.nobody = true;
  return perform(r);
}

qint32 FtpSession::commands(const QList<Command>& lines) {
  if (!m_open) return errNotConnected;
  Request r;
  r.url = m_base + urlPath(QStringLiteral("/"), true);
  r.nobody = true;
  for (const auto& [verb, path] : lines) r.quote << verb + ' ' + spelled(path);
  return perform(r);
}

qint32 FtpSession::size(const QString& path, qint64& bytes, bool& missing, bool* folder) {
  bytes = -1;
  missing = false;
  if (folder) *folder = false;
  if (!m_open) return errNotConnected;
  Request r;
  r.url = m_base + urlPath(path, false);
  r.nobody = true;
  const qint32 rc = perform(r);
  for (const QString& line : std::as_const(m_replies)) {
    if (!line.startsWith(QLatin1String("213 "))) continue;
    bool ok = false;
    const qint64 n = line.mid(4).trimmed().toLongLong(&ok);
    if (ok) {
      bytes = n;
      return 0;
    }
  }
  if (rc && rc != errExtended) return rc;
  // No size: a server without SIZE (500) or one that refuses it (vsftpd and others answer 550, also for a
  // file that is there). Only the folder's listing tells a missing file.
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const QString name = path.mid(slash + 1);
  QByteArray listing;
  bool mlsd = false;
  const qint32 listed = list(slash > 0 ? path.left(slash) : QStringLiteral("/"), listing, mlsd);
  if (listed == errExtended && m_reply.startsWith(QLatin1String("55"))) {  // no such folder
    missing = true;
    return 0;
  }
  if (listed) return listed;
  missing = true;
  forEachEntry(listing, mlsd, QDateTime::currentDateTimeUtc(), [&](FtpEntry& e) {
    if (e.name != name) return true;
    missing = e.directory;
    if (folder) *folder = e.directory;
    if (!e.directory && !e.link) bytes = e.size;
    return false;
  });
  return 0;
}

qint32 FtpSession::list(const QString& folder, QByteArray& listing, bool& mlsd) {
  if (!m_open) return errNotConnected;
  Request r;
  r.url = m_base + urlPath(folder, true);
  r.customRequest = "MLSD";
  r.collect = &listing;
  listing.clear();
  mlsd = true;
  qint32 rc = perform(r);
  if (rc == errExtended && m_reply.startsWith(QLatin1String("50"))) {  // the server has no MLSD
    Request l;
    l.url = r.url;
    l.collect = &listing;
    l.ascii = true;
    listing.clear();
    mlsd = false;
    rc = perform(l);
  }
  if (!rc) noteSpellings(folder, listing, mlsd);
  return rc;
}

qint32 FtpSession::upload(const QString& path, bool ascii, qint64 bytes, const Source& source) {
  if (!m_open) return errNotConnected;
  Request r;
  r.url = m_base + urlPath(path, false);
  r.upload = true;
  r.ascii = ascii;
  r.uploadSize = bytes;
  r.source = &source;
  m_leftover.clear();
  m_holdClose = true;  // a close asked for meanwhile waits until what the server kept is removed
  m_uploading = true;
  qint32 rc = perform(r);
  m_uploading = false;
  const bool began = m_transferBegan;
  if (!rc && !ascii && bytes >= 0) {
    // A server may keep a cut file and still answer 226: its own count decides.
    qint64 stored = -1;
    bool missing = false;
    if (size(path, stored, missing) == 0 && !missing && stored >= 0 && stored != bytes) rc = errIncompleteUpload;
  }
  if (rc && began) removeLeftover(path);
  m_holdClose = false;
  closeIfAsked();
  return rc;
}

// What the server kept of a failed upload goes, so that no cut file stands under the final name. The
// upload's own reply stays the reason; a refused removal is kept in leftover().
void FtpSession::removeLeftover(const QString& path) {
  const QString reply = m_reply;
  const QStringList replies = m_replies;
  Request d;
  d.url = m_base + urlPath(QStringLiteral("/"), true);
  d.nobody = true;
  d.quote = {"DELE " + spelled(path)};
  if (perform(d)) m_leftover = m_reply.isEmpty() ? errorText(errConnectionAborted) : m_reply;
  m_reply = reply;
  m_replies = replies;
}

qint32 FtpSession::download(const QString& path, bool ascii, qint64 bytes, const Sink& sink) {
  if (!m_open) return errNotConnected;
  Request r;
  r.url = m_base + urlPath(path, false);
  r.ascii = ascii;
  // libcurl asks no SIZE of its own, which a server that refuses it answers with 550, read by libcurl as a
  // missing file (RETR never sent). The count is checked here instead, against the size the caller found.
  r.knownSize = true;
  r.sink = &sink;
  const qint32 rc = perform(r);
  if (rc) return rc;
  if (bytes < 0) bytes = announcedSize(m_replies);
  if (bytes < 0) return 0;
  // The bytes as they came: libcurl turns an ASCII transfer's CR LF back into LF before the sink sees them.
  if (ascii ? r.received < bytes : r.received != bytes) return errConnectionAborted;
  return 0;
}

}  // namespace inet
