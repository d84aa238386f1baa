/*
 * Runs the zen_demo program, found through ZEN_BINARY_DIR, as a child process on a temporary
 * folder and inspects the files it leaves. One slot checks the generated company database, the
 * statistics file beside it and that a second run leaves an existing company alone. The other caps
 * the child's file size to fake a full disk, checks that the failed run leaves no file behind, and
 * then checks that a normal run still succeeds.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <sys/resource.h>
#include <csignal>

#include "startup/support/BaseArranque.h"

// The demo generator, run as ./run runs it.
class TestDemo : public QObject {
  Q_OBJECT

  static int digitoCuit(const QString& once) {
    static const int pesos[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i) suma += once.at(i).digitValue() * pesos[i];
    const int d = 11 - suma % 11;
    return d == 11 ? 0 : d;
  }

  // `limiteArchivo` > 0: the largest file the generator may write (a disk that fills up).
  static int corre(const QString& carpeta, rlim_t limiteArchivo = 0) {
    // Returns the child's exit code, -1 if it has not finished within 60 seconds, or -2 if it did
    // not exit normally.
    QProcess p;
    if (limiteArchivo > 0)
      p.setChildProcessModifier([limiteArchivo] {
        struct rlimit l;
        ::getrlimit(RLIMIT_FSIZE, &l);
        l.rlim_cur = limiteArchivo;
        ::setrlimit(RLIMIT_FSIZE, &l);
      });
    p.start(qEnvironmentVariable("ZEN_BINARY_DIR") + QStringLiteral("/db/zen_demo"), {carpeta});
    if (!p.waitForFinished(60000)) return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
  }

 private slots:
  void generaLaEmpresa() {
    QTemporaryDir dir;
    QCOMPARE(corre(dir.path()), 0);
    const QString empresa = dir.filePath(QStringLiteral("demo.db"));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("QV_ESTADISTICAS.db"))));

    const auto config = BaseArranque::consulta(
        empresa, QStringLiteral("SELECT CLAVE FROM TA_CONFIGURACION WHERE CLAVE IN "
                                "('NOMBRE','CALLE','NUMERO','PISO','LOCALIDAD','TELEFONO','CUIT') AND TRIM(VALOR) <> ''"));
    // All seven identity keys must be present and non-blank.
    QCOMPARE(config.size(), 7);
    QCOMPARE(BaseArranque::consulta(empresa, QStringLiteral("SELECT nombre, Administrador FROM ta_usuarios ORDER BY nombre")),
             (QList<QStringList>{{QStringLiteral("admin"), QStringLiteral("1")}, {QStringLiteral("ana"), QStringLiteral("0")}}));
    QVERIFY(BaseArranque::consulta(empresa, QStringLiteral("SELECT COUNT(*) FROM TA_MENU")).value(0).value(0).toInt() >= 10);
    QVERIFY(
        BaseArranque::consulta(empresa, QStringLiteral("SELECT COUNT(*) FROM TA_TAREAS WHERE USUARIO = 'ana'")).value(0).value(0).toInt() >
        0);

    const auto cuentas = BaseArranque::consulta(
        empresa, QStringLiteral("SELECT Codigo, Descripcion, Cuit, Localidad FROM MA_CUENTAS WHERE Cuit IS NOT NULL"));
    // At least 300 accounts carry a CUIT, each with prefix 20, 27 or 30, a valid check digit and a
    // locality.
    QVERIFY(cuentas.size() >= 300);
    QSet<QString> nombres;
    const QRegularExpression forma(QStringLiteral("^(20|27|30)-(\\d{8})-(\\d)$"));
    for (const QStringList& c : cuentas) {
      const auto m = forma.match(c[2]);
      QVERIFY2(m.hasMatch(), qPrintable(c[2]));
      QCOMPARE(m.captured(3).toInt(), digitoCuit(m.captured(1) + m.captured(2)));
      QVERIFY(!c[3].isEmpty());
      nombres.insert(c[1]);
    }
    QVERIFY(nombres.size() > cuentas.size() / 2);  // realistic variety, not one name repeated

    // A second run leaves both files as they are.
    BaseArranque::ejecuta(empresa, QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('MARCA', 'x')"));
    // The MARCA row added after the first run survives the second, so the existing company file
    // was not rebuilt.
    QCOMPARE(corre(dir.path()), 0);
    QCOMPARE(BaseArranque::consulta(empresa, QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'MARCA'")).size(), 1);
  }

  // A disk that fills up while the company is written: the run fails and leaves no database, whole or
  // half, so the next run starts again from nothing.
  void discoLlenoNoDejaNada() {
    QTemporaryDir dir;
    QVERIFY(corre(dir.path(), 64 * 1024) != 0);
    // Hidden files are listed too, so a leftover journal or temporary file would fail the check.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(corre(dir.path()), 0);
    QVERIFY(BaseArranque::consulta(dir.filePath(QStringLiteral("demo.db")), QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS"))
                .value(0)
                .value(0)
                .toInt() >= 300);
  }
};

QTEST_GUILESS_MAIN(TestDemo)
#include "test_demo.moc"
