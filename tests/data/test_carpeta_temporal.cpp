/*
 * Checks how CarpetaTemporal picks its private folder for each combination of the TEMP and TMP
 * variables; every row says which base it expects. TEMP must be set and non-empty, but its value
 * is never used. When it is, a TMP that names an existing folder becomes the base, with
 * surrounding blanks and a trailing slash trimmed off. In every other case the folder under TMPDIR
 * is used. Each case also checks that the result is a real directory, not a link, with owner-only
 * 0700 permissions.
 */
#include <sys/stat.h>
#include <unistd.h>
#include <QtTest>

#include "data/CarpetaTemporal.h"

// The rule: TEMP is only tested; the folder comes from TMP; else the workstation's folder.
class TestCarpetaTemporal : public QObject {
  Q_OBJECT
  QTemporaryDir m_system;  // TMPDIR: where the workstation's folder lives
  QTemporaryDir m_named;   // what TMP names

  // The folder name ends in the effective user id, so users sharing one base get separate folders;
  // uid 1000 gives a name ending in "-1000/".
  static QString privateName() { return QStringLiteral("zentora-") + QString::number(::geteuid()) + "/"; }

 private slots:
  void initTestCase() { qputenv("TMPDIR", m_system.path().toUtf8()); }

  void rule_data() {
    QTest::addColumn<QByteArray>("temp");  // "<unset>" = not set
    QTest::addColumn<QByteArray>("tmp");
    QTest::addColumn<bool>("fromTmp");
    QTest::newRow("both set") << QByteArray("x") << QByteArray("@") << true;
    QTest::newRow("TMP with blanks around") << QByteArray("x") << QByteArray("  @  ") << true;
    QTest::newRow("TMP with trailing slash") << QByteArray("x") << QByteArray("@/") << true;
    QTest::newRow("TEMP set, TMP unset") << QByteArray("x") << QByteArray("<unset>") << false;
    QTest::newRow("TEMP unset, TMP set") << QByteArray("<unset>") << QByteArray("@") << false;
    QTest::newRow("TEMP empty, TMP set") << QByteArray("") << QByteArray("@") << false;
    QTest::newRow("TMP blank") << QByteArray("x") << QByteArray("   ") << false;
    QTest::newRow("TMP names no folder") << QByteArray("x") << QByteArray("/nonexistent/zen") << false;
    QTest::newRow("neither") << QByteArray("<unset>") << QByteArray("<unset>") << false;
  }
  void rule() {
    QFETCH(QByteArray, temp);
    QFETCH(QByteArray, tmp);
    QFETCH(bool, fromTmp);
    // "@" stands for the named temporary folder, whose path is only known at run time, so rows can
    // wrap it in blanks or add a slash.
    tmp.replace("@", m_named.path().toUtf8());
    if (temp == "<unset>") qunsetenv("TEMP");
    else qputenv("TEMP", temp);
    if (tmp == "<unset>") qunsetenv("TMP");
    else qputenv("TMP", tmp);

    const QString folder = CarpetaTemporal();
    const QString base = fromTmp ? m_named.path() : m_system.path();
    QCOMPARE(folder, base + "/" + privateName());
    struct stat st {};
    // lstat is used instead of stat, so a symbolic link at that path fails the directory check
    // instead of being followed.
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(st.st_mode & 0777, 0700u);
  }
};

QTEST_GUILESS_MAIN(TestCarpetaTemporal)
#include "test_carpeta_temporal.moc"
