#include <QtTest>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/suite/AppPath.h"
#include "platform/suite/ProgramConfig.h"

using suite::ProgramConfig;

class TestProgramConfig : public QObject {
  Q_OBJECT
  QTemporaryDir m_app;

 private slots:
  void init() {
    QVERIFY(m_app.isValid());
    qputenv("ZEN_APP_DIR", m_app.path().toUtf8() + "/");
    qunsetenv("ZEN_CONFIG_FILE");
    QFile::remove(m_app.filePath("zentora.conf"));
  }

  void programFolderComesFromTheEnvironment() {
    QCOMPARE(RutaAplicacion(), m_app.path());
    QCOMPARE(ProgramConfig::path(), m_app.filePath("zentora.conf"));
    qunsetenv("ZEN_APP_DIR");
    QCOMPARE(RutaAplicacion(), QCoreApplication::applicationDirPath());
  }

  void missingKeyGivesTheDefaultWithoutWriting() {
    QCOMPARE(ProgramConfig::value("SmtpClave", "por-defecto"), QStringLiteral("por-defecto"));
    QVERIFY(!ProgramConfig::contains("SmtpClave"));
    QVERIFY(!QFile::exists(ProgramConfig::path()));
  }

  void valuesSurviveAsWrittenInAPrivateFile() {
    const QString awkward = QStringLiteral(" a=b\\n\r\nlínea 2 ");
    QVERIFY(ProgramConfig::setValue("Uno", "1"));
    QVERIFY(ProgramConfig::setValue("Raro", awkward));
    QVERIFY(ProgramConfig::setValue("Uno", "uno"));
    QCOMPARE(ProgramConfig::value("Uno"), QStringLiteral("uno"));
    QCOMPARE(ProgramConfig::value("Raro"), awkward);
    QCOMPARE(ProgramConfig::value("uno", "x"), QStringLiteral("x"));  // keys keep their case
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(ProgramConfig::path()).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0600u);
    QVERIFY(!ProgramConfig::setValue("mal=clave", "x"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_app.path()).entryList({"zentora.conf.new*"}, QDir::Files).size(), 0);
  }

  void valueOrCreateKeepsTheFirstValue() {
    int made = 0;
    const QString first = ProgramConfig::valueOrCreate("Clave", [&] { ++made; return QStringLiteral("primera"); });
    const QString second = ProgramConfig::valueOrCreate("Clave", [&] { ++made; return QStringLiteral("segunda"); });
    QCOMPARE(first, QStringLiteral("primera"));
    QCOMPARE(second, QStringLiteral("primera"));
    QCOMPARE(made, 1);
  }

  // Copies of the program making the same key at once end up with one value, and no entry is lost.
  void programsRacingAgreeOnOneValue() {
    constexpr int kPrograms = 6;
    QList<pid_t> children;
    for (int i = 0; i < kPrograms; ++i) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        const QString mine = QStringLiteral("valor-%1").arg(i);
        const QString got = ProgramConfig::valueOrCreate("Compartida", [&] { return mine; });
        const bool own = ProgramConfig::setValue(QStringLiteral("Propia%1").arg(i), got);
        ::_exit(own ? 0 : 1);
      }
      children << pid;
    }
    for (pid_t pid : children) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const QString shared = ProgramConfig::value("Compartida");
    QVERIFY(shared.startsWith("valor-"));
    for (int i = 0; i < kPrograms; ++i) QCOMPARE(ProgramConfig::value(QStringLiteral("Propia%1").arg(i)), shared);
  }

  void anotherFileByEnvironment() {
    QTemporaryDir other;
    qputenv("ZEN_CONFIG_FILE", other.filePath("otra.conf").toUtf8());
    QVERIFY(ProgramConfig::setValue("K", "v"));
    QVERIFY(QFile::exists(other.filePath("otra.conf")));
    QVERIFY(!QFile::exists(m_app.filePath("zentora.conf")));
    qunsetenv("ZEN_CONFIG_FILE");
  }
};

QTEST_GUILESS_MAIN(TestProgramConfig)
#include "test_program_config.moc"
