// fixture: smtp
// The e-mail send of the sending window on the demo company, against the local SMTP server: what the
// recipient receives, the sent-mail register and the notices.
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QUuid>
#include <QtTest>

#include <unistd.h>

#include "data/CarpetaTemporal.h"
#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/NombrePrograma.h"
#include "ftp/support/ServidorFtp.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "messaging/FrmMsgBox.h"
#include "messaging/ServidorCorreo.h"
#include "messaging/support/CorreoLocal.h"
#include "messaging/support/DemoMensaje.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/ProgramConfig.h"
#include "startup/Configuracion.h"
#include "startup/support/BaseArranque.h"
#include "support/SmtpFixture.h"
#include "support/TestSupport.h"

namespace {

QString errorLog() {
  QFile f(CarpetaTemporal() + QStringLiteral("QVERR.LOG"));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const QString kAsunto = QStringLiteral("Reporte de Chequeras de Bonos");
// The demo user's own sender address.
const QString kRemitente = QStringLiteral("ana.martinez@rioparana.com.ar");
const QString kCuerpo = QStringLiteral("Buenos días:\r\nAdjunto el reporte.");

// Closes every timed notice as soon as it shows, keeping its title, text and wait (ms).
class Avisos : public QObject {
 public:
  QList<QStringList> vistos;
  Avisos() {
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* m = qobject_cast<FrmMsgBox*>(w);
        if (!m || !m->isVisible()) continue;
        vistos << QStringList{m->windowTitle(), m->LblMensaje->text(), QString::number(m->temporizador()->interval())};
        const QString png = qEnvironmentVariable("ZEN_PNG_DIR");
        if (!png.isEmpty()) {
          QTest::qWait(300);  // painted on the screen before the picture
          m->grab().save(png + QStringLiteral("/FrmMsgBox-envio.png"));
          m->screen()->grabWindow(0).save(png + QStringLiteral("/pantalla-aviso.png"));
        }
        m->CmdAceptar->click();
      }
    });
    m_timer.start();
  }

 private:
  QTimer m_timer;
};

}  // namespace

class TestEnvioEmail : public QObject {
  Q_OBJECT

  SmtpFixture smtp;
  BaseArranque* base = nullptr;
  QTemporaryDir tmp;
  QString token;

  static FrmEnviar& f() { return gFrmEnviar(); }

  QString direccion(const QString& quien) const { return quien + QLatin1Char('+') + token + QStringLiteral("@example.com"); }
  // "@T" in a test's text stands for this test's own domain part (and "+T" for what follows the name).
  QString conToken(QString texto) const {
    const QString propio = QLatin1Char('+') + token + QStringLiteral("@example.com");
    return texto.replace(QStringLiteral("@T"), propio).replace(QStringLiteral("+T"), propio);
  }
  // The window's multiple selection as the lookup leaves it (left as it is when `elegidos` is empty).
  void elige(const QStringList& elegidos) {
    if (elegidos.isEmpty()) return;
    f().gDestinatarios.clear();
    for (const QString& d : elegidos) f().gDestinatarios << conToken(d);
  }

  QList<QStringList> registro() const {
    return BaseArranque::consulta(ArchivoDemo(*base),
                                  QStringLiteral("SELECT Para, Status, Tipo, CuentaEmail, Usuario, De, Asunto, adjunto, "
                                                 "FechaHora IS NOT NULL FROM v_ma_emailmov ORDER BY IdEmailMov"));
  }

  QString archivo(const QString& nombre, const QByteArray& datos) {
    QFile fh(tmp.filePath(nombre));
    fh.open(QIODevice::WriteOnly);
    fh.write(datos);
    return fh.fileName();
  }

  // The window loaded and shown (not modally) with a message ready to send.
  void preparaVentana(const QString& para, const QString& adjuntos = QString()) {
    f().Show();
    f().PonTextoCampo(QStringLiteral("Para"), para);
    f().PonTextoCampo(QStringLiteral("Asunto"), kAsunto);
    f().PonTextoCampo(QStringLiteral("Mensaje"), kCuerpo);
    f().ventana().txtAttach->setText(adjuntos);
  }

 private slots:
  void initTestCase() {
    QVERIFY2(smtp.load(), "the smtp fixture is not running");
    qputenv("TEMP", "1");
    qputenv("TMP", QFile::encodeName(tmp.path()));
    setNombrePrograma(QStringLiteral("zentora"));
  }

  void init() {
    token = QStringLiteral("t") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    base = new BaseArranque(false);
    QVERIFY(AbreDemo(*base));
    gPrograma().gUsuarioLogeado = QStringLiteral("ana");
    // The demo user names no mail account: the built-in one, here the local server's.
    QVERIFY(UsaServidorLocal(smtp));
    f().Reinicia();
  }

  void cleanup() {
    f().Unload();
    procesaBorrados();
    delete base;
  }

  // The main road: the booklet report handed over as the report window hands it, sent with F2.
  void reporteDeLaDemoLlegaAlDestinatario() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    Avisos avisos;
    const QString rpt = ReporteGuardado();
    FrmEnviar& e = f();
    e.archAdjunto = rpt;
    e.PonTextoCampo(QStringLiteral("Asunto"), kAsunto);
    e.MostrarAntes = true;

