/*
 * Tests Equipo, reached through gEquipo(), for the computer and user names, the per-user private
 * folder and the opening of documents. The names come from the system unless velqon.ini in
 * ZEN_APP_DIR has a "host|user" section that overrides them. The private folder is
 * "zentora-<euid>" under a base (TMPDIR for RutaTemporal), is expected with mode 0700, and a
 * planted link or a foreign folder leads to a "-1" fallback, checked in forked children.
 * AbreDocumento sends paths and http or https links to a replaceable opener and writes a result
 * code.
 */
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QtTest>

#include "platform/suite/Equipo.h"

namespace {
// lstat reports a link itself rather than its target; 0 on failure, which S_ISDIR rejects.
mode_t modeOf(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
  return st.st_mode;
}
// What a new run of the program (a fresh process) takes under `base`, with what it wrote on stderr.
QPair<QString, QString> otraEjecucion(const QString& base) {
  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(err[1], 2);
    const QByteArray folder = Equipo::privateFolderUnder(base).toUtf8();
    (void)!::write(out[1], folder.constData(), folder.size());
    ::_exit(0);
  }
  ::close(out[1]);
  ::close(err[1]);
  auto all = [](int fd) {
    QByteArray b;
    char buf[512];
    // Reads until read returns 0 at end of file, or -1 on an error.
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) b.append(buf, n);
    ::close(fd);
    return QString::fromUtf8(b);
  };
  const QString folder = all(out[0]);
  const QString said = all(err[0]);
  ::waitpid(pid, nullptr, 0);
  return {folder, said};
}
}  // namespace

class TestEquipo : public QObject {
  Q_OBJECT
  QTemporaryDir m_app;

