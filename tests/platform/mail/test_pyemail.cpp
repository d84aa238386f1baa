// fixture: smtp
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include "platform/mail/MailHeaders.h"
#include "platform/mail/PyEmail.h"
#include "support/SmtpFixture.h"

using namespace mail;

// Drives PyEmail against a running SMTP fixture that records each message it accepts. Every test
// puts a fresh token into its recipient addresses, so smtp.received(t) returns only that test's
// messages even though all tests share one fixture.
class TestPyEmail : public QObject {
  Q_OBJECT
  SmtpFixture smtp;
  // Holds the generated attachments for the whole run; QTemporaryDir removes the folder and its
  // files when the test object is destroyed.
  QTemporaryDir dir;

  // A random tag: "t" plus the first 12 hex digits of a UUID, with no braces or dashes. It goes
  // after "+" in each recipient's local part, so received(t) picks out this test's mail and
  // nothing left over from earlier runs.
  static QString token() { return "t" + QUuid::createUuid().toString(QUuid::Id128).left(12); }

  // Trusts the fixture's private CA file. A 5-second connect limit and a 10-second no-progress
  // limit make a hung server fail the test instead of stalling it. Security defaults to
  // Automatica, which is resolved from the port and the password.
  OpcionesSmtp conCA(Seguridad s = Seguridad::Automatica) const {
    OpcionesSmtp o;
    o.seguridad = s;
    o.archivoCA = smtp.ca();
    o.segundosConexion = 5;
    o.segundosSinProgreso = 10;
    return o;
  }

  // Fills size bytes with random values and returns the path. Random content makes the later
  // SHA-256 comparison catch any byte that was changed, dropped or re-encoded on the way.
  QString archivo(const QString& name, qsizetype size) {
    QByteArray data(size, '\0');
    for (auto& b : data) b = char(QRandomGenerator::global()->bounded(256));
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return f.fileName();
  }

  // Hex SHA-256 of the whole file. It is compared with the digest the fixture reports for the
  // attachment part it received.
  static QString sha256(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
  }

 private slots:
  // Every send test depends on the fixture, so the run stops here if the fixture cannot be loaded.
  void initTestCase() {
    QVERIFY2(smtp.load(), "the smtp fixture is not running");
    QVERIFY(dir.isValid());
  }

