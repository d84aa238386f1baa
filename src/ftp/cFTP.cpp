/*
 * Wraps an inet::FtpSession with named operations that report success as a bool and leave their
 * reason in m_lastError. The remote current directory is kept on the client in m_dir and every
 * name is resolved against it before it is sent. Every operation checks first that no transfer is
 * running, that names hold no line end or NUL, and that a session is open. Transfers report
 * progress in 255-byte steps to the progress box and the FileTransferProgress signal. While the
 * session waits, events are pumped at most every 50 ms.
 */
#include "ftp/cFTP.h"

#include <QFile>

#include <unistd.h>
#include <algorithm>

#include "ftp/AjustesFTP.h"
#include "ftp/BarraProgreso.h"
#include "ftp/ListadoFTP.h"
#include "ftp/RegistroFTP.h"
#include "ftp/SWFTPc.h"
#include "platform/inet/InetErrors.h"
#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/EventPump.h"
#include "platform/runtime/RegularFile.h"

namespace {
// Progress granularity: one mark per 255 bytes moved.
constexpr qint64 kChunk = 255;
constexpr qint64 kPumpEveryMs = 50;

// A line end would smuggle a second command; a NUL would cut the name short (DELE on another file).
bool unsafeName(const QString& s) { return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0)); }
}  // namespace

cFTP::cFTP(QObject* parent) : QObject(parent) {
  // The session calls this while it blocks, so the window stays responsive during long commands.
  m_session.setIdle([this] { pump(); });
  m_pumpClock.start();
}

cFTP::~cFTP() = default;

// Always returns false, so callers can write "return RegistraError(...)".
bool cFTP::RegistraError(qint32 code, const QString& label, const QString& detalle) {
  const QString reply = m_session.reply();
  // An extended error is the server's reply itself, so the reply is kept verbatim.
  if (code == inet::errExtended && !reply.isEmpty()) {
    m_lastError = reply;
  } else {
    m_lastError = inet::errorLine(label, code, detalle);
    // The server's own refusal says more than our number ("522 SSL connection failed ...").
    if (inet::FtpSession::isRefusal(reply)) m_lastError += QStringLiteral(" Servidor: ") + reply;
  }
  // Only server replies are shown live, and only in interactive use; unattended jobs report
  // through their own path.
  if (code == inet::errExtended && !gFTPAutomatico)
    if (auto* b = ftp::barraActual()) b->mensaje(m_lastError);
  return false;
}

// Every operation starts here: no stale text survives, and nothing runs inside a running transfer.
bool cFTP::ready(const QString& label, std::initializer_list<QString> names) {
  // Cleared first so a success never carries an earlier failure's text.
  m_lastError.clear();
  if (m_session.busy()) return RegistraError(inet::errTransferInProgress, label);
  for (const QString& n : names)
    if (unsafeName(n)) return RegistraError(inet::errInvalidName, label);
  if (!m_session.isOpen()) return RegistraError(inet::errNotConnected, label);
  return true;
}

// Purely textual and never asks the server. With m_dir "/a/b", "../c/./d" gives "/a/c/d"; ".." at
// the root is dropped ("/../x" gives "/x"), repeated slashes collapse, and an empty result is "/".
QString cFTP::resolve(const QString& name) const {
  const QString full = name.startsWith(QLatin1Char('/')) ? name : m_dir + QLatin1Char('/') + name;
  QStringList out;
  for (const QString& part : full.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (part == QLatin1String(".")) continue;
    if (part == QLatin1String("..")) {
      if (!out.isEmpty()) out.removeLast();
      continue;
    }
    out << part;
  }
  return QLatin1Char('/') + out.join(QLatin1Char('/'));
}

void cFTP::pump() {
  // Throttles rt::DoEvents to once per 50 ms, however often the session or a transfer step calls
  // this.
  if (m_pumpClock.elapsed() < kPumpEveryMs) return;
  m_pumpClock.restart();
  rt::DoEvents();
}

void cFTP::CloseConnection() {
  m_session.close();
  // A closed session has no directory; the next open sets it again.
  m_dir = QStringLiteral("/");
}

