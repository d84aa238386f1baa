// fixture: ftp
// WhatsApp sending and document links: the pieces of names, links and send addresses; uploads through
// the FTP job to the local FTP server; the mode switch; the send with a recording opener and the register.
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include "data/ContextoPrograma.h"
#include "ftp/support/ServidorFtp.h"
#include "messaging/DocumentosWeb.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "messaging/support/CorreoLocal.h"
#include "messaging/support/ServidorDocumentos.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/Equipo.h"
#include "platform/suite/ProgramConfig.h"
#include "startup/Configuracion.h"
#include "startup/support/BaseArranque.h"

using testsupport::ServidorFtp;

namespace {

// Reads a whole file; an unreadable or absent file yields "<missing>" so a comparison fails
// showing that text instead of matching empty content.
QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

// Each slot below runs against the one shared send form, so init and cleanup reset it around every
// test function and every data row.
class TestWhatsapp : public QObject {
  Q_OBJECT

  ServidorFtp s;
  // Notifier given to ftp::setAviso for the whole run; tests that install their own notifier put
  // this one back afterwards.
  AvisoMudo aviso;
  // Created fresh in init and deleted in cleanup, so each test gets its own configuration folder
  // and company data.
  BaseArranque* base = nullptr;
  // Holds the source files written by archivo; an existing file of the same name is overwritten.
  QTemporaryDir tmp;
  // "ZEN-" plus the process id, e.g. "ZEN-4242", so runs against the same server root use separate
  // folders; cleanupTestCase removes that folder.
  QString codigo;
  // Every address handed to the opener, in order, instead of launching a browser.
  QStringList abiertos;
  // What the recording opener returns; envio sets it false to simulate a browser that cannot open,
  // and init resets it to true.
  bool abreBien = true;

  // The form is process-wide, so state left by one test is visible in the next unless Reinicia
  // runs first.
  static FrmEnviar& f() { return gFrmEnviar(); }
  // Current month as uploads are filed, e.g. June 2021 gives "202106".
  QString yyyymm() const { return QDate::currentDate().toString(QStringLiteral("yyyyMM")); }
  // Path where an uploaded name lands: root/DOC_ONLINE/code/yyyyMM/name; an empty name gives the
  // month folder itself, which sinSubida lists.
  QString enServidor(const QString& nombre) const {
    return s.root + QStringLiteral("/DOC_ONLINE/") + codigo + QLatin1Char('/') + yyyymm() + QLatin1Char('/') + nombre;
  }
  // Writes the content under the temporary folder and returns the full path used as the upload
  // source.
  QString archivo(const QString& nombre, const QByteArray& contenido) const {
    QFile fh(tmp.filePath(nombre));
    fh.open(QIODevice::WriteOnly);
    fh.write(contenido);
    return fh.fileName();
  }
  // The work folder holds nothing once an upload is over.
  static QStringList restos() { return QDir(documentos::CarpetaTrabajo()).entryList(QDir::Files | QDir::Hidden); }

 private slots:
  // Aborts the whole run if the FTP fixture cannot be read, since every upload test needs the
  // server.
  void initTestCase() {
    s = ServidorFtp::lee();
    QVERIFY2(s.ok, "the ftp_server fixture is not running");
    ftp::setAviso(&aviso);
    codigo = QStringLiteral("ZEN-") + QString::number(QCoreApplication::applicationPid());
    // The opener captures this, so cleanupTestCase clears it before the object goes away.
    Equipo::setOpener([this](const QString& p) {
      abiertos << p;
      return abreBien;
    });
  }
  // Only the folder for this run's customer code is removed from the server; anything else under
  // DOC_ONLINE is left alone.
  void cleanupTestCase() {
    ftp::setAviso(nullptr);
    Equipo::setOpener({});
    QDir(s.root + QStringLiteral("/DOC_ONLINE/") + codigo).removeRecursively();
  }
  // Each test starts with a connected base and the user "ana" logged in before the document server
  // is configured against that base's folder.
  void init() {
    base = new BaseArranque(true);
    base->conecta();
    gPrograma().gUsuarioLogeado = QStringLiteral("ana");
    // Uploads go over the LAN host (this computer is one of the site's); links name the public host.
    QVERIFY(ConfiguraServidorDocumentos(s, codigo, base->carpeta()));
    // Clears form state from the previous test, such as the last document link, which sinSubida
    // and others compare against.
    f().Reinicia();
    abiertos.clear();
    abreBien = true;
  }
  // The form is unloaded and pending deletions are processed before the base it ran against is
  // deleted.
  void cleanup() {
    f().Unload();
    procesaBorrados();
    delete base;
  }

