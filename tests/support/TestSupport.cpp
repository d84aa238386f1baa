/*
 * Shared helpers for the tests. Paths are built from the ZEN_SOURCE_DIR and ZEN_BINARY_DIR
 * environment variables. Other helpers read, hash and write files, and run pdftotext, pdfinfo and
 * zbarimg as child processes, each waited on for up to 60 seconds. The rest set up an offscreen
 * screen for the platform, temporarily drop root's effective identity, and open loopback sockets
 * for network tests.
 */
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

// Falls back to the current directory when the variable is unset.
QString sourceDir() { return qEnvironmentVariable("ZEN_SOURCE_DIR", QStringLiteral(".")); }

QString fixture(const QString& relative) { return sourceDir() + QStringLiteral("/tests/") + relative; }

QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

QString sha256(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // QVERIFY marks the running test failed and returns from this function without writing.
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QJsonObject serverState(const QString& name) {
  QFile f(qEnvironmentVariable("ZEN_BINARY_DIR") + QStringLiteral("/servers/") + name + QStringLiteral("/state.json"));
  return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}

QString pdfTexto(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // A timeout or a nonzero exit code gives an empty result.
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString textoQR(const QString& png) {
  QProcess p;
  p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QSizeF pdfPageSizeMm(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {pdf});
  p.waitForFinished(60000);
  const auto m =
      QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(QString::fromUtf8(p.readAllStandardOutput()));
  if (!m.hasMatch()) return {};
  // One point is 1/72 inch, which is 25.4/72 mm: an A4 page of 595.28 x 841.89 pts gives about 210
  // x 297 mm.
  return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * (25.4 / 72);
}

QList<PdfWord> pdfWords(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  p.waitForFinished(60000);
  QList<PdfWord> out;
  // The counter is bumped on each "<page " line before that page's words, so words on the first
  // page get page 1.
  int page = 0;
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
    if (line.contains(QLatin1String("<page "))) ++page;
    const auto m = word.match(line);
    // PdfWord's fields are ordered text, xMin, xMax, yMin, page, yMax, hence captures 1, 3, 2, 4.
    if (m.hasMatch())
      out << PdfWord{m.captured(5), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble(),
                     page,          m.captured(4).toDouble()};
  }
  return out;
}

bool pantallaDeOficina(const QTemporaryDir& dir) {
  const QString config = dir.filePath(QStringLiteral("screen.json"));
  QFile f(config);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(R"({"screens": [{"name": "office", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96}]})");
  f.close();
  // Qt reads this variable when the application is constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
  return true;
}

SinPrivilegios::SinPrivilegios() {
  if (::geteuid() != 0) return;
  const struct passwd* nobody = ::getpwnam("nobody");
  QVERIFY(nobody);
  // The group must change first, because once the effective user is nobody the process may no
  // longer set its group.
  QVERIFY(::setegid(nobody->pw_gid) == 0 && ::seteuid(nobody->pw_uid) == 0);
  m_cambiado = true;
}

SinPrivilegios::~SinPrivilegios() {
  // The user is restored before the group, since nobody cannot set the effective group to 0.
  if (m_cambiado && (::seteuid(0) != 0 || ::setegid(0) != 0)) qFatal("cannot act as root again");
}

int puertoMudo(int& fd) {
  fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A zeroed sin_port asks the kernel for a free port, which getsockname then reads back. On
  // failure the result is 0 and the socket remains in fd.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0) return 0;
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  return ntohs(a.sin_port);
}

bool hayConexion(int fd) {
  pollfd p{fd, POLLIN, 0};
  // A zero timeout makes this a check without waiting; a pending connection makes a listening
  // socket readable.
  return ::poll(&p, 1, 0) > 0;
}

int puertoCerrado() {
  int fd = -1;
  const int port = puertoMudo(fd);
  ::close(fd);
  return port;
}

}  // namespace testsupport
