// fixture: smtp
// The automatic mailing of a voucher on the demo company, against the local SMTP server: a type without a
// rule, unattended sends of an invoice, a credit note and a receipt, one whose voucher could not be printed,
// the window shown and sent from, the screen print, a forced mailing, a cash closing.
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QUuid>
#include <QtTest>
#include <functional>

#include "data/CarpetaTemporal.h"
#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/NombrePrograma.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "messaging/eMailAux.h"
#include "messaging/support/CorreoLocal.h"
#include "messaging/support/DemoMensaje.h"
#include "platform/reportlib/Reporte.h"
#include "platform/runtime/EventPump.h"
#include "platform/runtime/ExitHook.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/Equipo.h"
#include "startup/InicializaSistema.h"
#include "startup/support/BaseArranque.h"
#include "startup/support/FuenteOdbc.h"
#include "support/SmtpFixture.h"
#include "support/TestSupport.h"

namespace {

const QString kFactura = QStringLiteral("000100001234A");
const QString kNota = QStringLiteral("000100000045A");
const QString kCliente = QStringLiteral("C00001");

// Acts once the sending window is up: the print runs first and pumps events, so a fixed delay can fire
// before the window exists.
void cuandoVisible(QTimer& espera, const std::function<void(FrmEnviar&)>& accion) {
  espera.setInterval(20);
  QObject::connect(&espera, &QTimer::timeout, &espera, [&espera, accion] {
    FrmEnviar& e = gFrmEnviar();
    if (!(e.cargada() && e.ventana().isVisible())) return;
    espera.stop();
    accion(e);
  });
  espera.start();
}

}  // namespace

class TestVerificaEmail : public QObject {
  Q_OBJECT

  SmtpFixture smtp;
  BaseArranque* base = nullptr;
  QTemporaryDir tmp;
  QString token;

  static FrmEnviar& f() { return gFrmEnviar(); }
  QString direccion() const { return QStringLiteral("cliente+") + token + QStringLiteral("@example.com"); }

  QList<QStringList> registro() const {
    return BaseArranque::consulta(ArchivoDemo(*base), QStringLiteral("SELECT Para, Status, TC, IdComprobante, Cuenta, De, "
                                                                     "Asunto FROM v_ma_emailmov ORDER BY IdEmailMov"));
  }
  // The rule sends without asking; the customer's contacts that receive vouchers are the recipients, at the
  // test's address.
  void desatiende(const QString& regla) const {
    BaseArranque::ejecuta(ArchivoDemo(*base), QStringLiteral("UPDATE v_ma_email SET SinConfirmacion = 1, Para = '%1' "
                                                             "WHERE codigoactivador = '%2'")
                                                  .arg(direccion(), regla));
    BaseArranque::ejecuta(ArchivoDemo(*base), QStringLiteral("UPDATE MA_CONTACTOS SET eMail = '%1' WHERE CuentaRel = '%2' "
                                                             "AND mailPGCB = 1 AND eMail <> ''")
                                                  .arg(direccion(), kCliente));
  }
  // Mails the invoice by its rule; the texts of the boxes that were shown.
  QStringList mandaFactura(const QString& id = kFactura) {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt s(p);
    CierraAvisos avisos;
    QString cuenta = kCliente, tc = QStringLiteral("FC");
    f().VerificaeMail(cuenta, tc, rt::Value(id));
    QStringList textos;
    for (const auto& m : p.shown) textos << m.text;
    return textos;
  }
  QString envios() const { return CarpetaTemporal() + QStringLiteral("E-MAILS/ENVIOS"); }
  // The files every mailing folder holds, by name.
  QStringList archivosEnviados() const {
    QStringList nombres;
    QDirIterator it(envios(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) nombres << QFileInfo(it.next()).fileName();
    nombres.sort();
    return nombres;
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
    QVERIFY(UsaServidorLocal(smtp));
    reportlib::gReporte().setConnection(&gDB().gCnn);
    QDir(envios()).removeRecursively();
    f().Reinicia();
  }

  void cleanup() {
    f().Unload();
    procesaBorrados();
    delete base;
  }

  void sinRegla() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt s(p);
    QString cuenta = kCliente, tc = QStringLiteral("ND");
    f().VerificaeMail(cuenta, tc, rt::Value(kFactura));
    // A rule that is out of force counts as none.
    tc = QStringLiteral("RM");
    f().VerificaeMail(cuenta, tc, rt::Value(kFactura));
    QVERIFY(p.shown.isEmpty());
    QVERIFY(!f().cargada());
    QVERIFY(registro().isEmpty());
    QVERIFY(!QFileInfo::exists(envios()));
    QCOMPARE(tc, QStringLiteral("RM"));
  }