  // Rows map a port and a password to what Automatica resolves to. 465 gets implicit TLS with or
  // without a password. 587, or port 25 with a password, requires STARTTLS. Ports 25 and 2525
  // without a password use STARTTLS only when the server offers it.
  void securityFollowsPortAndPassword_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("expected");
    QTest::newRow("465 implicit") << 465 << "" << int(Seguridad::TlsImplicito);
    QTest::newRow("465 with password") << 465 << "x" << int(Seguridad::TlsImplicito);
    QTest::newRow("587 without password") << 587 << "" << int(Seguridad::StartTlsRequerido);
    QTest::newRow("25 with password") << 25 << "x" << int(Seguridad::StartTlsRequerido);
    QTest::newRow("25 without password") << 25 << "" << int(Seguridad::StartTlsSiSeOfrece);
    QTest::newRow("2525 without password") << 2525 << "" << int(Seguridad::StartTlsSiSeOfrece);
  }
  void securityFollowsPortAndPassword() {
    QFETCH(int, port);
    QFETCH(QString, password);
    QFETCH(int, expected);
    QCOMPARE(int(resolverSeguridad(Seguridad::Automatica, port, password)), expected);
    // An explicit choice is kept as given, whatever the port and the password.
    QCOMPARE(resolverSeguridad(Seguridad::TlsImplicito, port, password), Seguridad::TlsImplicito);
  }

  // direccionDe returns the bare address, or an empty string when the field is not one well-formed
  // address. A field is rejected when it has no "@", has a blank inside the address, hides a CR/LF
  // header, or has text after the closing bracket.
  void headerHelpers() {
    struct Case {
      QString in, address;
    };
    const Case cases[] = {
        {"a@b.com", "a@b.com"},
        {"  Juan Perez <juan@x.com.ar> ", "juan@x.com.ar"},
        {"\"Perez, Juan\" <juan@x.com>", "juan@x.com"},
        {"sin-arroba", ""},
        {"a b@c.com", ""},
        {"a@b.com\r\nBcc: x@y.com", ""},
        {"<a@b.com> trailing", ""},
        {"", ""},
        // Malformed: not exactly one "@", or an empty piece between dots on either side.
        {"maria@@x.com", ""},
        {"a@b@c.com", ""},
        {"a..b@x.com", ""},
        {".a@x.com", ""},
        {"a@x..com", ""},
        {"a@x.com.", ""},
        {"Ana <a@.x.com>", ""},
        {"a.b@x.com.ar", "a.b@x.com.ar"},
    };
    for (const Case& c : cases) QCOMPARE(direccionDe(c.in), c.address);
    // Read once into the name a reader sees and the address; the header is written from those.
    const auto juan = leeDireccion(" \"Perez, \\\"Juan\\\"\" <juan@x.com> ");
    // Reading unescapes the quotes inside the display name, and codificaDireccion escapes them
    // again. The round trip gives back the input without the surrounding blanks.
    QVERIFY(juan);
    QCOMPARE(juan->nombre, QStringLiteral("Perez, \"Juan\""));
    QCOMPARE(juan->direccion, QStringLiteral("juan@x.com"));
    QCOMPARE(codificaDireccion(*juan), QByteArray("\"Perez, \\\"Juan\\\"\" <juan@x.com>"));
    // A bare address has no display name and is written back without angle brackets.
    QCOMPARE(leeDireccion("a@b.com")->nombre, QString());
    QCOMPARE(codificaDireccion(*leeDireccion("a@b.com")), QByteArray("a@b.com"));
    // Header text refuses line breaks and tabs, which could start or fold a header; non-ASCII
    // letters are accepted.
    QVERIFY(!esTextoDeCabecera("linea\nBcc: x"));
    QVERIFY(!esTextoDeCabecera(QString("tab\tx")));
    QVERIFY(esTextoDeCabecera("Reporte de Chequeras de Bonos - ñandú"));
    // Plain ASCII text is written unencoded.
    QCOMPARE(codificaCabecera("Reporte"), QByteArray("Reporte"));
    // Long non-ASCII subjects become several encoded words of at most 75 characters, none cutting a letter.
    const QString largo = QString("Ñandú ").repeated(30);
    const QByteArray enc = codificaCabecera(largo);
    QString decoded;
    // Encoded words are separated by folding line breaks. Each word is trimmed of the fold's
    // whitespace before it is measured.
    for (QByteArray word : enc.split('\n')) {
      word = word.trimmed();
      QVERIFY(word.size() <= 75);
      QVERIFY(word.startsWith("=?UTF-8?B?") && word.endsWith("?="));
      // mid(10, size - 12) strips the 10-character "=?UTF-8?B?" prefix and the 2-character "?="
      // suffix, leaving the base64 payload.
      const QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12));
      // If a word ended inside a multibyte UTF-8 sequence, fromUtf8 would put in a replacement
      // character and the re-encoded bytes would differ. This check therefore fails on any cut
      // letter.
      QVERIFY(QString::fromUtf8(bytes).toUtf8() == bytes);
      decoded += QString::fromUtf8(bytes);
    }
    // Joining the payloads must give back the original, so no text was lost or repeated where the
    // words meet.
    QCOMPARE(decoded, largo);
  }

  // The whole message as a recipient sees it: both bodies, the attachment byte for byte, the headers.
  void sendsTextHtmlAndAttachmentOverStartTls() {
    const QString t = token();
    // 300 KiB of random bytes. The file name has blanks, so the filename parameter must be quoted.
    const QString pdf = archivo("reporte de bonos.pdf", 300 * 1024);
    PyEmail m(conCA());
    QVERIFY2(m.Conectar("127.0.0.1", smtp.user(), smtp.password(), smtp.port("starttls")), qPrintable(m.UltimoError()));
    QVERIFY(m.Crear());
    m.Remitente("Ventas <ventas@empresa.com.ar>");
    m.ResponderA("Ventas <ventas@empresa.com.ar>");
    m.Motivo("Reporte de Chequeras de Bonos – ñandú");
    // The body is given with CRLF line ends; the fixture reports it back with LF.
    m.MensajeTexto("Hola,\r\nadjunto el reporte.\r\n");
    m.MensajeHTML("<p>Hola,<br>adjunto el <b>reporte</b>.</p>");
    QVERIFY(m.AgregarDestinatario("Cliente <cliente+" + t + "@example.com>"));
    QVERIFY(m.Adjuntar(pdf));
    QVERIFY2(m.Enviar(), qPrintable(m.UltimoError()));

    const auto got = smtp.received(t);
    QCOMPARE(got.size(), 1);
    const QJsonObject msg = got[0];
    const QJsonObject h = msg["headers"].toObject();
    const QJsonObject meta = msg["meta"].toObject();
    // meta describes the SMTP session. It records whether TLS was active, the login used, and the
    // envelope sender, which is the bare address taken from the display form given to Remitente.
    QVERIFY(meta["tls"].toBool());
    QCOMPARE(meta["login"].toString(), smtp.user());
    QCOMPARE(meta["mail_from"].toString(), QString("ventas@empresa.com.ar"));
    QCOMPARE(h["Subject"].toString(), QString("Reporte de Chequeras de Bonos – ñandú"));
    QCOMPARE(h["From"].toString(), QString("Ventas <ventas@empresa.com.ar>"));
    QCOMPARE(h["Reply-To"].toString(), QString("Ventas <ventas@empresa.com.ar>"));
    QVERIFY(h["To"].toString().contains("cliente+" + t + "@example.com"));
    QVERIFY(h.contains("Date") && h.contains("Message-ID"));
    // Either spelling of the MIME version header is accepted.
    QVERIFY(h.contains("MIME-Version") || h.contains("Mime-Version"));
    // The fixture sees one multipart/mixed message whose parts come in order: plain text, HTML,
    // then the PDF.
    QCOMPARE(msg["structure"].toString(), QString("multipart/mixed"));
    const QJsonArray parts = msg["parts"].toArray();
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts[0]["type"].toString(), QString("text/plain"));
    QCOMPARE(parts[0]["text"].toString(), QString("Hola,\nadjunto el reporte.\n"));
    QCOMPARE(parts[1]["type"].toString(), QString("text/html"));
    QVERIFY(parts[1]["text"].toString().contains("<b>reporte</b>"));
    QCOMPARE(parts[2]["type"].toString(), QString("application/pdf"));
    QCOMPARE(parts[2]["filename"].toString(), QString("reporte de bonos.pdf"));
    // Comparing digests proves the attachment arrived byte for byte.
    QCOMPARE(parts[2]["sha256"].toString(), sha256(pdf));
  }

  // Several messages after one login travel over the same connection.
  void reusesTheSessionForSeveralMessages() {
    const QString t = token();
    PyEmail m(conCA());
    QVERIFY2(m.Conectar("localhost", smtp.user(), smtp.password(), smtp.port("starttls")), qPrintable(m.UltimoError()));
    for (const char* who : {"a", "b", "c"}) {
      QVERIFY(m.Crear());
      m.Remitente("ventas@empresa.com.ar");
      m.Motivo(QString("Mensaje para ") + who);
      m.MensajeTexto("texto");
      QVERIFY(m.AgregarDestinatario(QString(who) + "+" + t + "@example.com"));
      QVERIFY2(m.Enviar(), qPrintable(m.UltimoError()));
    }
    const auto got = smtp.received(t);
    QCOMPARE(got.size(), 3);
    // client_port is the source port of the client's TCP connection. The same value on all three
    // messages shows that one connection, and one login, carried them.
    const int port = got[0]["meta"]["client_port"].toInt();
    for (const auto& msg : got) QCOMPARE(msg["meta"]["client_port"].toInt(), port);
  }

  void implicitTlsAndCertificateChecks() {
    const QString t = token();
    PyEmail ok(conCA(Seguridad::TlsImplicito));
    QVERIFY2(ok.Conectar("127.0.0.1", smtp.user(), smtp.password(), smtp.port("smtps")), qPrintable(ok.UltimoError()));
    QVERIFY(ok.Crear());
    ok.Remitente("ventas@empresa.com.ar");
    ok.Motivo("implicito");
    QVERIFY(ok.AgregarDestinatario("x+" + t + "@example.com"));
    QVERIFY2(ok.Enviar(), qPrintable(ok.UltimoError()));
    QCOMPARE(smtp.received(t).size(), 1);

    // Without the private authority the server's certificate is not trusted.
    OpcionesSmtp sinCA = conCA(Seguridad::TlsImplicito);
    // Clearing archivoCA drops the fixture's private authority, so the certificate cannot be
    // verified. Conectar must fail and leave a reason.
    sinCA.archivoCA.clear();
    PyEmail bad(sinCA);
    QVERIFY(!bad.Conectar("127.0.0.1", smtp.user(), smtp.password(), smtp.port("smtps")));
    QVERIFY(!bad.UltimoError().isEmpty());
  }

  // A password never travels in clear; without one, TLS is used when offered and skipped when not.
  void tlsPolicyAgainstPlainAndStartTlsServers() {
    PyEmail conClave(conCA());
    // With a password, Automatica on a listener without STARTTLS must refuse to connect rather
    // than log in over plain text.
    QVERIFY(!conClave.Conectar("127.0.0.1", smtp.user(), smtp.password(), smtp.port("plain")));

    const QString t = token();
    for (const char* kind : {"plain", "starttls"}) {
      PyEmail sinClave(conCA());
      // Without a password, the same policy sends over whatever each listener offers.
      QVERIFY2(sinClave.Conectar("127.0.0.1", "", "", smtp.port(kind)), qPrintable(sinClave.UltimoError()));
      QVERIFY(sinClave.Crear());
      sinClave.Remitente("ventas@empresa.com.ar");
      sinClave.Motivo(kind);
      QVERIFY(sinClave.AgregarDestinatario(QString(kind) + "+" + t + "@example.com"));
      QVERIFY2(sinClave.Enviar(), qPrintable(sinClave.UltimoError()));
    }
    const auto got = smtp.received(t);
    QCOMPARE(got.size(), 2);
    // Each message has TLS exactly when it went to the STARTTLS listener.
    for (const auto& msg : got) QCOMPARE(msg["meta"]["tls"].toBool(), msg["meta"]["server"].toString() == "starttls");
  }

  void wrongPasswordFailsWithoutShowingIt() {
    PyEmail m(conCA());
    const QString secret = "Mal-Clave-987";
    QVERIFY(!m.Conectar("127.0.0.1", smtp.user(), secret, smtp.port("starttls")));
    QVERIFY(!m.UltimoError().isEmpty());
    // The reason must not echo the wrong password.
    QVERIFY(!m.UltimoError().contains(secret));
    // Crear fails after a failed Conectar, so no message can be built without a session.
    QVERIFY(!m.Crear());
  }

  // Nothing goes out with a broken header, a refused recipient or an attachment that vanished.
  void refusesWhatCannotBeSentWhole() {
    const QString t = token();
    const QString adjunto = archivo("borrar.txt", 100);
    PyEmail m(conCA());
    QVERIFY(m.Conectar("127.0.0.1", smtp.user(), smtp.password(), smtp.port("starttls")));

    QVERIFY(m.Crear());
    m.Remitente("ventas@empresa.com.ar");
    // Motivo accepts a subject holding CR/LF and a would-be Bcc header. The refusal comes at
    // Enviar, before anything is sent.
    m.Motivo("Asunto\r\nBcc: intruso@example.com");
    QVERIFY(m.AgregarDestinatario("a+" + t + "@example.com"));
    QVERIFY(!m.Enviar());
    // Recipients with a line break, and empty recipients, are refused when they are added.
    QVERIFY(!m.AgregarDestinatario("b@example.com\nBcc: intruso@example.com"));
    QVERIFY(!m.AgregarDestinatario(""));
    // A path that does not exist and a directory are both refused at Adjuntar.
    QVERIFY(!m.Adjuntar(dir.filePath("no-existe.pdf")));
    QVERIFY(!m.Adjuntar(dir.path()));

    QVERIFY(m.Crear());
    m.Remitente("ventas@empresa.com.ar");
    m.Motivo("rechazado");
    QVERIFY(m.AgregarDestinatario("a+" + t + "@example.com"));
    // The fixture answers 550 to the rechazado+ recipient, as the reason expected in
    // failuresSayWhy shows. One refused recipient stops the whole message, including the copy for
    // the accepted one.
    QVERIFY(m.AgregarDestinatario("rechazado+" + t + "@example.com"));
    QVERIFY(!m.Enviar());

    QVERIFY(m.Crear());
    m.Remitente("ventas@empresa.com.ar");
    m.Motivo("sin adjunto");
    QVERIFY(m.AgregarDestinatario("a+" + t + "@example.com"));
    QVERIFY(m.Adjuntar(adjunto));
    // The file passed the check at Adjuntar and is read again at Enviar. Removing it in between
    // makes the send fail instead of going out without the attachment.
    QVERIFY(QFile::remove(adjunto));
    QVERIFY(!m.Enviar());

    // None of the three failed attempts delivered anything, not even to the accepted recipient.
    QCOMPARE(smtp.received(t).size(), 0);

    // The session is still usable afterwards.
    QVERIFY(m.Crear());
    m.Remitente("ventas@empresa.com.ar");
    m.Motivo("despues");
    QVERIFY(m.AgregarDestinatario("a+" + t + "@example.com"));
    QVERIFY2(m.Enviar(), qPrintable(m.UltimoError()));
    // Exactly one message for this token: the earlier refusals left nothing queued behind.
    QCOMPARE(smtp.received(t).size(), 1);
  }

  // A field holding several addresses, or a name that reads as another address, is never taken as one
  // address; fields split at "," and ";" outside quotes and brackets.
  void addressesThatMislead() {
    struct Case {
      QString in, address;
    };
    // A case expects an empty result when the display name holds something that reads as an
    // address other than the real one. A name whose only address matches the real one, ignoring
    // case, is kept.
    const Case cases[] = {
        {"c@d.com <evil@x.com>", ""},
        {"\"c@d.com\" <evil@x.com>", ""},
        {"A@X.com <a@x.com>", "a@x.com"},
        {"Juan <a@x.com>, Ana <b@y.com>", ""},
        {"Juan <a@x.com>; Ana <b@y.com>", ""},
        {"\"Perez, Juan\" <juan@x.com>", "juan@x.com"},
        {"Ventas @ Empresa <v@x.com>", "v@x.com"},
        {"\"Ana <a@banco.com>\" <otro@x.com>", ""},
        {"\"Ana (a@banco.com)\" <otro@x.com>", ""},
        {"\"Ana, a@banco.com\" <otro@x.com>", ""},
        {"\"Ana <A@Banco.com>\" <a@banco.com>", "a@banco.com"},
        // A name that a reader shows as another address once it decodes its encoded words, folds
        // compatibility forms or closes the blanks around "@"; the same name around its own address, or one
        // that only looks like a name, is kept.
        {"=?UTF-8?B?YW5hQGJhbmsuY29t?= <evil@x.com>", ""},
        {"\"=?utf-8?b?YW5hQGJhbmsuY29t?=\" <evil@x.com>", ""},
        {"=?ISO-8859-1?Q?ana=40bank=2Ecom?= <evil@x.com>", ""},
        {"=?UTF-8?B?YW5hQA==?= =?UTF-8?B?YmFuay5jb20=?= <evil@x.com>", ""},
        {"ana＠bank.com <evil@x.com>", ""},
        {"ana﹫bank．com <evil@x.com>", ""},
        {"ana @ bank.com <evil@x.com>", ""},
        {"\"ana @ bank . com\" <evil@x.com>", ""},
        {"=?UTF-8?B?QW5hIFDDqXJleg==?= <ana@x.com>", "ana@x.com"},
        {"ana @ x.com <ana@x.com>", "ana@x.com"},
        {"Ana ＡＮＡ＠Ｘ．ＣＯＭ <ana@x.com>", "ana@x.com"},
    };
    for (const Case& c : cases) QCOMPARE(direccionDe(c.in), c.address);
    // separaDirecciones keeps the blank after each separator and yields an empty last piece for a
    // trailing separator. A comma inside quotes does not split.
    QCOMPARE(separaDirecciones("Juan <a@x>, Ana <b@y>"), (QStringList{"Juan <a@x>", " Ana <b@y>"}));
    QCOMPARE(separaDirecciones("\"Perez, Juan\" <j@x>;k@y,"), (QStringList{"\"Perez, Juan\" <j@x>", "k@y", ""}));
    QCOMPARE(separaDirecciones("a@x"), QStringList{"a@x"});
  }

  // Headers stay well formed whatever they carry: no line over 998 characters (a 10,000-character
  // subject, thirty recipients), attachment names in RFC 2231 with every letter, control characters in a
  // name never starting a header of their own. The reader parses the message in strict mode.
  void headersAndNamesStayWellFormed() {
    const QString t = token();
    QDir carpeta(dir.filePath(t));
    // A folder named by the token keeps this test's attachment files apart from other files in
    // dir.
    QVERIFY(carpeta.mkpath("."));
    // The names are: non-ASCII text with a dash; one holding CR/LF and a would-be header; 100 "ñ"
    // (200 bytes in UTF-8); and a plain one.
    const QStringList nombres{"reporte ñandú – año.pdf", "a\r\nX-Inyectada: si.pdf", QString("ñ").repeated(100) + ".pdf", "simple.pdf"};
    PyEmail m(conCA());
    QVERIFY2(m.Conectar("127.0.0.1", smtp.user(), smtp.password(), smtp.port("starttls")), qPrintable(m.UltimoError()));
    // The first subject is 10,000 characters with no blank to fold at. The second is 700 repeats
    // of the 14-character "palabra larga " plus "fin", 9,803 characters that can fold at blanks.
    const QStringList asuntos{QString("x").repeated(10000), QString("palabra larga ").repeated(700) + "fin"};
    for (const QString& asunto : asuntos) {
      QVERIFY(m.Crear());
      m.Remitente("Ventas <ventas@empresa.com.ar>");
      m.Motivo(asunto);
      m.MensajeTexto("texto");
      // Thirty entries of about 45 characters each make a To header far over 998 characters unless
      // it is folded.
      for (int i = 0; i < 30; ++i) QVERIFY(m.AgregarDestinatario(QString("Destinatario %1 <d%1+%2@example.com>").arg(i).arg(t)));
      QStringList hashes;
      for (const QString& n : nombres) {
        QFile f(carpeta.filePath(n));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Each file holds its own name in UTF-8, so the expected size is that name's byte count.
        f.write(n.toUtf8());
        f.close();
        QVERIFY2(m.Adjuntar(f.fileName()), qPrintable(m.UltimoError()));
      }
      QVERIFY2(m.Enviar(), qPrintable(m.UltimoError()));
    }
    const auto got = smtp.received(t);
    QCOMPARE(got.size(), 2);
    for (int k = 0; k < 2; ++k) {
      // max_line is the longest raw line the fixture measured. 998 is the line limit of the
      // Internet message format, not counting CRLF.
      QVERIFY2(got[k]["max_line"].toInt() <= 998, qPrintable(QString::number(got[k]["max_line"].toInt())));
      QCOMPARE(got[k]["headers"]["Subject"].toString(), asuntos[k]);
      // Counting "@" in the decoded To header shows none of the thirty addresses was dropped.
      QCOMPARE(got[k]["headers"]["To"].toString().count('@'), 30);
      const QJsonArray parts = got[k]["parts"].toArray();
      QCOMPARE(parts.size(), 1 + nombres.size());
      for (int i = 0; i < nombres.size(); ++i) {
        // parts[0] is the text body, so attachment i is parts[i + 1].
        const QJsonObject p = parts[i + 1].toObject();
        // CR and LF in a file name come back as underscores.
        QCOMPARE(p["filename"].toString(), QString(nombres[i]).replace("\r", "_").replace("\n", "_"));
        QCOMPARE(p["size"].toInt(), int(nombres[i].toUtf8().size()));
        // The strict parser found no defects in Content-Disposition, and no header is named after
        // the text injected through the file name.
        QCOMPARE(p["disposition_defects"].toArray().size(), 0);
        for (const auto& h : p["header_names"].toArray()) QVERIFY(!h.toString().contains("Inyectada"));
      }
    }
  }

  // Every failure says why, in words a clerk can pass on, and never with the password.
  void failuresSayWhy_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("ca");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("recipient");  // "" = the failure comes at Conectar
    QTest::addColumn<QString>("reason");
    const QString clave = smtp.password();
    const int cerrado = 1;  // nobody listens there (as in unreachableOrInvalidServer)
    QTest::newRow("host that does not resolve") << "no-existe.invalid" << 25 << true << clave << ""
                                                << "no se pudo resolver el servidor no-existe.invalid";
    QTest::newRow("closed port") << "127.0.0.1" << cerrado << true << clave << ""
                                 << QString("no se pudo conectar con el servidor 127.0.0.1 en el puerto %1").arg(cerrado);
    QTest::newRow("untrusted certificate") << "127.0.0.1" << smtp.port("starttls") << false << clave << ""
                                           << "el certificado del servidor no es de confianza (";
    QTest::newRow("wrong password") << "127.0.0.1" << smtp.port("starttls") << true << "Mal-Clave-987"
                                    << ""
                                    << "el servidor rechazó el usuario o la contraseña: 535";
    // A one-letter password is masked where it stands alone, never inside the server's words.
    QTest::newRow("short wrong password") << "127.0.0.1" << smtp.port("starttls") << true << "e"
                                          << ""
                                          << "el servidor rechazó el usuario o la contraseña: 535 5.7.8 "
                                             "Authentication credentials invalid";
    // This row connects successfully; the failure comes at Enviar, when the server answers 550 to
    // RCPT.
    QTest::newRow("550 on RCPT") << "127.0.0.1" << smtp.port("starttls") << true << clave << "rechazado+x@example.com"
                                 << "el servidor rechazó el destinatario rechazado+x@example.com: 550 5.1.1 No such user";
  }
  void failuresSayWhy() {
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, ca);
    QFETCH(QString, password);
    QFETCH(QString, recipient);
    QFETCH(QString, reason);
    OpcionesSmtp o = conCA();
    // Without the CA file, the certificate offered after STARTTLS cannot be verified.
    if (!ca) o.archivoCA.clear();
    PyEmail m(o);
    const bool conectado = m.Conectar(host, smtp.user(), password, port);
    // An empty recipient means the row's failure must come from Conectar.
    if (recipient.isEmpty()) {
      QVERIFY(!conectado);
    } else {
      QVERIFY2(conectado, qPrintable(m.UltimoError()));
      QVERIFY(m.Crear());
      m.Remitente("ventas@empresa.com.ar");
      m.Motivo("motivo");
      QVERIFY(m.AgregarDestinatario(recipient));
      QVERIFY(!m.Enviar());
    }
    // Only the start of the reason is fixed, so server detail after it may vary.
    QVERIFY2(m.UltimoError().startsWith(reason), qPrintable(m.UltimoError()));
    // The lookarounds match the password only where no word character touches it. For the
    // one-letter password "e", "credentials" does not match but a lone "e" would. escape() makes
    // any regex metacharacters in the password literal.
    const QRegularExpression comoPalabra(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(password)));
    QVERIFY2(!m.UltimoError().contains(comoPalabra), qPrintable(m.UltimoError()));
  }

  // An attachment that became a folder between choosing and sending fails the message: nothing leaves
  // without it, and the reason names the file.
  void attachmentThatBecameAFolder() {
    const QString t = token();
    const QString ruta = archivo("se-vuelve-carpeta-" + t + ".pdf", 2000);
    PyEmail m(conCA());
    QVERIFY(m.Conectar("127.0.0.1", smtp.user(), smtp.password(), smtp.port("starttls")));
    QVERIFY(m.Crear());
    m.Remitente("ventas@empresa.com.ar");
    m.Motivo("carpeta");
    QVERIFY(m.AgregarDestinatario("a+" + t + "@example.com"));
    QVERIFY(m.Adjuntar(ruta));
    QVERIFY(QFile::remove(ruta));
    // The same path now names a directory, so it still exists but cannot be read as a file.
    QVERIFY(QDir().mkdir(ruta));
    QVERIFY(!m.Enviar());
    // The reason carries the full path of the attachment.
    QVERIFY2(m.UltimoError().contains(ruta), qPrintable(m.UltimoError()));
    QCOMPARE(smtp.received(t).size(), 0);
  }

  void unreachableOrInvalidServer() {
    PyEmail m(conCA());
    // An empty host, a host with path characters and a port above 65535 are each refused.
    QVERIFY(!m.Conectar("", "u", "p", 25));
    QVERIFY(!m.Conectar("host/../x", "u", "p", 25));
    QVERIFY(!m.Conectar("127.0.0.1", "u", "p", 70000));
    // A port nobody listens on.
    QVERIFY(!m.Conectar("127.0.0.1", "", "", 1));
    // UltimoError holds the reason from the last failed call.
    QVERIFY(!m.UltimoError().isEmpty());
  }
};

// Runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TestPyEmail)
#include "test_pyemail.moc"
