#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/suite/Equipo.h"

namespace {
mode_t modeOf(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
  return st.st_mode;
}
}  // namespace

class TestEquipo : public QObject {
  Q_OBJECT
  QTemporaryDir m_app;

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
    writeIni("[Otra]\nNombreEquipo=NO\n");
    QCOMPARE(gEquipo().NombreEquipo(), Equipo::systemComputerName());
    QCOMPARE(gEquipo().NombreUsuario(), Equipo::systemUserName());
    QVERIFY(!gEquipo().NombreUsuario().isEmpty());

    const QByteArray section = (Equipo::systemComputerName().toLower() + "|" + Equipo::systemUserName()).toUtf8();
    writeIni("[" + section + "]\nNombreEquipo = PUESTO07 \nNombreUsuario=cajero\n");
    QCOMPARE(gEquipo().NombreEquipo(), QStringLiteral("PUESTO07"));
    QCOMPARE(gEquipo().NombreUsuario(), QStringLiteral("cajero"));

    writeIni("[" + section + "]\nNombreEquipo=\n");
    QCOMPARE(gEquipo().NombreEquipo(), Equipo::systemComputerName());
  }

  void workstationKeyIsCutAt50Characters() {
    QCOMPARE(Equipo::claveEstacion("puesto-7", "Juan"), QStringLiteral("PUESTO-7|JUAN"));
    const QString host = QString(45, QLatin1Char('h'));
    QCOMPARE(Equipo::claveEstacion(host, "usuario"), host.toUpper() + "|USUA");
  }

  void temporaryFolderIsPrivateToTheUser() {
    QTemporaryDir base;
    qputenv("TMPDIR", base.path().toUtf8());
    const QString folder = gEquipo().RutaTemporal();
    QCOMPARE(folder, base.path() + "/zentora-" + QString::number(::geteuid()) + "/");
    const mode_t mode = modeOf(folder);
    QVERIFY(S_ISDIR(mode));
    QCOMPARE(mode & 0777, 0700u);
    // A folder left open to others is closed again.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
    QCOMPARE(gEquipo().RutaTemporal(), folder);
    QCOMPARE(modeOf(folder) & 0777, 0700u);
    qunsetenv("TMPDIR");
  }

  void aPlantedLinkIsNeverFollowed() {
    QTemporaryDir base, target;
    const QString name = base.filePath("zentora-" + QString::number(::geteuid()));
    QVERIFY(QFile::link(target.path(), name));
    const QString folder = Equipo::privateFolderUnder(base.path());
    QVERIFY(!folder.isEmpty());
    QVERIFY(!folder.startsWith(name + "/"));
    QVERIFY(S_ISDIR(modeOf(folder)));
    QCOMPARE(modeOf(folder) & 0777, 0700u);
    QVERIFY(folder.startsWith(base.path() + "/"));
    // The same fresh folder serves the rest of the run.
    QCOMPARE(Equipo::privateFolderUnder(base.path()), folder);
    QVERIFY(QDir(target.path()).isEmpty());
  }

  void missingBaseGivesNoFolder() { QCOMPARE(Equipo::privateFolderUnder("/nonexistent/zen-base"), QString()); }

  void abreDocumentoHandsThePathAsOneArgument() {
    QStringList opened;
    Equipo::setOpener([&](const QString& p) {
      opened << p;
      return true;
    });
    const QString file = m_app.filePath("con blancos.pdf");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    int result = 0;
    QVERIFY(gEquipo().AbreDocumento(0, QString(), "\"" + file + "\"", QString(), QString(), 6, &result));
    QCOMPARE(result, 42);
    QCOMPARE(opened, QStringList{file});

    QVERIFY(!gEquipo().AbreDocumento(0, QString(), m_app.filePath("falta.pdf"), QString(), QString(), 0, &result));
    QCOMPARE(result, 2);
    QCOMPARE(opened.size(), 1);

    Equipo::setOpener([](const QString&) { return false; });
    QVERIFY(!gEquipo().AbreDocumento(0, QString(), file, QString(), QString(), 0, &result));
    QCOMPARE(result, 31);
    Equipo::setOpener(nullptr);
  }
};

QTEST_GUILESS_MAIN(TestEquipo)
#include "test_equipo.moc"
