/*
 * Tests the file helpers. ExisteArchivo and ExisteArchivoLimpio report whether a path is an
 * existing file, the latter also accepting it inside double quotes. CopiaArchivo copies bytes
 * exactly and leaves the destination as it was on any failure, RutaCompleta resolves names against
 * the program folder taken from ZEN_APP_DIR, AbreArchivo hands the path to the Equipo opener, and
 * TieneApostrofe spots a straight apostrophe. All slots share one temporary folder, so files from
 * earlier slots stay in it.
 */
#include <QtTest>

#include <sys/resource.h>
#include <csignal>

#include "platform/suite/Equipo.h"
#include "startup/FileUtils.h"

namespace {
// Fills a buffer with bytes that vary with position, (i*131 + i/7) & 0xFF, so a misplaced or
// repeated block changes the content; at i = 7 the byte is 918 & 0xFF = 150.
QByteArray patterned(qsizetype size) {
  QByteArray b(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i) b[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
  return b;
}
// True only when the file opened and every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
QByteArray readFile(const QString& path) {
  QFile f(path);
  // A missing file reads as the <missing> marker, so it never compares equal to empty content.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

class TestFileUtils : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

 private slots:
  void existence() {
    const QString file = m_dir.filePath("a b.txt");
    QVERIFY(writeFile(file, "x"));
    QVERIFY(ExisteArchivo(file));
    QVERIFY(ExisteArchivoLimpio(file));
    QVERIFY(!ExisteArchivo("\"" + file + "\""));
    QVERIFY(ExisteArchivoLimpio("\"" + file + "\""));
    // A folder, an empty path and a missing file all count as no file for both checks.
    for (const QString& no : {m_dir.path(), QString(), m_dir.filePath("falta.txt")}) {
      QVERIFY(!ExisteArchivo(no));
      QVERIFY(!ExisteArchivoLimpio(no));
    }
  }

  void copiesExactlyWhateverTheSize_data() {
    QTest::addColumn<qsizetype>("size");
    // The sizes sit around multiples of 32768 bytes: none, a partial block, an exact multiple, and
    // several MiB plus a tail.
    QTest::newRow("empty") << qsizetype(0);
    QTest::newRow("40000 bytes") << qsizetype(40000);
    QTest::newRow("exact block multiple") << qsizetype(3 * 32768);
    QTest::newRow("several MiB") << qsizetype(5 * 1024 * 1024 + 17);
  }
  void copiesExactlyWhateverTheSize() {
    QFETCH(qsizetype, size);
    const QByteArray content = patterned(size);
    const QString src = m_dir.filePath("origen.bin"), dst = m_dir.filePath("destino.bin");
    QVERIFY(writeFile(src, content));
    // The destination starts longer than some sources, so a copy that did not truncate would leave
    // old bytes behind.
    QVERIFY(writeFile(dst, "contenido anterior mas largo que nada"));
    QVERIFY(CopiaArchivo(src, dst));
    QCOMPARE(readFile(dst), content);
  }

  void failuresLeaveTheDestinationAsItWas() {
    const QString dst = m_dir.filePath("intacto.bin");
    QVERIFY(writeFile(dst, "previo"));
    QVERIFY(!CopiaArchivo(m_dir.filePath("no-existe.bin"), dst));
    QCOMPARE(readFile(dst), QByteArray("previo"));
    QVERIFY(!CopiaArchivo(m_dir.path(), dst));  // a folder is no source
    QCOMPARE(readFile(dst), QByteArray("previo"));

    // A destination folder that does not exist: False, nothing left anywhere.
    const QString src = m_dir.filePath("s.bin");
    QVERIFY(writeFile(src, patterned(1000)));
    // Besides the false result, no scratch file may remain; the filter below looks for .tmp, .new
    // or ~ names in the folder.
    QVERIFY(!CopiaArchivo(src, m_dir.filePath("no/hay/carpeta.bin")));

    QVERIFY(CopiaArchivo("\"" + src + "\"", m_dir.filePath("con comillas.bin")));
    QCOMPARE(readFile(m_dir.filePath("con comillas.bin")), patterned(1000));
    const QStringList leftovers = QDir(m_dir.path()).entryList(QDir::Files).filter(QRegularExpression("\\.(tmp|new)|~"));
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(',')));
  }

