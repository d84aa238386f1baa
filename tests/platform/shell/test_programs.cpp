/*
 * Runs real shell scripts through startProgram, runAndWait and openDocument and reads back what
 * each received. Each script writes its working directory and then each argument, one per line, to
 * a temporary file and renames it to <name>.args. A reader therefore sees either nothing or the
 * whole list.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/shell/DocumentOpener.h"
#include "platform/shell/ProgramStarter.h"
#include "platform/shell/RunAndWait.h"

// Real programs: a small script that writes the arguments it got, one per line, beside itself.
class TestPrograms : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

  QString script(const QString& name, const QByteArray& tail = {}) {
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    // Writing to .args.tmp and then moving it means linesOf never reads a half-written file.
    f.write("#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n" + tail);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A stale .args from an earlier run would satisfy linesOf at once, so it is removed.
    QFile::remove(path + QStringLiteral(".args"));
    return path;
  }

  static QStringList linesOf(const QString& program) {
    QFile f(program + QStringLiteral(".args"));
    // Waits up to 200 × 25 ms, about 5 s, for the started program to write its file.
    for (int i = 0; i < 200 && !f.exists(); ++i) QTest::qWait(25);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

 private slots:
  void argumentsReachTheProgramAsTheyStand() {
    const QString program = script(QStringLiteral("prog"));
    // The command substitution must reach the script as text; if a shell ran it, file x would
    // appear.
    const QStringList args{QStringLiteral("a b"), QStringLiteral("$(touch x); echo y"), QStringLiteral("-z")};
    const shell::Started s = shell::startProgram(program, args, m_dir.path());
    QVERIFY2(s.ok(), qPrintable(s.error));
    QCOMPARE(linesOf(program), QStringList{m_dir.path()} + args);
    QVERIFY(!QFile::exists(m_dir.filePath("x")));
  }

  void missingProgramGivesAClearError() {
    for (const QString& program : {m_dir.filePath("missing"), QString()}) {
      const shell::Started s = shell::startProgram(program, {});
      QCOMPARE(s.pid, 0);
      QVERIFY(!s.error.isEmpty());
    }
  }

  void runAndWaitReturnsTheExitCode() {
    const QString program = script(QStringLiteral("exits"), "exit 3\n");
    const shell::Finished f = shell::runAndWait(program, {QStringLiteral("uno")});
    QVERIFY(f.started);
    QCOMPARE(f.exitCode, 3);
    // mid(1) drops the working-directory line that the script writes first.
    QCOMPARE(linesOf(program).mid(1), QStringList{QStringLiteral("uno")});  // written before it returned
    QVERIFY(!shell::runAndWait(m_dir.filePath("missing"), {}).started);
  }

  // The desktop's opener is replaced by a script of the same name first on PATH.
  void openerTakesAbsolutePathsAndLinksOnly() {
    QTemporaryDir bin;
    const QString fake = bin.filePath(QStringLiteral("xdg-open"));
    // The fake opener is a copy of the argument-writing script, so its .args file lands beside the
    // copy in bin.
    QVERIFY(QFile::copy(script(QStringLiteral("opener")), fake));
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    QString error;
    // Absolute paths and http(s) links, with any case in the scheme, are passed on as the single
    // argument.
    for (const QString& ok :
         {QStringLiteral("/srv/docs/a b.pdf"), QStringLiteral("https://example.org/?q=1"), QStringLiteral("Http://example.org/")}) {
      QFile::remove(fake + QStringLiteral(".args"));
      QVERIFY2(shell::openDocument(ok, &error), qPrintable(error));
      QCOMPARE(linesOf(fake).mid(1), QStringList{ok});
    }
    // Relative names, anything starting with '-', an empty string and other schemes are refused
    // with an error text.
    for (const QString& bad :
         {QStringLiteral("doc.pdf"), QStringLiteral("-x"), QStringLiteral("--x://y"), QString(), QStringLiteral("file:///etc/passwd"),
          QStringLiteral("javascript:alert(1)"), QStringLiteral("ftp://h/f"), QStringLiteral("zen-app://run")}) {
      error.clear();
      QVERIFY2(!shell::openDocument(bad, &error), qPrintable(bad));
      QVERIFY(!error.isEmpty());
    }
    qputenv("PATH", path);
  }
};

QTEST_GUILESS_MAIN(TestPrograms)
#include "test_programs.moc"
