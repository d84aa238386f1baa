/*
 * Checks the errlog helpers. answerWord maps dialog answer codes to Spanish words, and title and
 * message build the data-access dialog text from an ErrorRecord. appendLine refuses relative paths
 * and keeps lines whole when several processes append at once.
 */
#include <sys/wait.h>
#include <unistd.h>
#include <QtTest>

#include "data/ErrorLog.h"

class TestErrorLog : public QObject {
  Q_OBJECT
 private slots:
  void answerWords() {
    const QStringList words = {"", "", "Cancelar", "Abortar", "Reintentar", "Ignorar", QString::fromUtf8("Sí"), "No", ""};
    // Codes 0, 1 and 8, and out-of-range codes such as -1, give an empty word.
    for (int code = 0; code < words.size(); ++code) QCOMPARE(errlog::answerWord(code), words[code]);
    QCOMPARE(errlog::answerWord(-1), QString());
  }

  void titleOfTheDataAccessDialog() {
    const rt::ErrorRecord err{-2147217871, "Tiempo de espera agotado", "Microsoft OLE DB"};
    // The title is the record's source, then the procedure name, then the kSuffixData text.
    QCOMPARE(errlog::title(err, "AbrirRecordset", errlog::kSuffixData),
             QStringLiteral("Microsoft OLE DB - AbrirRecordset Aviso al operador!!! - 5 "));
    QCOMPARE(errlog::message(err), QStringLiteral("Ha ocurrido el Siguiente Error (-2147217871) Tiempo de espera agotado"));
  }

  void relativePathsAreRefused() {
    QTemporaryDir dir;
    const QString saved = QDir::currentPath();
    // Working in the temporary directory means a relative write would land where the next check
    // looks for it.
    QDir::setCurrent(dir.path());
    QVERIFY(!errlog::appendLine(QStringLiteral("QVERR.LOG"), QStringLiteral("x")));
    QVERIFY(!QFile::exists(dir.filePath("QVERR.LOG")));
    QDir::setCurrent(saved);
  }

  // Several programs append to one log: every line must arrive whole.
  void concurrentWritersNeverInterleave() {
    QTemporaryDir dir;
    const QString path = dir.filePath("QVERR.LOG");
    const QString longText(3000, QLatin1Char('x'));
    constexpr int kWriters = 4, kLines = 200;
    QList<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
      // Each child writes its lines and leaves with _exit, so the test framework's teardown never
      // runs in the child.
      const pid_t pid = ::fork();
      if (pid == 0) {
        for (int i = 0; i < kLines; ++i) errlog::appendLine(path, QStringLiteral("w%1 n%2 ").arg(w).arg(i) + longText);
        ::_exit(0);
      }
      children << pid;
    }
    for (pid_t pid : children) ::waitpid(pid, nullptr, 0);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // Splitting on '\n' leaves one empty piece after the final newline, hence the +1.
    QCOMPARE(lines.size(), kWriters * kLines + 1);
    // Each line must hold its whole 3000-character payload and end in \r before the \n, so a line
    // broken by another writer fails the match.
    static const QRegularExpression form(QStringLiteral("^w\\d n\\d+ x{3000}\\r$"));
    for (int i = 0; i < lines.size() - 1; ++i) QVERIFY(form.match(QString::fromLatin1(lines[i])).hasMatch());
  }
};

QTEST_GUILESS_MAIN(TestErrorLog)
#include "test_error_log.moc"
