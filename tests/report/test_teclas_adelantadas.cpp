// The keys a clerk types right after a key that opens a window, typed at the X server as a keyboard types
// them, before the program has read the first one or at a clerk's pace: they go whole and in order to the
// window they were typed for or nowhere, never to a box that shows instead.
// screen: xvfb
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QtTest>

#include <cstdlib>

#include "data/DB_Dll.h"
#include "lookup/VentanasConsulta.h"
#include "lookup/ventanas/InstalaVentanasConsulta.h"
#include "lookup/ventanas/Lib_FrmCons3.h"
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

// What the window the keys were typed for read as it closed, each time: the sending window's "Para", the
// lookup's first search box.
class LeidoAlCerrar : public QObject {
 public:
  LeidoAlCerrar() { qApp->installEventFilter(this); }
  QStringList leidos;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Hide) return false;
    if (auto* enviar = qobject_cast<FrmEnviarVentana*>(o))
      if (auto* para = qobject_cast<QLineEdit*>(enviar->campo(QStringLiteral("Para")))) leidos << para->text();
    if (auto* consulta = qobject_cast<Lib_FrmCons3*>(o)) leidos << consulta->cajaBusqueda(0)->currentText();
    return false;
  }
};

// The keyboard's layout, switched as the clerk's desktop switches it while the program runs.
bool distribucion(const QString& nombre) { return QProcess::execute(QStringLiteral("setxkbmap"), {nombre}) == 0; }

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
  void teclea(const QString& teclas, int ritmo = 0) { QVERIFY2(teclado.teclea(teclas, ritmo), qPrintable(teclado.error())); }

  // `teclas` typed at `campo`, then `alMostrarse` once the window they opened is active (at the same pace),
  // and the program left to act on them: what the window they opened read as it closed (LeidoAlCerrar) and
  // what the field holds.
  QString tecleaEn(int campo, const QString& teclas, int ritmo, const QString& alMostrarse = QString()) {
    const LeidoAlCerrar leido;
    // As the window manager gives the keyboard back once a window has closed.
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) return QStringLiteral("report window not active");
    f(campo)->clear();
    f(campo)->setFocus();
    // The keys close the window they open; one that a lost key left open is closed once they have had time.
    QString abierta;
    QTimer cierra;
    cierra.setSingleShot(true);
    connect(&cierra, &QTimer::timeout, this, [&] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m) return;
      abierta = QString::fromLatin1(m->metaObject()->className()) + QStringLiteral(" open");
      m->inherits("FrmEnviarVentana") ? gFrmEnviar().cmdExit_Click() : static_cast<void>(m->close());
    });
    cierra.start(int(teclas.size() + alMostrarse.size()) * ritmo + 3000);
    bool tecleado = true;
    if (!alMostrarse.isEmpty())
      whenModalShown([&](QWidget* m) {
        (void)QTest::qWaitFor([m] { return m->isActiveWindow(); }, 5000);
        tecleado = teclado.teclea(alMostrarse, ritmo);
      });
    if (!teclado.teclea(teclas, ritmo) || !tecleado) return teclado.error();
    (void)QTest::qWaitFor([&] { return !abierta.isEmpty() || !QApplication::activeModalWidget(); }, 10000);
    if (!abierta.isEmpty()) return abierta;
    // The last keys may still be on their way.
    QTest::qWait(100);
    return leido.leidos.join(QLatin1Char('|')) + QLatin1Char('/') + f(campo)->text();
  }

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
                                         "('C00002', 'Kiosco Sur'), ('C00003', 'Álvarez, Juan'), ('C00004', 'Alvear, Marta'), "
                                         "('C00005', 'Moretti, Luis');"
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

  // After the layout is switched (US, then Spanish) and the program used (a lookup picked with keys typed
  // ahead), every key typed after F7 or F3, the first a moment after it, at a clerk's pace or fast, reaches the
  // window it was typed for, in its order: the address whole in "Para", a dead key composing in its place, the
  // keys after an Esc that closes the sending window in the report window, the name searched in the lookup.
  // The loss came and went from run to run, so each row runs several times.
  void llegaEnteroTrasUsarLaVentana_data() {
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<int>("ritmo");  // ms from one key to the next
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("llega");      // "Para" as the sending window closed / the field
    QTest::addColumn<bool>("hijasNativas");  // the report window's parts have X windows of their own
    const QString direccion = QStringLiteral("juan@ejemplo.com<Esc>");
    QTest::newRow("F7, first key at 10 ms, clerk's pace") << "<F7><+10>" + direccion << 70 << 4 << "juan@ejemplo.com/" << false;
    QTest::newRow("F7, first key at 30 ms, clerk's pace") << "<F7><+30>" + direccion << 70 << 4 << "juan@ejemplo.com/" << false;
    QTest::newRow("F7, first key at 10 ms, fast") << "<F7><+10>" + direccion << 8 << 4 << "juan@ejemplo.com/" << false;
    QTest::newRow("F7, first key at 30 ms, fast") << "<F7><+30>" + direccion << 8 << 4 << "juan@ejemplo.com/" << false;
    QTest::newRow("F7, a dead key among the first")
        << QStringLiteral("<F7><+10>ana\u00e1\u00f1o<Esc>") << 8 << 4 << QStringLiteral("ana\u00e1\u00f1o/") << false;
    QTest::newRow("F7, Esc, then the report window") << "<F7><+10>ana<Esc>123" << 8 << 4 << "ana/123" << false;
    QTest::newRow("F3, a name and Enter") << "<F3><+10>moretti<Enter>" << 8 << 2 << "moretti/C00005" << false;
    // What a dialog of the report window asked for its X window does to it (Qt gives the dialog's parent's
    // children windows of their own): a key typed ahead comes addressed to the part under the pointer.
    QTest::newRow("F7, the report window's parts native") << "<F7><+10>" + direccion << 8 << 4 << "juan@ejemplo.com/" << true;
  }
  void llegaEnteroTrasUsarLaVentana() {
    QFETCH(QString, teclas);
    QFETCH(int, ritmo);
    QFETCH(int, campo);
    QFETCH(QString, llega);
    QFETCH(bool, hijasNativas);
    QDialog pedida(w);
    if (hijasNativas) (void)pedida.winId();
    QVERIFY(distribucion(QStringLiteral("us")));
    QVERIFY(distribucion(QStringLiteral("es")));
    QCOMPARE(tecleaEn(2, QStringLiteral("<F3><+10>kio<Enter>"), 8), QStringLiteral("kio/C00002"));
    // Typed on while the sending window comes up.
    const QString largo(300, QLatin1Char('x'));
    QCOMPARE(tecleaEn(4, "<F7><+10>" + largo + "<Esc>", 1), largo + QLatin1Char('/'));
    QStringList vistos;
    for (int vez = 0; vez < 5; ++vez) vistos << tecleaEn(campo, teclas, ritmo);
    QCOMPARE(vistos, QStringList(5, llega));
  }

  // In the account lookup, typing finds a name as the list sorts it, a letter with or without its accent, and
  // a dead key typed first composes with the letter after it: "alv" and "Álv" (dead key, Shift+a) find
  // "Álvarez, Juan", not "Alvear, Marta" after it, typed ahead of the lookup or by hand once it shows.
  void laListaBuscaComoOrdena_data() {
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("alMostrarse");
    QTest::addColumn<int>("ritmo");
    QTest::addColumn<QString>("llega");  // the search box as the lookup closed / the field
    const QString acento = QStringLiteral("\u00c1lv");
    QTest::newRow("alv, typed ahead") << "<F3><+10>alv<Enter>" << QString() << 8 << "alv/C00003";
    QTest::newRow("alv, by hand") << "<F3>"
                                  << "alv<Enter>" << 150 << "alv/C00003";
    QTest::newRow("a dead key first, typed ahead") << "<F3><+10>" + acento + "<Enter>" << QString() << 8 << acento + "/C00003";
    QTest::newRow("a dead key first, by hand") << "<F3>" << acento + "<Enter>" << 150 << acento + "/C00003";
  }
  void laListaBuscaComoOrdena() {
    QFETCH(QString, teclas);
    QFETCH(QString, alMostrarse);
    QFETCH(int, ritmo);
    QFETCH(QString, llega);
    QVERIFY(distribucion(QStringLiteral("es")));
    QCOMPARE(tecleaEn(2, teclas, ritmo, alMostrarse), llega);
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