    QString pdf, hash;
    QTimer::singleShot(0, &e, [&] {
      FrmEnviarVentana& v = e.ventana();
      const auto sale = qScopeGuard([&e] {
        if (e.cargada()) e.ventana().cmdExit->click();
      });
      pdf = v.txtAttach->text();
      hash = testsupport::sha256(pdf);
      e.PonTextoCampo(QStringLiteral("Para"), direccion(QStringLiteral("cliente")));
      e.PonTextoCampo(QStringLiteral("Mensaje"), kCuerpo);
      QTest::keyClick(v.campo(QStringLiteral("Mensaje")), Qt::Key_F2);
    });
    e.Show(1);

    QVERIFY2(p.shown.isEmpty(), p.shown.isEmpty() ? "" : qPrintable(p.shown[0].text));
    // Sent before showing: the window closed itself after the send, with the three-second notice.
    QVERIFY(!e.cargada());
    QCOMPARE(avisos.vistos, (QList<QStringList>{{"Aviso del mail", "Mensaje Enviado correctamente", "3000"}}));
    QVERIFY(!QApplication::overrideCursor());

    const auto got = smtp.received(token);
    QCOMPARE(got.size(), 1);
    const QJsonObject h = got[0]["headers"].toObject();
    QCOMPARE(h["Subject"].toString(), kAsunto);
    QCOMPARE(h["From"].toString(), kRemitente);
    QCOMPARE(h["Reply-To"].toString(), kRemitente);
    QCOMPARE(h["To"].toString(), direccion(QStringLiteral("cliente")));
    QVERIFY(got[0]["meta"]["tls"].toBool());
    QCOMPARE(got[0]["meta"]["login"].toString(), smtp.user());
    const QJsonArray parts = got[0]["parts"].toArray();
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts[0]["type"].toString(), QStringLiteral("text/plain"));
    QCOMPARE(parts[0]["text"].toString(), QStringLiteral("Buenos días:\nAdjunto el reporte."));
    QCOMPARE(parts[1]["type"].toString(), QStringLiteral("text/html"));
    QCOMPARE(parts[1]["text"].toString(), QStringLiteral("<HTML><BODY>Buenos días:<BR>\nAdjunto el reporte.</BODY></HTML>"));
    QCOMPARE(parts[2]["type"].toString(), QStringLiteral("application/pdf"));
    QCOMPARE(parts[2]["filename"].toString(), QFileInfo(pdf).fileName());
    QVERIFY(!hash.isEmpty());
    QCOMPARE(parts[2]["sha256"].toString(), hash);

    const auto filas = registro();
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas[0], (QStringList{direccion(QStringLiteral("cliente")), "OK", "E", smtp.user(), "ana", kRemitente, kAsunto, pdf, "1"}));
    // The From address became the default sender, and the body is kept for the next message.
    QCOMPARE(Cfg(QStringLiteral("email_de")), kRemitente);
    QString cuerpo;
    Cfg(QStringLiteral("UM_adminzentora"), cuerpo);
    QCOMPARE(cuerpo, kCuerpo);
  }

  // A ";" list sends one message per address; a multiple selection registers each without a notice.
  void variosDestinatarios_data() {
    QTest::addColumn<QString>("para");
    QTest::addColumn<QStringList>("elegidos");  // the window's gDestinatarios after the load
    QTest::addColumn<QStringList>("esperados");
    QTest::addColumn<int>("avisos");
    QTest::addColumn<QString>("paraDespues");
    QTest::newRow("two, second with a blank") << "a@T; b@T" << QStringList{} << QStringList{"a@T", " b@T"} << 2 << " b@T";
    QTest::newRow("trailing ;") << "a@T;" << QStringList{} << QStringList{"a@T"} << 1 << "";
    QTest::newRow("multiple selection") << "Seleccion Multiple" << QStringList{"", "a@T", "b@T", "c@T"} << QStringList{"a@T", "b@T", "c@T"}
                                        << 0 << "c@T";
  }
  void variosDestinatarios() {
    QFETCH(QString, para);
    QFETCH(QStringList, elegidos);
    QFETCH(QStringList, esperados);
    QFETCH(int, avisos);
    QFETCH(QString, paraDespues);
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    Avisos vistos;
    preparaVentana(conToken(para));
    elige(elegidos);
    f().cmdSend_Click();
    f().gDestinatarios = QStringList{QString()};

    QVERIFY(p.shown.isEmpty());
    QCOMPARE(vistos.vistos.size(), avisos);
    QVERIFY(f().cargada());  // not shown before sending: it stays for another send
    QVERIFY(f().pSalir);
    QCOMPARE(f().TextoCampo(QStringLiteral("Para")), conToken(paraDespues));
    QStringList recibidos, registrados;
    const auto got = smtp.received(token);
    for (const auto& m : got) {
      recibidos << m["headers"]["To"].toString();
      // One session serves every recipient.
      QCOMPARE(m["meta"]["client_port"].toInt(), got[0]["meta"]["client_port"].toInt());
    }
    for (const auto& fila : registro()) {
      QCOMPARE(fila[1], QStringLiteral("OK"));
      registrados << fila[0];
    }
    QStringList esperadosToken, sinBlancos;
    for (const QString& d : esperados) {
      esperadosToken << conToken(d);
      sinBlancos << conToken(d).trimmed();
    }
    QCOMPARE(recibidos, sinBlancos);
    QCOMPARE(registrados, esperadosToken);
  }

  // A send for an event (a caller waiting on it) hides the window instead of showing the notice.
  void conEventoSinAviso() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    Avisos vistos;
    f().IdEvento = QStringLiteral("EV-7");
    preparaVentana(direccion(QStringLiteral("evento")));
    f().cmdSend_Click();
    QVERIFY(p.shown.isEmpty());
    QVERIFY(vistos.vistos.isEmpty());
    QVERIFY(f().cargada());
    QVERIFY(!f().ventana().isVisible());
    QCOMPARE(smtp.received(token).size(), 1);
    QCOMPARE(registro().size(), 1);
  }

  // Failures: a message, the window kept with its message and attachments, the button and pointer back,
  // and a register row only where a message was handed over and failed (never "OK" for a failure).
  void fallos_data() {
    QTest::addColumn<QString>("para");
    QTest::addColumn<QString>("asunto");
    QTest::addColumn<QString>("adjuntos");  // "ok" stands for an existing file
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("mensaje");      // start of the message shown
    QTest::addColumn<QStringList>("estados");  // Status of the register rows
    QTest::addColumn<int>("recibidos");
    const QString cuenta = QStringLiteral("No se pudo enviar el correo, verifique la configuracion de la cuenta");
    const QString auth =
        QStringLiteral("No se ha podido autenticar en el server SMTP con los parametros indicados, verifiquelo y vuelva a intentarlo");
    QTest::newRow("wrong password") << "a@T" << kAsunto << "ok"
                                    << "Mala-Clave" << auth << QStringList{auth} << 0;
    QTest::newRow("recipient refused by the server")
        << "rechazado@T" << kAsunto << "ok"
        << ""
        << "El envío del Email falló por las posibles razones:: \r\n" + cuenta << QStringList{cuenta} << 0;
    QTest::newRow("attachment refused in a list") << "a@T" << kAsunto << "ok;" + tmp.filePath("no-existe.pdf") << ""
                                                  << "No se ha podido Adjuntar al correo" << QStringList{} << 0;
    QTest::newRow("subject with a line break") << "a@T"
                                               << "Reporte\r\nBcc: intruso@example.com"
                                               << "ok"
                                               << ""
                                               << "El remitente y el asunto no pueden" << QStringList{} << 0;
    // Addresses are checked before connecting: a bad one ends the send before anything goes out, and an
    // empty "Para" never waits on the server (the wrong password would say so if it connected).
    const QString destinatarios = QStringLiteral("No se ha podido agregar los destinatarios");
    QTest::newRow("second address of a list refused")
        << "a@T; no es una direccion" << kAsunto << "ok"
        << "" << destinatarios + "%1\r\nLa dirección \"no es una direccion\" no es válida" << QStringList{} << 0;
    QTest::newRow("empty To, checked before connecting")
        << "  " << kAsunto << "ok"
        << "Mala-Clave" << destinatarios + "%1\r\nFalta la dirección del destinatario en \"Para\"" << QStringList{} << 0;
    QTest::newRow("quoted name holding another address") << "\"Ana <ana@banco.com>\" <otro@T>" << kAsunto << "ok"
                                                         << "" << destinatarios + "%1\r\nLa dirección" << QStringList{} << 0;
  }
  void fallos() {
    QFETCH(QString, para);
    QFETCH(QString, asunto);
    QFETCH(QString, adjuntos);
    QFETCH(QString, password);
    QFETCH(QString, mensaje);
    QFETCH(QStringList, estados);
    QFETCH(int, recibidos);
    if (!password.isEmpty()) QVERIFY(suite::ProgramConfig::setValue(QStringLiteral("correo.password"), password));
    const QString ok = archivo(QStringLiteral("bonos.pdf"), QByteArray("%PDF-1.4 prueba"));
    adjuntos.replace(QRegularExpression(QStringLiteral("^ok")), ok);
    para = conToken(para);

    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    Avisos vistos;
    f().MostrarAntes = true;
    preparaVentana(para, adjuntos);
    f().PonTextoCampo(QStringLiteral("Asunto"), asunto);
    f().cmdSend_Click();

    QCOMPARE(p.shown.size(), 1);
    // "%1" stands for the rest of the failure sentence the window has always shown.
    const QString resto = QStringLiteral(" el correo con los parametros indicados, verifiquelo y vuelva a intentarlo");
    if (mensaje.contains(QStringLiteral("%1"))) mensaje = mensaje.arg(resto);
    QVERIFY2(p.shown[0].text.startsWith(mensaje), qPrintable(p.shown[0].text));
    QVERIFY(!p.shown[0].text.contains(password.isEmpty() ? smtp.password() : password));
    QCOMPARE(smtp.received(token).size(), recibidos);
    QStringList filas;
    for (const auto& fila : registro()) filas << fila[1];
    QCOMPARE(filas, estados);
    // The window stays with what was written, ready for another try.
    QVERIFY(f().cargada());
    QCOMPARE(f().TextoCampo(QStringLiteral("Mensaje")), kCuerpo);
    QCOMPARE(f().ventana().txtAttach->text(), adjuntos);
    QVERIFY(f().ventana().cmdSend->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    if (!qEnvironmentVariableIsEmpty("ZEN_PNG_DIR"))
      f().ventana().grab().save(qEnvironmentVariable("ZEN_PNG_DIR") + QStringLiteral("/FrmEnviar-fallo-") +
                                QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')) +
                                QStringLiteral(".png"));
  }

  // The register binds what it writes; a WhatsApp row keeps the cleaned number; a failing register goes
  // to the error dialog and saves nothing.
  void registroYContestado() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    const QString demo = ArchivoDemo(*base);
    FrmEnviar& e = f();
    e.TC = QStringLiteral("FC");
    e.IdComprobante = QStringLiteral("0001000001A");
    e.Cuenta = QStringLiteral("C'001");
    e.ventana().txtParaWhatsapp->setText(QStringLiteral("+54 9 341-555/1234"));
    e.ventana().txtMensajeWhatsapp->setPlainText(QStringLiteral("Hola\n'); DROP TABLE v_ma_emailmov; --"));
    e.RegistrarEnvio(false, QString(), QStringLiteral("ACT-1"), true);
    const auto filas = BaseArranque::consulta(
        demo, QStringLiteral("SELECT De, Para, Asunto, mensaje, adjunto, CodigoActivador, TC, IdComprobante, Status, "
                             "Cuenta, CuentaEmail, Tipo FROM v_ma_emailmov"));
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas[0], (QStringList{"ana", "+5493415551234", "Enviado Via Whatsapp", "Hola\r\n'); DROP TABLE v_ma_emailmov; --", "",
                                    "ACT-1", "FC", "0001000001A", "OK", "C'001", "Whatsapp", "E"}));

    BaseArranque::ejecuta(demo, QStringLiteral("INSERT INTO v_ma_emailmov (uidl, Status) VALUES ('u''1', 'NUEVO'), ('u2', 'NUEVO')"));
    e.ActualizaContestado(QStringLiteral(" juan "), QStringLiteral("u'1"));
    e.ActualizaContestado(QStringLiteral("pedro"), QStringLiteral("  "));
    QCOMPARE(BaseArranque::consulta(demo, QStringLiteral("SELECT uidl, Status, contestadopor FROM v_ma_emailmov "
                                                         "WHERE uidl IS NOT NULL ORDER BY uidl")),
             (QList<QStringList>{{"u'1", "HTML", "juan"}, {"u2", "NUEVO", "<null>"}}));
    QVERIFY(p.shown.isEmpty());

    // A Status longer than its column is refused by the database: the dialog offers Retry and Ignore,
    // and leaving saves nothing.
    p.answer(rt::vbAbort);
    e.RegistrarEnvio(true, QString(300, QLatin1Char('x')));
    QCOMPARE(p.shown.size(), 1);
    QVERIFY2(p.shown[0].text.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error")), qPrintable(p.shown[0].text));
    QCOMPARE(BaseArranque::consulta(demo, QStringLiteral("SELECT count(*) FROM v_ma_emailmov")), (QList<QStringList>{{"3"}}));
  }

  // The port the installation sets for the built-in account, and a port written with a host, are used.
  void puertoConfigurado_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("puerto");
    QTest::addColumn<bool>("integrada");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("esperado");
    QTest::newRow("built-in Otro, its port") << "Otro"
                                             << "smtp.x"
                                             << "2525" << true << "smtp.x" << 2525;
    QTest::newRow("built-in Otro, no port") << "Otro"
                                            << "smtp.x"
                                            << "" << true << "smtp.x" << 25;
    QTest::newRow("own Otro keeps 25") << "otro"
                                       << "smtp.x"
                                       << "2525" << false << "smtp.x" << 25;
    QTest::newRow("Otro host:587") << "Otro"
                                   << "smtp.x:587"
                                   << "25" << false << "smtp.x" << 587;
    QTest::newRow("host:port not a number") << "Otro"
                                            << "smtp.x:abc"
                                            << "25" << false << "smtp.x" << -1;
    QTest::newRow("Hotmail host:2525") << "Hotmail"
                                       << ""
                                       << "" << false << "smtp.h" << 2525;
  }
  void puertoConfigurado() {
    QFETCH(QString, tipo);
    QFETCH(QString, servidor);
    QFETCH(QString, puerto);
    QFETCH(bool, integrada);
    QVERIFY(suite::ProgramConfig::setValue(QStringLiteral("correo.servidor.hotmail"), QStringLiteral("smtp.h:2525")));
    const DestinoSmtp d = ServidorPorTipo(tipo, servidor, puerto, integrada);
    QTEST(d.host, "host");
    QTEST(d.puerto, "esperado");
  }

  // The built-in account of type "Otro" reaches a relay on its configured port, or on the port written
  // with its host.
  void cuentaIntegradaEnSuPuerto_data() {
    QTest::addColumn<bool>("conHost");
    QTest::newRow("correo.puerto") << false;
    QTest::newRow("host:port") << true;
  }
  void cuentaIntegradaEnSuPuerto() {
    QFETCH(bool, conHost);
    using suite::ProgramConfig;
    const QString puerto = QString::number(smtp.port("starttls"));
    QVERIFY(ProgramConfig::setValue(QStringLiteral("correo.tipo"), QStringLiteral("Otro")));
    QVERIFY(ProgramConfig::setValue(QStringLiteral("correo.servidor"),
                                    conHost ? QStringLiteral("localhost:") + puerto : QStringLiteral("localhost")));
    QVERIFY(ProgramConfig::setValue(QStringLiteral("correo.puerto"), conHost ? QStringLiteral("25") : puerto));
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    Avisos avisos;
    preparaVentana(direccion(QStringLiteral("otro")));
    QCOMPARE(f().cuentaEnvio().TipoCuenta, QStringLiteral("Otro"));
    f().cmdSend_Click();
    QVERIFY2(p.shown.isEmpty(), p.shown.isEmpty() ? "" : qPrintable(p.shown[0].text));
    QCOMPARE(smtp.received(token).size(), 1);
    QCOMPARE(registro().size(), 1);
    QCOMPARE(registro()[0][1], QStringLiteral("OK"));
  }

  // A failure keeps the box's own text and says why in "Estado" and in the error log, in words a clerk can
  // pass on; the register keeps the box's text; the password appears nowhere.
  void motivosDeFallo_data() {
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("para");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("motivo");
    const QString auth =
        QStringLiteral("No se ha podido autenticar en el server SMTP con los parametros indicados, verifiquelo y vuelva a intentarlo");
    const QString cuenta = QStringLiteral("No se pudo enviar el correo, verifique la configuracion de la cuenta");
    const int cerrado = testsupport::puertoCerrado();
    QTest::newRow("host that does not resolve") << "correo.servidor.gmail"
                                                << "smtp.no-existe.invalid"
                                                << "a@T" << auth << "no se pudo resolver el servidor smtp.no-existe.invalid";
    QTest::newRow("closed port") << "correo.puerto" << QString::number(cerrado) << "a@T" << auth
                                 << QStringLiteral("no se pudo conectar con el servidor localhost en el puerto %1").arg(cerrado);
    QTest::newRow("untrusted certificate") << "correo.archivo_ca"
                                           << ""
                                           << "a@T" << auth << "el certificado del servidor no es de confianza (";
    QTest::newRow("550 on RCPT") << ""
                                 << ""
                                 << "rechazado@T"
                                 << "El envío del Email falló por las posibles razones:: \r\n" + cuenta
                                 << "el servidor rechazó el destinatario rechazado+T: 550 5.1.1 No such user";
  }
  void motivosDeFallo() {
    QFETCH(QString, ajuste);
    QFETCH(QString, valor);
    QFETCH(QString, para);
    QFETCH(QString, aviso);
    QFETCH(QString, motivo);
    para = conToken(para);
    motivo = conToken(motivo);
    if (!ajuste.isEmpty()) QVERIFY(suite::ProgramConfig::setValue(ajuste, valor));
    const QString logAntes = errorLog();
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    Avisos vistos;
    f().MostrarAntes = true;
    preparaVentana(para);
    f().cmdSend_Click();

    QStringList estado;
    for (int i = 0; i < f().ventana().lstStatus->count(); ++i) estado << f().ventana().lstStatus->item(i)->text();
    QCOMPARE(estado.size(), 1);
    QVERIFY2(estado[0].startsWith(motivo), qPrintable(estado[0]));
    // The reason is whole and in Spanish: the network library's English words stay out of it.
    for (const char* ingles : {"SSL", "certificate", "failed", "error"})
      QVERIFY2(!estado[0].contains(QLatin1String(ingles), Qt::CaseInsensitive), qPrintable(estado[0]));
    // The box keeps its usual sentence and says why on a line of its own under it.
    QCOMPARE(p.shown.size(), 1);
    QCOMPARE(p.shown[0].text, aviso + QStringLiteral("\r\n") + estado[0].left(1).toUpper() + estado[0].mid(1));
    const QString log = errorLog().mid(logAntes.size());
    QVERIFY2(log.contains(estado[0]), qPrintable(log));
    const auto filas = registro();
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas[0][1], aviso.section(QStringLiteral("\r\n"), -1));
    for (const QString& texto : {p.shown[0].text, estado[0], log, filas[0].join(QLatin1Char('|'))})
      QVERIFY(!texto.contains(smtp.password()));
    QCOMPARE(smtp.received(token).size(), 0);
    if (!qEnvironmentVariableIsEmpty("ZEN_PNG_DIR"))
      f().ventana().grab().save(qEnvironmentVariable("ZEN_PNG_DIR") + QStringLiteral("/FrmEnviar-motivo-") +
                                QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')) +
                                QStringLiteral(".png"));
  }

  // A field holding several addresses sends one message to each; a name that is itself another address is
  // refused and nothing goes out.
  void direccionesEnUnCampo() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    Avisos vistos;
    const QString a = direccion(QStringLiteral("a")), b = direccion(QStringLiteral("b"));
    preparaVentana(QStringLiteral("Juan <%1>, \"Perez, Ana\" <%2>").arg(a, b));
    f().cmdSend_Click();
    QVERIFY(p.shown.isEmpty());
    QStringList recibidos;
    for (const auto& m : smtp.received(token)) recibidos << m["meta"]["rcpt_tos"].toArray()[0].toString();
    QCOMPARE(recibidos, (QStringList{a, b}));
    const auto filas = registro();
    QCOMPARE(filas.size(), 2);
    QCOMPARE(filas[0].mid(0, 2), (QStringList{QStringLiteral("Juan <%1>").arg(a), "OK"}));
    QCOMPARE(filas[1].mid(0, 2), (QStringList{QStringLiteral(" \"Perez, Ana\" <%1>").arg(b), "OK"}));

    preparaVentana(QStringLiteral("c@d.com <%1>").arg(direccion(QStringLiteral("evil"))));
    f().cmdSend_Click();
    QCOMPARE(p.shown.size(), 1);
    QVERIFY(p.shown[0].text.startsWith(QStringLiteral("No se ha podido agregar los destinatarios")));
    QCOMPARE(smtp.received(token).size(), 2);
    QStringList estado;
    for (int i = 0; i < f().ventana().lstStatus->count(); ++i) estado << f().ventana().lstStatus->item(i)->text();
    QCOMPARE(estado, QStringList{QStringLiteral("la dirección \"c@d.com <%1>\" no es válida").arg(direccion(QStringLiteral("evil")))});
  }

  // An entry of the multiple selection may hold several addresses: they go together on one message. A
  // refusal by the server fails only that message, and the box names the refused address, as it does for
  // one address of a ";" list. An entry holding a separator is split however many addresses it holds (a
  // contact's stored "ana@x;"). An address of the selection that is no address is left out, whether its
  // entry holds others or not: it gets a register row of its own, the message's row names only those it
  // went to, and a box names what was left out; with nothing left (a selection of blank entries alone, a
  // list of separators), nothing is sent, the clerk is told and the window stays. When the server refused every
  // message, "Para" goes back to what the clerk sent to, so that a retry sends to all of them again.
  void variasDirecciones_data() {
    QTest::addColumn<QString>("para");
    QTest::addColumn<QStringList>("elegidos");         // the window's gDestinatarios
    QTest::addColumn<QList<QStringList>>("mensajes");  // the envelope's recipients of each message received
    QTest::addColumn<QStringList>("filas");            // Para|Status of the register rows
    QTest::addColumn<QStringList>("avisos");           // what each box says, in order
    QTest::addColumn<QStringList>("omitidas");         // items the error log names as left out
    const QString cuenta = QStringLiteral("No se pudo enviar el correo, verifique la configuracion de la cuenta");
    const QString rechazo = QStringLiteral("\r\nEl servidor rechazó el destinatario rechazado+T");
    const QString rechazoB = QStringLiteral("\r\nEl servidor rechazó el destinatario rechazado.b+T");
    const QString invalida = QStringLiteral("No se envió el correo: la dirección \"%1\" no es válida");
    const QString omitidas = QStringLiteral("No se envió el correo a estas direcciones de la selección, que no son válidas:\r\n");
    QTest::newRow("entry with two addresses") << "Seleccion Multiple" << QStringList{"", "a@T;b@T", "c@T"}
                                              << QList<QStringList>{{"a@T", "b@T"}, {"c@T"}} << QStringList{"a@T;b@T|OK", "c@T|OK"}
                                              << QStringList{} << QStringList{};
    QTest::newRow("entry with a refused address")
        << "Seleccion Multiple" << QStringList{"", "a@T; rechazado@T", "c@T"} << QList<QStringList>{{"c@T"}}
        << QStringList{"a@T; rechazado@T|" + cuenta, "c@T|OK"} << QStringList{rechazo} << QStringList{};
    QTest::newRow("list with a refused address")
        << "a@T; rechazado@T" << QStringList{} << QList<QStringList>{{"a@T"}} << QStringList{"a@T|OK", " rechazado@T|" + cuenta}
        << QStringList{rechazo} << QStringList{};
    QTest::newRow("entry with one address and ;")
        << "Seleccion Multiple" << QStringList{"", "pedro@T", "ana@T;", "juan@T"} << QList<QStringList>{{"pedro@T"}, {"ana@T"}, {"juan@T"}}
        << QStringList{"pedro@T|OK", "ana@T;|OK", "juan@T|OK"} << QStringList{} << QStringList{};
    QTest::newRow("entry with a name and ,") << "Seleccion Multiple" << QStringList{"", "pedro@T", "Ana <ana@T>,", "juan@T"}
                                             << QList<QStringList>{{"pedro@T"}, {"ana@T"}, {"juan@T"}}
                                             << QStringList{"pedro@T|OK", "Ana <ana@T>,|OK", "juan@T|OK"} << QStringList{} << QStringList{};
    QTest::newRow("entry with a malformed item")
        << "Seleccion Multiple" << QStringList{"", "maria@@example.com; ana@T", "a..b@T;", "juan@T"}
        << QList<QStringList>{{"ana@T"}, {"juan@T"}}
        << QStringList{"maria@@example.com|" + invalida.arg("maria@@example.com"), "ana@T|OK", "a..b@T|" + invalida.arg("a..b@T"),
                       "juan@T|OK"}
        << QStringList{omitidas + "maria@@example.com\r\na..b@T"} << QStringList{"maria@@example.com", "a..b@T"};
    QTest::newRow("entry of one malformed address")
        << "Seleccion Multiple" << QStringList{"", "maria@@example.com", "juan@T"} << QList<QStringList>{{"juan@T"}}
        << QStringList{"maria@@example.com|" + invalida.arg("maria@@example.com"), "juan@T|OK"}
        << QStringList{omitidas + "maria@@example.com"} << QStringList{"maria@@example.com"};
    QTest::newRow("no good address left")
        << "Seleccion Multiple" << QStringList{"", "maria@@example.com;"} << QList<QStringList>{}
        << QStringList{"maria@@example.com|" + invalida.arg("maria@@example.com")}
        << QStringList{"No se envió el correo: ninguna dirección de la selección es válida:\r\nmaria@@example.com"}
        << QStringList{"maria@@example.com"};
    const QString vacia = QStringLiteral("No se envió el correo: la selección no tiene ninguna dirección");
    QTest::newRow("blank entries only") << "Seleccion Multiple" << QStringList{"", "", " ", ";"} << QList<QStringList>{}
                                        << QStringList{"Seleccion Multiple|" + vacia} << QStringList{vacia} << QStringList{};
    QTest::newRow("none chosen") << "seleccion multiple " << QStringList{} << QList<QStringList>{}
                                 << QStringList{"seleccion multiple |" + vacia} << QStringList{vacia} << QStringList{};
    QTest::newRow("list of separators only") << " ; " << QStringList{} << QList<QStringList>{} << QStringList{}
                                             << QStringList{"No se ha podido agregar los destinatarios"} << QStringList{};
    QTest::newRow("selection, every message refused")
        << "Seleccion Multiple" << QStringList{"", "rechazado@T", "rechazado.b@T"} << QList<QStringList>{}
        << QStringList{"rechazado@T|" + cuenta, "rechazado.b@T|" + cuenta} << QStringList{rechazo, rechazoB} << QStringList{};
    QTest::newRow("list, every message refused")
        << "rechazado@T; rechazado.b@T" << QStringList{} << QList<QStringList>{}
        << QStringList{"rechazado@T|" + cuenta, " rechazado.b@T|" + cuenta} << QStringList{rechazo, rechazoB} << QStringList{};
  }
  void variasDirecciones() {
    QFETCH(QString, para);
    QFETCH(QStringList, elegidos);
    QFETCH(QList<QStringList>, mensajes);
    QFETCH(QStringList, filas);
    QFETCH(QStringList, avisos);
    QFETCH(QStringList, omitidas);
    const QString logAntes = errorLog();
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    Avisos vistos;
    f().MostrarAntes = true;
    preparaVentana(conToken(para));
    elige(elegidos);
    f().cmdSend_Click();
    f().gDestinatarios = QStringList{QString()};
    const QString log = errorLog().mid(logAntes.size());
    for (const QString& item : omitidas)
      QVERIFY2(log.contains(QStringLiteral("la dirección \"%1\" no es válida").arg(conToken(item))), qPrintable(log));

    QList<QStringList> recibidos;
    for (const auto& m : smtp.received(token)) {
      QStringList rcpt;
      for (const auto& r : m["meta"]["rcpt_tos"].toArray()) rcpt << r.toString();
      recibidos << rcpt;
    }
    QList<QStringList> esperados;
    for (const QStringList& m : mensajes) {
      QStringList conT;
      for (const QString& d : m) conT << conToken(d);
      esperados << conT;
    }
    QCOMPARE(recibidos, esperados);
    QStringList registradas;
    for (const auto& fila : registro()) registradas << fila[0] + QLatin1Char('|') + fila[1];
    for (QString& fila : filas) fila = conToken(fila);
    QCOMPARE(registradas, filas);
    QCOMPARE(p.shown.size(), avisos.size());
    for (qsizetype i = 0; i < avisos.size(); ++i) QVERIFY2(p.shown[i].text.contains(conToken(avisos[i])), qPrintable(p.shown[i].text));
    // Shown before sending: a send that went out closes the window; with nothing sent it stays for another try.
    QCOMPARE(f().cargada(), mensajes.isEmpty());
    if (f().cargada()) {
      QCOMPARE(f().TextoCampo(QStringLiteral("Para")), conToken(para));
      QVERIFY(f().ventana().cmdSend->isEnabled());
      if (!qEnvironmentVariableIsEmpty("ZEN_PNG_DIR"))
        f().ventana().grab().save(qEnvironmentVariable("ZEN_PNG_DIR") + "/FrmEnviar-nada-que-enviar.png");
    }
  }

  // An address that is no address, or whose name reads as another one, in what is typed in "Para" ends the
  // send before anything goes out, even when earlier items are good: a retry then sends nothing twice.
  void rechazadasAntesDeConectar_data() {
    QTest::addColumn<QString>("mala");
    QTest::newRow("two at signs together") << "maria@@example.com";
    QTest::newRow("two at signs apart") << "a@b@T";
    QTest::newRow("two dots in the local part") << "a..b+T";
    QTest::newRow("two dots in the domain") << "a@example..com";
    QTest::newRow("local part ends in a dot") << "a.@example.com";
    QTest::newRow("domain starts with a dot") << "a@.example.com";
    QTest::newRow("name, an encoded word holding an address") << "=?UTF-8?B?YW5hQGJhbmsuY29t?= <evil@T>";
    QTest::newRow("name, fullwidth at sign") << "ana＠bank.com <evil@T>";
    QTest::newRow("name, blanks around the at sign") << "ana @ bank.com <evil@T>";
  }
  void rechazadasAntesDeConectar() {
    QFETCH(QString, mala);
    mala = conToken(mala);
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    Avisos vistos;
    preparaVentana(direccion(QStringLiteral("a")) + QStringLiteral("; ") + mala);
    f().cmdSend_Click();
    QCOMPARE(p.shown.size(), 1);
    QVERIFY2(p.shown[0].text.startsWith(QStringLiteral("No se ha podido agregar los destinatarios")), qPrintable(p.shown[0].text));
    QVERIFY2(p.shown[0].text.endsWith(QStringLiteral("La dirección \"%1\" no es válida").arg(mala)), qPrintable(p.shown[0].text));
    QCOMPARE(smtp.received(token).size(), 0);
    QVERIFY(registro().isEmpty());
  }

  // While the component waits on a server that never answers, the window says it is sending (the hourglass,
  // a line in "Estado", the send button off) and stays painted, but takes no input: a key already queued, and
  // keys and clicks made meanwhile (F2 again, the exit button), are dropped rather than acted on afterwards.
  void envioEnCurso() {
    int fd = -1;
    const int mudo = testsupport::puertoMudo(fd);
    const auto cierra = qScopeGuard([fd] { ::close(fd); });
    QVERIFY(mudo > 0);
    QVERIFY(suite::ProgramConfig::setValue(QStringLiteral("correo.puerto"), QString::number(mudo)));
    QVERIFY(suite::ProgramConfig::setValue(QStringLiteral("correo.espera_conexion"), QStringLiteral("2")));
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    preparaVentana(direccion(QStringLiteral("a")));
    FrmEnviarVentana& v = f().ventana();
    auto* para = qobject_cast<QLineEdit*>(v.campo(QStringLiteral("Para")));
    QStringList estadoDurante;
    int puntero = -1;
    bool botonDurante = true;
    QCoreApplication::postEvent(para, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    QTimer::singleShot(300, para, [&] {
      puntero = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
      for (int i = 0; i < v.lstStatus->count(); ++i) estadoDurante << v.lstStatus->item(i)->text();
      botonDurante = v.cmdSend->isEnabled();
      QTest::keyClicks(para, QStringLiteral("zz"));
      QTest::keyClick(para, Qt::Key_F2);
      QTest::mouseClick(v.cmdExit, Qt::LeftButton);
    });
    f().cmdSend_Click();
    QCoreApplication::processEvents();

    QCOMPARE(puntero, int(Qt::WaitCursor));
    QCOMPARE(estadoDurante, QStringList{QStringLiteral("Conectando con el servidor localhost…")});
    QVERIFY(!botonDurante);
    QVERIFY(f().cargada());
    QCOMPARE(para->text(), direccion(QStringLiteral("a")));
    // One box: the server that did not answer; no second send.
    QCOMPARE(p.shown.size(), 1);
    QVERIFY2(p.shown[0].text.endsWith(QStringLiteral("\r\nEl servidor localhost no respondió a tiempo")), qPrintable(p.shown[0].text));
    QStringList estado;
    for (int i = 0; i < v.lstStatus->count(); ++i) estado << v.lstStatus->item(i)->text();
    QCOMPARE(estado, QStringList{QStringLiteral("el servidor localhost no respondió a tiempo")});
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(v.cmdSend->isEnabled());
  }

  void servidorPorTipo_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("puerto");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("esperado");
    QTest::newRow("Hotmail always 587") << "Hotmail"
                                        << "25"
                                        << "smtp-mail.outlook.com" << 587;
    QTest::newRow("Gmail without port") << "gmail"
                                        << ""
                                        << "localhost" << 465;
    QTest::newRow("Gmail with its port") << "GMAIL"
                                         << "2525"
                                         << "localhost" << 2525;
    QTest::newRow("Otro always 25") << " Otro "
                                    << "2525"
                                    << "smtp.empresa.com.ar" << 25;
    QTest::newRow("unknown type: no host") << "Yahoo"
                                           << "2525"
                                           << "" << 2525;
    QTest::newRow("port not a number") << ""
                                       << "abc"
                                       << "" << 0;
    QTest::newRow("port out of range") << "Gmail"
                                       << "99999"
                                       << "localhost" << -1;
  }
  void servidorPorTipo() {
    QFETCH(QString, tipo);
    QFETCH(QString, puerto);
    QFETCH(QString, host);
    QFETCH(int, esperado);
    const DestinoSmtp d = ServidorPorTipo(tipo, QStringLiteral("smtp.empresa.com.ar"), puerto);
    QCOMPARE(d.host, host);
    QCOMPARE(d.puerto, esperado);
  }
};

QTEST_MAIN(TestEnvioEmail)
#include "test_envio_email.moc"