  // An unattended rule prints the voucher to PDF and sends it at once: no box waits for an answer, the
  // message arrives with the PDF attached, the send is registered.
  void desatendido_data() {
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("regla");
    QTest::addColumn<QString>("asunto");
    QTest::newRow("invoice") << "FC" << kFactura << "FC"
                             << "Factura (FC   " + kFactura + ")";
    QTest::newRow("credit note") << "NC" << kNota << "NC"
                                 << "Nota de crédito (NC   " + kNota + ")";
    QTest::newRow("receipt") << "CB" << QStringLiteral("000100000501X") << "CB,CBCT,CBFP" << QStringLiteral("Recibo (CB 000100000501X)");
  }
  void desatendido() {
    QFETCH(QString, tc);
    QFETCH(QString, id);
    QFETCH(QString, regla);
    desatiende(regla);
    rt::ScriptedPrompt p;
    rt::ScopedPrompt s(p);
    CierraAvisos avisos;
    QString cuenta = kCliente;
    f().VerificaeMail(cuenta, tc, rt::Value(id));
    QVERIFY2(p.shown.isEmpty(), p.shown.isEmpty() ? "" : qPrintable(p.shown[0].text));
    QVERIFY(!f().cargada());
    const auto got = smtp.received(token);
    QCOMPARE(got.size(), 1);
    QTEST(got[0]["headers"]["Subject"].toString(), "asunto");
    QList<QJsonObject> pdfs;
    for (const auto& parte : got[0]["parts"].toArray())
      if (parte.toObject()["type"].toString() == QStringLiteral("application/pdf")) pdfs << parte.toObject();
    QCOMPARE(pdfs.size(), 1);
    QCOMPARE(pdfs[0]["filename"].toString(), QStringLiteral("C000011.PDF"));
    QVERIFY(pdfs[0]["size"].toInt() > 1000);
    const auto filas = registro();
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas[0].mid(1, 4), (QStringList{"OK", tc, id, kCliente}));  // tc as the mailing left it
    QVERIFY(filas[0][0].contains(direccion()));
    // The attachment is the PDF that was sent.
    QCOMPARE(archivosEnviados().filter(QStringLiteral(".PDF")), QStringList{"C000011.PDF"});
  }

  // Through an ODBC data source (the SQLite ODBC driver over the same file) the invoice prints and goes out
  // as through the embedded database.
  void desatendidoPorUnaFuenteOdbc() {
    desatiende(QStringLiteral("FC"));
    const FuenteOdbc odbc(ArchivoDemo(*base));
    QVERIFY2(odbc.error().isEmpty(), qPrintable(odbc.error()));
    QVERIFY(odbc.conecta());
    QCOMPARE(mandaFactura(), QStringList());
    const auto got = smtp.received(token);
    QCOMPARE(got.size(), 1);
    QStringList adjuntos;
    for (const auto& parte : got[0]["parts"].toArray())
      if (parte.toObject()["type"].toString() == QStringLiteral("application/pdf") && parte.toObject()["size"].toInt() > 1000)
        adjuntos << parte.toObject()["filename"].toString();
    QCOMPARE(adjuntos, QStringList{QStringLiteral("C000011.PDF")});
    const auto filas = registro();
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas[0].mid(1, 4), (QStringList{"OK", "FC  ", kFactura, kCliente}));  // the type as the print data left it
  }

  // The receipt's print rows cannot be written, so it is not printed: nothing goes out, the failure is
  // registered and no box waits.
  void desatendidoSinComprobante() {
    BaseArranque::ejecuta(ArchivoDemo(*base), QStringLiteral("CREATE TRIGGER sin_lugar BEFORE INSERT ON AUX_MV_CPTE "
                                                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    rt::ScriptedPrompt p;
    rt::ScopedPrompt s(p);
    CierraAvisos avisos;
    const QString recibo = QStringLiteral("000100000501X");
    QString cuenta = kCliente, tc = QStringLiteral("CB");
    f().VerificaeMail(cuenta, tc, rt::Value(recibo));
    QVERIFY2(p.shown.isEmpty(), p.shown.isEmpty() ? "" : qPrintable(p.shown[0].text));
    QCOMPARE(avisos.vistos, 0);
    QVERIFY(!f().cargada());
    const auto filas = registro();
    QCOMPARE(filas.size(), 1);
    QVERIFY2(filas[0][1].startsWith(QStringLiteral("No se envió el comprobante: sus datos de impresión no se pudieron escribir (")),
             qPrintable(filas[0][1]));
    QVERIFY(filas[0][1].contains(QStringLiteral("disk full")));
    QCOMPARE(filas[0].mid(2), (QStringList{"CB", recibo, kCliente, "cobranzas@rioparana.com.ar", "Recibo (CB " + recibo + ")"}));
    // The mailing folder stays; nothing was printed into it.
    QVERIFY(QFileInfo(envios()).isDir());
    QCOMPARE(archivosEnviados(), QStringList());
  }

  // The invoice's item rows cannot be written: the builder's box is answered without waiting for anyone,
  // nothing goes out and the failure is registered.
  void desatendidoSinFilasDeFactura() {
    BaseArranque::ejecuta(ArchivoDemo(*base), QStringLiteral("UPDATE v_ma_email SET SinConfirmacion = 1, Para = '%1' "
                                                             "WHERE codigoactivador = 'FC'")
                                                  .arg(direccion()));
    BaseArranque::ejecuta(ArchivoDemo(*base), QStringLiteral("CREATE TRIGGER sin_lugar BEFORE INSERT ON AUX_MV_CPTE "
                                                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    rt::ScriptedPrompt p;
    rt::ScopedPrompt s(p);
    CierraAvisos avisos;
    QString cuenta = kCliente, tc = QStringLiteral("FC");
    f().VerificaeMail(cuenta, tc, rt::Value(kFactura));
    QVERIFY2(p.shown.isEmpty(), p.shown.isEmpty() ? "" : qPrintable(p.shown[0].text));
    QCOMPARE(smtp.received(token).size(), 0);
    const auto filas = registro();
    QCOMPARE(filas.size(), 1);
    QVERIFY2(filas[0][1].startsWith(QStringLiteral("No se envió el comprobante: sus datos de impresión no se pudieron escribir (")),
             qPrintable(filas[0][1]));
    BaseArranque::ejecuta(ArchivoDemo(*base), QStringLiteral("DROP TRIGGER sin_lugar"));
  }

  // A voucher that is not in the database has no print rows, on the sales road and on the receipts' road:
  // nothing goes out and the register row says why, never "OK" with an empty voucher.
  void desatendidoComprobanteInexistente_data() {
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("regla");
    QTest::addColumn<QString>("id");
    QTest::newRow("invoice") << "FC"
                             << "FC"
                             << "000199999999A";
    QTest::newRow("receipt") << "CB"
                             << "CB,CBCT,CBFP"
                             << "000199999999X";
  }
  void desatendidoComprobanteInexistente() {
    QFETCH(QString, tc);
    QFETCH(QString, regla);
    QFETCH(QString, id);
    BaseArranque::ejecuta(ArchivoDemo(*base), QStringLiteral("UPDATE v_ma_email SET SinConfirmacion = 1, Para = '%1' "
                                                             "WHERE codigoactivador = '%2'")
                                                  .arg(direccion(), regla));
    rt::ScriptedPrompt p;
    rt::ScopedPrompt s(p);
    CierraAvisos avisos;
    QString cuenta = kCliente;
    f().VerificaeMail(cuenta, tc, rt::Value(id));
    QVERIFY2(p.shown.isEmpty(), p.shown.isEmpty() ? "" : qPrintable(p.shown[0].text));
    QCOMPARE(smtp.received(token).size(), 0);
    const auto filas = registro();
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas[0][1], QStringLiteral("No se envió el comprobante: no está en la base de datos (%1 %2)").arg(tc.trimmed(), id));
    QCOMPARE(archivosEnviados(), QStringList());
  }

  // An order note whose article group prints on its own printer: mailed, its PDF is still the whole note;
  // the group's print went to a file of its own beside it, with the group's lines only.
  void notaDePedidoConImpresionPorRubro() {
    const QString demo = ArchivoDemo(*base);
    BaseArranque::ejecuta(demo, QStringLiteral("INSERT INTO v_ma_email (codigoactivador, baja, SinConfirmacion, De, Para, Asunto) "
                                               "VALUES ('NP', 0, 1, 'ventas@rioparana.com.ar', '%1', 'Nota de pedido ');"
                                               "UPDATE MA_ARTICULOS SET idrubro = 'ELE ' WHERE IdArticulo = 'ART004';"
                                               "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX) VALUES "
                                               "('NPS_IMPRESION_1', 'Cocina|COM1', 'ELE|')")
                                    .arg(direccion()));
    // A layout of the note's own, so the test reads the lines whatever the shipped one looks like.
    QVERIFY(QDir(base->carpeta()).mkpath(QStringLiteral("reports")));
    QFile definicion(base->carpeta() + QStringLiteral("/reports/NP-X.json"));
    QVERIFY(definicion.open(QIODevice::WriteOnly));
    definicion.write(R"({"name": "NP-X", "title": "NOTA DE PEDIDO", "page": {"size": "A4", "orientation": "portrait"},
      "source": {"view": "V_MV_CPTE", "fields": [{"name": "TC"}, {"name": "IdComprobante"}, {"name": "IdComplemento", "type": "integer"}],
        "joins": [{"view": "AUX_MV_CPTE", "alias": "Aux_MV_CPte", "type": "inner",
                   "on": [["TC", "TC"], ["IdComprobante", "IdComprobante"], ["IdComplemento", "IdComplemento"]],
                   "fields": [{"name": "ID", "type": "integer"}, {"name": "USUARIO"}, {"name": "Tipo"}, {"name": "Columna1"},
                              {"name": "Columna2"}]}],
        "orderBy": ["Aux_MV_CPte.ID"]},
      "formulas": ["NombreEmpresa", "Direccion", "Localidad", "CodigoPostal", "Telefono", "Condicion IVA", "CUIT", "Encabezado"],
      "pageHeader": {"height": 10, "items": [{"text": "NOTA DE PEDIDO {@Encabezado}", "x": 0, "y": 0, "width": 150, "size": 12}]},
      "detail": {"height": 5, "size": 9, "headerHeight": 6,
                 "columns": [{"field": "Aux_MV_CPte.Columna1", "header": "Articulo", "width": 30},
                             {"field": "Aux_MV_CPte.Columna2", "header": "Descripcion", "width": 120}]}})");
    definicion.close();
    BaseArranque::ejecuta(demo, QStringLiteral("UPDATE MA_CONTACTOS SET eMail = '%1' WHERE CuentaRel = '%2' AND mailPGCB = 1 AND "
                                               "eMail <> ''")
                                    .arg(direccion(), kCliente));
    rt::ScriptedPrompt p;
    rt::ScopedPrompt s(p);
    CierraAvisos avisos;
    QString cuenta = kCliente, tc = QStringLiteral("NP");
    f().VerificaeMail(cuenta, tc, rt::Value(QStringLiteral("000100000077X")));
    QVERIFY2(p.shown.isEmpty(), p.shown.isEmpty() ? "" : qPrintable(p.shown[0].text));
    const auto got = smtp.received(token);
    QCOMPARE(got.size(), 1);
    QCOMPARE(registro().value(0).value(1), QStringLiteral("OK"));
    // The note's PDF is the whole note. Each print run of the group wrote a file of its own beside the
    // note's: the page of the first run ("-rubro1.htm", read here) holds the group's line only.
    QCOMPARE(archivosEnviados().filter(QStringLiteral("rubro")), (QStringList{"C00001-rubro1.htm", "C000011-rubro1.RPT"}));
    QString nota, rubro;
    QDirIterator it(envios(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString ruta = it.next();
      if (ruta.endsWith(QStringLiteral("/C000011.PDF"))) {
        QProcess texto;
        texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
        QVERIFY(texto.waitForFinished(60000));
        nota = QString::fromUtf8(texto.readAllStandardOutput());
      } else if (ruta.endsWith(QStringLiteral("/C00001-rubro1.htm"))) {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        rubro = QString::fromUtf8(f.readAll());
      }
    }
    for (const char* articulo : {"ART001", "ART003", "ART004"}) QVERIFY2(nota.contains(QLatin1String(articulo)), qPrintable(nota));
    QVERIFY2(rubro.contains(QStringLiteral("ART004")), qPrintable(rubro));
    QVERIFY(!rubro.contains(QStringLiteral("ART001")) && !rubro.contains(QStringLiteral("ART003")));
    // The mail carries the note.
    int adjuntos = 0;
    for (const auto& parte : got[0]["parts"].toArray())
      if (parte.toObject()["type"].toString() == QStringLiteral("application/pdf")) {
        ++adjuntos;
        QCOMPARE(parte.toObject()["filename"].toString(), QStringLiteral("C000011.PDF"));
      }
    QCOMPARE(adjuntos, 1);
  }

  // Unattended, every attempt ends in a register row: a contact address the mail component refuses fails
  // only its own message, with the reason; a contact holding two addresses sends to each.
  void desatendidoRegistraCadaIntento() {
    const QString a = QStringLiteral("a+") + token + QStringLiteral("@example.com");
    const QString b = QStringLiteral("b+") + token + QStringLiteral("@example.com");
    BaseArranque::ejecuta(ArchivoDemo(*base), QStringLiteral("DELETE FROM MA_CONTACTOS WHERE CuentaRel = 'C00001'"));
    BaseArranque::ejecuta(ArchivoDemo(*base),
                          QStringLiteral("INSERT INTO MA_CONTACTOS (CuentaRel, eMail, mailPGCB) VALUES ('C00001', '%1', 1), "
                                         "('C00001', 'juan perez@x.com', 1), ('C00001', '%2, %3', 1)")
                              .arg(direccion(), a, b));
    QCOMPARE(mandaFactura(), QStringList());
    QCOMPARE(smtp.received(token).size(), 3);
    QStringList filas;
    for (const QStringList& fila : registro()) filas << fila[0] + QLatin1Char('|') + fila[1];
    QCOMPARE(filas,
             (QStringList{direccion() + "|OK", "juan perez@x.com|No se envió el correo: la dirección \"juan perez@x.com\" no es válida",
                          a + "|OK", " " + b + "|OK"}));
  }

  // Unattended, a rule whose subject holds a line break sends nothing and says which field, in the register.
  void desatendidoAsuntoInvalido() {
    BaseArranque::ejecuta(ArchivoDemo(*base), QStringLiteral("UPDATE v_ma_email SET Para = '%1', Asunto = 'Factura' || "
                                                             "char(9) || 'Bcc: x@y.com ' WHERE codigoactivador = 'FC'")
                                                  .arg(direccion()));
    BaseArranque::ejecuta(ArchivoDemo(*base), QStringLiteral("DELETE FROM MA_CONTACTOS WHERE CuentaRel = 'C00001'"));
    QCOMPARE(mandaFactura(), QStringList());
    QCOMPARE(smtp.received(token).size(), 0);
    const auto filas = registro();
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas[0][1], QStringLiteral("No se envió el correo: el campo \"Asunto\" contiene saltos de línea u otros "
                                         "caracteres de control"));
  }

  // The unattended guard is in place before the first step: a mailing folder that cannot be made asks
  // nobody and leaves its failure in the register.
  void desatendidoSinCarpeta() {
    QVERIFY(QDir(CarpetaTemporal() + QStringLiteral("E-MAILS")).removeRecursively());
    QFile estorbo(CarpetaTemporal() + QStringLiteral("E-MAILS"));
    QVERIFY(estorbo.open(QIODevice::WriteOnly));
    estorbo.close();
    const auto quita = qScopeGuard([&] { estorbo.remove(); });
    QCOMPARE(mandaFactura(), QStringList());
    const auto filas = registro();
    QCOMPARE(filas.size(), 1);
    QVERIFY2(filas[0][1].startsWith(QStringLiteral("No se envió el comprobante: No se pudo crear la carpeta ")), qPrintable(filas[0][1]));
    QCOMPARE(filas[0].mid(2, 3), (QStringList{"FC", kFactura, kCliente}));
  }

  // Start-up alone gives the report runner its connection: a program that never made the report window
  // mails a voucher.
  void sinVentanaDeReporte() {
    BaseArranque::ejecuta(ArchivoDemo(*base), QStringLiteral("UPDATE MA_CONTACTOS SET eMail = '%1' WHERE CuentaRel = 'C00001' "
                                                             "AND mailPGCB = 1 AND eMail <> ''")
                                                  .arg(direccion()));
    reportlib::gReporte().setConnection(nullptr);
    bool termino = false;
    rt::setExitHook([&termino](int) { termino = true; });
    const auto restaura = qScopeGuard([] { rt::setExitHook({}); });
    rt::ScriptedPrompt p;
    rt::ScopedPrompt s(p);
    QString cadena;
    InicializaSistema(false, QStringLiteral("@Server=SQLITE;@DbName=demo.db;@Usuario=admin;@Password=x;"), cadena, 3);
    QVERIFY(!termino && gDB().gOpenFlag);
    gPrograma().gUsuarioLogeado = QStringLiteral("ana");  // the built-in mail account (the local server's)
    CierraAvisos avisos;
    QString cuenta = kCliente, tc = QStringLiteral("FC");
    f().VerificaeMail(cuenta, tc, rt::Value(kFactura));
    QVERIFY2(p.shown.isEmpty(), p.shown.isEmpty() ? "" : qPrintable(p.shown[0].text));
    const auto got = smtp.received(token);
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0]["parts"].toArray().last()["filename"].toString(), QStringLiteral("C000011.PDF"));
    QCOMPARE(registro()[0][1], QStringLiteral("OK"));
  }

  // The workstation's print rows stay the mailing's from the build through both prints and the export:
  // another copy of the program building under the same key in between cannot take them, and the voucher
  // mailed is the one asked for.
  void otraCopiaNoTomaLasFilas() {
    BaseArranque::ejecuta(ArchivoDemo(*base), QStringLiteral("UPDATE MA_CONTACTOS SET eMail = '%1' WHERE CuentaRel = 'C00001' "
                                                             "AND mailPGCB = 1 AND eMail <> ''")
                                                  .arg(direccion()));
    const QString hijo = qEnvironmentVariable("ZEN_BINARY_DIR") + QStringLiteral("/tests/messaging/messaging_hijo_filas");
    int hijoSalio = -1;
    // The first pass of the event pump after the first print (the HTML page is written): the rows are
    // built and the attachment is still to be printed.
    rt::setEventPump([&] {
      if (hijoSalio == -1 && !QDir(envios()).entryList().isEmpty()) {
        QDirIterator it(envios(), {QStringLiteral("*.htm")}, QDir::Files, QDirIterator::Subdirectories);
        if (it.hasNext()) hijoSalio = QProcess::execute(hijo, {base->carpeta(), QStringLiteral("NC"), kNota, QStringLiteral("300")});
      }
      QCoreApplication::processEvents();
    });
    const auto restaura = qScopeGuard([] { rt::setEventPump({}); });
    rt::ScriptedPrompt p;
    rt::ScopedPrompt s(p);
    CierraAvisos avisos;
    QString cuenta = kCliente, tc = QStringLiteral("FC");
    f().VerificaeMail(cuenta, tc, rt::Value(kFactura));
    QCOMPARE(hijoSalio, 4);  // the key stayed taken
    QVERIFY(p.shown.isEmpty());
    QCOMPARE(smtp.received(token).size(), 1);
    QDirIterator it(envios(), {QStringLiteral("C000011.PDF")}, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(it.hasNext());
    const QString pdf = testsupport::pdfTexto(it.next());
    QVERIFY2(pdf.contains(QStringLiteral("00001234")) && !pdf.contains(QStringLiteral("00000045")), qPrintable(pdf));
  }

  // Two mailings of one account in the same second, in this program or in another copy of it mailing
  // between this one's print and its send: each mail carries the voucher its own print made, and its register
  // row names that file, which keeps it.
  void dosEnviosEnUnSegundo_data() {
    QTest::addColumn<bool>("otraCopia");
    QTest::newRow("this program, one after the other") << false;
    QTest::newRow("another copy, before this one sends") << true;
  }
  void dosEnviosEnUnSegundo() {
    QFETCH(bool, otraCopia);
    const QString otra = QStringLiteral("000200000088A");
    BaseArranque::ejecuta(ArchivoDemo(*base), QStringLiteral("UPDATE MA_CONTACTOS SET eMail = '%1' WHERE CuentaRel = 'C00001' "
                                                             "AND mailPGCB = 1 AND eMail <> ''")
                                                  .arg(direccion()));
    eMailAux::setReloj([] { return QTime(2, 44, 23); });
    const auto reloj = qScopeGuard([] { eMailAux::setReloj({}); });
    int hijoSalio = -1;
    if (otraCopia) {
      const QString hijo = qEnvironmentVariable("ZEN_BINARY_DIR") + QStringLiteral("/tests/messaging/messaging_hijo_envio");
      // The first pass of the event pump once the voucher is printed and the window filled: the other copy
      // mails its own invoice then, before this one sends.
      rt::setEventPump([&] {
        if (hijoSalio == -1 && f().cargada()) {
          QProcess copia;
          copia.setProcessChannelMode(QProcess::ForwardedChannels);
          copia.start(hijo, {base->carpeta(), QStringLiteral("FC"), otra, kCliente, QStringLiteral("02:44:23")});
          hijoSalio = copia.waitForFinished(300000) && copia.exitStatus() == QProcess::NormalExit ? copia.exitCode() : -2;
        }
        QCoreApplication::processEvents();
      });
    }
    const auto bomba = qScopeGuard([] { rt::setEventPump({}); });
    QCOMPARE(mandaFactura(), QStringList());
    if (!otraCopia) QCOMPARE(mandaFactura(otra), QStringList());
    else QCOMPARE(hijoSalio, 0);

    const auto filas = BaseArranque::consulta(ArchivoDemo(*base), QStringLiteral("SELECT IdComprobante, Status, adjunto FROM "
                                                                                 "v_ma_emailmov ORDER BY IdComprobante"));
    QCOMPARE(filas.size(), 2);
    QCOMPARE(filas[0].mid(0, 2), (QStringList{kFactura, "OK"}));
    QCOMPARE(filas[1].mid(0, 2), (QStringList{otra, "OK"}));
    QVERIFY2(filas[0][2] != filas[1][2], qPrintable(filas[0][2]));
    const auto got = smtp.received(token);
    QCOMPARE(got.size(), 2);
    for (const QStringList& fila : filas) {
      const QString texto = testsupport::pdfTexto(fila[2]);
      const QString numero = fila[0].mid(4, 8), otroNumero = (fila[0] == kFactura ? otra : kFactura).mid(4, 8);
      QVERIFY2(texto.contains(numero) && !texto.contains(otroNumero), qPrintable(fila[2] + QLatin1Char('\n') + texto));
      QVERIFY2(QFileInfo(fila[2]).dir().dirName().startsWith(QStringLiteral("02.44.23")), qPrintable(fila[2]));
      // The mail of the voucher carries that very file.
      QStringList sumas;
      for (const auto& m : got)
        if (m["headers"]["Subject"].toString().contains(fila[0]))
          for (const auto& parte : m["parts"].toArray())
            if (parte.toObject()["type"].toString() == QStringLiteral("application/pdf")) sumas << parte.toObject()["sha256"].toString();
      QCOMPARE(sumas, QStringList{testsupport::sha256(fila[2])});
    }
  }

  // The credit-note rule shows the window filled from the rule and the contacts, and waits for it: the
  // user sends, the window closes itself, the mailing ends.
  void ventanaMostradaYEnviada() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt s(p);
    CierraAvisos avisos;
    QString cuenta = kCliente, tc = QStringLiteral("NC");
    QStringList campos;
    bool visible = false;
    int alto = 0;
    // The print runs first and pumps events: act once the window is up.
    QTimer espera;
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, &f(), [&] {
      FrmEnviar& e = f();
      if (!(e.cargada() && e.ventana().isVisible())) return;
      espera.stop();
      visible = true;
      campos = QStringList{e.TextoCampo(QStringLiteral("De")),
                           e.TextoCampo(QStringLiteral("Para")),
                           e.TextoCampo(QStringLiteral("Asunto")),
                           e.TextoCampo(QStringLiteral("Mensaje")),
                           e.ventana().txtParaWhatsapp->text(),
                           e.Cuenta,
                           e.TC,
                           e.IdComprobante,
                           e.ventana().txtAttach->text(),
                           e.ventana().lstStatus->count() ? e.ventana().lstStatus->item(0)->text() : QString()};
      alto = e.ventana().height();
      const QString png = qEnvironmentVariable("ZEN_PNG_DIR");
      if (!png.isEmpty()) e.ventana().grab().save(png + QStringLiteral("/FrmEnviar-comprobante.png"));
      e.PonTextoCampo(QStringLiteral("Para"), direccion());
      e.ventana().cmdSend->click();
    });
    espera.start();
    f().VerificaeMail(cuenta, tc, rt::Value(kNota));
    QVERIFY(visible);
    // The message box takes what the window leaves it: a taller window hid its buttons below a 768-pixel screen.
    QCOMPARE(alto, FrmEnviarVentana::kAlto);
    QVERIFY(p.shown.isEmpty());
    QVERIFY(!f().cargada());
    QCOMPARE(avisos.vistos, 1);
    QCOMPARE(campos.size(), 10);
    QCOMPARE(campos[0], QStringLiteral("facturacion@rioparana.com.ar"));
    // The account's contacts that receive vouchers.
    const auto contactos = BaseArranque::consulta(
        ArchivoDemo(*base), QStringLiteral("SELECT group_concat(eMail, ';') FROM (SELECT eMail FROM MA_CONTACTOS WHERE "
                                           "CuentaRel = 'C00001' AND mailPGCB = 1 AND eMail <> '' ORDER BY IdContacto)"));
    QVERIFY(!contactos[0][0].isEmpty());
    QCOMPARE(campos[1], contactos[0][0]);
    QCOMPARE(campos[2], QStringLiteral("Nota de crédito (NC   ") + kNota + QLatin1Char(')'));
    QCOMPARE(campos[3], QStringLiteral("Adjuntamos la nota de crédito."));
    QVERIFY(!campos[4].isEmpty());
    QCOMPARE(campos.mid(5, 3), (QStringList{kCliente, "NC  ", kNota}));
    // The printed credit note is offered as the attachment, with nothing to report.
    QVERIFY2(campos[8].endsWith(QStringLiteral("/C000011.PDF")) && QFileInfo(campos[8]).isFile(), qPrintable(campos[8]));
    QCOMPARE(campos[9], QString());

    const auto got = smtp.received(token);
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0]["headers"]["Subject"].toString(), campos[2]);
    QStringList adjuntos;
    for (const auto& parte : got[0]["parts"].toArray())
      if (parte.toObject()["type"].toString() == QStringLiteral("application/pdf")) adjuntos << parte.toObject()["filename"].toString();
    QCOMPARE(adjuntos, QStringList{"C000011.PDF"});
    const auto filas = registro();
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas[0].mid(0, 5), (QStringList{direccion(), "OK", "NC  ", kNota, kCliente}));
  }

  // To the screen only: no window, no mail; the caller keeps its PorPantalla.
  void porPantalla() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt s(p);
    QString cuenta = kCliente, tc = QStringLiteral("NC");
    bool pantalla = true;
    f().VerificaeMail(cuenta, tc, rt::Value(kNota), &pantalla);
    QVERIFY(pantalla);
    QVERIFY(!f().cargada());
    QVERIFY(registro().isEmpty());
    QCOMPARE(reportlib::gReporte().Destino(), reportlib::Reporte::DestinoPantalla);
    QVERIFY(QFileInfo(envios()).isDir());
    reportlib::gReporte().setDestino(reportlib::Reporte::DestinoArchivo);
  }

  // A forced mailing skips the rule, shows the window and waits; an empty account becomes the voucher id;
  // the caller's PorPantalla comes back False.
  void forzadoSinCuenta() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt s(p);
    QString cuenta, tc = QStringLiteral("ND");  // no rule for it
    bool pantalla = true;
    QStringList campos;
    QTimer espera;
    cuandoVisible(espera, [&](FrmEnviar& e) {
      campos = QStringList{e.TextoCampo(QStringLiteral("Asunto")), e.TextoCampo(QStringLiteral("Para")), e.Cuenta};
      e.ventana().cmdExit->click();
    });
    f().VerificaeMail(cuenta, tc, rt::Value(kFactura), &pantalla, true);
    QVERIFY(!pantalla);
    QCOMPARE(cuenta, kFactura);
    QCOMPARE(campos, (QStringList{"ND   " + kFactura, "", kFactura}));
    QVERIFY(!f().cargada());
    QVERIFY(registro().isEmpty());
  }

  // A cash closing has no document: even an unattended rule shows the window, saying so, and sends nothing.
  void cierreDeCaja() {
    BaseArranque::ejecuta(ArchivoDemo(*base), QStringLiteral("INSERT INTO v_ma_email (codigoactivador, baja, "
                                                             "SinConfirmacion, Asunto) VALUES ('@CJA', 0, 1, 'Cierre ')"));
    gDB().gCnn.Close();
    gDB().OpenServerADODB(false, 3, QString(), true, false);
    rt::ScriptedPrompt p;
    rt::ScopedPrompt s(p);
    QString cuenta = kCliente, tc = QStringLiteral("@CJA");
    QStringList estado;
    QString adjunto = QStringLiteral("-");
    QTimer espera;
    cuandoVisible(espera, [&](FrmEnviar& e) {
      for (int i = 0; i < e.ventana().lstStatus->count(); ++i) estado << e.ventana().lstStatus->item(i)->text();
      adjunto = e.ventana().txtAttach->text();
      e.ventana().cmdExit->click();
    });
    f().VerificaeMail(cuenta, tc, rt::Value(QStringLiteral("000000000042 ")));
    QVERIFY(p.shown.isEmpty());
    QCOMPARE(estado, QStringList{"El cierre de caja no tiene un comprobante para adjuntar"});
    QCOMPARE(adjunto, QString());
    QVERIFY(registro().isEmpty());
  }

  // With the clerk watching, a voucher whose print data were refused is not mailed without itself: the window
  // says why (in Spanish, naming the field and the applied voucher), neither send key sends, e-mail or
  // WhatsApp, and each attempt leaves a register row that says why.
  void vigiladoSinComprobante_data() {
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("motivo");  // what the build could not write, as the clerk reads it
    QTest::newRow("receipt, applied invoice's total Null")
        << "UPDATE MV_CPTE SET Importe = NULL WHERE TC = 'FC' AND IdComprobante = '000100001240A'"
        << "CB"
        << "000100000501X"
        << "líneas del recibo: Desbordamiento: el campo IMPORTE no tiene un importe válido (Null) en el comprobante aplicado FC "
           "000100001240A";
    QTest::newRow("receipt, applied amount Null")
        << "UPDATE MV_APLICACION SET IMPORTE = NULL WHERE TC = 'CB' AND IDCOMPROBANTE_ORIGEN = '000100001234A'"
        << "CB"
        << "000100000501X"
        << "aplicaciones: Desbordamiento: el campo IMPORTE no tiene un importe válido (Null)";
    QTest::newRow("invoice, total Null") << "UPDATE MV_CPTE SET Importe = NULL WHERE TC = 'FC' AND IdComprobante = '" + kFactura + "'"
                                         << "FC" << kFactura
                                         << "comprobante: Desbordamiento: el campo Importe no tiene un importe válido (Null)";
    QTest::newRow("invoice in a currency no rate column names")
        << "UPDATE MV_CPTE SET Moneda = 'X1' WHERE TC = 'FC' AND IdComprobante = '000100001235B'"
        << "FC"
        << "000100001235B"
        << "QR: la moneda \"X1\" no tiene columna de cotización";
  }
  void vigiladoSinComprobante() {
    QFETCH(QString, sentencia);
    QFETCH(QString, tc);
    QFETCH(QString, id);
    QFETCH(QString, motivo);
    const QString demo = ArchivoDemo(*base);
    BaseArranque::ejecuta(demo, QStringLiteral("UPDATE v_ma_email SET SinConfirmacion = 0"));
    BaseArranque::ejecuta(demo, QStringLiteral("UPDATE MA_CONTACTOS SET eMail = '%1' WHERE CuentaRel = 'C00001' AND mailPGCB = 1 "
                                               "AND eMail <> ''")
                                    .arg(direccion()));
    BaseArranque::ejecuta(demo, sentencia);
    QStringList abiertos;
    Equipo::setOpener([&abiertos](const QString& ruta) {
      abiertos << ruta;
      return true;
    });
    const auto sinOpener = qScopeGuard([] { Equipo::setOpener({}); });
    rt::ScriptedPrompt p;
    rt::ScopedPrompt s(p);
    CierraAvisos avisos;
    QStringList estado;
    bool envioHabilitado = true, whatsappHabilitado = true;
    QString adjunto = QStringLiteral("-");
    QTimer espera;
    cuandoVisible(espera, [&](FrmEnviar& e) {
      FrmEnviarVentana& v = e.ventana();
      for (int i = 0; i < v.lstStatus->count(); ++i) estado << v.lstStatus->item(i)->text();
      envioHabilitado = v.cmdSend->isEnabled();
      whatsappHabilitado = v.cmdEnviarWhatsapp->isEnabled();
      adjunto = v.txtAttach->text();
      const QString png = qEnvironmentVariable("ZEN_PNG_DIR");
      if (!png.isEmpty()) {
        QTest::qWait(300);  // painted on the screen before the picture
        v.screen()->grabWindow(0).save(png + QStringLiteral("/pantalla-sin-comprobante-") +
                                       QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')) +
                                       QStringLiteral(".png"));
      }
      // The send key, then the WhatsApp page's send key.
      QTest::keyClick(v.campo(QStringLiteral("Para")), Qt::Key_F2);
      v.cmdSend->click();
      v.optMetodoEnvio[1]->click();
      v.txtParaWhatsapp->setText(QStringLiteral("3414445566"));
      QTest::keyClick(v.txtParaWhatsapp, Qt::Key_F2);
      v.cmdSalir->click();
    });
    QString cuenta = kCliente;
    f().VerificaeMail(cuenta, tc, rt::Value(id));
    const QString razon =
        QStringLiteral("No se envió el comprobante: sus datos de impresión no se pudieron escribir (") + motivo + QLatin1Char(')');
    QCOMPARE(estado, QStringList{razon});
    QVERIFY(!envioHabilitado);
    QVERIFY(!whatsappHabilitado);
    QCOMPARE(adjunto, QString());
    QStringList cajas;
    for (const auto& m : p.shown) cajas << m.text;
    QCOMPARE(cajas, (QStringList{razon, razon}));
    QCOMPARE(smtp.received(token).size(), 0);
    QCOMPARE(abiertos, QStringList());
    const auto filas = registro();
    QCOMPARE(filas.size(), 2);
    QCOMPARE(filas[0].mid(0, 3), (QStringList{direccion(), razon, tc}));
    QCOMPARE(filas[1].mid(0, 3), (QStringList{"3414445566", razon, tc}));
    QVERIFY(!f().cargada());
  }
};

QTEST_MAIN(TestVerificaEmail)
#include "test_verifica_email.moc"