  // Rows trace the rule: keep only digits, then prefix "+549"; a leading "54" not followed by 9
  // gets the 9, e.g. "54 11/22" → "541122" → "+549" + "1122" = "+5491122"; no digits gives "".
  void telefono_data() {
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("enviado");
    QTest::newRow("full, with separators") << "+54 9 11-22"
                                           << "+5491122";
    QTest::newRow("local number") << "11 22"
                                  << "+5491122";
    QTest::newRow("leading zero stays") << "03 22"
                                        << "+5490322";
    QTest::newRow("54 without 9 gets the 9") << "54 11/22"
                                             << "+5491122";
    QTest::newRow("letters and dots dropped") << "(0341) 555.12a34"
                                              << "+549034155512"
                                                 "34";
    QTest::newRow("no digits") << "sin número"
                               << "";
  }
  // QTEST compares the result with the row's "enviado" column.
  void telefono() {
    QFETCH(QString, entrada);
    QTEST(documentos::TelefonoWhatsapp(entrada), "enviado");
  }

  // Names, links and the send address: every character that means something in a URL is encoded.
  void piezas() {
    // The stamp 2021-06-05 09:03:07 becomes "20210605090307" between the base name and the token;
    // with the last flag true, stamp and token are dropped, leaving "X.bmp".
    const QDateTime sello(QDate(2021, 6, 5), QTime(9, 3, 7));
    QCOMPARE(documentos::NombreSubida(QStringLiteral("DOCUMENTO_TMP"), QStringLiteral("pdf"), sello, QStringLiteral("00ab"), false),
             QStringLiteral("DOCUMENTO_TMP_20210605090307_00ab.pdf"));
    QCOMPARE(documentos::NombreSubida(QStringLiteral("X"), QStringLiteral("bmp"), sello, QStringLiteral("t"), true),
             QStringLiteral("X.bmp"));
    // Tokens are 16 lowercase hex characters, and two calls in a row differ.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(documentos::TokenAleatorio()).hasMatch());
    QVERIFY(documentos::TokenAleatorio() != documentos::TokenAleatorio());
    // Letters, digits, "_" and "-" pass; empty, slashes, "..", blanks, "%" and non-ASCII are
    // refused.
    for (const char* bueno : {"ABC", "a_1-2"}) QVERIFY2(documentos::CodigoClienteValido(QLatin1String(bueno)), bueno);
    for (const char* malo : {"", "../x", "a b", "a/b", "a%2e", "ñ"})
      QVERIFY2(!documentos::CodigoClienteValido(QString::fromUtf8(malo)), malo);

    // Link shape: scheme from the https flag, then host/Clientes/code/yyyyMM/name, with space →
    // %20 and # → %23.
    documentos::Ajustes a;
    a.hostPublico = QStringLiteral("docs.example");
    a.https = true;
    QCOMPARE(documentos::EnlaceDocumento(a, QStringLiteral("C1"), QDate(2021, 6, 5), QStringLiteral("FC 0001#1.PDF")),
             QStringLiteral("https://docs.example/Clientes/C1/202106/FC%200001%231.PDF"));

    // CRLF collapses to a single %0A; "+" in the phone and text becomes %2B, "%" becomes %25, and
    // ñ its UTF-8 bytes %C3%B1.
    QCOMPARE(documentos::DireccionWhatsapp(QStringLiteral("+5491122"), QStringLiteral("a b\r\nc & d # e + f % g ñ\r\n")),
             QStringLiteral(
                 "https://web.whatsapp.com/send?phone=%2B5491122&text=a%20b%0Ac%20%26%20d%20%23%20e%20%2B%20f%20%25%20g%20%C3%B1%0A"));
  }

