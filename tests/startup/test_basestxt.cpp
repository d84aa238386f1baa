/*
 * Tests bases:: reading and writing of BASES.TXT. Each line holds name, database, user, encrypted
 * password and server, comma-separated, in Windows-1252 with CRLF line ends. init points
 * ZEN_APP_DIR at a temporary folder, so RutaBases resolves there, and deletes the file the
 * previous test left. Failure tests lower RLIMIT_FSIZE, with SIGXFSZ ignored, so that a write
 * stops part-way; they restore the limit before checking. One test forks a child running as the
 * user nobody.
 */
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Text1252.h"
#include "platform/suite/Utilidades.h"
#include "startup/BasesTxt.h"
#include "support/TestSupport.h"

using bases::RegistroBase;

class TestBasesTxt : public QObject {
  Q_OBJECT
  QTemporaryDir m_app;
  QString m_ruta;

  // Truncates and writes raw bytes. A failing QVERIFY here returns only from this helper, not from
  // the test.
  static void escribe(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

 private slots:
  void init() {
    QVERIFY(m_app.isValid());
    qputenv("ZEN_APP_DIR", m_app.path().toUtf8());
    m_ruta = m_app.filePath(QStringLiteral("BASES.TXT"));
    QFile::remove(m_ruta);
  }

  void lee_registros_del_archivo_en_su_orden() {
    const QList<RegistroBase> r = bases::LeeBases(testsupport::fixture(QStringLiteral("startup/acceso/BASES.TXT")));
    // The fixture holds five records and a blank line.
    QCOMPARE(r.size(), 5);  // the blank line is no record
    QCOMPARE(r[0].nombre, QStringLiteral("EMPRESA1 / SRV1"));
    QCOMPARE(r[0].servidor, QStringLiteral("srv1:1500"));
    // Quoted field keeps its comma; blanks around unquoted fields go; Windows-1252 letters are read.
    QCOMPARE(r[2].nombre, QStringLiteral("CAMPAÑA, SA / SRV2"));
    QCOMPARE(r[2].baseDatos, QStringLiteral("Campaña"));
    QCOMPARE(r[2].usuario, QStringLiteral("usr"));
    QCOMPARE(r[2].servidor, QStringLiteral("srv2"));
    // A short record leaves its missing fields empty instead of taking them from the next line.
    QCOMPARE(r[3].nombre, QStringLiteral("CORTO / SRV3"));
    QCOMPARE(r[3].baseDatos, QStringLiteral("corto"));
    QCOMPARE(r[3].servidor, QString());
    QCOMPARE(r[4].nombre, QStringLiteral("ORACLE / ORA1"));  // LF-only line end
    QCOMPARE(r[4].servidor, QStringLiteral("#ora1"));
  }

  void busca_por_nombre_exacto() {
    const QString f = testsupport::fixture(QStringLiteral("startup/acceso/BASES.TXT"));
    // The search trims blanks around the name but is case-sensitive.
    QVERIFY(bases::BuscaBase(QStringLiteral("  EMPRESA1 / SRV1 "), f).has_value());
    QVERIFY(!bases::BuscaBase(QStringLiteral("empresa1 / srv1"), f).has_value());
    // init deleted m_ruta, so here there is no file at all.
    QVERIFY(!bases::BuscaBase(QStringLiteral("X"), m_ruta).has_value());  // no file: nothing, no error
    QVERIFY(bases::LeeBases(m_ruta).isEmpty());
  }

  void graba_crea_y_agrega_lineas_del_formato() {
    QVERIFY(!QFile::exists(m_ruta));
    QCOMPARE(bases::RutaBases(), m_ruta);
    // Blanks around each field are trimmed before writing, as the c1 checks show.
    bases::GrabaBaseEnLista(QStringLiteral(" EMPRESA1 / SRV1 "), QStringLiteral("Empresa1 "), QStringLiteral("Empresa1"),
                            QStringLiteral("Empresa1"), QStringLiteral(" srv1:1500"), false);
    bases::GrabaBaseEnLista(QStringLiteral("ORCL / ORA"), QStringLiteral("ORCL"), QStringLiteral("u"), QStringLiteral("clave,con coma"),
                            QStringLiteral("ora"), true);
    const QByteArray bytes = testsupport::readFile(m_ruta);
    const QList<QByteArray> lineas = bytes.split('\n');
    // Two records, each ending in CRLF: splitting on LF gives three parts, the last one empty.
    // chopped(1) then drops each CR.
    QCOMPARE(lineas.size(), 3);
    QVERIFY(bytes.endsWith("\r\n"));
    const QList<QByteArray> c1 = lineas[0].chopped(1).split(',');
    QCOMPARE(c1.size(), 5);
    QCOMPARE(c1[0], QByteArray("EMPRESA1 / SRV1"));
    QCOMPARE(c1[1], QByteArray("Empresa1"));
    QCOMPARE(c1[2], QByteArray("Empresa1"));
    // The password is stored encrypted. Desencripta gives back what was registered.
    QCOMPARE(gUtil().Desencripta(QString::fromLatin1(c1[3])), QStringLiteral("Empresa1"));
    QCOMPARE(c1[4], QByteArray("srv1:1500"));
    const QList<QByteArray> c2 = lineas[1].chopped(1).split(',');
    QCOMPARE(c2.size(), 5);  // a comma inside the password never reaches the file in the clear
    QCOMPARE(gUtil().Desencripta(QString::fromLatin1(c2[3])), QStringLiteral("clave,con coma"));
    // Passing true writes the server with a leading #.
    QCOMPARE(c2[4], QByteArray("#ora"));
    QCOMPARE(bases::LeeBases(m_ruta).size(), 2);
  }

  void graba_conserva_los_bytes_anteriores() {
    const QByteArray antes = QByteArray("A\xd1O / S,A\xd1O,u,c,s");  // no final line end, Windows-1252 letter
    escribe(m_ruta, antes);
    bases::GrabaBaseEnLista(QStringLiteral("AÑO2 / S"), QStringLiteral("AÑO2"), QStringLiteral("AÑO2"), QStringLiteral("x"),
                            QStringLiteral("s"), false);
    const QByteArray despues = testsupport::readFile(m_ruta);
    // The old bytes stay as they were, a CRLF is added because they had none, and the new record
    // follows in Windows-1252 (\xd1 for Ñ).
    QVERIFY(despues.startsWith(antes + "\r\nA\xd1O2 / S,A\xd1O2,A\xd1O2,"));
    const QList<RegistroBase> r = bases::LeeBases(m_ruta);
    QCOMPARE(r.size(), 2);
    QCOMPARE(r[1].nombre, QStringLiteral("AÑO2 / S"));
  }

  // campo indexes the five fields (0 name, 1 database, 2 user, 4 server); palabra is a word the
  // error description must contain.
  void rechaza_valores_que_el_archivo_no_puede_guardar_data() {
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("palabra");
    QTest::newRow("coma en el nombre") << 0 << "A,B / S"
                                       << "coma";
    QTest::newRow("coma en la base") << 1 << "Emp,resa"
                                     << "coma";
    QTest::newRow("coma en el servidor") << 4 << "srv,2"
                                         << "coma";
    QTest::newRow("salto LF en el usuario") << 2 << "us\nuario"
                                            << "salto de linea";
    QTest::newRow("salto CR en la base") << 1 << "a\rb"
                                         << "salto de linea";
    QTest::newRow("comillas") << 1 << "\"base"
                              << "comillas";
    QTest::newRow("fuera de Windows-1252") << 1 << QString::fromUtf8("base\u4e2d") << "caracteres";
  }
  void rechaza_valores_que_el_archivo_no_puede_guardar() {
    QFETCH(int, campo);
    QFETCH(QString, valor);
    QFETCH(QString, palabra);
    const QByteArray antes("X / S,X,X,c,S\r\n");
    escribe(m_ruta, antes);
    QStringList v{QStringLiteral("N / S"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("S")};
    v[campo] = valor;
    try {
      bases::GrabaBaseEnLista(v[0], v[1], v[2], v[3], v[4], false);
      QFAIL("the value was accepted");
    } catch (const rt::VbError& e) {
      QVERIFY2(e.record().description.contains(palabra), qPrintable(e.record().description));
    }
    // A refused value leaves the file byte for byte as it was.
    QCOMPARE(testsupport::readFile(m_ruta), antes);
    // MotivoValorInvalido also gives a reason for the same value.
    QVERIFY(!bases::MotivoValorInvalido(QStringLiteral("x"), valor).isEmpty());
  }

  // Another tool saved the file as UTF-8: it reads right, and the next registration writes the whole file
  // in the suite's code page again.
  void archivo_en_utf8_se_lee_y_vuelve_a_windows_1252() {
    escribe(m_ruta, QStringLiteral("CAMPAÑA / SRV2,Campaña,usr,clave,srv2\r\n").toUtf8());
    QCOMPARE(bases::LeeBases(m_ruta).value(0).nombre, QStringLiteral("CAMPAÑA / SRV2"));
    bases::GrabaBaseEnLista("NIÑO / SRV", "Niño", "u", "c", "SRV", false);
    const QByteArray bytes = testsupport::readFile(m_ruta);
    // The whole file, including the line read as UTF-8, is rewritten in Windows-1252.
    QVERIFY(bytes.startsWith(rt::toWin1252(QStringLiteral("CAMPAÑA / SRV2,Campaña,usr,clave,srv2\r\nNIÑO / SRV,Niño,u,"))));
    const auto r = bases::LeeBases(m_ruta);
    QCOMPARE(r.size(), 2);
    QCOMPARE(r[1].baseDatos, QStringLiteral("Niño"));

    // What the code page cannot hold is refused, and the file stays as it was.
    escribe(m_ruta, QStringLiteral("ДОМ / SRV,Дом,usr,clave,srv\r\n").toUtf8());
    const QByteArray antes = testsupport::readFile(m_ruta);
    // The Cyrillic line already in the file cannot be rewritten in the code page, so the call
    // fails even though the new record itself is valid.
    QVERIFY(testsupport::errorOf([] { bases::GrabaBaseEnLista("X / SRV", "X", "u", "c", "SRV", false); }) != 0);
    QCOMPARE(testsupport::readFile(m_ruta), antes);
  }

  // A line past the limit is refused before it costs memory, and nothing is written.
  void linea_enorme_se_rechaza() {
    // A line over 1 MiB makes reading fail with error 75, and registering fails the same way
    // because it reads the file first. The file is left untouched.
    const QByteArray enorme = "A,b,c,d," + QByteArray(1024 * 1024, 'e') + "\r\n";
    escribe(m_ruta, enorme);
    const int n = testsupport::errorOf([&] { bases::LeeBases(m_ruta); });
    QCOMPARE(n, 75);
    QCOMPARE(testsupport::errorOf([] { bases::GrabaBaseEnLista("X / SRV", "X", "u", "c", "SRV", false); }), 75);
    QCOMPARE(testsupport::readFile(m_ruta), enorme);
  }

  // The reason given is the real one: a full disk is said to be full, a read-only folder read-only.
  void el_motivo_de_la_falla_es_el_verdadero() {
    escribe(m_ruta, QByteArray(600, 'x') + "\r\n");
    struct rlimit previo;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previo), 0);
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limite = previo;
    limite.rlim_cur = 300;  // part of the copy is written, then the limit stops it
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    QString lleno;
    try {
      bases::GrabaBaseEnLista("NUEVA / SRV", "NUEVA", "NUEVA", "NUEVA", "SRV", false);
    } catch (const rt::VbError& e) {
      lleno = e.record().description;
    }
    ::setrlimit(RLIMIT_FSIZE, &previo);
    QVERIFY2(lleno.contains(m_ruta) && lleno.contains(QStringLiteral("disco está lleno")), qPrintable(lleno));

    // Another operating-system user, for whom the program folder is read-only.
    if (::geteuid() != 0) QSKIP("needs to run as another user");
    const struct passwd* nobody = ::getpwnam("nobody");
    QVERIFY(nobody);
    QTemporaryDir suyo;
    // suyo is open to nobody for its configuration file. The program folder, at 0755, is read-only
    // for nobody.
    QCOMPARE(::chmod(QFile::encodeName(suyo.path()).constData(), 0777), 0);
    QCOMPARE(::chmod(QFile::encodeName(m_app.path()).constData(), 0755), 0);
    // The pipe brings the child's error text back. _exit ends the child without running the
    // parent's exit handlers.
    int tubo[2];
    QCOMPARE(::pipe(tubo), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(tubo[0]);
      QString texto = QStringLiteral("no error");
      if (::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0) {
        qputenv("ZEN_CONFIG_FILE", QFile::encodeName(suyo.filePath("zentora.conf")));
        try {
          bases::GrabaBaseEnLista("NUEVA / SRV", "NUEVA", "NUEVA", "NUEVA", "SRV", false);
        } catch (const rt::VbError& e) {
          texto = e.record().description;
        }
      }
      // If setgid or setuid fails, "no error" is sent back and the check below fails.
      const QByteArray b = texto.toUtf8();
      (void)!::write(tubo[1], b.constData(), b.size());
      ::_exit(0);
    }
    ::close(tubo[1]);
    QByteArray leido;
    char buf[512];
    for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) > 0;) leido.append(buf, n);
    ::close(tubo[0]);
    ::waitpid(pid, nullptr, 0);
    const QString soloLectura = QString::fromUtf8(leido);
    QVERIFY2(soloLectura.contains(QStringLiteral("la carpeta %1 es de solo lectura").arg(m_app.path())), qPrintable(soloLectura));
  }

  void falla_de_escritura_deja_el_archivo_igual() {
    // The disk "fills up" half-way through the new copy (a file-size limit binds root too).
    QByteArray antes;
    // Twenty records make an old copy big enough for the limit to fall inside the new record.
    for (int i = 0; i < 20; ++i) antes += "REGISTRO / SRV,REGISTRO,REGISTRO,cifrado,SRV\r\n";
    escribe(m_ruta, antes);
    QVERIFY(!gUtil().Encripta(QStringLiteral("x")).isEmpty());  // the key is kept before the limit
    struct rlimit previo;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previo), 0);
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limite = previo;
    // Allowing 10 bytes past the old size lets the copy start, then stops it part-way through the
    // new record.
    limite.rlim_cur = antes.size() + 10;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    bool fallo = false;
    try {
      bases::GrabaBaseEnLista(QStringLiteral("NUEVA / SRV"), QStringLiteral("NUEVA"), QStringLiteral("NUEVA"), QStringLiteral("NUEVA"),
                              QStringLiteral("SRV"), false);
    } catch (const rt::VbError&) {
      fallo = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &previo);
    QVERIFY(fallo);
    QCOMPARE(testsupport::readFile(m_ruta), antes);
    QCOMPARE(QDir(m_app.path()).entryList(QDir::Files).filter(QStringLiteral("BASES")),
             QStringList{QStringLiteral("BASES.TXT")});  // no temporary copy left behind
  }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application, because only files are touched.
QTEST_GUILESS_MAIN(TestBasesTxt)
#include "test_basestxt.moc"
