/*
 * Checks how gIni().LeeIni reads one key from an INI file, found by bare name in the ZEN_APP_DIR
 * folder or by full path, and what it returns and writes through its optional out pointer.
 * initTestCase copies the fixture in under an upper-case name and sets ZEN_APP_DIR, so every later
 * slot depends on it running first. The data-driven leeIni rows pair a file, a section and a key
 * with the expected text, where "DEF" means the default came back. The remaining slots read a full
 * path where it lies and check that an oversized line raises a VbError.
 */
#include <QtTest>

#include "platform/runtime/ErrorRecord.h"
#include "platform/suite/ArchivoIni.h"
#include "support/TestSupport.h"

// The fixture holds a duplicated section, blanks around names and values, quotes, comments, a line
// without "=", CR LF ends and Windows-1252 text.
class TestArchivoIni : public QObject {
  Q_OBJECT
  QTemporaryDir m_app;

 private slots:
  void initTestCase() {
    QVERIFY(m_app.isValid());
    // Named in upper case on disk; callers ask for "velqon.ini".
    QVERIFY(QFile::copy(testsupport::fixture("platform/suite/velqon.ini"), m_app.filePath("VELQON.INI")));
    // The variable is set for the whole process, so each slot in this class looks up bare file
    // names in this temporary folder.
    qputenv("ZEN_APP_DIR", m_app.path().toUtf8());
  }

  void leeIni_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // The row name says the fixture has blanks around this section's name, yet the lookup still
    // matches it and the value comes back trimmed.
    QTest::newRow("trimmed value, blanks around the section name") << "velqon.ini"
                                                                   << "EQUIPO1|JUAN"
                                                                   << "FlatToolbars"
                                                                   << "0";
    QTest::newRow("section and key ignore case") << "velqon.ini"
                                                 << "equipo1|Juan"
                                                 << "flattoolbars"
                                                 << "0";
    // This name differs in case from both the fixture's name and "VELQON.INI" on disk, so a bare
    // file name must be matched without regard to case.
    QTest::newRow("file name ignores case") << "VelQon.Ini"
                                            << "General"
                                            << "Clave"
                                            << "uno";
    QTest::newRow("indented key") << "velqon.ini"
                                  << "EQUIPO1|JUAN"
                                  << "Servidor"
                                  << "srv01";
    // The expected text is empty, not "DEF": a key that is present with an empty value returns
    // that empty value.
    QTest::newRow("empty value is not missing") << "velqon.ini"
                                                << "EQUIPO1|JUAN"
                                                << "Vacia"
                                                << "";
    QTest::newRow("quotes removed, inner blanks kept") << "velqon.ini"
                                                       << "EQUIPO1|JUAN"
                                                       << "Comillas"
                                                       << "  con blancos  ";
    QTest::newRow("value keeps further =") << "velqon.ini"
                                           << "EQUIPO1|JUAN"
                                           << "Usuario"
                                           << "a=b";
    // The fixture holds these bytes in Windows-1252, while the expected text is decoded from this
    // file's UTF-8 source, so the comparison is on characters, not bytes.
    QTest::newRow("Windows-1252 text") << "velqon.ini"
                                       << "EQUIPO1|JUAN"
                                       << "Empresa" << QString::fromUtf8("Compañía del Año");
    QTest::newRow("commented key is missing") << "velqon.ini"
                                              << "EQUIPO1|JUAN"
                                              << "Comentada"
                                              << "DEF";
    QTest::newRow("line without = is no key") << "velqon.ini"
                                              << "EQUIPO1|JUAN"
                                              << "SinIgual"
                                              << "DEF";
    // Only the first section of a given name is read, so a key that appears only in the repeated
    // section gives the default.
    QTest::newRow("second section of the same name is not read") << "velqon.ini"
                                                                 << "EQUIPO1|JUAN"
                                                                 << "Extra"
                                                                 << "DEF";
    QTest::newRow("key of another section") << "velqon.ini"
                                            << "Otra"
                                            << "FlatToolbars"
                                            << "5";
    QTest::newRow("missing section") << "velqon.ini"
                                     << "NADIE"
                                     << "FlatToolbars"
                                     << "DEF";
    QTest::newRow("missing key") << "velqon.ini"
                                 << "General"
                                 << "NoEsta"
                                 << "DEF";
    // A missing file and an empty name both give the default rather than an error.
    QTest::newRow("missing file") << "noexiste.ini"
                                  << "General"
                                  << "Clave"
                                  << "DEF";
    QTest::newRow("empty file name") << ""
                                     << "General"
                                     << "Clave"
                                     << "DEF";
  }
  void leeIni() {
    QFETCH(QString, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // byRef starts with a value that no row expects, so the second compare shows that LeeIni
    // writes the result through the pointer on every outcome, including the default.
    QString byRef = QStringLiteral("previous");
    QCOMPARE(gIni().LeeIni(file, section, key, QStringLiteral("DEF"), &byRef), expected);
    QCOMPARE(byRef, expected);
  }

  void fullPathIsReadWhereItIs() {
    QTemporaryDir other;
    QVERIFY(QFile::copy(testsupport::fixture("platform/suite/velqon.ini"), other.filePath("config.ini")));
    // The path and the section and key all differ in case from what is stored, and the file sits
    // outside ZEN_APP_DIR, yet "5" from section "Otra" is still found.
    QCOMPARE(gIni().LeeIni(other.filePath("CONFIG.INI"), "otra", "flattoolbars", "x"), QStringLiteral("5"));
  }

  // A file with a line past the limit is refused with an error naming it, not read into memory.
  void hugeLineIsRefused() {
    QFile f(m_app.filePath("enorme.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The value alone is 1024 * 1024 = 1048576 bytes, so the line passes that size even before
    // "Clave=" and the CR LF are counted.
    f.write("[General]\r\nClave=" + QByteArray(1024 * 1024, 'v') + "\r\n");
    f.close();
    try {
      gIni().LeeIni("enorme.ini", "General", "Clave", "DEF");
      // Reached only when LeeIni returns without throwing, and that counts as a failure.
      QFAIL("no error");
    } catch (const rt::VbError& e) {
      QCOMPARE(e.record().number, 75);
      // The error description must name the full path of the refused file.
      QVERIFY(e.record().description.contains(f.fileName()));
    }
  }
};

QTEST_GUILESS_MAIN(TestArchivoIni)
#include "test_archivo_ini.moc"