  // A document reaches the server byte for byte under a stamped, unguessable name; the link names the
  // public host; the caller's name and extension come back filled; nothing stays in the work folder.
  void subida() {
    // The scripted prompt records every message shown; the scoped guard installs it only for this
    // test's lifetime.
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    // CRLF and 70000 high bytes mean any line-ending or byte translation in transit shows up in
    // the byte comparison below.
    const QByteArray bytes = QByteArray("%PDF-1.4\r\n") + QByteArray(70000, '\x8f') + QByteArray("\n%%EOF");
    const QString origen = archivo(QStringLiteral("factura.pdf"), bytes);
    // The caller's name and extension are overwritten: the name becomes DOCUMENTO_TMP and the
    // extension the source's, in capitals, whatever was passed in.
    QString nombre, ext = QStringLiteral(".P.DF");
    f().uploadAdjuntoWeb(origen, &nombre, &ext);
    QCOMPARE(nombre, QStringLiteral("DOCUMENTO_TMP"));
    QCOMPARE(ext, QStringLiteral("PDF"));
    // Public host and http scheme here come from the configuration set up in init.
    const QString link = f().enlaceDocumento();
    const QString prefijo =
        QStringLiteral("http://docs.zentora.example/Clientes/") + codigo + QLatin1Char('/') + yyyymm() + QLatin1Char('/');
    QVERIFY2(link.startsWith(prefijo), qPrintable(link));
    const QString subido = link.mid(prefijo.size());
    // 14 digits of stamp and 16 hex characters of token follow the base name, as NombreSubida
    // builds them.
    QVERIFY2(QRegularExpression(QStringLiteral("^DOCUMENTO_TMP_\\d{14}_[0-9a-f]{16}\\.PDF$")).match(subido).hasMatch(), qPrintable(subido));
    // Server copy matches byte for byte, the source is untouched, the work folder is empty and no
    // message was shown.
    QCOMPARE(lee(enServidor(subido)), bytes);
    QCOMPARE(lee(origen), bytes);
    QCOMPARE(restos(), QStringList());
    QVERIFY(p.shown.isEmpty());

    // A kept name: the file and the end of the link are X.bmp.
    QString x = QStringLiteral("X"), bmp = QStringLiteral("bmp");
    // The fourth argument keeps the caller's name, so the file and the link end in X.bmp with no
    // stamp or token.
    f().uploadAdjuntoWeb(origen, &x, &bmp, true);
    QVERIFY(f().enlaceDocumento().endsWith(QLatin1Char('/') + yyyymm() + QStringLiteral("/X.bmp")));
    QCOMPARE(lee(enServidor(QStringLiteral("X.bmp"))), bytes);
  }

