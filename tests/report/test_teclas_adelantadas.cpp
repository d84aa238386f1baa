// The keys a clerk types right after a key that opens a window, typed at the X server as a keyboard types
// them, before the program has read the first one: they go to the window they were typed for or nowhere,
// never to a box that shows instead.
// screen: xvfb
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

#include <cstdlib>

#include "data/DB_Dll.h"
#include "lookup/VentanasConsulta.h"
#include "lookup/ventanas/InstalaVentanasConsulta.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "platform/reportlib/Reporte.h"
#include "platform/runtime/ExitHook.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/ui/QtPrompt.h"
#include "platform/ui/support/ModalDriver.h"
#include "platform/ui/support/TecladoX.h"
#include "report/frmZentora.h"
#include "startup/support/BaseArranque.h"
#include "support/TestSupport.h"

namespace {

// Types an Enter at the X server as the first message box is exposed, before it is painted: the box has the
// keyboard already, but the clerk has not seen it.
class EnterAlExponerse : public QObject {
 public:
  explicit EnterAlExponerse(TecladoX& teclado) : m_teclado(teclado) { qApp->installEventFilter(this); }
  bool tecleado = false;
  bool enLaCaja = false;  // the box had the keyboard as the Enter was typed

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* ventana = qobject_cast<QWindow*>(o);
    if (tecleado || e->type() != QEvent::Expose || !ventana || !ventana->isExposed()) return false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() == ventana && qobject_cast<QMessageBox*>(w)) {
        tecleado = true;
        // What the program asked of the server (the keyboard for the box) is done; no event runs meanwhile.
        xcb_connection_t* x = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        xcb_get_input_focus_reply_t* foco = xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
        enLaCaja = foco && foco->focus == xcb_window_t(w->winId());
        std::free(foco);
        m_teclado.teclea(QStringLiteral("<Enter>"));
      }
    return false;
  }

 private:
  TecladoX& m_teclado;
};

}  // namespace

class TestTeclasAdelantadas : public QObject {
  Q_OBJECT

  BaseArranque* base = nullptr;
  frmZentora* w = nullptr;
  TecladoX teclado;
  QTemporaryDir tmp;
  rt::ScopedRegionalSettings* regional = nullptr;

  QLineEdit* f(int i) const { return w->txtfields[i]; }

  // Types at the X server and lets the program read what it typed.
  void teclea(const QString& teclas) { QVERIFY2(teclado.teclea(teclas), qPrintable(teclado.error())); }

 private slots:
  void initTestCase() {
    // On any other platform the X11 half of the type-ahead would not run at all.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(teclado.error().isEmpty(), qPrintable(teclado.error()));
    regional = new rt::ScopedRegionalSettings(rt::RegionalSettings::argentina());
    qputenv("TEMP", "1");
    qputenv("TMP", QFile::encodeName(tmp.path()));
    ui::installQtPrompt();
    InstalaVentanasConsulta();
    rt::setExitHook([](int) {});
  }
  void cleanupTestCase() {
    setVentanasConsulta(nullptr, nullptr);
    rt::setExitHook(nullptr);
    rt::setPrompt(nullptr);
    delete regional;
  }

