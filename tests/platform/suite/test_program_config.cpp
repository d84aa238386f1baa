#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QStringEncoder>
#include <QtTest>

#include "platform/suite/AppPath.h"
#include "platform/suite/ProgramConfig.h"
#include "support/TestSupport.h"

using suite::ProgramConfig;

namespace {
// `text` as a Windows editor saves "Unicode": UTF-16 (or UTF-32) with its byte-order mark.
QByteArray withBom(QStringConverter::Encoding e, const char16_t* text) {
  return QStringEncoder(e, QStringConverter::Flag::WriteBom)(QString::fromUtf16(text));
}
}  // namespace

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
  // and a write changes every line of the key instead of adding a line nobody reads, and keeps the rest.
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
    QCOMPARE(testsupport::readFile(ProgramConfig::path()), QByteArray("clave=tres\n# nota\nCLAVE=tres\n"));
    QCOMPARE(ProgramConfig::valueOrCreate("CLAVE", [] { return QStringLiteral("otra"); }), QStringLiteral("tres"));
  }

  // The lines that give a key as the settings that decide how safe a connection is read them: in the file's
  // encoding and at any line end, and never passing over a line that reads as the key but is not plainly
  // "key=value" (its value would otherwise fall to the default without a word).
  void linesOfAKey_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("valores");  // "number:value" of each line, joined by "|"
    QTest::addColumn<QString>("error");    // the line the error shows; "" for none
    const QString tls = QStringLiteral("FtpTls");
    const QString ok = QStringLiteral("2:required");
    QTest::newRow("UTF-16 LE") << withBom(QStringConverter::Utf16LE, u"# nota\r\nFtpTls=required\r\n") << tls << ok << "";
    QTest::newRow("UTF-16 BE") << withBom(QStringConverter::Utf16BE, u"# nota\nFtpTls=required\n") << tls << ok << "";
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF# nota\nFtpTls=required\n") << tls << ok << "";
    QTest::newRow("CR alone") << QByteArray("# nota\rFtpTls=required\r") << tls << ok << "";
    QTest::newRow("NEL and LS") << QString::fromUtf16(u"Otra=1\u0085FtpTls=required\u2028Otra=2").toUtf8() << tls << ok << "";
    QTest::newRow("other keys alike") << QByteArray("FtpTlsAntiguo: x\nFtpTls=required\nFtpServidorAlternativo=ftptls.example\n") << tls
                                      << ok << "";
    QTest::newRow("comment") << QByteArray("  # FtpTls: required\nftpTLS = off \n") << tls << "2: off "
                             << "";
    const auto mal = [&](const char* name, const QByteArray& linea, const QString& clave, const QString& mostrada) {
      QTest::newRow(name) << QByteArray("Otra=1\n") + linea + "\n" << clave << "" << mostrada;
    };
    mal("colon", "FtpTls: required", tls, "FtpTls: required");
    mal("blank", "FtpTls required", tls, "FtpTls required");
    mal("quoted", "\"FtpTls\"=required", tls, "\"FtpTls\"=required");
    mal("split", "Ftp Tls=required", tls, "Ftp Tls=required");
    mal("zero-width space", "FtpTls\xE2\x80\x8B=required", tls, "FtpTls\\u200b=required");
    mal("soft hyphen", "Ftp\xC2\xADTls=required", tls, "Ftp\\u00adTls=required");
    mal("fullwidth letters", "\xEF\xBC\xA6tpTls=required", tls, "\xEF\xBC\xA6tpTls=required");
    mal("fullwidth equals", "FtpTls\xEF\xBC\x9Drequired", tls, "FtpTls\xEF\xBC\x9Drequired");
    mal("0xFF byte", "FtpTls\xFF=required", tls, "FtpTls\xEF\xBF\xBD=required");
    mal("UTF-8 mark inside",
        "\xEF\xBB\xBF"
        "FtpTls=required",
        tls, "\\ufeffFtpTls=required");
    // Characters a text shows as nothing that are neither blanks nor format characters.
    mal("variation selector", "Ftp\xEF\xB8\x8FTls=required", tls, "Ftp\\ufe0fTls=required");
    mal("Mongolian free variation selector", "Ftp\xE1\xA0\x8BTls=required", tls, "Ftp\\u180bTls=required");
    mal("tag character", "Ftp\xF3\xA0\x81\x81Tls=required", tls, "Ftp\\U000e0041Tls=required");
    mal("Hangul filler before",
        "\xE3\x85\xA4"
        "FtpTls=required",
        tls, "\\u3164FtpTls=required");
    mal("Hangul filler after", "FtpTls\xE3\x85\xA4=required", tls, "FtpTls\\u3164=required");
    mal("Hangul choseong filler", "Ftp\xE1\x85\x9FTls=required", tls, "Ftp\\u115fTls=required");
    mal("halfwidth Hangul filler", "FtpT\xEF\xBE\xA0ls=required", tls, "FtpT\\uffa0ls=required");
    mal("DocumentosHttps", "DocumentosHttps : SI", "DocumentosHttps", "DocumentosHttps : SI");
    mal("correo.archivo_ca", "correo . archivo_ca=/ca.pem", "correo.archivo_ca", "correo . archivo_ca=/ca.pem");
  }
  void linesOfAKey() {
    QFETCH(QByteArray, contenido);
    QFETCH(QString, clave);
    QFETCH(QString, error);
    testsupport::writeFile(ProgramConfig::path(), contenido);
    QString porque;
    QStringList leidas;
    for (const ProgramConfig::Line& l : ProgramConfig::lines(clave, porque)) leidas << QStringLiteral("%1:%2").arg(l.number).arg(l.value);
    QTEST(leidas.join(QLatin1Char('|')), "valores");
    QCOMPARE(porque, error.isEmpty() ? QString()
                                     : QStringLiteral("La línea 2 de %1 nombra %2 pero no tiene la forma %2=valor: \"%3\"")
                                           .arg(ProgramConfig::path(), clave, error));
  }

  // A UTF-16 or UTF-32 file with lines appended in another encoding (`echo FtpTls=required >> zentora.conf`):
  // the appended bytes decode as other characters, so a key they hold is in no line; it must not read as missing.
  void linesHiddenByAnotherEncoding_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QString>("error");  // %1: the file; "" for none
    const QByteArray le = withBom(QStringConverter::Utf16LE, u"# nota\r\nUno=1\r\n");
    const QString oculta = QStringLiteral(
        "La configuración del programa %1 está en %2 pero tiene FtpTls escrito en bytes de un carácter (¿una línea añadida con "
        "otra codificación?), que se leen como otros caracteres en la línea %3: no se lee; escriba esa línea de nuevo con un editor");
    const QString ilegible = QStringLiteral(
        "La configuración del programa %1 está en %2 y su línea %3 tiene bytes que no se leen como %2 (¿añadidos con otra "
        "codificación?): no se lee; escriba esa línea de nuevo con un editor");
    QTest::newRow("UTF-16 LE, lower case") << le + "ftptls=off\r\n" << oculta.arg("%1", "UTF-16LE", "3");
    QTest::newRow("UTF-16 BE, no line end before") << withBom(QStringConverter::Utf16BE, u"Uno=1") + "FtpTls=required\n"
                                                   << oculta.arg("%1", "UTF-16BE", "1");
    QTest::newRow("UTF-16 LE, an odd byte") << le + "x" << ilegible.arg("%1", "UTF-16LE", "3");
    QTest::newRow("UTF-32 LE") << withBom(QStringConverter::Utf32LE, u"Uno=1\n") + "FtpTls=required\n"
                               << ilegible.arg("%1", "UTF-32LE", "2");
    // Another key's name that goes on, or another key, hides nothing of FtpTls.
    QTest::newRow("a longer name") << le + "FtpTlsAntiguo=1\n" << QString();
    QTest::newRow("another key") << le + "DocumentosHttps=SI\r\n" << QString();
  }
  void linesHiddenByAnotherEncoding() {
    QFETCH(QByteArray, contenido);
    QFETCH(QString, error);
    testsupport::writeFile(ProgramConfig::path(), contenido);
    QString porque;
    QVERIFY(ProgramConfig::lines(QStringLiteral("FtpTls"), porque).isEmpty());
    QCOMPARE(porque, error.isEmpty() ? QString() : error.arg(ProgramConfig::path()));
  }

  // A write changes only the lines of its key and keeps the file's encoding, byte-order mark and line ends,
  // a last line without an end, comments, and lines the reader refuses (dropped, they would turn an error
  // into the default).
  void writesKeepTheFileAsItWas_data() {
    QTest::addColumn<QByteArray>("antes");
    QTest::addColumn<QByteArray>("despues");
    QTest::newRow("UTF-16 LE") << withBom(QStringConverter::Utf16LE, u"# ñ\r\nUno=1\r\n")
                               << withBom(QStringConverter::Utf16LE, u"# ñ\r\nUno=1\r\nDos=2\r\n");
    QTest::newRow("UTF-16 BE") << withBom(QStringConverter::Utf16BE, u"dos=x\nUno=1")
                               << withBom(QStringConverter::Utf16BE, u"dos=2\nUno=1");
    QTest::newRow("CR alone") << QByteArray("Uno=1\rFtpTls: required\r") << QByteArray("Uno=1\rFtpTls: required\rDos=2\r");
    QTest::newRow("UTF-8 mark, no last end") << QByteArray("\xEF\xBB\xBFUno=1") << QByteArray("\xEF\xBB\xBFUno=1\nDos=2\n");
    // Bytes appended in ASCII stay as they are, whatever they decode as.
    QTest::newRow("UTF-16 LE, a line appended in ASCII") << withBom(QStringConverter::Utf16LE, u"Uno=1\r\n") + "FtpTls=required\n"
                                                         << withBom(QStringConverter::Utf16LE, u"Uno=1\r\n") + "FtpTls=required\n" +
                                                                QStringEncoder(QStringConverter::Utf16LE)(QStringLiteral("\r\nDos=2\r\n"));
  }
  void writesKeepTheFileAsItWas() {
    QFETCH(QByteArray, antes);
    testsupport::writeFile(ProgramConfig::path(), antes);
    QCOMPARE(ProgramConfig::value("Uno"), QStringLiteral("1"));
    QString error;
    QVERIFY2(ProgramConfig::setValue("Dos", "2", &error), qPrintable(error));
    QTEST(testsupport::readFile(ProgramConfig::path()), "despues");
  }

  // What the file cannot be written back as is refused with the reason, and the file is left as it was.
  void unwritableTextIsRefusedAndKept_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("error");  // %1: the file
    QTest::newRow("UTF-16 without a mark")
        << QByteArray("U\0n\0o\0=\0\x31\0\n\0", 12) << "2"
        << "La configuración del programa %1 tiene bytes nulos (¿guardada en UTF-16 sin marca de orden de bytes?): no se lee; "
           "guárdela en UTF-8";
    QTest::newRow("Latin-1 byte") << QByteArray(
                                         "Uno=1\nClave=contrase\xF1"
                                         "a\n")
                                  << "2"
                                  << "La configuración del programa %1 no se reescribe: la línea 2 tiene bytes que no se leen como "
                                     "texto de su codificación; guárdela en UTF-8";
    // Kept, the odd byte would be dropped by the rewrite.
    QTest::newRow("UTF-16 with an odd byte") << withBom(QStringConverter::Utf16LE, u"Uno=1\r\n") + "x"
                                             << "2"
                                             << "La configuración del programa %1 no se reescribe: la línea 2 tiene bytes que no se "
                                                "leen como texto de su codificación; guárdela en UTF-8";
    QTest::newRow("line separator in the value")
        << QByteArray("Uno=1\n") << QString::fromUtf16(u"a\u2028b")
        << "El valor de Dos no se guarda en la configuración del programa %1: lleva un carácter nulo o un fin de línea que el "
           "archivo no puede guardar";
  }
  void unwritableTextIsRefusedAndKept() {
    QFETCH(QByteArray, contenido);
    QFETCH(QString, valor);
    QFETCH(QString, error);
    testsupport::writeFile(ProgramConfig::path(), contenido);
    QString porque;
    QVERIFY(!ProgramConfig::setValue("Dos", valor, &porque));
    QCOMPARE(porque, error.arg(ProgramConfig::path()));
    porque.clear();
    QVERIFY(ProgramConfig::valueOrCreate(
                "Dos", [&] { return valor; }, &porque)
                .isEmpty());
    QCOMPARE(porque, error.arg(ProgramConfig::path()));
    QCOMPARE(testsupport::readFile(ProgramConfig::path()), contenido);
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
