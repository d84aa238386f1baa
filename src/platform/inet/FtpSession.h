#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace inet {

// How a session connects; read at open().
struct FtpOptions {
  enum class Tls { Off, Try, Required };
  bool passive = true;
  Tls tls = Tls::Try;                        // Try: the server's TLS when it offers it, certificates verified
  QString caFile;                            // a private authority's certificates; "" = the system's
  int connectTimeout = 30;                   // seconds to connect and log in
  int lowSpeedTime = 60;                     // seconds without a byte moved or a reply before the operation fails
  QString proxy;                             // "" = none
  QString proxyBypass;                       // hosts reached without the proxy
  qint64 listingLimit = 64LL * 1024 * 1024;  // bytes of one listing reply before it fails
};

// One FTP control connection over one libcurl easy handle. Paths are absolute remote paths ("/a/b").
// Every operation returns 0 or an error number of InetErrors.h; reply() then holds the server's last
// reply line. Operations must not be started from inside a running one's callbacks (busy()).
class FtpSession {
 public:
  // Upload source: fills up to `max` bytes; returns the count, 0 at the end, -1 when the file fails.
  using Source = std::function<qint64(char* buffer, qint64 max)>;
  // Download sink: false when the bytes cannot be stored.
  using Sink = std::function<bool(const char* data, qint64 size)>;

  FtpSession();
  ~FtpSession();
  FtpSession(const FtpSession&) = delete;
  FtpSession& operator=(const FtpSession&) = delete;

  // Called often while an operation waits or moves data (lets window events run).
  void setIdle(std::function<void()> idle) { m_idle = std::move(idle); }

  // Active mode over TLS is refused (errActiveModeTls) before any data connection: libcurl does not protect
  // the data connection the server opens.
  qint32 open(const QString& host, int port, const QString& user, const QString& password, const FtpOptions& options);
  // Ends the connection; during an operation, stops it (it fails with errCancelled) and ends it after.
  void close();
  bool isOpen() const { return m_open; }
  // True when the server took AUTH TLS: the session is protected.
  bool secure() const { return m_tlsSeen; }
  bool busy() const { return m_busy; }
  // The folder the server put the session in at login ("/" when it did not say).
  QString entryPath() const { return m_entryPath; }
  QString reply() const { return m_reply; }

  qint32 probeDirectory(const QString& path);
  // Commands on paths, one after the other: a verb and the absolute path it takes ("DELE", "/a/b.txt").
  using Command = std::pair<QByteArray, QString>;
  qint32 commands(const QList<Command>& lines);
  // The size of a file (from SIZE, or from the folder's listing on a server that has no SIZE or refuses it);
  // `missing` when the listing does not show the file (a server may hide some, such as names that start with
  // a dot), or shows a folder by that name (`folder` then says so); `bytes` -1 when the listing shows a link,
  // whose size is its own.
  qint32 size(const QString& path, qint64& bytes, bool& missing, bool* folder = nullptr);
  // The raw listing of a folder (MLSD when the server has it, else LIST); `mlsd` says which. A reply longer
  // than the options' listingLimit fails with errListingTooLarge. Names of the listing that are not UTF-8
  // (shown as Windows-1252) reach their files afterwards in every path this session sends.
  qint32 list(const QString& folder, QByteArray& listing, bool& mlsd);
  // A binary upload is checked against the size the server then reports (errIncompleteUpload). A failed
  // upload that the server had begun to take is removed from the server; leftover() then says why it could
  // not be, when it could not ("" when it was). A server that drops the data connection has its reply read
  // (the reason), except over TLS, where libcurl has closed the session that reply is in.
  qint32 upload(const QString& path, bool ascii, qint64 bytes, const Source& source);
  QString leftover() const { return m_leftover; }
  // `bytes` is the file's size (from size(); -1 when not known, and then the size the server's reply to RETR
  // announces, "150 ... (3000000 bytes)"): a download that brings another count fails (errConnectionAborted),
  // in ASCII mode one that brings fewer bytes (line ends only grow on the way).
  qint32 download(const QString& path, bool ascii, qint64 bytes, const Sink& sink);

  // True when the server's reply refuses (4xx or 5xx): it then says why an operation failed.
  static bool isRefusal(const QString& reply);
  // True where libcurl's FTP data connections fail over TLS 1.3, so TLS stops at 1.2.
  static bool capsTlsAt12();

 private:
  // Carries out a close() asked while an operation ran, once nothing holds it any more.
  void closeIfAsked() {
    if (m_closeAfter && !m_holdClose) {
      m_closeAfter = false;
      close();
    }
  }
  struct Request;
  // An absolute remote path as the server spells it, and as the URL path libcurl takes (one CWD to the
  // folder, then the name).
  QByteArray spelled(const QString& path) const;
  QByteArray urlPath(const QString& path, bool folder) const;
  void noteSpellings(const QString& folder, const QByteArray& listing, bool mlsd);
  qint32 perform(Request& r);
  void prepare(Request& r);
  void resetHandle();
  int run();  // the prepared transfer to its end; libcurl's result
  void removeLeftover(const QString& path);

  void* m_curl = nullptr;
  void* m_multi = nullptr;
  FtpOptions m_options;
  QByteArray m_base;  // "ftp://host:port"
  QByteArray m_user, m_password;
  QString m_entryPath = QStringLiteral("/");
  QString m_reply;
  QStringList m_replies;  // every reply line of the last operation
  bool m_open = false;
  bool m_busy = false;
  bool m_cancel = false;
  bool m_closeAfter = false;
  bool m_localFault = false;
  bool m_overLimit = false;
  bool m_tlsSeen = false;    // the server accepted AUTH TLS on this connection
  bool m_holdClose = false;  // close() asked during an operation waits for the operation's own end
  bool m_uploading = false;
  bool m_transferBegan = false;  // the server answered 150 or 125: the data connection was taken
  bool m_transferEnded = false;  // and then gave its final reply
  int m_controlSocket = -1;      // the open control connection's socket; -1 when not known
  QString m_lateReply;           // read from the control connection as libcurl closed it
  QString m_leftover;
  // The listed names that are not UTF-8: folder -> name as shown -> the server's own bytes.
  QHash<QString, QHash<QString, QByteArray>> m_spellings;
  std::function<void()> m_idle;

  friend struct Callbacks;
};

}  // namespace inet