  // Roads that do not reach the server: the link is emptied only by a transfer that failed; every local
  // copy is removed; the refusals are said.
  void sinSubida_data() {
    // "caso" picks which setting is broken before the second upload.
    QTest::addColumn<QString>("caso");
    // When not empty, the expected start of the only message shown.
    QTest::addColumn<QString>("aviso");  // "" = no message
    // Whether the link from the earlier good upload survives the failed attempt.
    QTest::addColumn<bool>("enlaceQueda");
    // A transfer that fails shows nothing here and empties the link, which sinSubida checks
    // separately.
    QTest::newRow("wrong password") << "clave"
                                    << "" << false;
    QTest::newRow("missing marker") << "marcador"
                                    << "No se encuentra el cliente FTP RaDUD" << true;
    QTest::newRow("no customer code") << "sin codigo"
                                      << "Debe configurar el codigo de cliente!" << true;
    QTest::newRow("unsafe customer code") << "codigo malo"
                                          << "El codigo de cliente configurado no es valido" << true;
    // A ";" in a value would end its group: the rest would be read as the job's folder on the server.
    QTest::newRow("password holding ;") << "clave ;"
                                        << "La configuración FTP de los documentos no es válida: el valor de PASSWORD" << false;
    // Not read as "NO": the links would go out in clear without a word. No earlier link stays either.
    for (const char* https : {"yes", "S", "SI # seguro"})
      QTest::newRow(qPrintable(QStringLiteral("DocumentosHttps %1").arg(QLatin1String(https))))
          << QStringLiteral("https ") + QLatin1String(https)
          << QStringLiteral("El valor \"%1\" de DocumentosHttps en ").arg(QLatin1String(https)) << false;
  }
  // A first upload must succeed so there is a non-empty link to compare against; then one setting
  // is broken and the same file is sent again.
  void sinSubida() {
    QFETCH(QString, caso);
    QFETCH(QString, aviso);
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    const QString origen = archivo(QStringLiteral("a.pdf"), "contenido");
    f().uploadAdjuntoWeb(origen);
    const QString anterior = f().enlaceDocumento();
    QVERIFY(!anterior.isEmpty());

    if (caso == QLatin1String("clave"))
      QVERIFY(suite::ProgramConfig::setValue(QStringLiteral("DocumentosFtpClave"), QStringLiteral("mala")));
    // Deleting radud.exe from the base folder is enough to trigger the missing-client message.
    if (caso == QLatin1String("marcador")) QVERIFY(QFile::remove(base->carpeta() + QStringLiteral("/radud.exe")));
    // A code of only blanks counts as missing, not as malformed.
    if (caso == QLatin1String("sin codigo")) QVERIFY(GrabaCfgQV(QStringLiteral("FTP_CODIGOCTA"), rt::Value(QStringLiteral("  "))));
    if (caso == QLatin1String("codigo malo")) QVERIFY(GrabaCfgQV(QStringLiteral("FTP_CODIGOCTA"), rt::Value(QStringLiteral("../etc"))));
    if (caso.startsWith(QLatin1String("https "))) QVERIFY(suite::ProgramConfig::setValue(QStringLiteral("DocumentosHttps"), caso.mid(6)));
    // Folder a ";DIRWEB=" injection would point at; the check below proves it was never created at
    // the server root.
    const QString desviada = QStringLiteral("/desviada-") + codigo;
    if (caso == QLatin1String("clave ;"))
      QVERIFY(
          suite::ProgramConfig::setValue(QStringLiteral("DocumentosFtpClave"), s.claveEscritor + QStringLiteral(";DIRWEB=") + desviada));
    // Snapshot of the month folder so the comparison shows no new file arrived.
    const QStringList enServidorAntes = QDir(enServidor(QString())).entryList(QDir::Files);
    f().uploadAdjuntoWeb(origen);
    QCOMPARE(QDir(enServidor(QString())).entryList(QDir::Files), enServidorAntes);
    QVERIFY(!QFileInfo::exists(s.root + desviada));
    QTEST(f().enlaceDocumento() == anterior, "enlaceQueda");
    if (caso == QLatin1String("clave")) QCOMPARE(f().enlaceDocumento(), QString());
    QCOMPARE(restos(), QStringList());
    // Exactly one message when one is expected, none otherwise.
    QCOMPARE(p.shown.size(), aviso.isEmpty() ? 0 : 1);
    if (!aviso.isEmpty()) QVERIFY2(p.shown[0].text.startsWith(aviso), qPrintable(p.shown[0].text));
    // The https refusal also lists the accepted values.
    if (caso.startsWith(QLatin1String("https "))) QVERIFY(p.shown[0].text.endsWith(QStringLiteral("valores admitidos: SI, NO")));
  }

