/*
 * Checks ManejaError end to end. A scripted prompt stands in for the dialog and gives the answer,
 * and each test then looks at both the dialog that was shown and the QVERR.LOG file. initTestCase
 * points the temporary-folder variables at a private directory once for the whole run. init
 * deletes the log before every test so line counts start at zero, and log() reads the file back
 * raw so that CR LF endings and exact bytes can be compared.
 */
#include <unistd.h>
#include <QtTest>

#include "data/CarpetaTemporal.h"
#include "data/ManejaError.h"
#include "platform/runtime/Prompt.h"

// The log line: date, time, routine part, message and answer word, CR LF.
class TestManejaError : public QObject {
  Q_OBJECT
  QTemporaryDir m_tmp;
  QString m_log;

  QByteArray log() const {
    QFile f(m_log);
    // Returns a marker instead of empty bytes when the file cannot be opened, so a missing log
    // never passes for an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_tmp.isValid());
    // Both variables stay overwritten for the whole run; the check below proves the resolved log
    // path lies inside m_tmp, so no test writes to a real temporary folder.
    qputenv("TEMP", "1");
    qputenv("TMP", m_tmp.path().toUtf8());
    m_log = CarpetaTemporal() + "QVERR.LOG";
    QVERIFY(m_log.startsWith(m_tmp.path() + "/"));
  }
  void init() { QFile::remove(m_log); }

  void retryIsReturnedAndLoggedOnce() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    prompt.answer(rt::vbRetry);
    const QDateTime before = QDateTime::currentDateTime();
    // The blanks around the message are trimmed in both the dialog text and the log line; the
    // returned int is the raw answer, 4 for retry.
    const int answer = ManejaError(rt::ErrorRecord{3709, "  Conexion perdida ", "Zentora"}, 18, "Cfg");
    QCOMPARE(answer, 4);
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown[0].text, QStringLiteral("Ha ocurrido el Siguiente Error (3709) Conexion perdida"));
    QCOMPARE(prompt.shown[0].title, QStringLiteral("Zentora - Cfg Aviso al operador!!! - 2 "));
    QCOMPARE(prompt.shown[0].style, 18);

    const QByteArray bytes = log();
    QCOMPARE(bytes.count("\r\n"), 1);
    QVERIFY(bytes.endsWith("\r\n"));
    const QString line = QString::fromUtf8(bytes.chopped(2));
    static const QRegularExpression form(
        QStringLiteral("^(\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d) Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error \\(3709\\) "
                       "Conexion perdida Respondió : Reintentar$"));
    const auto m = form.match(line);
    QVERIFY2(m.hasMatch(), qPrintable(line));
    const QDateTime stamp = QDateTime::fromString(m.captured(1), QStringLiteral("MM-dd-yyyy HH:mm:ss"));
    QVERIFY(stamp.isValid());
    // The stamp has whole-second resolution and is taken after before, so a small tolerance covers
    // the gap.
    QVERIFY(qAbs(stamp.secsTo(before)) <= 2);

    // A second answer appends a second line after the first.
    prompt.answer(rt::vbIgnore);
    QCOMPARE(ManejaError(rt::ErrorRecord{5, "x", "Zentora"}, 18, "Cfg"), 5);
    QCOMPARE(log().count("\r\n"), 2);
    QVERIFY(log().startsWith(bytes));
    QVERIFY(log().endsWith(QString::fromUtf8(" Respondió : Ignorar\r\n").toUtf8()));
  }

  void noPendingErrorShowsNothingAndOnlyCreatesTheLog() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    // Error number 0 means nothing is pending: 0 is returned and no dialog appears, yet the log
    // file is still created, empty.
    QCOMPARE(ManejaError(rt::ErrorRecord{0, "nada", "Zentora"}, 18, "Cfg"), 0);
    QVERIFY(prompt.shown.isEmpty());
    QVERIFY(QFile::exists(m_log));
    QCOMPARE(log(), QByteArray());

    QFile f(m_log);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("previo\r\n");
    f.close();
    // A default record with no routine leaves earlier content untouched, so the log is opened for
    // appending, not truncated.
    QCOMPARE(ManejaError(rt::ErrorRecord{}, 18), 0);
    QCOMPARE(log(), QByteArray("previo\r\n"));
  }

  void withoutRoutine() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    prompt.answer(rt::vbAbort);
    QCOMPARE(ManejaError(rt::ErrorRecord{13, "No coinciden los tipos", "Zentora"}), 3);
    QCOMPARE(prompt.shown[0].title, QStringLiteral("Zentora Aviso al operador!!! - 2 "));
    const QString line = QString::fromUtf8(log());
    QVERIFY2(line.contains(" Rutina:  Mensaje Ha ocurrido el Siguiente Error (13) No coinciden los tipos Respondió : Abortar\r\n"),
             qPrintable(line));
  }

  void okOnlyLogsNoAnswerWord() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    prompt.answer(rt::vbOK);
    QCOMPARE(ManejaError(rt::ErrorRecord{7, "Memoria insuficiente", "Zentora"}, rt::vbOKOnly, "MenuExes"), 1);
    // vbOKOnly reaches the dialog as style 0, and an OK answer has no answer word, so the line
    // ends right after the colon.
    QCOMPARE(prompt.shown[0].style, 0);
    QVERIFY(log().endsWith(QString::fromUtf8("Memoria insuficiente Respondió : \r\n").toUtf8()));
  }

  void aLogThatCannotBeWrittenStillAnswers() {
    // A directory at the log path makes opening the file fail, yet the answer must still come
    // back. The rmdir at the end succeeds only if nothing was written inside it.
    QVERIFY(QDir().mkpath(m_log));  // a folder where the file should be
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    prompt.answer(rt::vbIgnore);
    QCOMPARE(ManejaError(rt::ErrorRecord{3709, "Conexion perdida", "Zentora"}, 18, "Cfg"), 5);
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY(QDir().rmdir(m_log));
  }
};

QTEST_GUILESS_MAIN(TestManejaError)
#include "test_maneja_error.moc"