bool cFTP::OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword, const QString& sPort) {
  m_lastError.clear();
  const QString label = QStringLiteral("InternetConnect");
  // Checked before closing so a running transfer is not cut off. Any other open session is closed
  // before the new names are checked, so a failed call leaves no connection.
  if (m_session.busy()) return RegistraError(inet::errTransferInProgress, label);
  m_session.close();
  m_dir = QStringLiteral("/");
  if (unsafeName(sServer) || unsafeName(sUser) || unsafeName(sPassword)) return RegistraError(inet::errInvalidName, label);
  bool ok = false;
  // Empty means 21; otherwise the trimmed text must parse and lie between 1 and 65535 (" 2121 "
  // passes, "0" and "abc" fail).
  const int port = sPort.trimmed().isEmpty() ? 21 : sPort.trimmed().toInt(&ok);
  if (!sPort.trimmed().isEmpty() && (!ok || port <= 0 || port > 65535)) return RegistraError(inet::errCannotConnect, label);
  // A setting that decides how safe the session is and holds what it cannot take: nothing connects.
  inet::FtpOptions o;
  QString ajuste;
  // Settings are read before anything connects; a setting that cannot be honoured stops here and
  // `ajuste` names it.
  if (!ftp::opcionesConexion(o, ajuste)) return RegistraError(inet::errInvalidSetting, label, ajuste);
  o.passive = m_passive;
  o.proxy = pProxyName.trimmed();
  o.proxyBypass = pProxyPass.trimmed();
  const qint32 rc = m_session.open(sServer, port, sUser, sPassword, o);
  // From open this code means the CA file named by the setting gave no usable certificates.
  if (rc == inet::errInvalidSetting)
    return RegistraError(
        rc, label,
        QStringLiteral("El archivo de certificados \"%1\" que indica FtpCertificadosCA no contiene certificados que se puedan usar")
            .arg(o.caFile));
  if (rc) return RegistraError(rc, label);
  // The directory the server put us in becomes the base for resolve.
  m_dir = m_session.entryPath();
  // With TLS only tried, a plain session is allowed but recorded, since the login travelled
  // unencrypted.
  if (o.tls == inet::FtpOptions::Tls::Try && !m_session.secure())
    ftp::anota(
        QStringLiteral("cFTP.OpenConnection"),
        QStringLiteral("FtpTls=try: el servidor %1 (puerto %2) no ofrece TLS; la sesión, usuario y contraseña incluidos, viaja sin cifrar")
            .arg(sServer.trimmed())
            .arg(port));
  return true;
}

// Same order of checks as ready, but blank names are refused too. All commands go in one session
// call, so the RNFR and RNTO of a rename are sent together.
bool cFTP::simpleCommand(const QString& label, const QList<inet::FtpSession::Command>& commands, const QStringList& names) {
  m_lastError.clear();
  if (m_session.busy()) return RegistraError(inet::errTransferInProgress, label);
  for (const QString& n : names)
    if (unsafeName(n) || n.trimmed().isEmpty()) return RegistraError(inet::errInvalidName, label);
  if (!m_session.isOpen()) return RegistraError(inet::errNotConnected, label);
  const qint32 rc = m_session.commands(commands);
  return rc ? RegistraError(rc, label) : true;
}

bool cFTP::RenameFTPFile(const QString& sExisting, const QString& sNewName) {
  return simpleCommand(QStringLiteral("RenameFTPFile"), {{"RNFR", resolve(sExisting)}, {"RNTO", resolve(sNewName)}}, {sExisting, sNewName});
}

bool cFTP::CreateFTPDirectory(const QString& sDirectory) {
  return simpleCommand(QStringLiteral("CreateFTPDirectory"), {{"MKD", resolve(sDirectory)}}, {sDirectory});
}

bool cFTP::RemoveFTPDirectory(const QString& sDirectory) {
  return simpleCommand(QStringLiteral("RemoveFTPDirectory"), {{"RMD", resolve(sDirectory)}}, {sDirectory});
}

bool cFTP::DeleteFTPFile(const QString& sRemote) {
  return simpleCommand(QStringLiteral("DeleteFTPFile"), {{"DELE", resolve(sRemote)}}, {sRemote});
}

QString cFTP::GetFTPDirectory() {
  // Answers from m_dir without asking the server; "" on failure.
  if (!ready(QStringLiteral("FtpGetCurrentDirectory"))) return QString();
  return m_dir;
}

bool cFTP::SetFTPDirectory(const QString& sDir) {
  const QString label = QStringLiteral("FtpSetCurrentDirectory");
  if (!ready(label, {sDir})) return false;
  const QString target = resolve(sDir);
  // m_dir changes only after the server confirms the folder exists, so a failed change keeps the
  // old directory.
  const qint32 rc = m_session.probeDirectory(target);
  if (rc) return RegistraError(rc, label);
  m_dir = target;
  return true;
}

