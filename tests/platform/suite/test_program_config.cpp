#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QtTest>

#include "platform/suite/AppPath.h"
#include "platform/suite/ProgramConfig.h"
#include "support/TestSupport.h"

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
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(ProgramConfig::path()).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0600u);
    QVERIFY(!ProgramConfig::setValue("mal=clave", "x"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_app.path()).entryList({"zentora.conf.new*"}, QDir::Files).size(), 0);
  }

  // Keys are matched letter case aside, as the suite's own settings files are; the first of two lines wins,
  // and a write changes every line of the key instead of adding a line nobody reads.
  void keysAreMatchedLetterCaseAside() {
    testsupport::writeFile(ProgramConfig::path(), "clave=uno\n# nota\nCLAVE=dos\n");
    QCOMPARE(ProgramConfig::value("Clave"), QStringLiteral("uno"));
    QVERIFY(ProgramConfig::contains("cLaVe"));
    QString error;
    const QList<ProgramConfig::Line> lineas = ProgramConfig::lines("Clave", error);
    QVERIFY(error.isEmpty());
    QCOMPARE(lineas.size(), 2);
    QCOMPARE(lineas[0].number, 1);
    QCOMPARE(lineas[1].number, 3);
    QCOMPARE(lineas[1].value, QStringLiteral("dos"));
    QVERIFY(ProgramConfig::setValue("Clave", "tres"));
    const QByteArray escrito = testsupport::readFile(ProgramConfig::path());
    QVERIFY2(escrito.contains("clave=tres\nCLAVE=tres\n") && !escrito.contains("Clave="), escrito.constData());
    QCOMPARE(ProgramConfig::valueOrCreate("CLAVE", [] { return QStringLiteral("otra"); }), QStringLiteral("tres"));
  }

  // A value whose line would pass the reading limit is refused, not written: written, it would make the
  // whole file unreadable, the enciphering key with it.
  void valueOverTheLineLimitIsRefused() {
    QVERIFY(ProgramConfig::setValue("ClaveCifrado", "guardada"));
    const QByteArray antes = testsupport::readFile(ProgramConfig::path());
    QString error;
    QVERIFY(!ProgramConfig::setValue("Grande", QString(1024 * 1024, QLatin1Char('v')), &error));
    QCOMPARE(error,
             QStringLiteral("El valor de Grande no se guarda en la configuración del programa %1: pasaría de 1048576 bytes por línea")
                 .arg(ProgramConfig::path()));
    QVERIFY(ProgramConfig::valueOrCreate("OtraGrande", [] { return QString(1024 * 1024, QLatin1Char('v')); }).isEmpty());
    QCOMPARE(testsupport::readFile(ProgramConfig::path()), antes);
    QVERIFY(ProgramConfig::readError().isEmpty());
    // Escapes count: a value just under the limit whose backslashes double is refused too.
    QVERIFY(!ProgramConfig::setValue("Barras", QString(600 * 1024, QLatin1Char('\\'))));
    QVERIFY(ProgramConfig::setValue("Justa", QString(1024 * 1024 - 6, QLatin1Char('v'))));
    QCOMPARE(ProgramConfig::value("Justa").size(), 1024 * 1024 - 6);
  }

  void valueOrCreateKeepsTheFirstValue() {
    int made = 0;
    const QString first = ProgramConfig::valueOrCreate("Clave", [&] {
      ++made;
      return QStringLiteral("primera");
    });
    const QString second = ProgramConfig::valueOrCreate("Clave", [&] {
      ++made;
      return QStringLiteral("segunda");
    });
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

  // A file the program cannot use is reported and never replaced: replacing it would throw away the
  // enciphering key and every secret in it.
  void unusableFileIsReportedAndKept() {
    const QString conf = m_app.filePath("zentora.conf");
    const QString other = m_app.filePath("ajeno.conf");
    const QByteArray secret("ClaveCifrado=guardada\n");
    const struct passwd* nobody = ::getpwnam("nobody");
    QVERIFY(nobody);

    struct Case {
      const char* name;
      std::function<void()> make;
    };
    const QList<Case> cases = {
        {"link to another user's file",
         [&] {
           QFile f(other);
           QVERIFY(f.open(QIODevice::WriteOnly));
           f.write(secret);
           f.close();
           QCOMPARE(::chown(QFile::encodeName(other).constData(), nobody->pw_uid, nobody->pw_gid), 0);
           QVERIFY(QFile::link(other, conf));
         }},
        {"dangling link", [&] { QVERIFY(QFile::link(m_app.filePath("nada.conf"), conf)); }},
        {"a folder", [&] { QVERIFY(QDir(m_app.path()).mkdir("zentora.conf")); }},
    };
    for (const Case& c : cases) {
      QFile::remove(conf);
      QFile::remove(other);
      QDir(m_app.path()).rmdir("zentora.conf");
      c.make();
      QVERIFY2(ProgramConfig::readError().contains(conf), c.name);
      QVERIFY2(!ProgramConfig::setValue("Nueva", "x"), c.name);
      QVERIFY2(ProgramConfig::valueOrCreate("ClaveCifrado", [] { return QStringLiteral("otra"); }).isEmpty(), c.name);
      QFileInfo fi(conf);
      QVERIFY2(fi.isSymLink() || fi.isDir(), c.name);
      if (QFile::exists(other)) QCOMPARE(testsupport::readFile(other), secret);
    }
    QFile::remove(conf);
    QFile::remove(other);
    QDir(m_app.path()).rmdir("zentora.conf");
  }

  // A file another operating-system user owns with mode 0600 cannot be opened by this user.
  void unreadableFileIsReportedAndKept() {
    const QString conf = m_app.filePath("zentora.conf");
    QVERIFY(ProgramConfig::setValue("ClaveCifrado", "guardada"));
    const QByteArray before = testsupport::readFile(conf);
    const struct passwd* nobody = ::getpwnam("nobody");
    QVERIFY(nobody);
    // The program runs as a user other than the file's owner.
    if (::geteuid() == 0) {
      QCOMPARE(::chmod(QFile::encodeName(m_app.path()).constData(), 0777), 0);
      const pid_t pid = ::fork();
      if (pid == 0) {
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(2);
        const bool reported = ProgramConfig::readError().contains(conf) && ProgramConfig::readError().contains("ermis");
        const bool kept = !ProgramConfig::setValue("Nueva", "x") &&
                          ProgramConfig::valueOrCreate("ClaveCifrado", [] { return QStringLiteral("otra"); }).isEmpty() &&
                          ProgramConfig::value("ClaveCifrado", "def") == "def";
        ::_exit(reported && kept ? 0 : 1);
      }
      int status = 0;
      QCOMPARE(::waitpid(pid, &status, 0), pid);
      QVERIFY(WIFEXITED(status));
      QCOMPARE(WEXITSTATUS(status), 0);
    } else {
      QCOMPARE(::chmod(QFile::encodeName(conf).constData(), 0), 0);
      QVERIFY(ProgramConfig::readError().contains(conf));
      QVERIFY(!ProgramConfig::setValue("Nueva", "x"));
      QCOMPARE(::chmod(QFile::encodeName(conf).constData(), 0600), 0);
    }
    QCOMPARE(testsupport::readFile(conf), before);
    QVERIFY(ProgramConfig::readError().isEmpty());
  }

  // A line past the limit makes the file unusable (reported, kept), not a huge allocation.
  void hugeLineIsReportedAndKept() {
    const QString conf = m_app.filePath("zentora.conf");
    const QByteArray enorme = "Clave=" + QByteArray(1024 * 1024, 'v') + "\n";
    QFile f(conf);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(enorme);
    f.close();
    QVERIFY(ProgramConfig::readError().contains(conf));
    QVERIFY(ProgramConfig::readError().contains("1048576 bytes"));
    QVERIFY(!ProgramConfig::setValue("Otra", "x"));
    QCOMPARE(testsupport::readFile(conf), enorme);
  }

  // A link to the user's own regular file is followed: the file behind it is updated, the link stays.
  void linkToOwnFileIsFollowed() {
    QTemporaryDir elsewhere;
    const QString real = elsewhere.filePath("real.conf");
    const QString conf = m_app.filePath("zentora.conf");
    {
      QFile f(real);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("Uno=1\n");
    }
    QVERIFY(QFile::link(real, conf));
    QVERIFY(ProgramConfig::readError().isEmpty());
    QCOMPARE(ProgramConfig::value("Uno"), QStringLiteral("1"));
    QVERIFY(ProgramConfig::setValue("Dos", "2"));
    QVERIFY(QFileInfo(conf).isSymLink());
    QVERIFY(testsupport::readFile(real).contains("Dos=2"));
    QFile::remove(conf);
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