  // The disk "fills up" in the last, short block of the copy (a file-size limit binds root too).
  void aFullDiskLeavesTheDestinationAsItWas() {
    const QString src = m_dir.filePath("grande.bin"), dst = m_dir.filePath("lleno.bin");
    // The source is 3000 bytes past 65536 and the limit 1000 bytes past it, so the last write
    // crosses the limit.
    QVERIFY(writeFile(src, patterned(65536 + 3000)));
    QVERIFY(writeFile(dst, "previo"));
    struct rlimit previous;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = previous;
    limit.rlim_cur = 65536 + 1000;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool copied = CopiaArchivo(src, dst);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    QVERIFY(!copied);
    QCOMPARE(readFile(dst), QByteArray("previo"));
    const QStringList left = QDir(m_dir.path()).entryList(QDir::Files).filter(QStringLiteral("lleno"));
    // Only the original destination name is left, with no scratch copy beside it.
    QCOMPARE(left, QStringList{QStringLiteral("lleno.bin")});
  }

  void copyOntoItselfKeepsTheContent() {
    const QString file = m_dir.filePath("mismo.bin");
    QVERIFY(writeFile(file, patterned(70000)));
    // The test expects a true result and the 70000 bytes intact when a file is copied onto itself.
    QVERIFY(CopiaArchivo(file, file));
    QCOMPARE(readFile(file), patterned(70000));
  }

  void rutaCompleta_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");  // "@" = program folder
    QTest::newRow("two characters") << "ab"
                                    << "";
    QTest::newRow("relative file") << "BASES.TXT"
                                   << "@/BASES.TXT";
    // A name with no extension is taken as a folder and gets a trailing slash; a leading dot does
    // not count as an extension.
    QTest::newRow("relative folder") << "Reportes"
                                     << "@/Reportes/";
    QTest::newRow("relative folder with slash") << "Reportes/"
                                                << "@/Reportes/";
    QTest::newRow("leading dot is a folder") << ".cache"
                                             << "@/.cache/";
    QTest::newRow("absolute file") << "/srv/x/a.rpt"
                                   << "/srv/x/a.rpt";
    QTest::newRow("absolute folder") << "/srv/x"
                                     << "/srv/x/";
    QTest::newRow("drive file") << "C:\\Rep\\a.rpt"
                                << "C:\\Rep\\a.rpt";
    QTest::newRow("drive folder") << "C:\\Rep"
                                  << "C:\\Rep/";
  }
  void rutaCompleta() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // The program folder comes from ZEN_APP_DIR, set to the temporary folder for each row.
    qputenv("ZEN_APP_DIR", m_dir.path().toUtf8());
    QCOMPARE(RutaCompleta(name), expected.replace("@", m_dir.path()));
  }

  void abreArchivoOpensThePathAsIs() {
    QStringList opened;
    // Replaces the opener with a recorder so nothing is launched; it is reset to nullptr at the
    // end.
    Equipo::setOpener([&](const QString& p) {
      opened << p;
      return true;
    });
    const QString file = m_dir.filePath("mi informe.pdf");
    QVERIFY(writeFile(file, "%PDF"));
    AbreArchivo(file, true);
    AbreArchivo(file, false);
    // The path, space included, reaches the opener unchanged whatever the second argument.
    QCOMPARE(opened, (QStringList{file, file}));
    Equipo::setOpener(nullptr);
  }

  void apostrophe() {
    QVERIFY(TieneApostrofe("D'Angelo"));
    // Backticks and double quotes do not count as apostrophes.
    QVERIFY(!TieneApostrofe("D`Angelo \""));
  }
};

QTEST_GUILESS_MAIN(TestFileUtils)
#include "test_file_utils.moc"