  // Truncate makes each call replace the whole file.
  void writeIni(const QByteArray& text) {
    QFile f(m_app.filePath("velqon.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_app.isValid());
    qputenv("ZEN_APP_DIR", m_app.path().toUtf8());
  }

  void namesComeFromTheSystemUnlessTheWorkstationSectionOverridesThem() {
    // Section "Otra" does not belong to this workstation, so both names come from the system.
    writeIni("[Otra]\nNombreEquipo=NO\n");
    QCOMPARE(gEquipo().NombreEquipo(), Equipo::systemComputerName());
    QCOMPARE(gEquipo().NombreUsuario(), Equipo::systemUserName());
    QVERIFY(!gEquipo().NombreUsuario().isEmpty());

    // The section is named by the lower-cased computer name, then "|", then the user name.
    const QByteArray section = (Equipo::systemComputerName().toLower() + "|" + Equipo::systemUserName()).toUtf8();
    // Blanks around the "=" and around the value are trimmed.
    writeIni("[" + section + "]\nNombreEquipo = PUESTO07 \nNombreUsuario=cajero\n");
    QCOMPARE(gEquipo().NombreEquipo(), QStringLiteral("PUESTO07"));
    QCOMPARE(gEquipo().NombreUsuario(), QStringLiteral("cajero"));

    // An empty override falls back to the system name.
    writeIni("[" + section + "]\nNombreEquipo=\n");
    QCOMPARE(gEquipo().NombreEquipo(), Equipo::systemComputerName());
  }

  void workstationKeyIsCutAt50Characters() {
    // Both parts are upper-cased and joined with "|".
    QCOMPARE(Equipo::claveEstacion("puesto-7", "Juan"), QStringLiteral("PUESTO-7|JUAN"));
    const QString host = QString(45, QLatin1Char('h'));
    // 45 + 1 + 4 = 50: the key is cut at 50 characters, and the cut falls in the user part.
    QCOMPARE(Equipo::claveEstacion(host, "usuario"), host.toUpper() + "|USUA");
  }

  void temporaryFolderIsPrivateToTheUser() {
    QTemporaryDir base;
    qputenv("TMPDIR", base.path().toUtf8());
    const QString folder = gEquipo().RutaTemporal();
    // The folder is named after the effective uid and ends with "/".
    QCOMPARE(folder, base.path() + "/zentora-" + QString::number(::geteuid()) + "/");
    const mode_t mode = modeOf(folder);
    QVERIFY(S_ISDIR(mode));
    QCOMPARE(mode & 0777, 0700u);
    // A folder left open to others is closed again.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
    // The same path comes back, and the mode is put back to 0700.
    QCOMPARE(gEquipo().RutaTemporal(), folder);
    QCOMPARE(modeOf(folder) & 0777, 0700u);
    qunsetenv("TMPDIR");
  }

  void aPlantedLinkIsNeverFollowed() {
    QTemporaryDir base, target;
    const QString name = base.filePath("zentora-" + QString::number(::geteuid()));
    // A link with exactly the expected name, pointing to another folder.
    QVERIFY(QFile::link(target.path(), name));
    const QString folder = Equipo::privateFolderUnder(base.path());
    QVERIFY(!folder.isEmpty());
    // The returned folder is not reached through the planted link.
    QVERIFY(!folder.startsWith(name + "/"));
    QVERIFY(S_ISDIR(modeOf(folder)));
    QCOMPARE(modeOf(folder) & 0777, 0700u);
    QVERIFY(folder.startsWith(base.path() + "/"));
    // The same fresh folder serves the rest of the run.
    QCOMPARE(Equipo::privateFolderUnder(base.path()), folder);
    // The link's target stays empty, so nothing was created through it.
    QVERIFY(QDir(target.path()).isEmpty());
  }

  // A squatted name costs one kept fallback folder, the same on every run, and the user is told where.
  void aSquattedNameGivesOneKeptFallback_data() {
    QTest::addColumn<bool>("link");
    QTest::newRow("a link") << true;
    QTest::newRow("another user's folder") << false;
  }
  void aSquattedNameGivesOneKeptFallback() {
    QFETCH(bool, link);
    QTemporaryDir base, target;
    const QString name = base.filePath("zentora-" + QString::number(::geteuid()));
    if (link) {
      QVERIFY(QFile::link(target.path(), name));
    } else {
      // Giving a folder to another user needs root, so the case is skipped otherwise.
      if (::geteuid() != 0) QSKIP("needs a folder of another user");
      const struct passwd* nobody = ::getpwnam("nobody");
      QVERIFY(nobody && QDir().mkdir(name));
      QCOMPARE(::chown(QFile::encodeName(name).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    // The first fresh run gets the name plus "-1/", and its stderr names both the squatted folder
    // and the fallback.
    const auto [first, said] = otraEjecucion(base.path());
    QCOMPARE(first, name + "-1/");
    QVERIFY2(said.contains(name) && said.contains(name + "-1"), qPrintable(said));
    // A second run picks the same fallback instead of making another.
    QCOMPARE(otraEjecucion(base.path()).first, first);
    // Exactly two folders: the squatted name and the one fallback.
    QCOMPARE(QDir(base.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    QCOMPARE(modeOf(first) & 0777, 0700u);
    QVERIFY(QDir(target.path()).isEmpty());
  }

  // A base that does not exist gives an empty string.
  void missingBaseGivesNoFolder() { QCOMPARE(Equipo::privateFolderUnder("/nonexistent/zen-base"), QString()); }

  void abreDocumentoHandsThePathAsOneArgument() {
    QStringList opened;
    // The opener records each path instead of launching anything; returning true reports that it
    // opened.
    Equipo::setOpener([&](const QString& p) {
      opened << p;
      return true;
    });
    const QString file = m_app.filePath("con blancos.pdf");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    int result = 0;
    // The quotes around a path with blanks are removed, and the path reaches the opener as one
    // string; 42 is the code written on success.
    QVERIFY(gEquipo().AbreDocumento(0, QString(), "\"" + file + "\"", QString(), QString(), 6, &result));
    QCOMPARE(result, 42);
    QCOMPARE(opened, QStringList{file});

    // A missing file returns false with code 2 and never reaches the opener.
    QVERIFY(!gEquipo().AbreDocumento(0, QString(), m_app.filePath("falta.pdf"), QString(), QString(), 0, &result));
    QCOMPARE(result, 2);
    QCOMPARE(opened.size(), 1);

    // Only http and https links reach the opener as links; other schemes are file names that do not exist.
    for (const QString& link : {QStringLiteral("https://wa.me/5491155?text=a%20b"), QStringLiteral("HTTP://example.org/")}) {
      QVERIFY(gEquipo().AbreDocumento(0, QStringLiteral("open"), link, QString(), QString(), 1, &result));
      QCOMPARE(opened.last(), link);
    }
    for (const QString& otro : {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"), QStringLiteral("smb://srv/c$"),
                                QStringLiteral("x-scheme-handler://y")}) {
      // Every other scheme is treated as a file name that does not exist: code 2, and the opener
      // is not called.
      QVERIFY2(!gEquipo().AbreDocumento(0, QStringLiteral("open"), otro, QString(), QString(), 1, &result), qPrintable(otro));
      QCOMPARE(result, 2);
    }
    // Three: the file and the two http(s) links.
    QCOMPARE(opened.size(), 3);

    Equipo::setOpener([](const QString&) { return false; });
    QVERIFY(!gEquipo().AbreDocumento(0, QString(), file, QString(), QString(), 0, &result));
    // An opener that reports failure gives code 31.
    QCOMPARE(result, 31);
    // Cleared because the opener is static, and the first lambda captures the local list opened.
    Equipo::setOpener(nullptr);
  }
};

QTEST_GUILESS_MAIN(TestEquipo)
#include "test_equipo.moc"
