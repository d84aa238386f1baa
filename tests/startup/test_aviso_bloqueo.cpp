/*
 * Runs inserts that block on a lock held by OtroPrograma, and times them. A 50 ms timer clicks the
 * banner's Cancel button whenever one is visible. init installs the banner with
 * InstalaAvisoBloqueo(true) and an exit hook that does nothing. cleanup clears that hook and both
 * lock-wait callbacks, so no test leaves them set for the next one.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "data/DB_Dll.h"
#include "platform/adodb/Connection.h"
#include "platform/adodb/LockWait.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/ExitHook.h"
#include "startup/AvisoBloqueo.h"
#include "startup/Lbf_CtrlDisplay.h"
#include "startup/support/BaseArranque.h"
#include "support/OtroPrograma.h"

// The lock banner on a screen: during the start-up it offers to give the wait up, and giving up ends the
// program cleanly once the statement has stopped; afterwards it only says what the program waits for.
class TestAvisoBloqueo : public QObject {
  Q_OBJECT

  struct Resultado {
    // terminado and codigo come from rt::ProgramEnded, error from rt::VbError. conCancelar records
    // that a visible Cancel button was found, and ms is the time Execute took.
    bool terminado = false;
    int codigo = -1;
    bool conCancelar = false;
    bool error = false;
    qint64 ms = 0;
  };

  // Runs an insert on a database another program holds, pressing the banner's Cancel button when it has one.
  static Resultado insertaBloqueado(int tiempoComando) {
    Resultado r;
    QTimer pulsa;
    // Clicks can only happen while the blocked Execute keeps the event loop running, since this
    // timer fires only from that loop.
    QObject::connect(&pulsa, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<Lbf_CtrlDisplay*>(w); b && b->isVisible() && b->CmdDisplayCancelar->isVisible()) {
          r.conCancelar = true;
          b->CmdDisplayCancelar->click();
        }
    });
    pulsa.start(50);
    // A 360 s command timeout is far past the test limits, so an early return can only come from
    // Cancel or from the start-up wait.
    gDB().gCnn.setCommandTimeout(tiempoComando);
    QElapsedTimer reloj;
    reloj.start();
    try {
      gDB().gCnn.Execute(QStringLiteral("INSERT INTO TA_MENU (Clave, Nombre) VALUES ('B1', 'x')"));
    } catch (const rt::ProgramEnded& e) {
      r.terminado = true;
      r.codigo = e.code;
    } catch (const rt::VbError&) {
      r.error = true;
    }
    r.ms = reloj.elapsed();
    return r;
  }

 private slots:
  void init() {
    InstalaAvisoBloqueo(true);
    rt::setExitHook([](int) {});
  }
  void cleanup() {
    rt::setExitHook({});
    adodb::setLockWaitNotifier({});
    adodb::setLockWaitGiveUp({});
  }

  void arranqueOfreceAbandonar() {
    BaseArranque base;
    base.conecta();
    OtroPrograma otro(base.empresa(), false);
    QVERIFY(otro.bloquea());
    Resultado r;
    {
      // The start-up wait lasts only for this block. Its end comes before the checks below, which
      // look for leftover visible banners.
      const EsperaDeArranque espera(60);
      r = insertaBloqueado(360);
    }
    QVERIFY(r.conCancelar);
    QVERIFY(r.terminado);
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.ms < 10000, qPrintable(QString::number(r.ms)));
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<Lbf_CtrlDisplay*>(w) || !w->isVisible());
  }

  void arranqueEsperaElTiempoDeConexion() {
    BaseArranque base;
    base.conecta();
    OtroPrograma otro(base.empresa(), false);
    QVERIFY(otro.bloquea());
    adodb::setLockWaitGiveUp({});  // nobody presses Cancel
    Resultado r;
    {
      // With a 1 s start-up wait and no give-up callback, the insert fails with an error after
      // about 1 s, not after its 360 s timeout. lockWaitLimit is back to 0 afterwards.
      const EsperaDeArranque espera(1);
      r = insertaBloqueado(360);
    }
    QVERIFY(r.error && !r.terminado);
    QVERIFY2(r.ms >= 900 && r.ms < 10000, qPrintable(QString::number(r.ms)));
    QCOMPARE(adodb::lockWaitLimit(), 0);
  }

  void despuesDelArranqueNoSeOfrece() {
    BaseArranque base;
    base.conecta();
    OtroPrograma otro(base.empresa(), false);
    QVERIFY(otro.bloquea());
    // Outside the start-up, a 1 s timeout ends the wait with an error, and no Cancel button is
    // ever offered.
    const Resultado r = insertaBloqueado(1);
    QVERIFY(!r.conCancelar);
    QVERIFY(r.error && !r.terminado);
  }
};

QTEST_MAIN(TestAvisoBloqueo)
#include "test_aviso_bloqueo.moc"
