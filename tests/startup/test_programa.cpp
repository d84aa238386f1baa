#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <algorithm>

#include <pwd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "startup/LineaDeComandos.h"
#include "startup/ParametrosLanzamiento.h"
#include "startup/support/BaseArranque.h"
#include "startup/support/FuentesOdbc.h"
#include "startup/support/SecretoEnArgumentos.h"
#include "support/OtroPrograma.h"
#include "support/TestSupport.h"

// The program itself, started as the suite's menu starts it, on a company database of its own.
class TestPrograma : public QObject {
  Q_OBJECT

  static QString binario() { return qEnvironmentVariable("ZEN_BINARY_DIR") + QStringLiteral("/src/app/zentora"); }

  static QProcessEnvironment entorno(const BaseDatos& base) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZEN_APP_DIR", base.carpeta());
    env.insert("ZEN_CONFIG_FILE", QDir(base.carpeta()).filePath("zentora.conf"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TEMP", "1");
    env.insert("TMP", base.carpeta());
    return env;
  }

  static void prepara(QProcess& p, const BaseDatos& base) {
    p.setProcessEnvironment(entorno(base));
    p.setProgram(binario());
  }

  // The user "admin" in the company database, and the connection time-out in the configuration file.
  static void adminConEspera(const BaseArranque& base, int segundos) {
    BaseArranque::ejecuta(base.empresa(), "INSERT INTO ta_usuarios (nombre, Administrador) VALUES ('admin', 1)");
    QFile conf(QDir(base.carpeta()).filePath("zentora.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("TiempoConexion=" + QByteArray::number(segundos) + "\n");
  }

  static QStringList lanzamiento(const QString& password) {
    return {"@Server=SQLITE;", "@DbName=empresa.db;", "@Usuario=admin;", "@Password=" + password + ";", "@Caja=1;"};
  }

 private slots:
  // The password is gone from the argument memory while the program runs, yet the program logs in.
  void passwordIsNotReadableWhileRunning() {
    BaseArranque base;
    adminConEspera(base, 60);
    OtroPrograma otro(base.empresa(), true);
    QVERIFY(otro.bloquea());

    QProcess p;
    prepara(p, base);
    p.setArguments(lanzamiento("Secreto 12;3"));  // a blank inside, the value ends at ";"
    p.setReadChannel(QProcess::StandardError);
    p.start();
    QVERIFY(p.waitForStarted());
    // The program is held by the lock: it says so, and meanwhile its arguments are read as any user could.
    QByteArray err;
    while (!err.contains("Esperando") && p.state() == QProcess::Running && p.waitForReadyRead(20000)) err += p.readAllStandardError();
    QVERIFY2(err.contains("Esperando que otro programa libere la base de datos"), err.constData());
    QVERIFY2(err.contains(base.empresa().toUtf8()), err.constData());
    const QByteArray cmdline = testsupport::readFile(QStringLiteral("/proc/%1/cmdline").arg(p.processId()));
    QVERIFY(cmdline.contains("@Usuario=admin;"));
    QVERIFY2(cmdline.contains("@Password=******"), cmdline.constData());
    QVERIFY2(!cmdline.contains("Secreto") && !cmdline.contains("12"), cmdline.constData());
    otro.release();
    QVERIFY(p.waitForFinished(60000));
    const QByteArray out = p.readAllStandardOutput();
    QVERIFY2(p.exitCode() == 0, (err + p.readAllStandardError()).constData());
    QVERIFY2(out.contains("user:            admin"), out.constData());
  }

  // The password is masked as the program is loaded: polled as any user could, /proc/<pid>/cmdline never
  // shows it once main() has begun. How long it was readable after the exec is printed, one figure a start.
  void passwordGoneBeforeMainBegins() {
    BaseArranque base;
    const QByteArray password = "Zq7-sEcReTo";
    QList<double> legible;
    for (int vez = 0; vez < 5; ++vez) {
      const SecretoEnArgumentos r =
          VigilaSecretoEnArgumentos(binario(), lanzamiento(QString::fromUtf8(password)), entorno(base).toStringList(), password);
      QVERIFY2(r.mainEmpezado, "main() was never seen running");
      QVERIFY2(!r.legibleTrasMain, "the password was readable after main() had begun");
      legible << (r.leido ? r.legibleMs : 0);
    }
    std::sort(legible.begin(), legible.end());
    QStringList ms;
    for (double v : legible) ms << QString::number(v, 'f', 2);
    qInfo("password readable after exec (ms, sorted; 0 when never seen): %s; median %.2f", qPrintable(ms.join(QStringLiteral(" "))),
          legible[legible.size() / 2]);
  }

  // A database another program writes to holds no statement of the start-up longer than the connection
  // time-out, though the command time-out is six minutes: the start ends, the register row skipped.
  void startUpWaitsTheConnectionTimeOutOnly() {
    BaseArranque base;
    adminConEspera(base, 1);
    BaseArranque::ejecuta(base.empresa(), "PRAGMA journal_mode=WAL");  // as any run leaves it: readers pass
    OtroPrograma otro(base.empresa(), false);
    QVERIFY(otro.bloquea());
    QProcess p;
    prepara(p, base);
    p.setArguments(lanzamiento("x"));
    QElapsedTimer reloj;
    reloj.start();
    p.start();
    const bool termino = p.waitForFinished(40000);
    if (!termino) p.kill();
    p.waitForFinished();
    const QByteArray out = p.readAllStandardOutput(), err = p.readAllStandardError();
    QVERIFY2(termino, qPrintable(QString::number(reloj.elapsed())));
    QVERIFY2(p.exitCode() == 0, err.constData());
    QVERIFY2(out.contains("command time-out 360 s"), out.constData());
    QVERIFY2(err.contains("(hasta 1 s)") && !err.contains("(hasta 360 s)"), err.constData());
  }

  // A run that ends closes its databases: what it wrote is in the files, and no write-ahead log is left
  // for the next start of a program to read back.
  void endedRunLeavesNoLogBehind() {
    BaseArranque base;
    BaseArranque::ejecuta(base.empresa(), "INSERT INTO ta_usuarios (nombre, Administrador) VALUES ('admin', 1)");
    QProcess p;
    prepara(p, base);
    p.setArguments(lanzamiento("x"));
    p.start();
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    for (const QString& db : {base.empresa(), base.estadisticas()}) QVERIFY2(!QFile::exists(db + "-wal"), qPrintable(db));
    QCOMPARE(BaseArranque::consulta(base.empresa(), "SELECT COUNT(*) FROM Control_Acceso").value(0).value(0), QStringLiteral("1"));
  }

  // The launch read from the arguments still holds the password until it is taken; argv does not, and the
  // process can no longer dump core.
  void keptLaunchAndScrubbedArguments() {
    QByteArray a0("zentora"), a1("@Server=SQLITE; @password = clave"), a2("dos;@Passwordx=visible;"), a3("@Usuario=u; @PASSWORD=tres");
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    GuardaLineaDeComandos(4, argv);
    const Lanzamiento tomado = TomaLineaDeComandos();
    const QString linea = QStringLiteral("@Server=SQLITE; @password = clave dos;@Passwordx=visible; @Usuario=u; @PASSWORD=tres");
    QCOMPARE(tomado.parametros.conexion.server, QStringLiteral("SQLITE"));
    QCOMPARE(tomado.parametros.conexion.user, QStringLiteral("u"));
    QCOMPARE(tomado.parametros.conexion.password, QStringLiteral("clave dos"));
    QCOMPARE(tomado.largo, linea.size());
    QVERIFY(!tomado.enBlanco);
    const Lanzamiento otraVez = TomaLineaDeComandos();  // handed over once, kept no longer
    QVERIFY(otraVez.parametros.conexion.password.isEmpty() && otraVez.parametros.conexion.server.isEmpty());
    QVERIFY(otraVez.largo == 0 && otraVez.enBlanco);
    QCOMPARE(QByteArray(argv[1]), QByteArray("@Server=SQLITE; @password = *****"));
    QCOMPARE(QByteArray(argv[2]), QByteArray("***;@Passwordx=visible;"));
    QCOMPARE(QByteArray(argv[3]), QByteArray("@Usuario=u; @PASSWORD=****"));
    QCOMPARE(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
  }

  // Every form of launch string in which the reader finds the password has it masked in argv.
  void passwordMaskedInEveryForm_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("password");
    QTest::newRow("at the start") << QStringList{"@Password=s1;@Usuario=u"} << "s1";
    QTest::newRow("after ;") << QStringList{"@Server=SQLITE;@Password=s2;"} << "s2";
    QTest::newRow("blanks around =") << QStringList{"@Server=SQLITE; @password = s3 ;"} << "s3";
    QTest::newRow("after a blank, no ;") << QStringList{"/x @Password=s4;"} << "s4";
    QTest::newRow("two arguments") << QStringList{"/x", "@PASSWORD=s5;"} << "s5";
    QTest::newRow("value in the next argument") << QStringList{"@Usuario=u;", "@Password=", "s6;"} << "s6";
    QTest::newRow("newline") << QStringList{"\n@Password=s7;@Server=SQLITE"} << "s7";
    QTest::newRow("CR LF") << QStringList{"@Server=SQLITE;\r\n@Password=s8;"} << "s8";
    QTest::newRow("tab") << QStringList{"x\t@Password=s9"} << "s9";
    QTest::newRow("vertical tab") << QStringList{"x\v@Password=s10"} << "s10";
    QTest::newRow("no-break space") << QStringList{QString::fromUtf8("x\u00a0@Password=s11")} << "s11";
    QTest::newRow("case-folded letter in the key") << QStringList{QString::fromUtf8("@Pa\u017fsword=s12;")} << "s12";
    QTest::newRow("accented value, blank inside") << QStringList{QString::fromUtf8("@Usuario=\u00d1o;@Password=\u00f1and\u00fa 13;@Caja=2")}
                                                  << QString::fromUtf8("\u00f1and\u00fa 13");
  }
  void passwordMaskedInEveryForm() {
    QFETCH(QStringList, args);
    QFETCH(QString, password);
    QList<QByteArray> bytes{"zentora"};
    for (const QString& a : args) bytes << a.toUtf8();
    std::vector<char*> argv;
    for (QByteArray& b : bytes) argv.push_back(b.data());
    GuardaLineaDeComandos(int(argv.size()), argv.data());
    QCOMPARE(TomaLineaDeComandos().parametros.conexion.password, password);
    QByteArray visible;
    for (size_t i = 1; i < argv.size(); ++i) visible += QByteArray(argv[i]) + ' ';
    QVERIFY2(!visible.contains(password.toUtf8()) && !visible.contains(password.left(2).toUtf8()), visible.constData());
    QVERIFY2(visible.toLower().contains("sword"), visible.constData());  // the key stays
  }

  // Under a file-size limit the program is not killed by the signal: it says that the disk is full.
  void fileSizeLimitIsReportedNotFatal() {
    BaseArranque base;
    QProcess p;
    prepara(p, base);
    p.setArguments(lanzamiento("Clave#9"));
    p.setChildProcessModifier([] {
      struct rlimit l;
      ::getrlimit(RLIMIT_FSIZE, &l);
      l.rlim_cur = 8192;
      ::setrlimit(RLIMIT_FSIZE, &l);
    });
    p.start();
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(err.contains("el disco está lleno o se alcanzó el límite de tamaño de archivo") && err.contains(base.empresa().toUtf8()),
             err.constData());
    QVERIFY2(!err.contains("Verifique el Usuario"), err.constData());
  }

  // A user for whom the program folder is read-only is told so, with the folder, not to check the login.
  void readOnlyFolderIsSaidToBeReadOnly() {
    if (::geteuid() != 0) QSKIP("needs to run as another user");
    BaseArranque base;
    const struct passwd* nobody = ::getpwnam("nobody");
    QVERIFY(nobody);
    QTemporaryDir suyo;  // the other user's temporary folder and configuration
    QCOMPARE(::chmod(QFile::encodeName(suyo.path()).constData(), 0777), 0);
    QCOMPARE(::chmod(QFile::encodeName(base.carpeta()).constData(), 0755), 0);
    for (const QString& f : {base.empresa(), base.estadisticas()}) QCOMPARE(::chmod(QFile::encodeName(f).constData(), 0644), 0);
    QProcess p;
    prepara(p, base);
    QProcessEnvironment env = p.processEnvironment();
    env.insert("ZEN_CONFIG_FILE", suyo.filePath("zentora.conf"));
    env.insert("TMP", suyo.path());
    env.insert("HOME", suyo.path());
    p.setProcessEnvironment(env);
    p.setArguments(lanzamiento("Clave#9"));
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    p.setChildProcessModifier([uid, gid] {
      if (::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(99);
    });
    p.start();
    // A checkout inside a folder only its owner may enter (a mktemp folder) is out of the other user's reach.
    if (!p.waitForStarted(60000) && p.error() == QProcess::FailedToStart) QSKIP("the program's folder cannot be reached by another user");
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 1);
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(err.contains("es de solo lectura") && err.contains(base.carpeta().toUtf8()), err.constData());
    QVERIFY2(!err.contains("Verifique el Usuario"), err.constData());
  }

  // Both server and user were given, the database cannot be opened, and nobody can be asked: the message
  // says that, not that something is missing.
  void headlessFailureSaysThereIsNoScreen() {
    BaseArranque base;
    QProcess p;
    prepara(p, base);
    p.setArguments({"@Server=SQLITE;", "@DbName=otra.db;", "@Usuario=admin;", "@Password=Clave#9;"});
    p.start();
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 1);
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(err.contains("no hay pantalla para pedir otra conexi") && !err.contains("faltan"), err.constData());
  }

  // A company file that opens but holds no tables (0 bytes, or another program's database) is told in one
  // message naming the database and what it lacks, not in a pair of dialogs per setting.
  void databaseWithoutTablesIsOneMessage() {
    BaseArranque base;
    BaseArranque::ejecuta(base.estadisticas(), "CREATE TABLE Otra (x)");
    const QList<QPair<QString, QString>> casos = {
        {"vacia.db", "TA_CONFIGURACION, ta_usuarios, Control_Acceso, AUX_ERR"},  // 0 bytes
        {"QV_ESTADISTICAS.db", "ta_usuarios, Control_Acceso, AUX_ERR"},          // another database
    };
    for (const auto& [base2, faltan] : casos) {
      const QString archivo = QDir(base.carpeta()).filePath(base2);
      if (!QFile::exists(archivo)) QVERIFY(QFile(archivo).open(QIODevice::WriteOnly));
      QProcess p;
      prepara(p, base);
      p.setArguments({"@Server=SQLITE;", "@DbName=" + base2 + ";", "@Usuario=admin;", "@Password=Clave#9;"});
      p.start();
      QVERIFY(p.waitForFinished(60000));
      QCOMPARE(p.exitCode(), 1);
      const QString err = QString::fromUtf8(p.readAllStandardError());
      QCOMPARE(err.count(QStringLiteral("Aviso al operador")), 1);
      QVERIFY2(err.contains(QStringLiteral("La base de datos %1 (servidor SQLITE) no es una base de datos de la empresa: "
                                           "le faltan las tablas %2.")
                                .arg(base2, faltan)),
               qPrintable(err));
    }
  }

  // Started through ODBC data sources over the demo company and its statistics (the SQLite ODBC driver,
  // which loads the program's extension), the program logs in and starts on the company's tables: the
  // driver reads the data source, user and password as the program writes them.
  void startsThroughAnOdbcDataSource() {
    BaseDatos demo(OpcionesBase{.contenido = OpcionesBase::Contenido::Demo, .archivo = QStringLiteral("demo.db"), .estadisticas = true});
    QVERIFY2(demo.valida(), qPrintable(demo.error()));
    QTemporaryDir odbc;
    const QString ini = escribeFuentesOdbc(odbc.path(), demo.archivo(), demo.estadisticas());
    QVERIFY(!ini.isEmpty());
    const auto accesos = [&] {
      return BaseDatos::consulta(demo.archivo(), "SELECT COUNT(*) FROM Control_Acceso").value(0).value(0).toInt();
    };
    const int antes = accesos();
    const QString empresa =
        BaseDatos::consulta(demo.archivo(), "SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'NOMBRE'").value(0).value(0);
    QVERIFY(!empresa.trimmed().isEmpty());

    QProcess p;
    prepara(p, demo);
    QProcessEnvironment env = p.processEnvironment();
    env.insert("ODBCINI", ini);
    env.insert("ODBCSYSINI", odbc.path());
    p.setProcessEnvironment(env);
    p.setArguments({"@Server=ORA#;", "@DbName=ZENODBC;", "@Usuario=admin;", "@Password=x;"});
    p.start();
    QVERIFY(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput()), err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(p.exitCode() == 0, qPrintable(err));
    QVERIFY2(out.contains(QStringLiteral("database:        ZENODBC on ORA# (administrator)")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("statistics:      connected")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("settings:        loaded - company '%1'").arg(empresa.trimmed())), qPrintable(out));
    QCOMPARE(accesos(), antes + 1);
  }

  // A launch string past the line limit (in pieces: one argument cannot be that long) is refused.
  void hugeLaunchStringIsRefused() {
    BaseArranque base;
    QStringList args = lanzamiento("Clave#9");
    for (int i = 0; i < 9; ++i) args << QString(120 * 1024, QLatin1Char('p'));
    QProcess p;
    prepara(p, base);
    p.setArguments(args);
    p.start();
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 1);
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(err.contains("La línea 1 de la cadena de parámetros pasa de 1048576 bytes"), err.left(500).constData());
  }

  // A configuration file that is another user's is reported with its path and left as it was.
  void foreignConfigurationStopsTheStart() {
    BaseArranque base;
    const QString otro = QDir(base.carpeta()).filePath("ajeno.conf");
    QFile f(otro);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("ClaveCifrado=de-otro\n");
    f.close();
    const struct passwd* nobody = ::getpwnam("nobody");
    QVERIFY(nobody);
    if (::geteuid() == 0) QCOMPARE(::chown(QFile::encodeName(otro).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    else QSKIP("needs a file of another user");
    const QString conf = QDir(base.carpeta()).filePath("zentora.conf");
    QVERIFY(QFile::link(otro, conf));
    QProcess p;
    prepara(p, base);
    p.setArguments(lanzamiento("Clave#9"));
    p.start();
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(p.readAllStandardError().contains(conf.toUtf8()), "the message names the file");
    QVERIFY(QFileInfo(conf).isSymLink());
    QCOMPARE(testsupport::readFile(otro), QByteArray("ClaveCifrado=de-otro\n"));
  }
};

QTEST_GUILESS_MAIN(TestPrograma)
#include "test_programa.moc"
