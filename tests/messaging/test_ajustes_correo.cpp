// fixture: smtp
// The mail settings that decide how safe a send is fail closed: a certificate-authority file that cannot be
// used stops the send before anything connects, and the reason names the key and the file.
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include "ftp/support/ServidorFtp.h"
#include "messaging/ServidorCorreo.h"
#include "platform/mail/PyEmail.h"
#include "platform/suite/ProgramConfig.h"
#include "support/SmtpFixture.h"
#include "support/TestSupport.h"

class TestAjustesCorreo : public QObject {
  Q_OBJECT

  SmtpFixture smtp;
  testsupport::ConfiguracionTemporal cfg;
  QTemporaryDir dir;

 private slots:
  void initTestCase() { QVERIFY2(smtp.load(), "the smtp fixture is not running"); }

  // Against a server without TLS (where the file would never be read) and a port that would take any
  // connection: neither is reached.
  void caFileThatCannotBeUsed_data() {
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("motivo");
    const QString conf = suite::ProgramConfig::path();
    const QString falta = dir.filePath(QStringLiteral("no-existe.pem"));
    QTest::newRow("missing")
        << falta << QStringLiteral("No existe el archivo de certificados \"%1\" que indica correo.archivo_ca en %2").arg(falta, conf);
    const QString basura = dir.filePath(QStringLiteral("basura.pem"));
    testsupport::writeFile(basura, "esto no es un certificado\n");
    QTest::newRow("no certificate in it")
        << basura
        << QStringLiteral("El archivo de certificados \"%1\" que indica correo.archivo_ca en %2 no contiene ningún certificado (PEM)")
               .arg(basura, conf);
    QTest::newRow("a folder")
        << dir.path()
        << QStringLiteral("El archivo de certificados \"%1\" que indica correo.archivo_ca en %2 no se puede leer: es una carpeta")
               .arg(dir.path(), conf);
  }
  void caFileThatCannotBeUsed() {
    QFETCH(QString, archivo);
    QFETCH(QString, motivo);
    cfg.pon(QStringLiteral("correo.archivo_ca"), archivo);
    const mail::OpcionesSmtp o = OpcionesCorreo();
    cfg.pon(QStringLiteral("correo.archivo_ca"), QString());
    QCOMPARE(o.ajusteInvalido, motivo);
    int sock = -1;
    const int mudo = testsupport::puertoMudo(sock);
    for (const int puerto : {smtp.port("plain"), mudo}) {
      mail::PyEmail m(o);
      QVERIFY(!m.Conectar(QStringLiteral("127.0.0.1"), QString(), QString(), puerto));
      QCOMPARE(m.UltimoError(), motivo);
    }
    const bool llego = testsupport::hayConexion(sock);
    ::close(sock);
    QVERIFY(!llego);
  }

  // A certificate that cannot be read is named as such at the handshake, not taken for an untrusted server.
  void caFileWithABrokenCertificate() {
    const QString basura = dir.filePath(QStringLiteral("roto.pem"));
    testsupport::writeFile(basura, "-----BEGIN CERTIFICATE-----\nno es base64\n-----END CERTIFICATE-----\n");
    cfg.pon(QStringLiteral("correo.archivo_ca"), basura);
    const mail::OpcionesSmtp o = OpcionesCorreo();
    cfg.pon(QStringLiteral("correo.archivo_ca"), QString());
    QVERIFY(o.ajusteInvalido.isEmpty());
    mail::PyEmail m(o);
    QVERIFY(!m.Conectar(QStringLiteral("127.0.0.1"), smtp.user(), smtp.password(), smtp.port("starttls")));
    QCOMPARE(m.UltimoError(), QStringLiteral("el archivo de certificados \"%1\" no contiene certificados que se puedan usar").arg(basura));
  }
};

QTEST_GUILESS_MAIN(TestAjustesCorreo)
#include "test_ajustes_correo.moc"
