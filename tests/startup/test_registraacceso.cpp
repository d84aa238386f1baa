/*
 * Checks that RegistraAcceso writes one row to Control_Acceso per call, and checks IngresoAcceso's
 * date text and PatronContiene's LIKE escaping. The row holds the login trimmed and upper-cased,
 * the form name upper-cased, the menu task granted to that user (or a fallback), and the login
 * exactly as typed. Each test builds its own BaseArranque database, optionally seeds the menu,
 * connects, sets gDB().gUsuario, calls RegistraAcceso and reads the table back through filas().
 * init and cleanup set and clear the program name around every test, so a name set inside a test
 * does not carry over.
 */
#include <QtTest>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/NombrePrograma.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/suite/ProgramConfig.h"
#include "startup/RegistraAcceso.h"
#include "startup/support/BaseArranque.h"

class TestRegistraAcceso : public QObject {
  Q_OBJECT

  static QList<QStringList> filas(const BaseArranque& base) {
    // Columns come back in this fixed order, and the checks index them by position: index 2 is
    // Tarea.
    return BaseArranque::consulta(base.empresa(), QStringLiteral("SELECT Usuario, Formulario, Tarea, NombreUsuario FROM Control_Acceso"));
  }

  // Seeds two menu entries, '0101' and '0106', both granted only to 'ana', so a login of 'pepe'
  // finds no task.
  static void menu(const BaseArranque& base) {
    BaseArranque::ejecuta(base.empresa(),
                          QStringLiteral("INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('0101', 'QVFacturacion', 'Facturación');"
                                         "INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('0106', 'QVCtaCte', 'Cuentas Corrientes');"
                                         "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ana', '0101');"
                                         "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ana', '0106');"));
  }

 private slots:
  void init() { setNombrePrograma(QStringLiteral("zentora")); }
  void cleanup() { setNombrePrograma(QString()); }

  // Each row gives the login, the name passed to RegistraAcceso, and the Formulario and Tarea
  // expected in the stored row.
  void tareas_data() {
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("proceso");
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("tarea");
    // The trailing space and mixed case show that the Usuario column gets "ANA" while
    // NombreUsuario keeps "Ana " untouched.
    QTest::newRow("tarea del usuario") << "Ana "
                                       << "QVCtaCte"
                                       << "QVCTACTE"
                                       << "CUENTAS CORRIENTES";
    QTest::newRow("contenido en un nombre mas largo") << "ana"
                                                      << "Factu"
                                                      << "FACTU"
                                                      << "FACTURACIÓN";
    QTest::newRow("programa mapeado") << "ana"
                                      << "QVCtaCteProv"
                                      << "QVCTACTE"
                                      << "CUENTAS CORRIENTES";
    QTest::newRow("sin tarea") << "ana"
                               << "zentora"
                               << "ZENTORA"
                               << "";
    QTest::newRow("otro usuario") << "pepe"
                                  << "QVCtaCte"
                                  << "QVCTACTE"
                                  << "";
    // An unescaped % would match every menu name, so an empty task proves the wildcard is taken
    // literally.
    QTest::newRow("comodin escapado") << "ana"
                                      << "%"
                                      << "%"
                                      << "";
    // An unescaped _ would match the C of QVCtaCte and find Cuentas Corrientes; the empty task
    // proves it is escaped.
    QTest::newRow("guion bajo escapado") << "ana"
                                         << "QV_taCte"
                                         << "QV_TACTE"
                                         << "";
    QTest::newRow("registrado sin busqueda") << "ana"
                                             << "QVBackup"
                                             << "QVBACKUP"
                                             << "";
    // The apostrophe must reach the query without breaking it, and it still yields a row with an
    // empty task.
    QTest::newRow("apostrofe") << "ana"
                               << "o'neil"
                               << "O'NEIL"
                               << "";
  }
  void tareas() {
    QFETCH(QString, usuario);
    QFETCH(QString, proceso);
    QFETCH(QString, formulario);
    QFETCH(QString, tarea);
    BaseArranque base;
    menu(base);
    base.conecta();
    gDB().gUsuario = usuario;
    RegistraAcceso(proceso);
    // The login is also copied, untrimmed, into gPrograma().gUsuarioLogeado.
    QCOMPARE(gPrograma().gUsuarioLogeado, usuario);
    const auto f = filas(base);
    QCOMPARE(f.size(), 1);
    QCOMPARE(f[0], (QStringList{usuario.trimmed().toUpper(), formulario, tarea, usuario}));
  }

  // The "qvservicio" program leaves no row at all.
  void programaSinRegistro() {
    BaseArranque base;
    base.conecta();
    RegistraAcceso(QStringLiteral("qvservicio"));
    QVERIFY(filas(base).isEmpty());
  }

  // No task, but the login is the database's own or the supervisor's: the program's name is the task.
  void usuarioEspecial() {
    BaseArranque base;
    base.conecta();
    gDB().gUsuario = QStringLiteral("EMPRESA.DB");  // the database is "empresa.db"
    RegistraAcceso(QString());
    QCOMPARE(filas(base).value(0).value(2), QStringLiteral("ZENTORA"));

    // The supervisor is configured upper-case and the login is given lower-case, so the match
    // ignores case.
    QVERIFY(suite::ProgramConfig::setValue(QStringLiteral("acceso.supervisor"), QStringLiteral("JEFE DE SISTEMAS")));
    gDB().gUsuario = QStringLiteral("jefe de sistemas");
    RegistraAcceso(QString());
    // The second call appends to the same table, hence row index 1.
    QCOMPARE(filas(base).value(1).value(2), QStringLiteral("ZENTORA"));
  }

  void menuPrincipal() {
    BaseArranque base;
    base.conecta();
    // cleanup resets this name after the test.
    setNombrePrograma(QStringLiteral("QVMenu"));
    RegistraAcceso(QString());
    QCOMPARE(filas(base).value(0).value(2), QStringLiteral("MENU PRINCIPAL"));
  }

  void ingreso() {
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
    // Under Argentine settings, 9 December 2026 08:05:40 becomes "09/12/26 08:05": day first, a
    // two-digit year, and no seconds.
    QCOMPARE(IngresoAcceso(QDateTime(QDate(2026, 12, 9), QTime(8, 5, 40))), QStringLiteral("09/12/26 08:05"));
  }

  void patron() { QCOMPARE(PatronContiene(QStringLiteral("a%b_c[d\\")), QStringLiteral("%a\\%b\\_c\\[d\\\\%")); }
};

QTEST_GUILESS_MAIN(TestRegistraAcceso)
#include "test_registraacceso.moc"
