// fixture: vsftpd
// The FTP client over TLS against a standard server (vsftpd) in its usual configurations.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "ftp/SWFTPc.h"
#include "ftp/cFTP.h"
#include "ftp/support/ServidorFtp.h"
#include "support/TestSupport.h"

using testsupport::ServidorVsftpd;

namespace {
QByteArray datos(int n) {
  QByteArray b(n, '\0');
  for (int i = 0; i < n; ++i) b[i] = static_cast<char>((i * 131 + i / 4093) % 256);
  return b;
}
}  // namespace

class TestCFtpTls : public QObject {
  Q_OBJECT

  ServidorVsftpd v;
  testsupport::ConfiguracionTemporal cfg;
  QTemporaryDir local;

 private slots:
  void initTestCase() {
    v = ServidorVsftpd::lee();
    if (!v.skip.isEmpty()) QSKIP(qPrintable(v.skip));
    cfg.pon(QStringLiteral("FtpCertificadosCA"), v.caFile);
    cfg.pon(QStringLiteral("FtpTls"), QStringLiteral("required"));
    gFTPAutomatico = false;
  }

  // Five 10 MB round trips in one session, each followed by a listing: every byte arrives, both ways.
  void transfers_data() {
    QTest::addColumn<int>("port");
    QTest::newRow("session reuse required") << v.reuse;
    QTest::newRow("session reuse not required") << v.noreuse;
    QTest::newRow("TLS forced") << v.forced;
  }
  void transfers() {
    QFETCH(int, port);
    const QString dir = v.carpeta(QStringLiteral("tls%1").arg(port));
    QVERIFY(!dir.isEmpty());
    const QByteArray bytes = datos(10 * 1024 * 1024);
    const QString path = local.filePath(QStringLiteral("diez.bin")), back = local.filePath(QStringLiteral("vuelta.bin"));
    testsupport::writeFile(path, bytes);
    cFTP f;
    f.SetModePassive();
    f.SetTransferBinary();
    QVERIFY2(f.OpenConnection(QStringLiteral("127.0.0.1"), v.user, v.password, QString::number(port)),
             qPrintable(f.GetLastErrorMessage()));
    QVERIFY2(f.SetFTPDirectory(dir), qPrintable(f.GetLastErrorMessage()));
    for (int i = 1; i <= 5; ++i) {
      const QString name = QStringLiteral("r%1.bin").arg(i);
      QVERIFY2(f.FTPUploadFile(path, name), qPrintable(QStringLiteral("%1: %2").arg(name, f.GetLastErrorMessage())));
      QCOMPARE(QFileInfo(v.root + dir + QLatin1Char('/') + name).size(), bytes.size());
      const cDirList* l = f.GetDirectoryListing(QStringLiteral("*.*"));
      QVERIFY2(l, qPrintable(f.GetLastErrorMessage()));
      QCOMPARE(l->Count(), i);
      QCOMPARE(l->Item(name).FileSize, bytes.size());
      QVERIFY2(f.FTPDownloadFile(back, name), qPrintable(QStringLiteral("%1: %2").arg(name, f.GetLastErrorMessage())));
      QVERIFY(testsupport::readFile(back) == bytes);
    }
  }

  // Active mode with TLS, required or offered by the server, is refused before a data connection exists:
  // the server never sees the file.
  void activeModeNeverInClear() {
    const QString dir = v.carpeta(QStringLiteral("activo"));
    const QString path = local.filePath(QStringLiteral("activo.bin"));
    testsupport::writeFile(path, datos(300000));
    for (const char* modo : {"required", "try"}) {
      cfg.pon(QStringLiteral("FtpTls"), QLatin1String(modo));
      cFTP f;
      f.SetModeActive();
      QVERIFY(!f.OpenConnection(QStringLiteral("127.0.0.1"), v.user, v.password, QString::number(v.reuse)));
      QVERIFY2(f.GetLastErrorMessage().endsWith(QStringLiteral("el modo activo no admite TLS con este servidor; use el modo pasivo")),
               qPrintable(f.GetLastErrorMessage()));
      QVERIFY(!f.FTPUploadFile(path, dir + QStringLiteral("/activo.bin")));
      QVERIFY(!f.GetDirectoryListing(QStringLiteral("*.*")));
    }
    cfg.pon(QStringLiteral("FtpTls"), QStringLiteral("required"));
    QVERIFY(!QFileInfo::exists(v.root + dir + QStringLiteral("/activo.bin")));
    const QByteArray log = testsupport::readFile(v.logs + QStringLiteral("/reuse.log"));
    QVERIFY(!log.contains("activo.bin"));
    QVERIFY(!log.contains("PORT"));
  }
};

QTEST_GUILESS_MAIN(TestCFtpTls)
#include "test_cftp_tls.moc"
