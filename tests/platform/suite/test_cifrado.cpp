/*
 * Checks gUtil().Encripta and Desencripta, which seal text with a key stored as "ClaveCifrado" in
 * zentora.conf in the ZEN_APP_DIR folder. The first Encripta creates that key in a file of mode
 * 0600, while Desencripta never creates one. Sealed text uses only letters, digits, "-" and "_",
 * changes on every call, and any altered, cut or foreign input opens to an empty string. Slots
 * move ZEN_APP_DIR to other folders to act as separate installations and restore it afterwards.
 */
#include <sys/stat.h>
#include <QtTest>

#include "platform/suite/ProgramConfig.h"
#include "platform/suite/Utilidades.h"

class TestCifrado : public QObject {
  Q_OBJECT
  QTemporaryDir m_app;

  QString configPath() const { return m_app.filePath("zentora.conf"); }

 private slots:
  void initTestCase() {
    QVERIFY(m_app.isValid());
    qputenv("ZEN_APP_DIR", m_app.path().toUtf8());
    // Cleared because ZEN_CONFIG_FILE overrides where the config file is, as the last slot shows.
    qunsetenv("ZEN_CONFIG_FILE");
  }

  void keyIsMadeOnFirstUseInAPrivateConfigFile() {
    // This holds only because no earlier slot has called Encripta; Qt runs slots in declaration
    // order.
    QVERIFY(!QFile::exists(configPath()));
    const QString sealed = gUtil().Encripta("clave");
    QVERIFY(QFile::exists(configPath()));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(configPath()).constData(), &st), 0);
    // Only the owner's read and write bits may be set.
    QCOMPARE(st.st_mode & 0777, 0600u);
    const QString key = suite::ProgramConfig::value("ClaveCifrado");
    QVERIFY(!key.isEmpty());
    // The stored key must not appear inside the sealed output.
    QVERIFY(!sealed.contains(key));
    // The key stays the same for later calls.
    gUtil().Encripta("otra");
    QCOMPARE(suite::ProgramConfig::value("ClaveCifrado"), key);
  }

  void roundTrip_data() {
    QTest::addColumn<QString>("plain");
    QTest::newRow("empty") << "";
    QTest::newRow("password") << "s3cr3t";
    // Commas, a double quote, CR LF and an apostrophe in a single value.
    QTest::newRow("separators of the stored files") << "a,b\"c\r\nd'e";
    QTest::newRow("non-ASCII") << QString::fromUtf8("contraseña ñandú €");
    QTest::newRow("long") << QString(5000, QLatin1Char('x'));
  }
  void roundTrip() {
    QFETCH(QString, plain);
    const QString sealed = gUtil().Encripta(plain);
    QVERIFY(!sealed.isEmpty());
    // No "=" padding and no "+" or "/" may appear.
    static const QRegularExpression alphabet(QStringLiteral("^[A-Za-z0-9_-]+$"));
    QVERIFY2(alphabet.match(sealed).hasMatch(), qPrintable(sealed));
    // Skipped for empty text, where contains("") is always true.
    QVERIFY(!plain.isEmpty() ? !sealed.contains(plain) : true);
    QCOMPARE(gUtil().Desencripta(sealed), plain);
    // A fresh nonce every time: the same text never gives the same output.
    QVERIFY(gUtil().Encripta(plain) != sealed);
  }

  void tamperedOrForeignInputGivesEmptyText() {
    const QString sealed = gUtil().Encripta("usuario-clave");
    // The first character, the tenth, the middle one and the last; each is changed to "A", or to
    // "B" if it already was "A", so every copy really differs.
    for (int pos : {0, 10, static_cast<int>(sealed.size()) / 2, static_cast<int>(sealed.size()) - 1}) {
      QString bad = sealed;
      bad[pos] = bad[pos] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
      QCOMPARE(gUtil().Desencripta(bad), QString());
    }
    // Dropping the last 3 characters must also fail.
    QCOMPARE(gUtil().Desencripta(sealed.left(sealed.size() - 3)), QString());
    // Changing only the unused low bit of the last character still decodes to the same bytes.
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_");
    QString lowBit = sealed;
    // XOR 1 on the index swaps the character with its neighbour in the alphabet, which changes
    // only the lowest of its 6 bits.
    lowBit.back() = alphabet.at(alphabet.indexOf(lowBit.back()) ^ 1);
    // The expected result is still empty: any last character other than the one Encripta writes is
    // refused.
    QCOMPARE(gUtil().Desencripta(lowBit), QString());
    // Empty text, text too short, characters outside the alphabet, non-ASCII bytes and a long run
    // of "A".
    for (const char* garbage :
         {"", "abc", "a,b,c", "====", "\xc3\xb1\xc3\xb1", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"})
      QCOMPARE(gUtil().Desencripta(QString::fromUtf8(garbage)), QString());
  }

  void anotherInstallationsKeyCannotOpenIt() {
    const QString sealed = gUtil().Encripta("s3cr3t");
    QTemporaryDir otherApp;
    qputenv("ZEN_APP_DIR", otherApp.path().toUtf8());
    // Desencripta alone makes no key, as the next slot shows, so Encripta is called to create one
    // in the other folder.
    gUtil().Encripta("x");  // makes the other installation's key
    QCOMPARE(gUtil().Desencripta(sealed), QString());
    // Restored so that the first installation's key opens the text again and later slots use it.
    qputenv("ZEN_APP_DIR", m_app.path().toUtf8());
    QCOMPARE(gUtil().Desencripta(sealed), QStringLiteral("s3cr3t"));
  }

  void withoutAKeyDesencriptaMakesNone() {
    QTemporaryDir emptyApp;
    qputenv("ZEN_APP_DIR", emptyApp.path().toUtf8());
    QCOMPARE(gUtil().Desencripta("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"), QString());
    QVERIFY(!QFile::exists(emptyApp.filePath("zentora.conf")));
    qputenv("ZEN_APP_DIR", m_app.path().toUtf8());
  }

  void aKeyThatCannotBeKeptRaisesInsteadOfEncryptingWithALostKey() {
    QTemporaryDir dir;
    QFile plainFile(dir.filePath("archivo"));
    QVERIFY(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    // No file can be created under a path whose parent is a regular file.
    qputenv("ZEN_CONFIG_FILE", dir.filePath("archivo/zentora.conf").toUtf8());  // under a file: never writable
    int number = 0;
    try {
      gUtil().Encripta("x");
    } catch (const rt::VbError& e) {
      number = e.record().number;
    }
    qunsetenv("ZEN_CONFIG_FILE");
    // number stays 0 if nothing is thrown, so this compare catches a missing error as well as a
    // wrong number.
    QCOMPARE(number, 70);
  }
};

QTEST_GUILESS_MAIN(TestCifrado)
#include "test_cifrado.moc"