void cFTP::FtpCreaArbolDirectorios(const QString& sDir) {
  // If the whole path already exists, the walk below only changes directory and creates nothing.
  const bool direct = ready(QStringLiteral("FtpSetCurrentDirectory"), {sDir}) && m_session.probeDirectory(resolve(sDir)) == 0;
  m_lastError.clear();  // the direct attempt leaves no text of its own
  QString path;
  // Builds "/a", then "/a/b", from the root, trimming each part and skipping empty ones; a part
  // that cannot be entered is created and then entered. An empty sDir does nothing.
  for (const QString& part : sDir.split(QLatin1Char('/'))) {
    if (part.trimmed().isEmpty()) continue;
    path += QLatin1Char('/') + part.trimmed();
    if (direct) {
      SetFTPDirectory(path);
    } else if (!SetFTPDirectory(path)) {
      CreateFTPDirectory(path);
      SetFTPDirectory(path);
    }
  }
}

qint64 cFTP::GetFTPFileSize(const QString& sFile) {
  const QString label = QStringLiteral("FtpFindFirstFile");
  // -2 means error, -1 means the file is missing, and anything else is its size in bytes.
  if (!ready(label, {sFile})) return -2;
  qint64 bytes = -1;
  bool missing = false;
  const qint32 rc = m_session.size(resolve(sFile), bytes, missing);
  // A file that exists but has no size is an error, not a size of -1.
  if (rc || (!missing && bytes < 0)) {
    RegistraError(rc ? rc : inet::errSizeUnknown, label);
    return -2;
  }
  return missing ? -1 : bytes;
}

const cDirList* cFTP::GetDirectoryListing(const QString& sFilter) {
  // Cleared first so a failed call never leaves stale entries behind.
  m_dirList.Clear();
  const QString label = QStringLiteral("FtpFindFirstFile");
  if (!ready(label, {sFilter})) return nullptr;
  QString folder = m_dir, pattern = sFilter.trimmed();
  const int slash = pattern.lastIndexOf(QLatin1Char('/'));
  if (slash >= 0) {
    folder = resolve(pattern.left(slash + 1));
    pattern = pattern.mid(slash + 1);
  }
  QByteArray raw;
  bool mlsd = false;
  const qint32 rc = m_session.list(folder, raw, mlsd);
  if (rc) {
    RegistraError(rc, label);
    return nullptr;
  }
  ftp::LlenaListado(m_dirList, raw, mlsd, pattern, QDateTime::currentDateTimeUtc());
  // An empty result also returns null. The pointer refers to the member list and is valid until
  // the next listing.
  return m_dirList.Count() ? &m_dirList : nullptr;
}

void cFTP::preparaBarra(qint64 size) {
  if (auto* b = ftp::barraActual()) {
    b->rango(size);
    b->valor(0);
  }
}

void cFTP::step(qint64 done, qint64 total, qint64& marks, bool events) {
  // Only whole chunks below the total are marked: with a total of 1000 and 600 done, marks reaches
  // 2 (value 510). The rest is covered by the caller's final signal. A size of -1 gives 0 chunks,
  // so no marks.
  const qint64 full = total / kChunk;
  while (marks < full && (marks + 1) * kChunk <= done) {
    ++marks;
    // Without events the marks still advance, so turning events on later would not replay them.
    if (!events) continue;
    if (auto* b = ftp::barraActual()) b->valor(marks * kChunk);
    emit FileTransferProgress(marks * kChunk, total);
  }
  pump();
}

