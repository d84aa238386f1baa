// fixture: ftp
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ftp/cFTP.h"
#include "ftp/support/IntentoDeConexion.h"
#include "ftp/support/ServidorFtp.h"
#include "support/TestSupport.h"

using testsupport::ServidorFtp;

// The security settings as the program configuration file holds them, written by hand, against a server
// without TLS: however the file is spelt, damaged or replaced, the password never travels in clear.
class TestAjustesDeSeguridad : public QObject {
  Q_OBJECT

  ServidorFtp s;
  QTemporaryDir carpeta;
  QString conf;

 private slots:
  void initTestCase() {
    s = ServidorFtp::lee();
    QVERIFY2(s.ok, "the ftp fixture did not start");
    conf = carpeta.filePath(QStringLiteral("zentora.conf"));
    qputenv("ZEN_CONFIG_FILE", QFile::encodeName(conf));
  }
  void cleanupTestCase() { qunsetenv("ZEN_CONFIG_FILE"); }
  void cleanup() {
    QFile::remove(conf);
    QFile::remove(carpeta.filePath(QStringLiteral("ajeno.conf")));
    QDir(carpeta.path()).rmdir(QStringLiteral("zentora.conf"));
  }

  // A key in any letter case is the key: "required" is refused by the plain server's lack of TLS before
  // the password goes (these once logged in in clear as "try").
  void keyInAnyCaseIsTheKey_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::newRow("lower case") << QByteArray("ftptls=required\n");
    QTest::newRow("upper case") << QByteArray("FTPTLS=required\n");
    QTest::newRow("twice, one meaning") << QByteArray("FtpTls=required\nftptls= REQUIRED\n");
  }
  void keyInAnyCaseIsTheKey() {
    QFETCH(QByteArray, contenido);
    testsupport::writeFile(conf, contenido);
    cFTP f;
    f.SetModePassive();
    QVERIFY(!f.OpenConnection(s.host, s.escritor, s.claveEscritor, QString::number(s.port)));
    QVERIFY2(f.GetLastErrorMessage().contains(QStringLiteral("12157")), qPrintable(f.GetLastErrorMessage()));
  }

  // A key given twice with different values, a value no reader can show whole, or a file that cannot be
  // read: error 20704 naming the lines, the value or the file and why, and no server is reached.
  void doubtfulFileConnectsNowhere_data() {
    QTest::addColumn<QString>("forma");  // what stands at the configuration's name
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QString>("motivo");
    const QString archivo = QStringLiteral("archivo");
    QTest::newRow("FtpTls twice") << archivo << QByteArray("FtpTls=off\nFtpTls=required\n")
                                  << QStringLiteral(
                                         "FtpTls tiene dos valores distintos en %1: \"off\" en la línea 1 y \"required\" en "
                                         "la línea 2; deje uno solo")
                                         .arg(conf);
    QTest::newRow("FtpTls twice, other case")
        << archivo << QByteArray("FtpTls=required\n# otra\n\nftptls=off\n")
        << QStringLiteral("FtpTls tiene dos valores distintos en %1: \"required\" en la línea 1 y \"off\" en la línea 4; deje uno solo")
               .arg(conf);
    QTest::newRow("FtpTls blank below")
        << archivo << QByteArray("FtpTls=required\nFtpTls=\n")
        << QStringLiteral("FtpTls tiene dos valores distintos en %1: \"required\" en la línea 1 y \"\" en la línea 2; deje uno solo")
               .arg(conf);
    QTest::newRow("CA file twice")
        << archivo << QByteArray("FtpTls=required\nFtpCertificadosCA=/a/ca.pem\nFTPCERTIFICADOSCA=/a/CA.pem\n")
        << QStringLiteral(
               "FtpCertificadosCA tiene dos valores distintos en %1: \"/a/ca.pem\" en la línea 2 y \"/a/CA.pem\" en la línea "
               "3; deje uno solo")
               .arg(conf);
    QTest::newRow("NUL in the value")
        << archivo << QByteArray("FtpTls=required\0 x\n", 19)
        << QStringLiteral("El valor \"required\\0 x\" de FtpTls en %1 no es válido; valores admitidos: off, try, required").arg(conf);
    QTest::newRow("NUL in the CA file")
        << archivo << QByteArray("FtpCertificadosCA=/etc/ssl/certs/ca-certificates.crt\0x\n", 56)
        << QStringLiteral(
               "El archivo de certificados \"/etc/ssl/certs/ca-certificates.crt\\0x\" que indica FtpCertificadosCA en %1 no se "
               "puede leer: el nombre lleva un carácter nulo")
               .arg(conf);
    QTest::newRow("a line over the limit")
        << archivo << QByteArray("FtpTls=required\nRelleno=" + QByteArray(1024 * 1024, 'x') + "\n")
        << QStringLiteral("No se puede leer FtpTls: La línea 2 de %1 pasa de 1048576 bytes: no se lee").arg(conf);
    const QString noEsArchivo = QStringLiteral("No se puede leer FtpTls: La configuración del programa %1 no es un archivo").arg(conf);
    QTest::newRow("a folder") << QStringLiteral("carpeta") << QByteArray() << noEsArchivo;
    QTest::newRow("a FIFO") << QStringLiteral("fifo") << QByteArray() << noEsArchivo;
    const QString enlace =
        QStringLiteral(
            "No se puede leer FtpTls: La configuración del programa %1 es un enlace que no lleva a un archivo propio del usuario; "
            "no se usa")
            .arg(conf);
    QTest::newRow("a dangling link") << QStringLiteral("enlace roto") << QByteArray() << enlace;
    QTest::newRow("another user's file") << QStringLiteral("ajeno") << QByteArray("FtpTls=required\n") << enlace;
  }
  void doubtfulFileConnectsNowhere() {
    QFETCH(QString, forma);
    QFETCH(QByteArray, contenido);
    QFETCH(QString, motivo);
    if (forma == QLatin1String("archivo")) {
      testsupport::writeFile(conf, contenido);
    } else if (forma == QLatin1String("carpeta")) {
      QVERIFY(QDir(carpeta.path()).mkdir(QStringLiteral("zentora.conf")));
    } else if (forma == QLatin1String("fifo")) {
      QCOMPARE(::mkfifo(QFile::encodeName(conf).constData(), 0600), 0);
    } else if (forma == QLatin1String("enlace roto")) {
      QVERIFY(QFile::link(carpeta.filePath(QStringLiteral("nada")), conf));
    } else {
      const QString ajeno = carpeta.filePath(QStringLiteral("ajeno.conf"));
      testsupport::writeFile(ajeno, contenido);
      const struct passwd* nobody = ::getpwnam("nobody");
      QVERIFY(nobody);
      QCOMPARE(::chown(QFile::encodeName(ajeno).constData(), nobody->pw_uid, nobody->pw_gid), 0);
      QVERIFY(QFile::link(ajeno, conf));
    }
    const testsupport::IntentoDeConexion intento = testsupport::intentaConectar(s);
    QVERIFY(!intento.alServidor);
    QVERIFY(!intento.alMudo);
    QVERIFY(!intento.llegoAlMudo);
    QCOMPARE(intento.error, QStringLiteral("InternetConnect error code: 20704 Message: ") + motivo);
  }
};

QTEST_GUILESS_MAIN(TestAjustesDeSeguridad)
#include "test_ajustes_de_seguridad.moc"