  // DocumentosHttps: "SI" gives https links, "NO" or blank http, letter case and blanks aside (other values:
  // sinSubida).
  void documentosHttps_data() {
    // Valid values only; leading and trailing blanks and letter case are ignored, and blank means
    // http.
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esquema");
    QTest::newRow("blank") << ""
                           << "http://";
    QTest::newRow("NO") << "NO"
                        << "http://";
    QTest::newRow("no, blanks") << " no "
                                << "http://";
    QTest::newRow("SI") << "SI"
                        << "https://";
    QTest::newRow("Si, blanks") << "  Si "
                                << "https://";
  }
  // A kept name ("H.pdf") makes the whole link predictable, so only the scheme varies between
  // rows; no message may appear.
  void documentosHttps() {
    QFETCH(QString, valor);
    QFETCH(QString, esquema);
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    QVERIFY(suite::ProgramConfig::setValue(QStringLiteral("DocumentosHttps"), valor));
    QString nombre = QStringLiteral("H"), ext = QStringLiteral("pdf");
    f().uploadAdjuntoWeb(archivo(QStringLiteral("h.pdf"), "h"), &nombre, &ext, true);
    QCOMPARE(f().enlaceDocumento(),
             esquema + QStringLiteral("docs.zentora.example/Clientes/") + codigo + QLatin1Char('/') + yyyymm() + QStringLiteral("/H.pdf"));
    QCOMPARE(lee(enServidor(QStringLiteral("H.pdf"))), QByteArray("h"));
    QVERIFY(p.shown.isEmpty());
  }

  // While an upload runs (window events keep flowing), a second one is refused, and so is F2 on the WhatsApp
  // panel, whose message would leave without the link; the first upload completes.
  void duranteLaSubida_data() {
    QTest::addColumn<bool>("envio");
    QTest::newRow("second upload") << false;
    QTest::newRow("F2 send") << true;
  }
  void duranteLaSubida() {
    QFETCH(bool, envio);
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    // A 600 KiB source for the upload during which the second request is made.
    const QString origen = archivo(QStringLiteral("b.pdf"), QByteArray(600 * 1024, 'b'));
    FrmEnviarVentana& v = f().ventana();
    v.show();
    v.optMetodoEnvio[1]->click();
    v.txtParaWhatsapp->setText(QStringLiteral("341 555-1234"));
    v.txtMensajeWhatsapp->setPlainText(QStringLiteral("Su factura"));
    // Its muestra runs during the first transfer and acts only once, guarded by hecho: it either
    // presses F2 in the message box or starts a second upload of the same file.
    struct AvisoReentrante : AvisoMudo {
      QString origen;
      bool envio = false, hecho = false;
      void muestra() override {
        if (hecho) return;
        hecho = true;
        if (envio) QTest::keyClick(gFrmEnviar().ventana().txtMensajeWhatsapp, Qt::Key_F2);
        else gFrmEnviar().uploadAdjuntoWeb(origen);
      }
    } reentrante;
    reentrante.origen = origen;
    reentrante.envio = envio;
    // The reentrant notifier is active only for this one upload; the shared one is restored right
    // after.
    ftp::setAviso(&reentrante);
    f().uploadAdjuntoWeb(origen);
    ftp::setAviso(&aviso);
    QVERIFY(reentrante.hecho);
    // The single message is the refusal, yet the first upload still yields a DOCUMENTO_TMP link
    // and leaves the work folder empty.
    QCOMPARE(p.shown.size(), 1);
    QVERIFY2(p.shown[0].text.startsWith(QStringLiteral("Ya se está subiendo un archivo")), qPrintable(p.shown[0].text));
    QVERIFY(f().enlaceDocumento().contains(QStringLiteral("/DOCUMENTO_TMP_")));
    QCOMPARE(restos(), QStringList());
    // The refused F2 opened no address, wrote no row to v_ma_emailmov and did not mark the form to
    // close.
    QVERIFY(abiertos.isEmpty());
    QCOMPARE(BaseArranque::consulta(base->empresa(), QStringLiteral("SELECT count(*) FROM v_ma_emailmov")), (QList<QStringList>{{"0"}}));
    QVERIFY(!f().pSalir);
  }

