/*
 * Tests StepRunner, which runs steps and, when one throws, hands an ErrorRecord to a chooser. The
 * chooser's answer retries the step, ignores it, or leaves so that later steps do not run. It also
 * tests the prompt layer: ScriptedPrompt gives queued answers to MsgBox and InputBox and records
 * what was shown, and the default prompt picks the first button.
 */
#include <QtTest>

#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"

using namespace rt;

class TestStepRunner : public QObject {
  Q_OBJECT
 private slots:
  void answersDecideTheNextStep_data() {
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("firstStepRuns");
    QTest::addColumn<bool>("secondStepRuns");
    QTest::addColumn<bool>("left");
    QTest::newRow("retry then succeed") << QList<int>{vbRetry} << 2 << true << false;
    QTest::newRow("retry twice") << QList<int>{vbRetry, vbRetry} << 3 << true << false;
    QTest::newRow("ignore goes on") << QList<int>{vbIgnore} << 1 << true << false;
    QTest::newRow("abort leaves") << QList<int>{vbAbort} << 1 << false << true;
    QTest::newRow("cancel leaves") << QList<int>{vbCancel} << 1 << false << true;
    QTest::newRow("retry then abort") << QList<int>{vbRetry, vbAbort} << 2 << false << true;
  }
  void answersDecideTheNextStep() {
    QFETCH(QList<int>, answers);
    QFETCH(int, firstStepRuns);
    QFETCH(bool, secondStepRuns);
    QFETCH(bool, left);
    // The first step fails as many times as there are answers, then succeeds.
    const int failures = int(answers.size());
    QList<ErrorRecord> seen;
    StepRunner runner([&](const ErrorRecord& e) {
      seen.append(e);
      // Each answer is used once, in order, one per failure of the first step.
      return answers.takeFirst();
    });
    int runs = 0;
    bool second = false;
    runner.step([&] {
      if (++runs <= failures) throw VbError(3709, QStringLiteral("Conexion perdida"), QStringLiteral("ADODB"));
    });
    runner.step([&] { second = true; });
    QCOMPARE(runs, firstStepRuns);
    QCOMPARE(second, secondStepRuns);
    // left is true only after abort or cancel; ignore goes on to the next step.
    QCOMPARE(runner.left(), left);
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.first().number, 3709);
    QCOMPARE(seen.first().source, QString("ADODB"));
    QCOMPARE(runner.lastError().description, QString("Conexion perdida"));
  }

  void standardExceptionIsError5() {
    ErrorRecord seen;
    StepRunner runner([&](const ErrorRecord& e) {
      seen = e;
      return int(vbIgnore);
    });
    // step returns true here because the chooser ignored the error; the std::exception's what()
    // becomes the description under number 5.
    QVERIFY(runner.step([] { throw std::runtime_error("disk full"); }));
    QCOMPARE(seen.number, 5);
    QCOMPARE(seen.description, QString("disk full"));
  }

  void skipSilentlyAsksNobody() {
    ScriptedPrompt p;
    ScopedPrompt scope(p);
    // skipSilently skips each failing step without calling any prompt, as the empty p.shown
    // proves, and keeps the last error.
    StepRunner runner = StepRunner::skipSilently();
    int done = 0;
    QVERIFY(runner.step([] { raise(errTypeMismatch); }));
    QVERIFY(runner.step([&] { ++done; }));
    QVERIFY(runner.step([] { raise(errOverflow); }));
    QVERIFY(runner.step([&] { ++done; }));
    QCOMPARE(done, 2);
    QVERIFY(!runner.left());
    // The last error kept is the one raised by errOverflow, number 6.
    QCOMPARE(runner.lastError().number, 6);
    QVERIFY(p.shown.isEmpty());
  }

  void scriptedPromptAnswersAndRecords() {
    ScriptedPrompt p;
    ScopedPrompt scope(p);
    p.answer(vbIgnore);
    p.answerInput(QStringLiteral("12"));
    p.answerInput(std::nullopt);
    // The one scripted answer goes to the first MsgBox.
    QCOMPARE(MsgBox("uno", vbAbortRetryIgnore + vbCritical, "t1"), int(vbIgnore));
    // Script exhausted: the first button of each style.
    QCOMPARE(MsgBox("dos", vbAbortRetryIgnore), int(vbAbort));
    QCOMPARE(MsgBox("tres", vbYesNo + vbQuestion), int(vbYes));
    QCOMPARE(MsgBox("cuatro", vbRetryCancel), int(vbRetry));
    QCOMPARE(MsgBox("cinco"), int(vbOK));
    QCOMPARE(InputBox("Cantidad", "t", "1"), QString("12"));
    QCOMPARE(InputBox("Cantidad", "t", "1"), QString());     // cancelled
    QCOMPARE(InputBox("Cantidad", "t", "1"), QString("1"));  // script exhausted: OK with the default
    // Only the five MsgBox calls land in shown; the three InputBox calls land in inputShown,
    // scripted or not.
    QCOMPARE(p.shown.size(), 5);
    QCOMPARE(p.shown[0].text, QString("uno"));
    QCOMPARE(p.shown[0].style, vbAbortRetryIgnore + vbCritical);
    QCOMPARE(p.shown[0].title, QString("t1"));
    QCOMPARE(p.inputShown.size(), 3);
  }

  void defaultPromptAnswersFirstButton() {
    // No prompt is installed here, so the default answers vbYes for Yes/No/Cancel and InputBox
    // returns its default text.
    QCOMPARE(MsgBox("sin ventana", vbYesNoCancel), int(vbYes));
    QCOMPARE(InputBox("sin ventana", "", "def"), QString("def"));
  }
};

QTEST_GUILESS_MAIN(TestStepRunner)
#include "test_steprunner.moc"
