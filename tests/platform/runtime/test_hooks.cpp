/*
 * Checks the runtime's replaceable hooks. A test-set exit hook receives endProgram's code while
 * the caller is still stopped by a ProgramEnded throw. The default exit really ends a child
 * process with that code. DoEvents runs queued Qt events and, once a pump is set, calls that pump
 * on each call.
 */
#include <QTimer>
#include <QtTest>

#include "platform/runtime/EventPump.h"
#include "platform/runtime/ExitHook.h"

using namespace rt;

class TestHooks : public QObject {
  Q_OBJECT
 private slots:
  void exitHookStopsTheCaller() {
    int code = -1;
    setExitHook([&](int c) { code = c; });
    bool after = false;
    try {
      endProgram(3);
      after = true;
    } catch (const ProgramEnded& e) {
      QCOMPARE(e.code, 3);
    }
    setExitHook(nullptr);
    QCOMPARE(code, 3);
    QVERIFY(!after);
  }

  void defaultExitEndsTheProcess() {
    // Run in a child: the default hook must really end the process with the code.
    if (qEnvironmentVariableIsSet("ZEN_HOOKS_CHILD")) {
      endProgram(7);
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZEN_HOOKS_CHILD", "1");
    child.setProcessEnvironment(env);
    // Passing the slot name makes QtTest run only this test in the child, so the child reaches
    // endProgram at once.
    child.start(QCoreApplication::applicationFilePath(), {"defaultExitEndsTheProcess"});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 7);
  }

  void eventPumpRunsPendingEvents() {
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    DoEvents();
    QVERIFY(fired);
    int pumped = 0;
    setEventPump([&] { ++pumped; });
    DoEvents();
    DoEvents();
    setEventPump(nullptr);
    QCOMPARE(pumped, 2);
  }
};

QTEST_GUILESS_MAIN(TestHooks)
#include "test_hooks.moc"