  // To WhatsApp with two HTML attachments and no voucher: the first one is published under today's date
  // and its link goes under the subject; back to e-mail restores the e-mail panels.
  void cambioDeModo() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    const QString uno = archivo(QStringLiteral("uno.html"), "<p>uno</p>");
    const QString dos = archivo(QStringLiteral("dos.html"), "<p>dos</p>");
    // Attachments are a ";"-joined list; switching to WhatsApp keeps only the first.
    f().archAdjunto = uno + QLatin1Char(';') + dos;
    // Surrounding blanks in the subject are trimmed when it is copied into the message.
    f().PonTextoCampo(QStringLiteral("Asunto"), QStringLiteral("  Estado de cuenta  "));
    FrmEnviarVentana& v = f().ventana();
    v.show();
    v.optMetodoEnvio[1]->click();
    QCOMPARE(f().archAdjunto, uno);
    QCOMPARE(v.windowTitle(), QStringLiteral("Formulario Envio de Whatsapp"));
    QVERIFY(v.frameWhatsapp->isVisible() && !v.Frame5->isVisible() && !v.Frame3->isVisible() && !v.Frame4->isVisible());
    QVERIFY(v.frmEspera->isHidden());
    const QString link = f().enlaceDocumento();
    // The uploaded name is the link's last path part; it starts with today's yyyyMMdd_ and ends in
    // .HTML.
    const QString nombre = link.section(QLatin1Char('/'), -1);
    QVERIFY2(nombre.startsWith(QDate::currentDate().toString(QStringLiteral("yyyyMMdd_"))) && nombre.endsWith(QStringLiteral(".HTML")),
             qPrintable(nombre));
    QCOMPARE(lee(enServidor(nombre)), QByteArray("<p>uno</p>"));
    // Message is the trimmed subject, a newline, "Link del documento : " and the link.
    QCOMPARE(v.txtMensajeWhatsapp->toPlainText(), QStringLiteral("Estado de cuenta\nLink del documento : ") + link);

    // Choosing e-mail again restores the e-mail title and shows Frame3, Frame4 and Frame5 instead
    // of the WhatsApp panel.
    v.optMetodoEnvio[0]->click();
    QCOMPARE(v.windowTitle(), QStringLiteral("Formulario Envio de eMail"));
    QVERIFY(!v.frameWhatsapp->isVisible() && v.Frame5->isVisible() && v.Frame3->isVisible() && v.Frame4->isVisible());
    QVERIFY(p.shown.isEmpty());
  }

  // "SUBIENDO ARCHIVO" shows exactly while a transfer runs: not behind the box that says the customer code
  // is missing, and not once the upload is over.
  void panelSoloDuranteLaSubida() {
    // Records, at each message box, whether the form is loaded and its waiting panel visible.
    struct Mira : rt::ScriptedPrompt {
      QList<bool> panel;
      int msgBox(const QString& text, int style, const QString& title) override {
        panel << (gFrmEnviar().cargada() && gFrmEnviar().ventana().frmEspera->isVisible());
        return ScriptedPrompt::msgBox(text, style, title);
      }
    } p;
    rt::ScopedPrompt scope(p);
    // Records the waiting panel's visibility at each notice sent during a transfer.
    struct AvisoMira : AvisoMudo {
      QList<bool> panel;
      void muestra() override { panel << gFrmEnviar().ventana().frmEspera->isVisible(); }
    } durante;
    ftp::setAviso(&durante);
    // The guard restores the shared notifier even when a failed check returns early.
    const auto restaura = qScopeGuard([this] { ftp::setAviso(&aviso); });
    f().archAdjunto = archivo(QStringLiteral("c.pdf"), "c");
    FrmEnviarVentana& v = f().ventana();
    v.show();

    // With a blank code the refusal appears while the panel is hidden, and no transfer notice ever
    // fires.
    QVERIFY(GrabaCfgQV(QStringLiteral("FTP_CODIGOCTA"), rt::Value(QStringLiteral(" "))));
    v.optMetodoEnvio[1]->click();
    QCOMPARE(p.shown.size(), 1);
    QVERIFY(p.shown[0].text.startsWith(QStringLiteral("Debe configurar el codigo de cliente!")));
    QCOMPARE(p.panel, QList<bool>{false});
    QVERIFY(durante.panel.isEmpty());

    // After a valid code is restored, switching again uploads without a new message; the panel is
    // visible at every notice and hidden once the upload ends.
    v.optMetodoEnvio[0]->click();
    QVERIFY(GrabaCfgQV(QStringLiteral("FTP_CODIGOCTA"), rt::Value(codigo)));
    v.optMetodoEnvio[1]->click();
    QCOMPARE(p.shown.size(), 1);
    QVERIFY(!f().enlaceDocumento().isEmpty());
    QVERIFY(!durante.panel.isEmpty() && !durante.panel.contains(false));
    QVERIFY(v.frmEspera->isHidden());
  }

