// fixture: vsftpd
// The FTP client over TLS against a standard server (vsftpd) in its usual configurations.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "ftp/SWFTPc.h"
#include "ftp/cFTP.h"
#include "ftp/support/ServidorFtp.h"
#include "platform/runtime/EventPump.h"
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

  // Five rounds in one session of a 300 KB and a 10 MB round trip, each upload followed by a listing: every
  // byte arrives, both ways. A short upload is where a data connection closed too early loses its tail (with
  // TLS 1.3 this fails within a few rounds). The 10 MB file goes all five rounds on vsftpd's default
  // configuration, the strictest, and once on each other one (with SIZE denied, sizes come from listings).
  void transfers_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("grandes");
    QTest::newRow("session reuse required") << v.reuse << 5;
    QTest::newRow("session reuse not required") << v.noreuse << 1;
    QTest::newRow("TLS forced") << v.forced << 1;
    QTest::newRow("SIZE denied") << v.noSize << 1;
  }
  void transfers() {
    QFETCH(int, port);
    QFETCH(int, grandes);
    const QString dir = v.carpeta(QStringLiteral("tls%1").arg(port));
    QVERIFY(!dir.isEmpty());
    const QByteArray grande = datos(10 * 1024 * 1024), corto = datos(300 * 1024);
    const QString back = local.filePath(QStringLiteral("vuelta.bin"));
    testsupport::writeFile(local.filePath(QStringLiteral("grande.bin")), grande);
    testsupport::writeFile(local.filePath(QStringLiteral("corto.bin")), corto);
    cFTP f;
    f.SetModePassive();
    f.SetTransferBinary();
    QVERIFY2(f.OpenConnection(QStringLiteral("127.0.0.1"), v.user, v.password, QString::number(port)), qPrintable(f.GetLastErrorMessage()));
    QVERIFY2(f.SetFTPDirectory(dir), qPrintable(f.GetLastErrorMessage()));
    int files = 0;
    for (int i = 1; i <= 5; ++i) {
      for (const char* cual : {"corto", "grande"}) {
        if (i > grandes && qstrcmp(cual, "grande") == 0) continue;
        const QByteArray& bytes = qstrcmp(cual, "corto") == 0 ? corto : grande;
        const QString name = QStringLiteral("%1%2.bin").arg(QLatin1String(cual)).arg(i);
        QVERIFY2(f.FTPUploadFile(local.filePath(QLatin1String(cual) + QStringLiteral(".bin")), name),
                 qPrintable(QStringLiteral("%1: %2").arg(name, f.GetLastErrorMessage())));
        QCOMPARE(QFileInfo(v.root + dir + QLatin1Char('/') + name).size(), bytes.size());
        const cDirList* l = f.GetDirectoryListing(QStringLiteral("*.*"));
        QVERIFY2(l, qPrintable(f.GetLastErrorMessage()));
        QCOMPARE(l->Count(), ++files);
        QCOMPARE(l->Item(name).FileSize, bytes.size());
        QVERIFY2(f.FTPDownloadFile(back, name), qPrintable(QStringLiteral("%1: %2").arg(name, f.GetLastErrorMessage())));
        QVERIFY(testsupport::readFile(back) == bytes);
      }
    }
  }

  // vsftpd's listing leaves out names that start with a dot: with SIZE denied, RETR's answer says whether such a
  // file is there.
  void dotfilesWithoutSize() {
    const QString dir = v.carpeta(QStringLiteral("ocultos"));
    QVERIFY(!dir.isEmpty());
    const QString subir = local.filePath(QStringLiteral(".oculto.bin")), back = local.filePath(QStringLiteral("oculto-vuelta.bin"));
    testsupport::writeFile(subir, datos(2000));
    cFTP f;
    f.SetModePassive();
    f.SetTransferBinary();
    QVERIFY2(f.OpenConnection(QStringLiteral("127.0.0.1"), v.user, v.password, QString::number(v.noSize)),
             qPrintable(f.GetLastErrorMessage()));
    QVERIFY2(f.SetFTPDirectory(dir), qPrintable(f.GetLastErrorMessage()));
    QVERIFY2(f.FTPUploadFile(subir, QStringLiteral(".oculto.bin")), qPrintable(f.GetLastErrorMessage()));
    QVERIFY2(f.FTPDownloadFile(back, QStringLiteral(".oculto.bin")), qPrintable(f.GetLastErrorMessage()));
    QCOMPARE(testsupport::readFile(back), datos(2000));
    QVERIFY(!f.FTPDownloadFile(back, QStringLiteral(".no-existe")));
    QVERIFY2(f.GetLastErrorMessage().startsWith(QStringLiteral("FtpFindFirstFile error code: 2 Message: El sistema no puede encontrar el "
                                                               "archivo especificado. ") +
                                                dir + QStringLiteral("/.no-existe Servidor: 550 ")),
             qPrintable(f.GetLastErrorMessage()));
    QCOMPARE(testsupport::readFile(back), datos(2000));
  }

  // Without SIZE, the size of a link (the listing gives its own length) and of a dotfile (vsftpd's listing hides
  // it) comes from the server's reply to RETR, which names the file before its size. Cut on the server once that
  // reply went, during a throttled transfer: the download fails and the older file at the target stays. Whole,
  // it arrives as it is, also when its name holds a size of its own.
  void unsizedDownloads_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("real");  // the file on the server
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<bool>("cortar");
    for (const bool ascii : {false, true}) {
      const char* modo = ascii ? "ASCII" : "binary";
      QTest::addRow("link, cut, %s", modo) << QStringLiteral("enlace.txt") << QStringLiteral("real.txt") << ascii << true;
      QTest::addRow("dotfile, cut, %s", modo) << QStringLiteral(".oculto.txt") << QStringLiteral(".oculto.txt") << ascii << true;
      QTest::addRow("link named with a size, whole, %s", modo)
          << QStringLiteral("lnkweird (10 bytes).bin") << QStringLiteral("weird.bin") << ascii << false;
      QTest::addRow("dotfile named with a size, whole, %s", modo)
          << QStringLiteral(".dot (10 bytes).txt") << QStringLiteral(".dot (10 bytes).txt") << ascii << false;
      QTest::addRow("link named with the size it is cut to, %s", modo)
          << QStringLiteral("rep (500000 bytes).txt") << QStringLiteral("rep.txt") << ascii << true;
    }
  }
  void unsizedDownloads() {
    QFETCH(QString, nombre);
    QFETCH(QString, real);
    QFETCH(bool, ascii);
    QFETCH(bool, cortar);
    const QString dir = v.carpeta(QStringLiteral("cortado"));
    QVERIFY(!dir.isEmpty());
    const QString enServidor = v.root + dir + QLatin1Char('/') + real;
    const int tamano = cortar ? 3000000 : 135000;
    const QByteArray contenido = QByteArray("texto del servidor, 0123\n").repeated(tamano / 25);
    testsupport::writeFile(enServidor, contenido);
    QCOMPARE(QFileInfo(enServidor).size(), tamano);
    if (nombre != real) QVERIFY(QFile::link(real, v.root + dir + QLatin1Char('/') + nombre));
    const QString destino = local.filePath(QStringLiteral("cortado.txt"));
    testsupport::writeFile(destino, "versión anterior");
    cFTP f;
    f.SetModePassive();
    ascii ? f.SetTransferASCII() : f.SetTransferBinary();
    QVERIFY2(f.OpenConnection(QStringLiteral("127.0.0.1"), v.user, v.password, QString::number(v.throttled)),
             qPrintable(f.GetLastErrorMessage()));
    QVERIFY2(f.SetFTPDirectory(dir), qPrintable(f.GetLastErrorMessage()));
    if (!cortar) {
      QVERIFY2(f.FTPDownloadFile(destino, nombre), qPrintable(f.GetLastErrorMessage()));
      QVERIFY(testsupport::readFile(destino) == contenido);
      return;
    }
    // The server's log holds its replies: the cut comes once it announced this transfer (earlier runs' lines
    // stay in the log).
    const QString log = v.logs + QStringLiteral("/throttled.log");
    const qint64 antes = QFileInfo(log).size();
    const QByteArray anuncio = "data connection for " + nombre.toUtf8() + " (3000000 bytes)";
    bool cortado = false;
    rt::setEventPump([&] {
      if (!cortado && testsupport::readFile(log).mid(antes).contains(anuncio)) cortado = QFile::resize(enServidor, 500000);
    });
    const bool ok = f.FTPDownloadFile(destino, nombre);
    rt::setEventPump({});
    QVERIFY(cortado);
    QVERIFY(!ok);
    QVERIFY2(f.GetLastErrorMessage().startsWith(QStringLiteral("InternetReadFile error code: 12030 ")),
             qPrintable(f.GetLastErrorMessage()));
    QCOMPARE(testsupport::readFile(destino), QByteArray("versión anterior"));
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
