// The report window on a company database of its own: typing, keys, lookups, and the report it runs to
// the screen, the printer and the sending window.
#include <QApplication>
#include <QCalendarWidget>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <utime.h>

#include "data/CarpetaTemporal.h"
#include "data/DB_Dll.h"
#include "lookup/VentanasConsulta.h"
#include "lookup/ventanas/InstalaVentanasConsulta.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "platform/reportlib/PreviewHost.h"
#include "platform/reportlib/PrintQueue.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/Reporte.h"
#include "platform/reportlib/TBarRep.h"
#include "platform/runtime/ExitHook.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/suite/Utilidades.h"
#include "platform/ui/CalendarDialog.h"
#include "platform/ui/support/ModalDriver.h"
#include "report/frmZentora.h"
#include "startup/Configuracion.h"
#include "startup/support/BaseArranque.h"
#include "support/TestSupport.h"

namespace {

// The grid lookup as a user answers it: the value chosen ("" = closed without a choice).
QString gRespuestaGrilla;
QString gDevueltoPedido;
int gGrillasAbiertas = 0;

class GrillaGuionada : public VentanaConsultaGrilla {
 public:
  void DesmarcaTodas() override {}
  void MuestraModal() override {
    ++gGrillasAbiertas;
    gDevueltoPedido = CampoDevuelto;
    ValorDevuelto = gRespuestaGrilla;
  }
  void Descarga() override {}
};

QSet<int> bonos(const reportlib::ReportDocument& doc) {
  QSet<int> s;
  const int c = doc.rows().columnOf(QStringLiteral("IdBono"));
  for (qint64 i = 0; i < doc.rows().rowCount; ++i) s << doc.rows().at(i, c).toString().toInt();
  return s;
}

// The report files the "MENSAJE" key has left in the temporary folder.
int archivosReporte() { return int(QDir(CarpetaTemporal()).entryList({QStringLiteral("Reporte-*")}, QDir::Files).size()); }

}  // namespace

class TestFrmZentora : public QObject {
  Q_OBJECT

  BaseArranque* base = nullptr;
  frmZentora* w = nullptr;
  rt::ScriptedPrompt* prompt = nullptr;
  QList<std::shared_ptr<const reportlib::ReportDocument>> vistas;
  QList<int> salidas;
  QTemporaryDir tmp;
  rt::ScopedRegionalSettings* regional = nullptr;

  QLineEdit* f(int i) const { return w->txtfields[i]; }
  void boton(const char* clave) { w->TBarRep1->findChild<QToolButton*>(QString::fromLatin1(clave))->click(); }
  // Types into a field as a user does (its key filter included) and leaves it with Enter.
  void escribe(int i, const QString& texto) {
    f(i)->setFocus();
    f(i)->selectAll();
    QTest::keyClicks(f(i), texto);
    QTest::keyClick(f(i), Qt::Key_Return);
  }
  // Queues a function key and then the text's keys ("\r" is Enter) for `campo`, as a clerk types them
  // faster than the window the key opens is made.
  static void tecleaEnCola(QWidget* campo, int tecla, const QString& texto) {
    QCoreApplication::postEvent(campo, new QKeyEvent(QEvent::KeyPress, tecla, Qt::NoModifier));
    QCoreApplication::postEvent(campo, new QKeyEvent(QEvent::KeyRelease, tecla, Qt::NoModifier));
    for (const QChar c : texto) {
      const int k = c == QLatin1Char('\r') ? int(Qt::Key_Return) : int(c.toUpper().unicode());
      for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(campo, new QKeyEvent(t, k, Qt::NoModifier, QString(c)));
    }
  }
  QStringList mensajes() const {
    QStringList m;
    for (const auto& s : prompt->shown) m << s.text;
    return m;
  }