  void init() {
    base = new BaseArranque(false);
    BaseArranque::ejecuta(base->empresa(),
                          QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('C00001', 'Almacen Norte'), "
                                         "('C00002', 'Kiosco Sur');"
                                         "INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, "
                                         "IdComprobante, Anulado, Recepcionados) VALUES "
                                         "(1001, 'C00001', '2024-03-01 09:00:00', 1, 25, 100, NULL, 0, 0);"));
    base->conecta();
    w = new frmZentora;
    w->Form_Load();
    reportlib::gReporte().setRutaAplicacion(testsupport::sourceDir());
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
  }
  void cleanup() {
    gFrmEnviar().Unload();
    delete w;
    w = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete base;
  }

  // Keys typed right after F3 on an account are the lookup's search, and Enter takes the row it found; those
  // typed right after F7 land whole and in order in the sending window's "Para".
  void lleganALaVentanaPedida() {
    f(2)->setFocus();
    teclea(QStringLiteral("<F3>kio<Enter>"));
    QTRY_COMPARE(f(2)->text(), QStringLiteral("C00002"));
    QVERIFY(!QApplication::activeModalWidget());

    QString para;
    whenModalShown([&](QWidget* m) {
      auto* campo = qobject_cast<QLineEdit*>(gFrmEnviar().ventana().campo(QStringLiteral("Para")));
      (void)QTest::qWaitFor([&] { return campo->text().size() >= 19; }, 5000);
      para = m->inherits("FrmEnviarVentana") ? campo->text() : QString::fromLatin1(m->metaObject()->className());
      gFrmEnviar().cmdExit_Click();
    });
    f(4)->setFocus();
    teclea(QStringLiteral("<F7>cliente@ejemplo.com"));
    QTRY_VERIFY(!para.isNull());
    QCOMPARE(para, QStringLiteral("cliente@ejemplo.com"));
  }

  // A box that shows instead of the window (a report definition that cannot be read, an accounts table that
  // cannot) gets none of the keys typed before it is on the screen, those typed before the program read the
  // first key nor one typed as it takes the keyboard: it stays until a key typed after it answers it, and
  // the keys typed ahead land nowhere else either.
  void unaCajaEnSuLugarNoLasRecibe_data() {
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("tecla");
    QTest::addColumn<QString>("roto");  // what cannot be read: "definicion" or "cuentas"
    QTest::newRow("F7, report definition") << 4 << "<F7>"
                                           << "definicion";
    QTest::newRow("F3, accounts table") << 2 << "<F3>"
                                        << "cuentas";
  }
  void unaCajaEnSuLugarNoLasRecibe() {
    QFETCH(int, campo);
    QFETCH(QString, tecla);
    QFETCH(QString, roto);
    if (roto == QLatin1String("definicion")) {
      QVERIFY(QDir(tmp.path()).mkpath(QStringLiteral("reports")));
      QFile def(tmp.filePath(QStringLiteral("reports/RP_V_MV_BONOS.json")));
      QVERIFY(def.open(QIODevice::WriteOnly));
      def.write("{ \"bands\": [");
      def.close();
      reportlib::gReporte().setRutaAplicacion(tmp.path());
    } else {
      BaseArranque::ejecuta(base->empresa(), QStringLiteral("ALTER TABLE MA_CUENTAS RENAME TO MA_CUENTAS_VIEJA"));
    }
    QString primera;  // the first modal window: the box
    bool seguia = false, contestada = false;
    whenModalShown([&](QWidget* m) {
      const QPointer<QWidget> caja(m);
      primera = QString::fromLatin1(m->metaObject()->className());
      (void)QTest::qWaitFor([&] { return !caja || caja->isActiveWindow(); }, 5000);
      // Time enough for keys still on their way to act.
      QTest::qWait(300);
      seguia = caja && caja->isVisible();
      teclea(QStringLiteral("<Enter>"));
      contestada = QTest::qWaitFor([&] { return !caja || !caja->isVisible(); }, 5000);
    });
    // What follows the box (more boxes of the same failure, an empty lookup) is closed as the clerk would.
    QTimer cierra;
    connect(&cierra, &QTimer::timeout, this, [&] {
      QWidget* m = QApplication::activeModalWidget();
      if (!contestada || !m || !m->isActiveWindow()) return;
      teclado.teclea(qobject_cast<QMessageBox*>(m) ? QStringLiteral("<Enter>") : QStringLiteral("<Esc>"));
    });
    cierra.start(300);
    const EnterAlExponerse alExponerse(teclado);
    f(campo)->setFocus();
    teclea(tecla + QStringLiteral("abc<Enter>xyz"));
    QTRY_VERIFY_WITH_TIMEOUT(contestada && !QApplication::activeModalWidget(), 20000);
    cierra.stop();
    QCOMPARE(primera, QStringLiteral("QMessageBox"));
    QVERIFY(alExponerse.tecleado);
    QVERIFY(alExponerse.enLaCaja);
    QVERIFY2(seguia, "the box was answered by a key typed before it showed");
    QVERIFY(!gFrmEnviar().cargada());
    // Nothing typed ahead reached the report window's fields.
    for (int i = 0; i < 6; ++i) QVERIFY2(f(i)->text().isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(i).arg(f(i)->text())));
  }
};

QTEST_MAIN(TestTeclasAdelantadas)
#include "test_teclas_adelantadas.moc"
