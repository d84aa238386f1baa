// fixture: ftp
#include <QDir>
#include <QFile>
#include <QStringEncoder>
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

  // A key in any letter case is the key, in a file saved as "Unicode" or with other line ends: "required" is
  // refused by the plain server's lack of TLS before the password goes (these once logged in in clear as "try").
  void keyIsReadHoweverItIsWritten_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::newRow("lower case") << QByteArray("ftptls=required\n");
    QTest::newRow("upper case") << QByteArray("FTPTLS=required\n");
    QTest::newRow("twice, one meaning") << QByteArray("FtpTls=required\nftptls= REQUIRED\n");
    const QString texto = QStringLiteral("# seguridad\r\nFtpTls=required\r\n");
    QTest::newRow("UTF-16 LE") << QByteArray(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)(texto));
    QTest::newRow("UTF-16 BE") << QByteArray(QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom)(texto));
    QTest::newRow("CR line ends") << QByteArray("# seguridad\rFtpTls=required\r");
    QTest::newRow("line separator") << QByteArray(
        "FtpTiempoConexion=30\xE2\x80\xA8"
        "FtpTls=required\n");
  }
  void keyIsReadHoweverItIsWritten() {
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
    // NUL bytes without a byte-order mark: UTF-16 saved without it, or no text at all.
    const QString nulos = QStringLiteral(
        "No se puede leer %1: La configuración del programa %2 tiene bytes nulos (¿guardada en UTF-16 sin marca "
        "de orden de bytes?): no se lee; guárdela en UTF-8");
    QTest::newRow("NUL in the value") << archivo << QByteArray("FtpTls=required\0 x\n", 19) << nulos.arg(QStringLiteral("FtpTls"), conf);
    QTest::newRow("NUL in the CA file") << archivo << QByteArray("FtpCertificadosCA=/etc/ssl/certs/ca-certificates.crt\0x\n", 56)
                                        << nulos.arg(QStringLiteral("FtpTls"), conf);
    QTest::newRow("UTF-16 without a mark") << archivo << QByteArray("F\0t\0p\0T\0l\0s\0=\0r\0e\0q\0u\0i\0r\0e\0d\0\n\0", 32)
                                           << nulos.arg(QStringLiteral("FtpTls"), conf);
    // A line that reads as the key but is not plainly "FtpTls=value" is not a missing key.
    const QString mal =
        QStringLiteral("No se puede leer FtpTls: La línea 2 de %1 nombra FtpTls pero no tiene la forma FtpTls=valor: \"%2\"");
    QTest::newRow("a colon") << archivo << QByteArray("# seguridad\nFtpTls: required\n")
                             << mal.arg(conf, QStringLiteral("FtpTls: required"));
    QTest::newRow("a zero-width space") << archivo << QByteArray("# seguridad\nFtpTls\xE2\x80\x8B=required\n")
                                        << mal.arg(conf, QStringLiteral("FtpTls\\u200b=required"));
    QTest::newRow("a UTF-8 mark inside") << archivo
                                         << QByteArray(
                                                "# seguridad\n\xEF\xBB\xBF"
                                                "FtpTls=required\n")
                                         << mal.arg(conf, QStringLiteral("\\ufeffFtpTls=required"));
    QTest::newRow("a combining grapheme joiner")
        << archivo << QByteArray("# seguridad\nFtp\xCD\x8FTls=required\n") << mal.arg(conf, QStringLiteral("Ftp\\u034fTls=required"));
    // A line appended as plain bytes to a file saved as "Unicode" (echo FtpTls=required >> zentora.conf)
    // decodes as other characters: by Linux's echo, an even count of bytes; by cmd.exe's, with CR LF, an odd one.
    const QByteArray unicode = QStringEncoder(QStringConverter::Utf16LE,
                                              QStringConverter::Flag::WriteBom)(QStringLiteral("# seguridad\r\nFtpTiempoConexion=30\r\n"));
    QTest::newRow("UTF-16, a line appended by echo")
        << archivo << unicode + "FtpTls=required\n"
        << QStringLiteral(
               "No se puede leer FtpTls: La configuración del programa %1 está en UTF-16LE pero tiene FtpTls escrito en bytes de "
               "un carácter (¿una línea añadida con otra codificación?), que se leen como otros caracteres en la línea 3: no se "
               "lee; escriba esa línea de nuevo con un editor")
               .arg(conf);
    QTest::newRow("UTF-16, a line appended by cmd.exe")
        << archivo << unicode + "FtpTls=required\r\n"
        << QStringLiteral(
               "No se puede leer FtpTls: La configuración del programa %1 está en UTF-16LE y su línea 3 tiene bytes que no se leen "
               "como UTF-16LE (¿añadidos con otra codificación?): no se lee; escriba esa línea de nuevo con un editor")
               .arg(conf);
    QTest::newRow("CA file, fullwidth equals")
        << archivo << QByteArray("FtpTls=required\nFtpCertificadosCA\xEF\xBC\x9D/a/ca.pem\n")
        << QStringLiteral(
               "No se puede leer FtpCertificadosCA: La línea 2 de %1 nombra FtpCertificadosCA pero no tiene la forma "
               "FtpCertificadosCA=valor: \"FtpCertificadosCA\uFF1D/a/ca.pem\"")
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
