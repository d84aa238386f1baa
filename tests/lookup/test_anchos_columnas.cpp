/*
 * Tests reading and saving the per-table column widths file CONSULTASLEN.QVL in a temporary
 * folder. LeeAnchosColumnas returns one optional width per column, and GrabaAnchosColumnas
 * rewrites the table's line. The cases cover file-name case, line matching, regional decimals, an
 * interrupted save and an unwritable folder. init deletes the file before each test and cleanup
 * restores the default regional settings, so no test sees another's file or decimal separator.
 */
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "lookup/AnchosColumnas.h"
#include "platform/runtime/RegionalSettings.h"
#include "support/TestSupport.h"

using Anchos = QList<std::optional<double>>;

class TestAnchosColumnas : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  QString archivo() const { return m_dir.filePath(QStringLiteral("CONSULTASLEN.QVL")); }
  void escribe(const QByteArray& datos) {
    QFile f(archivo());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
  }
  // tabla is passed as a copy, so a name that LeeAnchosColumnas rewrites does not reach the test
  // here.
  Anchos lee(QString tabla, int columnas) { return LeeAnchosColumnas(m_dir.path(), tabla, columnas); }

 private slots:
  void init() { QFile::remove(archivo()); }
  void cleanup() { rt::RegionalSettings::setCurrent(rt::RegionalSettings()); }

  void lectura_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<Anchos>("anchos");
    const std::nullopt_t no = std::nullopt;
    // With no file, every column reads as having no width.
    QTest::newRow("no file") << QByteArray() << "VT_CLIENTES" << Anchos{no, no};
    QTest::newRow("any case") << QByteArray("\"vt_clientes\",\"1440|2000|\"\r\n") << "VT_CLIENTES" << Anchos{1440.0, 2000.0};
    QTest::newRow("fewer widths than columns") << QByteArray("\"VT_CLIENTES\",\"1500|2500|\"\r\n") << "VT_CLIENTES"
                                               << Anchos{1500.0, 2500.0, no};
    QTest::newRow("other tables ignored") << QByteArray("\"MA_CUENTAS\",\"1|2|\"\r\n\"VT_CLIENTES\",\"10|20|\"\r\n") << "VT_CLIENTES"
                                          << Anchos{10.0, 20.0};
    // The second line sets only the first width; the other columns keep the earlier line's values,
    // giving 150, 200, 300.
    QTest::newRow("the last matching line wins")
        << QByteArray("\"T\",\"100|200|300|\"\r\n\"T\",\"150|\"\r\n") << "T" << Anchos{150.0, 200.0, 300.0};
    QTest::newRow("a short line does not stop later lines")
        << QByteArray("\"T\",\"100|200|300|\"\r\n\"T\",\"150|\"\r\n\"t\",\"160|260|360|\"\n") << "T" << Anchos{160.0, 260.0, 360.0};
    QTest::newRow("regional decimals") << QByteArray("\"T\",\"1440,5|\"\r\n") << "T" << Anchos{1440.5};
    // Lines without a table and a quoted width list are skipped; the last line lacks its closing
    // quote yet still yields 12.
    QTest::newRow("damaged lines") << QByteArray("garbage\r\n\"T\"\r\n\",\r\n\"T\",\"12|") << "T" << Anchos{12.0, no};
  }
  void lectura() {
    QFETCH(QByteArray, contenido);
    QFETCH(QString, tabla);
    QFETCH(Anchos, anchos);
    // An empty content leaves no file at all, since init removed it.
    if (!contenido.isEmpty()) escribe(contenido);
    QCOMPARE(lee(tabla, int(anchos.size())), anchos);
  }

  void elNombreDelArchivoEnCualquierCaso() {
    QFile f(m_dir.filePath(QStringLiteral("consultaslen.qvl")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\"T\",\"5|\"\r\n");
    f.close();
    QCOMPARE(lee(QStringLiteral("T"), 1), (Anchos{5.0}));
    GrabaAnchosColumnas(m_dir.path(), QStringLiteral("U"), {6});
    // The save kept the existing lower-case file name rather than creating a second file.
    QCOMPARE(testsupport::readFile(f.fileName()), QByteArray("\"T\",\"5|\"\r\n\"U\",\"6|\"\r\n"));
    QFile::remove(f.fileName());
  }

  void articulosDeStock() {
    // Without a file the name stays, so the first save goes under it; once the file exists the name is
    // read, and saved, as the article view's.
    QString tabla = QStringLiteral("Stk_ma_articulos");
    LeeAnchosColumnas(m_dir.path(), tabla, 2);
    QCOMPARE(tabla, QStringLiteral("Stk_ma_articulos"));
    GrabaAnchosColumnas(m_dir.path(), tabla, {1000, 2000});
    QCOMPARE(testsupport::readFile(archivo()), QByteArray("\"Stk_ma_articulos\",\"1000|2000|\"\r\n"));
    // Appending the article view's line gives the stock name a matching line to read.
    escribe(testsupport::readFile(archivo()) + "\"VT_MA_ARTICULOS\",\"3000|\"\r\n");
    QCOMPARE(LeeAnchosColumnas(m_dir.path(), tabla, 2), (Anchos{3000.0, std::nullopt}));
    QCOMPARE(tabla, QStringLiteral("VT_MA_ARTICULOS"));
  }

  void reescrituraDejaLasOtrasLineasIntactas() {
    rt::RegionalSettings::setCurrent(rt::RegionalSettings());  // "," for decimals
    const QByteArray a = "\"A\",\"1|2|\"\r\n", c = "\"C\" , \"D\xd3N|\"\r\n";
    escribe(a + "\"b\",\"5|\"\r\n" + c);
    GrabaAnchosColumnas(m_dir.path(), QStringLiteral("B"), {1440, 1234.5, 999.99999});
    // The B line, matched in any case, moves to the end; widths are written with the regional
    // comma and rounded, so 999.99999 becomes 1000.
    QCOMPARE(testsupport::readFile(archivo()), a + c + "\"B\",\"1440|1234,5|1000|\"\r\n");
    // No file: one line.
    QFile::remove(archivo());
    GrabaAnchosColumnas(m_dir.path(), QStringLiteral("VT_CLIENTES"), {});
    QCOMPARE(testsupport::readFile(archivo()), QByteArray("\"VT_CLIENTES\",\"\"\r\n"));
  }

  void unaReescrituraInterrumpidaDejaElArchivoEntero() {
    const QByteArray viejo = "\"A\",\"1|2|\"\r\n\"B\",\"3|\"\r\n";
    escribe(viejo);
    // A forked child does the save, so it can be killed partway through while the parent checks
    // the file.
    const pid_t hijo = ::fork();
    QVERIFY(hijo >= 0);
    if (hijo == 0) {
      // The new file is written in full; the process dies before it replaces the old one.
      anchos::setAntesDeReemplazar([] { ::raise(SIGKILL); });
      GrabaAnchosColumnas(m_dir.path(), QStringLiteral("A"), {7, 8});
      ::_exit(0);
    }
    int estado = 0;
    QCOMPARE(::waitpid(hijo, &estado, 0), hijo);
    QVERIFY(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL);
    QCOMPARE(testsupport::readFile(archivo()), viejo);
    // The dead writer's lock does not block the next one, which replaces the file whole.
    GrabaAnchosColumnas(m_dir.path(), QStringLiteral("A"), {7, 8});
    QCOMPARE(testsupport::readFile(archivo()), QByteArray("\"B\",\"3|\"\r\n\"A\",\"7|8|\"\r\n"));
  }

  void unaCarpetaQueNoSePuedeEscribirFallaSinTocarElArchivo() {
    escribe("\"A\",\"1|\"\r\n");
    // The folder loses write permission while the file keeps it, so the save cannot make its new
    // file beside the old one.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(archivo(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    int error = 0;
    {
      testsupport::SinPrivilegios sin;
      error = testsupport::errorOf([&] { GrabaAnchosColumnas(m_dir.path(), QStringLiteral("A"), {2}); });
    }
    // Write permission is given back before the checks, so the temporary folder can still be
    // removed if a check fails.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The failure surfaces through errorOf as error 75, and the file keeps its old line.
    QCOMPARE(error, 75);
    QCOMPARE(testsupport::readFile(archivo()), QByteArray("\"A\",\"1|\"\r\n"));
  }
};

QTEST_GUILESS_MAIN(TestAnchosColumnas)
#include "test_anchos_columnas.moc"