  // The send opens the address and registers it; a refused input or a failed opener registers nothing.
  void envio_data() {
    QTest::addColumn<QString>("telefono");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<bool>("abre");
    QTest::addColumn<QString>("aviso");
    // "54 341 555-1234" gives digits "543415551234"; 54 without 9 becomes "+5493415551234" in the
    // address, while the register keeps the entered digits.
    QTest::newRow("sent") << "54 341 555-1234"
                          << "Hola & chau" << true << "";
    QTest::newRow("no phone") << "  "
                              << "Hola" << true << "Debe informar el número de contacto";
    // A message of only blanks and newlines counts as empty.
    QTest::newRow("no message") << "341"
                                << " \n " << true << "Debe informar el mensaje a enviar";
    QTest::newRow("phone without digits") << "abc"
                                          << "Hola" << true << "El número de contacto no tiene dígitos";
    QTest::newRow("opener fails") << "341"
                                  << "Hola" << false << "No se pudo abrir el navegador";
  }
  // The opener's result comes from the row, so the "opener fails" row reaches the browser step
  // with valid input.
  void envio() {
    QFETCH(QString, telefono);
    QFETCH(QString, mensaje);
    QFETCH(QString, aviso);
    QFETCH(bool, abre);
    abreBien = abre;
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    FrmEnviarVentana& v = f().ventana();
    v.optMetodoEnvio[1]->click();
    v.txtParaWhatsapp->setText(telefono);
    v.txtMensajeWhatsapp->setPlainText(mensaje);
    v.cmdEnviarWhatsapp->click();
    const auto filas =
        BaseArranque::consulta(base->empresa(), QStringLiteral("SELECT Para, Asunto, mensaje, CuentaEmail FROM v_ma_emailmov"));
    if (aviso.isEmpty()) {
      QVERIFY(p.shown.isEmpty());
      // Exactly one address opened, with "&" encoded as %26.
      QCOMPARE(abiertos, QStringList{"https://web.whatsapp.com/send?phone=%2B5493415551234&text=Hola%20%26%20chau"});
      // One register row: the entered digits, a fixed subject, the message as typed and the
      // account "Whatsapp".
      QCOMPARE(filas, (QList<QStringList>{{"543415551234", "Enviado Via Whatsapp", "Hola & chau", "Whatsapp"}}));
      // A successful send marks the form to close while it stays loaded.
      QVERIFY(f().pSalir);
      QVERIFY(f().cargada());
      return;
    }
    // Every refusal shows one message, writes no row and leaves the form open.
    QCOMPARE(p.shown.size(), 1);
    QVERIFY2(p.shown[0].text.startsWith(aviso), qPrintable(p.shown[0].text));
    QVERIFY(filas.isEmpty());
    QVERIFY(!f().pSalir);
  }
};

// The test class lives in this .cpp, so the moc output included below is required for Q_OBJECT.
QTEST_MAIN(TestWhatsapp)
#include "test_whatsapp.moc"