bool cFTP::upload(const QString& sLocal, const QString& sRemote, bool events, const QString& label) {
  const QString local = sLocal.trimmed(), remote = sRemote.trimmed();
  // Checked before ready, so the error text is cleared here by hand.
  if (local.isEmpty() || remote.isEmpty()) {
    m_lastError.clear();
    return RegistraError(inet::errInvalidName, label);
  }
  if (!ready(label, {remote})) return false;
  // Only a regular file that is no link: a FIFO or a device would hold the transfer for ever, a link would
  // send what it points at.
  rt::FileRefusal rechazo = rt::FileRefusal::None;
  QString porque;
  // Checked on the open descriptor itself, not on the name beforehand.
  const int fd = rt::openRegularFile(local, false, &rechazo, &porque);
  QFile f;
  if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    // QFile took no ownership when its open failed, so the descriptor is closed here.
    if (fd >= 0) ::close(fd);
    switch (rechazo) {
      case rt::FileRefusal::Missing: return RegistraError(inet::errFileNotFound, label);
      case rt::FileRefusal::Link:
      case rt::FileRefusal::NotRegular: return RegistraError(inet::errNotRegularFile, label, inet::notRegularDetail(local, porque));
      case rt::FileRefusal::Denied: return RegistraError(inet::errAccessDenied, label);
      default: return RegistraError(inet::errReadFault, label);
    }
  }
  // The size is taken once, before sending; it sets the bar's range and is the byte count the
  // session is told to expect.
  const qint64 size = f.size();
  if (events) preparaBarra(size);
  qint64 sent = 0, marks = 0;
  const inet::FtpSession::Source source = [&](char* buffer, qint64 max) -> qint64 {
    const qint64 n = f.read(buffer, max);
    if (n < 0) return -1;
    sent += n;
    step(sent, size, marks, events);
    return n;
  };
  // A failed read inside the source returns -1, which ends the transfer.
  const qint32 rc = m_session.upload(resolve(remote), m_ascii, size, source);
  if (rc) {
    RegistraError(rc, QStringLiteral("InternetWriteFile"));
    // When the server kept part of the file and removing it failed, that name is added to the
    // message.
    if (!m_session.leftover().isEmpty())
      m_lastError += QStringLiteral(" No se pudo borrar lo que el servidor guardó del archivo: ") + m_session.leftover();
    return false;
  }
  // Fewer bytes read than the starting size counts as a read fault, even though the session
  // reported success.
  if (sent != size) return RegistraError(inet::errReadFault, label);
  if (events) emit FileTransferProgress(sent, sent);
  return true;
}

bool cFTP::download(const QString& sLocal, const QString& sRemote, bool events, const QString& label) {
  const QString local = sLocal.trimmed(), remote = sRemote.trimmed();
  if (local.isEmpty() || remote.isEmpty()) {
    m_lastError.clear();
    return RegistraError(inet::errInvalidName, label);
  }
  if (!ready(label, {remote})) return false;
  qint64 size = -1;
  bool missing = false, folder = false;
  // The size answer's own errors carry the listing label; `missing` alone does not stop the
  // download.
  qint32 rc = m_session.size(resolve(remote), size, missing, &folder);
  if (rc) return RegistraError(rc, QStringLiteral("FtpFindFirstFile"));
  // A name the listing does not show may still be there (servers hide dotfiles): RETR's answer decides.
  if (events) preparaBarra(std::max<qint64>(size, 0));
  // Bytes go to a temporary file beside the target, renamed into place only when all arrived: a link at the
  // name is replaced by the file, never written through.
  rt::AtomicFile out(local, rt::AtomicFile::kReplaceLink);
  // The temporary file could not be created beside the target.
  if (!out.open()) return RegistraError(inet::errAccessDenied, label);
  qint64 received = 0, marks = 0;
  // A failed write returns false, which stops the transfer.
  const inet::FtpSession::Sink sink = [&](const char* data, qint64 len) {
    if (!out.write(data, len)) return false;
    received += len;
    step(received, size, marks, events);
    return true;
  };
  rc = m_session.download(resolve(remote), m_ascii, size, sink);
  if (rc) {
    // Removes the temporary file; the existing target is left untouched.
    out.cancel();
    // The name says what is missing; the server's refusal follows it. A folder is there: its refusal alone.
    if (missing && !folder && rc == inet::errExtended && m_session.reply().startsWith(QLatin1String("55")))
      return RegistraError(inet::errFileNotFound, QStringLiteral("FtpFindFirstFile"),
                           inet::errorText(inet::errFileNotFound) + QLatin1Char(' ') + resolve(remote));
    return RegistraError(rc, QStringLiteral("InternetReadFile"));
  }
  // Only a completed rename puts the data under the target name.
  if (!out.commit()) return RegistraError(inet::errWriteFault, label);
  if (events) emit FileTransferProgress(received, received);
  return true;
}

bool cFTP::FTPUploadFile(const QString& sLocal, const QString& sRemote) {
  // Public transfers come in pairs: the FTP… forms drive the progress bar and the signal, the
  // Simple… forms stay silent, and each pair reports under its own label.
  return upload(sLocal, sRemote, true, QStringLiteral("FtpOpenFile:PutFile"));
}

bool cFTP::SimpleFTPPutFile(const QString& sLocal, const QString& sRemote) {
  return upload(sLocal, sRemote, false, QStringLiteral("SimpleFtpPutFile"));
}

bool cFTP::FTPDownloadFile(const QString& sLocal, const QString& sRemote) {
  return download(sLocal, sRemote, true, QStringLiteral("FtpOpenFile:GetFile"));
}

bool cFTP::SimpleFTPGetFile(const QString& sLocal, const QString& sRemote) {
  return download(sLocal, sRemote, false, QStringLiteral("SimpleFtpGetFile"));
}