 private slots:
  void initTestCase() {
    regional = new rt::ScopedRegionalSettings(rt::RegionalSettings::argentina());
    qputenv("TEMP", "1");
    qputenv("TMP", QFile::encodeName(tmp.path()));
    setVentanasConsulta([] { return std::make_unique<GrillaGuionada>(); }, nullptr);
    rt::setExitHook([this](int c) { salidas << c; });
    reportlib::setPreviewPresenter([this](std::shared_ptr<const reportlib::ReportDocument> d) { vistas << d; });
  }
  void cleanupTestCase() {
    setVentanasConsulta(nullptr, nullptr);
    rt::setExitHook(nullptr);
    reportlib::setPreviewPresenter(nullptr);
    delete regional;
  }

  void init() {
    base = new BaseArranque(false);
    BaseArranque::ejecuta(
        base->empresa(),
        QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('C00001', 'Almacen Norte'), ('C00002', 'Kiosco Sur'), "
                       "('O''Brien', 'O''Brien Hnos');"
                       "INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, IdComprobante, Anulado, "
                       "Recepcionados) VALUES "
                       "(1001, 'C00001', '2024-03-01 09:00:00', 1, 25, 100, NULL, 0, 0),"
                       "(1002, 'C00001', '2024-03-05 10:00:00', 26, 50, 100, '000100001200A', 0, 0),"
                       "(1003, 'C00002', '2024-03-10 11:00:00', 51, 75, 100, NULL, 1, 0),"
                       "(1004, 'O''Brien', '2024-03-15 18:30:00', 76, 100, 100, NULL, 0, 0),"
                       "(1005, 'O''Brien', '2024-04-02 08:00:00', 101, 125, 100, '000100001201B', 0, 5),"
                       "(1006, 'C00002', '2024-04-20 12:00:00', 126, 150, 100, NULL, 0, 0);"));
    base->conecta();
    GrabaDfg(QStringLiteral("NOMBRE"), rt::Value(QStringLiteral("Bonos del Litoral S.A.")));
    prompt = new rt::ScriptedPrompt;
    rt::setPrompt(prompt);
    vistas.clear();
    salidas.clear();
    gRespuestaGrilla.clear();
    gGrillasAbiertas = 0;
    w = new frmZentora;
    w->Form_Load();
    reportlib::gReporte().setRutaAplicacion(testsupport::sourceDir());
    reportlib::gReporte().setImpresoraArchivo(QString());
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    f(0)->setFocus();
    prompt->shown.clear();  // the start-up's own notices
  }
  void cleanup() {
    gFrmEnviar().Unload();
    delete w;
    w = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rt::setPrompt(nullptr);
    delete prompt;
    delete base;
  }

  // Typed ranges and a state reach the preview as exactly the chosen booklets.
  void screenShowsTheChosenBooklets_data() {
    QTest::addColumn<QStringList>("campos");  // the six texts, typed in field order
    QTest::addColumn<int>("estado");
    QTest::addColumn<QSet<int>>("esperados");
    QTest::newRow("numbers, Pendientes") << QStringList{"", "", "", "", "1002", "1005"} << 0 << QSet<int>{1004};
    QTest::newRow("one account with a quote: desde copied to hasta")
        << QStringList{"", "", "O'Brien", "", "", ""} << 3 << QSet<int>{1004, 1005};
    QTest::newRow("load dates keep the whole last day")
        << QStringList{"01/03/2024", "15/03/2024", "", "", "", ""} << 3 << QSet<int>{1001, 1002, 1003, 1004};
    QTest::newRow("Facturados") << QStringList{"", "", "", "", "", ""} << 1 << QSet<int>{1002, 1005};
    QTest::newRow("Anulados") << QStringList{"", "", "", "", "", ""} << 2 << QSet<int>{1003};
    QTest::newRow("Recepcionados") << QStringList{"", "", "", "", "", ""} << 4 << QSet<int>{1005};
  }
  void screenShowsTheChosenBooklets() {
    QFETCH(QStringList, campos);
    QFETCH(int, estado);
    QFETCH(QSet<int>, esperados);
    for (int i = 0; i < 6; ++i)
      if (!campos[i].isEmpty()) escribe(i, campos[i]);
    w->OptEstado[estado]->click();
    boton("PANTALLA");
    QCOMPARE(mensajes(), QStringList());
    QCOMPARE(vistas.size(), 1);
    QCOMPARE(bonos(*vistas[0]), esperados);
  }

  // Right after the window opens, the first field has the focus as any field that receives it: its focus
  // colour, the lookup key on, and the first keys act (typing, then F3 opens its calendar).
  void firstFieldIsReadyWhenTheWindowOpens() {
    // init() opened the window; its setFocus on the field that has it already changes nothing.
    QLineEdit* primero = f(0);
    QCOMPARE(QApplication::focusWidget(), primero);
    QCOMPARE(w->campoActual(), 0);
    QVERIFY(w->TBarRep1->BotonConsulta());
    QVERIFY2(primero->styleSheet().contains(QStringLiteral("background-color")), qPrintable(primero->styleSheet()));
    QTest::keyClicks(primero, QStringLiteral("05/03/2024"));
    QCOMPARE(primero->text(), QStringLiteral("05/03/2024"));
    QDate abierto;
    whenModalShown([&](QWidget* m) {
      auto* c = qobject_cast<ui::CalendarDialog*>(m);
      QVERIFY(c);
      abierto = c->selectedDate();
      c->calendar()->setSelectedDate(QDate(2024, 3, 7));
      c->accept();
    });
    QTest::keyClick(primero, Qt::Key_F3);
    QCOMPARE(abierto, QDate(2024, 3, 5));
    QCOMPARE(primero->text(), QStringLiteral("07/03/2024"));
    QCOMPARE(QApplication::focusWidget(), f(1));
    QCOMPARE(w->campoActual(), 1);
    QVERIFY(primero->styleSheet().isEmpty());  // left: its own colours again
    QCOMPARE(mensajes(), QStringList());
  }

  // Each function key from a field presses its own toolbar key.
  void functionKeysPressTheirToolbarKeys_data() {
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("clave");
    QTest::newRow("F3") << int(Qt::Key_F3) << "CONSULTAR";
    QTest::newRow("F5") << int(Qt::Key_F5) << "PANTALLA";
    QTest::newRow("F6") << int(Qt::Key_F6) << "IMPRESORA";
    QTest::newRow("F7") << int(Qt::Key_F7) << "MENSAJE";
    QTest::newRow("Esc") << int(Qt::Key_Escape) << "CERRAR";
  }
  void functionKeysPressTheirToolbarKeys() {
    QFETCH(int, tecla);
    reportlib::gReporte().setImpresoraArchivo(tmp.filePath(QStringLiteral("teclas.pdf")));
    QStringList claves;
    connect(w->TBarRep1, &reportlib::TBarRep::BotonClick, this, [&](const QString& k) { claves << k; });
    if (tecla == Qt::Key_F7) whenModalShown([](QWidget*) { gFrmEnviar().cmdExit_Click(); });
    escribe(4, QStringLiteral("1001"));
    f(2)->setFocus();  // an account field: F3 has a lookup there
    QTest::keyClick(f(2), Qt::Key(tecla));
    QTEST(claves.join(QLatin1Char(',')), "clave");
    disconnect(w->TBarRep1, &reportlib::TBarRep::BotonClick, this, nullptr);
  }

  // A wrong number is reported on the first wrong field, which then has the focus as a field does; a
  // reversed range says so on its "hasta" field instead of running an empty report.
  void wrongOrReversedNumbersAreReportedOnTheirField_data() {
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("hasta");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("wrong desde, copied to hasta") << "10,5"
                                                  << "" << 4 << kNumeroIncorrecto;
    QTest::newRow("reversed numbers") << "1005"
                                      << "1001" << 5 << kNumeroDesdeMayor;
  }
  void wrongOrReversedNumbersAreReportedOnTheirField() {
    QFETCH(QString, desde);
    QFETCH(QString, hasta);
    QFETCH(int, campo);
    QFETCH(QString, mensaje);
    escribe(4, desde);
    if (!hasta.isEmpty()) escribe(5, hasta);
    f(5)->setFocus();
    QTest::keyClick(f(5), Qt::Key_F5);
    QCOMPARE(mensajes(), QStringList{mensaje});
    QCOMPARE(QApplication::focusWidget(), f(campo));
    QCOMPARE(w->campoActual(), campo);
    QVERIFY(vistas.isEmpty());
  }

  // Tab enters "Estados" on the ticked option and the next Tab leaves the group; the arrows move the tick.
  void tabLandsOnTheTickedState() {
    f(5)->setFocus();
    QTest::keyClick(f(5), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->OptEstado[3]);  // "Todos", ticked as the window opens
    QTest::keyClick(w->OptEstado[3], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->OptTipo[0]);
    QTest::keyClick(w->OptTipo[0], Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w->OptEstado[3]);
    QTest::keyClick(w->OptEstado[3], Qt::Key_Up);
    QVERIFY(w->OptEstado[2]->isChecked());
    QCOMPARE(QApplication::focusWidget(), w->OptEstado[2]);
    f(5)->setFocus();
    QTest::keyClick(f(5), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->OptEstado[2]);
  }

  // Leaving a "desde" field copies its text over whatever its "hasta" field held, an empty text too.
  void desdeCopiesToHasta_data() {
    QTest::addColumn<int>("desde");
    QTest::addColumn<QString>("texto");
    QTest::newRow("date") << 0 << "01/03/2024";
    QTest::newRow("account") << 2 << "C00001";
    QTest::newRow("number") << 4 << "1001";
    QTest::newRow("empty number") << 4 << "";
  }
  void desdeCopiesToHasta() {
    QFETCH(int, desde);
    QFETCH(QString, texto);
    f(desde + 1)->setText(QStringLiteral("999"));
    f(desde)->setFocus();
    f(desde)->setText(texto);
    QTest::keyClick(f(desde), Qt::Key_Tab);
    QCOMPARE(f(desde + 1)->text(), texto);
    // Leaving a "hasta" copies nothing back.
    f(desde + 1)->setText(QStringLiteral("5"));
    QTest::keyClick(f(desde + 1), Qt::Key_Tab);
    QCOMPARE(f(desde)->text(), texto);
  }

  void enterValidatesAndMovesOn() {
    escribe(0, QStringLiteral("10/03/2024"));
    QCOMPARE(w->campoActual(), 1);
    QCOMPARE(f(1)->text(), QStringLiteral("10/03/2024"));
    escribe(1, QStringLiteral("01/03/2024"));
    QCOMPARE(mensajes(), QStringList{kDesdeMayor});
    QCOMPARE(prompt->shown[0].title, QStringLiteral("Aviso al operador..."));
    QVERIFY(w->hayError());
    QCOMPARE(QApplication::focusWidget(), f(1));
    // A "desde" that is no date is reported as such, on the "desde" field.
    prompt->shown.clear();
    f(0)->setText(QStringLiteral("marzo"));
    f(1)->setFocus();
    QTest::keyClick(f(1), Qt::Key_Return);
    QCOMPARE(mensajes(), QStringList{MensajeFechaIncorrecta()});
    QCOMPARE(QApplication::focusWidget(), f(0));
  }

  // "PANTALLA" checks the fields: one message, the focus on the first wrong field, nothing run; the
  // printer runs with the same dates.
  void screenChecksPrinterDoesNot() {
    f(4)->setFocus();
    f(0)->setText(QStringLiteral("10/03/2024"));
    f(1)->setText(QStringLiteral("01/03/2024"));
    boton("PANTALLA");
    QCOMPARE(mensajes(), QStringList{kDesdeMayor});
    QCOMPARE(QApplication::focusWidget(), f(1));
    QVERIFY(vistas.isEmpty());

    prompt->shown.clear();
    const QString pdf = tmp.filePath(QStringLiteral("impresora.pdf"));
    reportlib::gReporte().setImpresoraArchivo(pdf);
    boton("IMPRESORA");
    QCOMPARE(mensajes(), QStringList());
    QVERIFY(testsupport::pdfTexto(pdf).contains(QStringLiteral("Bonos del Litoral S.A.")));
  }

  // Keys that reach the window while a report is being made start no other one: three F5s queued before
  // the first preview shows make one preview, three F6s one print, three F7s one sending window.
  void keysQueuedWhileAReportIsMadeStartNoOther_data() {
    QTest::addColumn<int>("tecla");
    QTest::newRow("F5, preview") << int(Qt::Key_F5);
    QTest::newRow("F6, print") << int(Qt::Key_F6);
    QTest::newRow("F7, sending window") << int(Qt::Key_F7);
  }
  void keysQueuedWhileAReportIsMadeStartNoOther() {
    QFETCH(int, tecla);
    int trabajos = 0, ventanas = 0;
    reportlib::setQueueSender([&](const reportlib::ReportDocument&, const QString& impresora, int) {
      ++trabajos;
      return reportlib::QueueAnswer{0, QString(), impresora};
    });
    QTimer cierra;  // every sending window that opens is counted and closed
    bool abierta = false;
    connect(&cierra, &QTimer::timeout, this, [&] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || !m->isVisible()) {
        abierta = false;
        return;
      }
      if (abierta) return;
      abierta = true;
      ++ventanas;
      gFrmEnviar().cmdExit_Click();
    });
    cierra.start(10);
    escribe(4, QStringLiteral("1001"));
    f(4)->setFocus();
    for (int i = 0; i < 3; ++i) QCoreApplication::postEvent(f(4), new QKeyEvent(QEvent::KeyPress, tecla, Qt::NoModifier));
    QTRY_VERIFY(vistas.size() + trabajos + ventanas > 0);
    QTest::qWait(100);
    cierra.stop();
    reportlib::setQueueSender({});
    QCOMPARE(vistas.size(), tecla == Qt::Key_F5 ? 1 : 0);
    QCOMPARE(trabajos, tecla == Qt::Key_F6 ? 1 : 0);
    QCOMPARE(ventanas, tecla == Qt::Key_F7 ? 1 : 0);
    QCOMPARE(mensajes(), QStringList());
    // Once the report is made, the next key makes the next one.
    if (tecla == Qt::Key_F5) {
      QTest::keyClick(f(4), Qt::Key_F5);
      QCOMPARE(vistas.size(), 2);
    }
  }

  // Keys typed right after F7, before the sending window shows, land whole and in order in its "Para"; those
  // typed right after F3 on an account are the lookup's search, and Enter takes the row it found.
  void keysTypedBeforeTheWindowShowsLandInIt() {
    {
      InstalaVentanasConsulta();
      const auto guionadas = qScopeGuard([] { setVentanasConsulta([] { return std::make_unique<GrillaGuionada>(); }, nullptr); });
      // The keys may take the lookup and close it before a timer sees it open: its showing is counted.
      const ModalesMostrados mostrados;
      // A window left open by keys that went astray is closed, so the comparison below tells.
      const auto cierraSiQuedo = [](QWidget* m) {
        const QPointer<QWidget> consulta(m);
        if (!QTest::qWaitFor([&] { return !consulta || !consulta->isVisible(); }, 2000)) static_cast<QDialog*>(m)->reject();
      };
      QTimer vigia;
      vigia.setInterval(10);
      connect(&vigia, &QTimer::timeout, this, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        vigia.stop();
        cierraSiQuedo(m);
      });
      vigia.start();
      f(2)->setFocus();
      tecleaEnCola(f(2), Qt::Key_F3, QStringLiteral("kio\r"));
      QTRY_VERIFY(mostrados.cuantos() > 0);
      QTRY_COMPARE(f(2)->text(), QStringLiteral("C00002"));
      vigia.stop();
    }

    const QString direccion = QStringLiteral("cliente@ejemplo.com");
    QString para;
    whenModalShown([&](QWidget*) {
      auto* campo = qobject_cast<QLineEdit*>(gFrmEnviar().ventana().campo(QStringLiteral("Para")));
      (void)QTest::qWaitFor([&] { return campo->text().size() >= direccion.size(); }, 2000);
      para = campo->text();
      gFrmEnviar().cmdExit_Click();
    });
    tecleaEnCola(f(4), Qt::Key_F7, direccion);
    QTRY_VERIFY(!para.isNull());
    QCOMPARE(para, direccion);
    QCOMPARE(mensajes(), QStringList());
  }

  // A print the print system refuses (a queue that takes no jobs) is told in Spanish and kept in the log.
  void refusedPrintIsToldAndLogged() {
    reportlib::setQueueSender([](const reportlib::ReportDocument&, const QString& impresora, int) {
      // libcups' answer to a job for a queue that rejects jobs.
      return reportlib::QueueAnswer{0x0506, QStringLiteral("Destination \"Caja\" is not accepting jobs."),
                                    impresora.isEmpty() ? QStringLiteral("Caja") : impresora};
    });
    const QString log = CarpetaTemporal() + QStringLiteral("QVERR.LOG");
    QFile::remove(log);
    escribe(4, QStringLiteral("1001"));
    QTest::keyClick(f(4), Qt::Key_F6);
    reportlib::setQueueSender({});
    const QString dicho = QStringLiteral(
        "No se pudo imprimir en \"Caja\": la impresora no está aceptando trabajos (respuesta 0x0506 del sistema de impresión)");
    QCOMPARE(mensajes(), QStringList{dicho});
    QCOMPARE(prompt->shown[0].title, QStringLiteral("Aviso al operador..."));
    const QString registrado = QString::fromUtf8(testsupport::readFile(log));
    QVERIFY2(registrado.contains(QStringLiteral("Rutina: - GeneraReporte")) && registrado.contains(dicho), qPrintable(registrado));
  }

  // A value that would change the formula is refused for every destination: one message, the field, no run.
  void refusedValueRunsNothing_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensaje");
    for (const char* clave : {"PANTALLA", "IMPRESORA", "MENSAJE"}) {
      QTest::addRow("%s, number", clave) << clave << 5 << "1 OR true" << kNumeroIncorrecto;
      QTest::addRow("%s, decimal", clave) << clave << 4 << "10,5" << kNumeroIncorrecto;
      QTest::addRow("%s, date", clave) << clave << 0 << "31/02/2024" << MensajeFechaIncorrecta();
    }
  }
  void refusedValueRunsNothing() {
    QFETCH(QString, clave);
    QFETCH(int, campo);
    QFETCH(QString, texto);
    QFETCH(QString, mensaje);
    const QString pdf = tmp.filePath(QStringLiteral("no.pdf"));
    QFile::remove(pdf);
    reportlib::gReporte().setImpresoraArchivo(pdf);
    const int antes = archivosReporte();
    f(campo)->setText(texto);
    f(2)->setFocus();
    w->TBarRep1_BotonClick(clave);
    QCOMPARE(mensajes(), QStringList{mensaje});
    QCOMPARE(QApplication::focusWidget(), f(campo));
    QVERIFY(vistas.isEmpty());
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(!gFrmEnviar().cargada());
    QCOMPARE(archivosReporte(), antes);
  }

  // "mensaje" acts as "MENSAJE": the report goes to a new file of its own and the sending window opens
  // with it as a PDF and the window's caption as subject.
  void messageOpensTheSendingWindowWithAPdf() {
    escribe(4, QStringLiteral("1001"));
    escribe(5, QStringLiteral("1002"));
    QString adjunto, asunto, campoAdjunto, texto;
    bool habiaReporte = false, eraPrivado = false;
    whenModalShown([&](QWidget*) {
      const QFileInfo rpt(gArchivoReporte());
      habiaReporte = rpt.isFile();
      eraPrivado = (rpt.permissions() & (QFile::ReadOther | QFile::ReadGroup)) == QFile::Permissions();
      adjunto = gFrmEnviar().archAdjunto;
      asunto = gFrmEnviar().TextoCampo(QStringLiteral("Asunto"));
      campoAdjunto = gFrmEnviar().ventana().txtAttach->text();
      texto = testsupport::pdfTexto(adjunto);
      gFrmEnviar().cmdExit_Click();
    });
    w->TBarRep1_BotonClick(QStringLiteral("mensaje"));
    QCOMPARE(mensajes(), QStringList());
    const QString rpt = gArchivoReporte();
    QVERIFY(rpt.startsWith(tmp.path()) && rpt.endsWith(QLatin1String(".RPT")));
    QVERIFY(habiaReporte);
    QVERIFY(eraPrivado);
    QCOMPARE(asunto, QStringLiteral("Reporte de Chequeras de Bonos"));
    // The recipient sees the report's name.
    QCOMPARE(QFileInfo(adjunto).fileName(), QStringLiteral("Reporte de Chequeras de Bonos.pdf"));
    QVERIFY(adjunto.startsWith(tmp.path()));
    QCOMPARE(campoAdjunto, adjunto);
    QVERIFY2(texto.contains(QStringLiteral("1001")) && texto.contains(QStringLiteral("1002")) && !texto.contains(QStringLiteral("1003")),
             qPrintable(texto));
    // Once the sending window is closed, neither file is left behind.
    QVERIFY(!QFileInfo::exists(rpt));
    QVERIFY(!QFileInfo::exists(adjunto));
    QVERIFY(!QFileInfo::exists(QFileInfo(adjunto).absolutePath()));

    // The next one names another file.
    QString otro;
    whenModalShown([&](QWidget*) {
      otro = gFrmEnviar().archAdjunto;
      gFrmEnviar().cmdExit_Click();
    });
    w->TBarRep1_BotonClick(QStringLiteral("MENSAJE"));
    QVERIFY(gArchivoReporte() != rpt);
    QCOMPARE(QFileInfo(otro).fileName(), QFileInfo(adjunto).fileName());
    QCOMPARE(archivosReporte(), 0);
  }

  // At start the window removes the report and attachment files that earlier runs left, once older than a
  // day; newer ones and other files stay.
  void startRemovesOldReportFiles() {
    const QString carpeta = CarpetaTemporal();
    const QDateTime anteayer = QDateTime::currentDateTime().addDays(-2);
    auto planta = [](const QString& ruta, const QDateTime& cuando) {
      QDir().mkpath(QFileInfo(ruta).absolutePath());
      QFile f(ruta);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("x");
      f.flush();
      if (cuando.isValid()) QVERIFY(f.setFileTime(cuando, QFileDevice::FileModificationTime));
    };
    const QString rptViejo = carpeta + QStringLiteral("Reporte-aB3xYz.RPT"), rptNuevo = carpeta + QStringLiteral("Reporte-Nuevo1.RPT");
    const QString pdfViejo = carpeta + QStringLiteral("Adjunto-q1w2e3/Reporte de Chequeras de Bonos.pdf");
    const QString ajeno = carpeta + QStringLiteral("errores.log");
    planta(rptViejo, anteayer);
    planta(pdfViejo, anteayer);
    const utimbuf tiempos{time_t(anteayer.toSecsSinceEpoch()), time_t(anteayer.toSecsSinceEpoch())};
    QCOMPARE(::utime(QFile::encodeName(QFileInfo(pdfViejo).absolutePath()).constData(), &tiempos), 0);
    planta(rptNuevo, QDateTime());
    planta(ajeno, anteayer);
    frmZentora otra;
    otra.Form_Load();
    QVERIFY(!QFileInfo::exists(rptViejo));
    QVERIFY(!QFileInfo::exists(QFileInfo(pdfViejo).absolutePath()));
    QVERIFY(QFileInfo::exists(rptNuevo));
    QVERIFY(QFileInfo::exists(ajeno));
    QFile::remove(rptNuevo);
    QFile::remove(ajeno);
  }

  // A run the runner refuses shows its error once and opens no sending window.
  void failedRunOpensNoSendingWindow() {
    reportlib::gReporte().setConnection(nullptr);
    const int antes = archivosReporte();
    for (const char* clave : {"MENSAJE", "PANTALLA"}) {
      prompt->shown.clear();
      w->TBarRep1_BotonClick(QString::fromLatin1(clave));
      QCOMPARE(prompt->shown.size(), 1);
      QVERIFY2(prompt->shown[0].text.contains(QStringLiteral("conexión")), qPrintable(prompt->shown[0].text));
      QVERIFY(!gFrmEnviar().cargada());
      QVERIFY(vistas.isEmpty());
    }
    QCOMPARE(archivosReporte(), antes);
  }

  void rightClick() {
    // A number field has no lookup: it only becomes the current field.
    f(4)->setText(QStringLiteral("7"));
    QTest::mouseClick(f(4), Qt::RightButton);
    QCOMPARE(w->campoActual(), 4);
    QCOMPARE(f(4)->text(), QStringLiteral("7"));
    QVERIFY(!w->TBarRep1->BotonConsulta());
    QCOMPARE(gGrillasAbiertas, 0);

    // An account opens the account lookup; a choice fills the field, no choice leaves it.
    gRespuestaGrilla = QStringLiteral("  C00002 ");
    QTest::mouseClick(f(3), Qt::RightButton);
    QCOMPARE(gDevueltoPedido, QStringLiteral("codigo"));
    QCOMPARE(f(3)->text(), QStringLiteral("C00002"));
    QVERIFY(w->TBarRep1->BotonConsulta());
    gRespuestaGrilla.clear();
    boton("CONSULTAR");
    QCOMPARE(gGrillasAbiertas, 2);
    QCOMPARE(f(3)->text(), QStringLiteral("C00002"));
    QCOMPARE(mensajes(), QStringList());
  }

  void calendar() {
    // A pick fills the field, validates it and moves on.
    f(0)->setText(QStringLiteral("05/03/2024"));
    whenModalShown([](QWidget* m) {
      auto* c = qobject_cast<ui::CalendarDialog*>(m);
      QVERIFY(c);
      c->calendar()->setSelectedDate(QDate(2024, 3, 20));
      c->accept();
    });
    QTest::mouseClick(f(1), Qt::RightButton);
    QCOMPARE(f(1)->text(), QStringLiteral("20/03/2024"));
    QCOMPARE(QApplication::focusWidget(), f(2));

    // Cancelled: opened on the field's own date, and nothing changes, is checked or moves.
    QDate abierto;
    whenModalShown([&](QWidget* m) {
      auto* c = qobject_cast<ui::CalendarDialog*>(m);
      abierto = c->selectedDate();
      c->calendar()->setSelectedDate(QDate(2024, 1, 1));
      c->reject();
    });
    QTest::mouseClick(f(0), Qt::RightButton);
    QCOMPARE(abierto, QDate(2024, 3, 5));
    QCOMPARE(f(0)->text(), QStringLiteral("05/03/2024"));
    QCOMPARE(QApplication::focusWidget(), f(0));
    QCOMPARE(mensajes(), QStringList());
  }

  // The toolbar's keys act from a field; closing saves the layout and ends the program.
  void keysAndClose() {
    f(4)->setFocus();
    QTest::keyClicks(f(4), QStringLiteral("1x0a06"));  // the filter keeps the digits
    QCOMPARE(f(4)->text(), QStringLiteral("1006"));
    QTest::keyClick(f(4), Qt::Key_F5);
    QCOMPARE(vistas.size(), 1);
    QCOMPARE(bonos(*vistas[0]), (QSet<int>{1006}));
    QCOMPARE(f(4)->text(), QStringLiteral("1006"));

    const QRect lugar(130, 120, 760, 330);
    w->setGeometry(lugar);
    QTest::keyClick(f(4), Qt::Key_Escape);
    QCOMPARE(salidas, QList<int>{0});
    QVERIFY(!w->isVisible());
    QVERIFY(gFrmZentora() == nullptr);
    frmZentora otra;
    gUtil().RestauraFormulario(&otra, QString());
    QCOMPARE(otra.geometry().size(), lugar.size());
  }
};

QTEST_MAIN(TestFrmZentora)
#include "test_frm_zentora.moc"
