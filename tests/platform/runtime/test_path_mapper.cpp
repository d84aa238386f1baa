/*
 * Tests PathMapper, which turns Windows-style names into paths on this machine through a prefix
 * table from parsePathPrefixes. It matches each part against real folders in any case and resolves
 * relative names against the program folder. Names that no entry covers give an empty result and
 * an error text. A temporary tree is made once and each test builds a fresh mapper over it. The
 * last two tests cover the program-wide table behind mapPath and findFileNoCase.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/runtime/PathMapper.h"
#include "platform/runtime/ProgramFolder.h"

// A small tree stands for this machine: "C:\" lives in c/, "C:\Datos" in srv/Datos, "\\servidor\compartida"
// in share/; the program folder is app/.
class TestPathMapper : public QObject {
  Q_OBJECT
  QTemporaryDir m_root;

  QString at(const QString& relative) const { return m_root.path() + QLatin1Char('/') + relative; }

  // Three prefixes: the drive root, a longer one for C:\Datos that must win over it, and a UNC
  // share; app/ serves relative names.
  rt::PathMapper mapper() const {
    return rt::PathMapper(
        rt::parsePathPrefixes(
            QStringLiteral("C:\\=%1|C:\\Datos=%2|\\\\servidor\\compartida\\=%3").arg(at("c"), at("srv/Datos"), at("share"))),
        at("app"));
  }

 private slots:
  void initTestCase() {
    for (const char* folder : {"c/Viejos", "srv/Datos", "share/Reportes", "app/Sub"}) QVERIFY(QDir().mkpath(at(folder)));
    for (const char* file : {"srv/Datos/Empresa.DB", "share/Reportes/a.rpt", "app/Sub/Prog"}) {
      QFile f(at(file));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
  }

  void maps_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");  // under the tree; "" = a clear error
    QTest::newRow("drive letter, other case") << "C:\\datos\\EMPRESA.db"
                                              << "srv/Datos/Empresa.DB";
    QTest::newRow("lower-case drive, forward slashes") << "c:/DATOS/empresa.db"
                                                       << "srv/Datos/Empresa.DB";
    // Nuevo does not exist, so the parts past the last existing folder keep the spelling given.
    QTest::newRow("mixed separators, file still to be made") << "C:\\Datos/Nuevo\\x.txt"
                                                             << "srv/Datos/Nuevo/x.txt";
    QTest::newRow("shorter prefix for a sibling name") << "C:\\DatosViejos\\x"
                                                       << "c/DatosViejos/x";
    QTest::newRow("drive root") << "C:\\"
                                << "c";
    QTest::newRow("case of each part") << "C:\\VIEJOS"
                                       << "c/Viejos";
    QTest::newRow("UNC name") << "\\\\servidor\\compartida\\reportes\\A.RPT"
                              << "share/Reportes/a.rpt";
    QTest::newRow("UNC, other case, doubled separators") << "\\\\SERVIDOR\\Compartida\\\\Reportes"
                                                         << "share/Reportes";
    QTest::newRow("relative with backslashes") << "sub\\prog"
                                               << "app/Sub/Prog";
    QTest::newRow("relative going up") << "..\\srv\\datos"
                                       << "srv/Datos";
    QTest::newRow("other share") << "\\\\servidor\\otra\\x"
                                 << "";
    QTest::newRow("other drive") << "D:\\x"
                                 << "";
    QTest::newRow("server name only") << "\\\\servidor"
                                      << "";
    // A name starting with a single backslash has no drive or share to match against any entry, so
    // like the unmapped share and drive above it gives an error.
    QTest::newRow("current-drive root") << "\\Datos\\x"
                                        << "";
    QTest::newRow("empty") << "  "
                           << "";
  }
  void maps() {
    QFETCH(QString, given);
    QFETCH(QString, expected);
    QString error;
    const QString mapped = mapper().map(given, &error);
    if (expected.isEmpty()) {
      QCOMPARE(mapped, QString());
      QVERIFY(!error.isEmpty());
    } else {
      QCOMPARE(mapped, at(expected));
    }
  }

  void localAbsolutePathKeepsItsPlace() {
    QCOMPARE(mapper().map(at("SRV/datos/empresa.db")), at("srv/Datos/Empresa.DB"));
    // A path already local and absolute is only corrected for case; the root is kept as it stands.
    QCOMPARE(mapper().map(QStringLiteral("/")), QStringLiteral("/"));
  }

  void tableEntriesThatCannotServeAreSkipped() {
    // Entries with no '=', an empty Windows side or a relative local side are dropped, and the
    // trailing '|' adds nothing; the second kept entry shows that spaces around each side are
    // trimmed.
    const auto table = rt::parsePathPrefixes(QStringLiteral("C:\\=/a| bad |\\\\s\\x = /b |=/c|D:\\=relativo|"));
    QCOMPARE(table.size(), 2);
    QCOMPARE(table[1].windows, QStringLiteral("\\\\s\\x"));
    QCOMPARE(table[1].local, QStringLiteral("/b"));
  }

  void programTableServesMapPath() {
    rt::setPathPrefixes(rt::parsePathPrefixes(QStringLiteral("Z:\\=%1").arg(at("share"))));
    QCOMPARE(rt::mapPath(QStringLiteral("z:\\reportes"), nullptr, at("app")), at("share/Reportes"));
    QCOMPARE(rt::mapPath(QStringLiteral("sub"), nullptr, at("app")), at("app/Sub"));
    rt::setPathPrefixes({});
    // Once the table is emptied, the drive name has no entry and mapPath returns an empty string.
    QCOMPARE(rt::mapPath(QStringLiteral("z:\\reportes")), QString());
  }

  // A name found in any spelling; of two spellings, the first by name, whatever order the folder keeps.
  void findsAFileInAnySpelling() {
    const QString carpeta = at("casos");
    QVERIFY(QDir().mkpath(carpeta));
    for (const char* file : {"anchos.ini", "Anchos.INI", "Consultas.qvl"}) {
      QFile f(carpeta + QLatin1Char('/') + QLatin1String(file));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QCOMPARE(rt::findFileNoCase(carpeta, QStringLiteral("anchos.ini")), carpeta + QStringLiteral("/anchos.ini"));
    // With no exact match, Anchos.INI is the spelling chosen of the two, while the exact request
    // above got anchos.ini.
    QCOMPARE(rt::findFileNoCase(carpeta, QStringLiteral("ANCHOS.ini")), carpeta + QStringLiteral("/Anchos.INI"));
    QCOMPARE(rt::findFileNoCase(carpeta, QStringLiteral("consultas.QVL")), carpeta + QStringLiteral("/Consultas.qvl"));
    QCOMPARE(rt::findFileNoCase(carpeta, QStringLiteral("otro.ini")), carpeta + QStringLiteral("/otro.ini"));
  }
};

QTEST_GUILESS_MAIN(TestPathMapper)
#include "test_path_mapper.moc"
