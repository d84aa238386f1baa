/*
 * Pins the exact SQL text the consultas look-up builders return for each value type, condition and
 * trim setting. It also checks how DB_Dll's execution rewrites the caller's statement and how a
 * login's connection string is built. The builders are pure string functions, so the expected
 * texts keep their doubled and trailing blanks exactly; any change in spacing breaks these rows.
 * The connection-string checks follow a login through ArmaCadenaConexion and
 * resolveConnectionData, showing that the kept string leaves the password out while the driver
 * still gets it as a value of its own.
 */
#include <QtTest>

#include "data/ConsultasTabla.h"
#include "data/DB_Dll.h"
#include "platform/adodb/ConnectionTarget.h"
#include "platform/runtime/RegionalSettings.h"

// Exact statement texts of the one-row look-ups, with outside values quoted safely.
class TestConsultasTabla : public QObject {
  Q_OBJECT

 private slots:
  void existeEnTabla_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("condicion");
    QTest::addColumn<QString>("esperado");
    // Shared prefix for rows that do not compare trimmed text; it has one blank after TOP 1, where
    // the trimmed-text rows have two.
    const QString b = QStringLiteral("SELECT TOP 1 * FROM T with(nolock)  WHERE ");
    // Type 8 trims the value and wraps the column in LTRIM(RTRIM(...)), so "  ana " is compared as
    // 'ana'.
    QTest::newRow("text trimmed") << "  ana "
                                  << "nombre" << 8 << ""
                                  << "SELECT TOP 1  * FROM T with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ana'";
    QTest::newRow("text with quote") << "O'Brien"
                                     << "nombre" << 8 << ""
                                     << "SELECT TOP 1  * FROM T with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='O''Brien'";
    // Every quote is doubled, so the whole input stays inside one literal: x' OR '1'='1 becomes
    // 'x'' OR ''1''=''1'.
    QTest::newRow("injection attempt") << "x' OR '1'='1"
                                       << "nombre" << 8 << ""
                                       << "SELECT TOP 1  * FROM T with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='x'' OR ''1''=''1'";
    // Type 3 keeps the leading digits, so "12abc" gives 12; a value with no leading digits gives
    // 0. The number is unquoted and followed by a blank.
    QTest::newRow("number with letters") << "12abc"
                                         << "Id" << 3 << "" << b + "Id = 12 ";
    QTest::newRow("no number") << "abc"
                               << "Id" << 3 << "" << b + "Id = 0 ";
    QTest::newRow("decimal") << " 1.5"
                             << "Id" << 5 << "" << b + "Id = 1.5 ";
    // Type 7 reads the date day first under the regional settings and writes it as ISO 8601 with a
    // midnight time; text that is not a date is quoted as it stands, with its quote doubled.
    QTest::newRow("date") << " 25/12/2024 "
                          << "F" << 7 << "" << b + "F = '2024-12-25T00:00:00' ";
    QTest::newRow("date text not a date") << "ayer'"
                                          << "F" << 7 << "" << b + "F = 'ayer''' ";
    // Type 11 writes a number as it is, with no trailing blank, and quotes anything else with its
    // quotes doubled.
    QTest::newRow("other type number") << "1"
                                       << "Flag" << 11 << "" << b + "Flag = 1";
    QTest::newRow("other type text") << "x'; DROP TABLE T --"
                                     << "Flag" << 11 << "" << b + "Flag = 'x''; DROP TABLE T --'";
    // A non-empty condition replaces the value test entirely; the value and field are then not
    // used.
    QTest::newRow("condition without keyword") << "v"
                                               << "C" << 8 << "Activo = 1"
                                               << "SELECT TOP 1 * FROM T with(nolock)  WHERE Activo = 1";
    // A condition that already starts with " WHERE" is appended as given, with no second keyword.
    QTest::newRow("condition with keyword") << "v"
                                            << "C" << 8 << " WHERE Activo = 1"
                                            << "SELECT TOP 1 * FROM T with(nolock)   WHERE Activo = 1";
    // Without the leading blank the keyword is not recognised, and the builder adds its own WHERE
    // in front, as the expected text records.
    QTest::newRow("keyword without blank") << "v"
                                           << "C" << 8 << "WHERE Activo = 1"
                                           << "SELECT TOP 1 * FROM T with(nolock)  WHERE WHERE Activo = 1";
  }
  void existeEnTabla() {
    QFETCH(QString, valor);
    QFETCH(QString, campo);
    QFETCH(int, tipo);
    QFETCH(QString, condicion);
    QFETCH(QString, esperado);
    // Argentine settings make "25/12/2024" read day first, which the date rows depend on.
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
    QCOMPARE(consultas::ExisteEnTabla(QStringLiteral("T"), valor, campo, tipo, condicion), esperado);
  }

  // The ST form has no TOP 1 and does not trim text, so " v'" keeps its leading blank; a condition
  // still replaces the value test.
  void existeEnTablaST() {
    QCOMPARE(consultas::ExisteEnTablaST("T", " v'", "C", 8, ""), QStringLiteral("SELECT * FROM T with(nolock)   WHERE C =' v'''"));
    QCOMPARE(consultas::ExisteEnTablaST("T", "7", "C", 3, ""), QStringLiteral("SELECT * FROM T with(nolock)   WHERE C = 7 "));
    QCOMPARE(consultas::ExisteEnTablaST("T", "v", "C", 8, "A = 1"), QStringLiteral("SELECT * FROM T with(nolock)   WHERE A = 1"));
  }

  void datosTabla_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("condicion");
    QTest::addColumn<bool>("usaTrim");
    QTest::addColumn<QString>("esperado");
    const QString b = QStringLiteral("SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE ");
    // With usaTrim the column is wrapped in LTRIM(RTRIM(...)) and the value trimmed; without it, "
    // ana " is compared as it stands.
    QTest::newRow("trimmed") << " ana " << 8 << "" << true << b + "LTRIM(RTRIM(nombre)) ='ana' ";
    QTest::newRow("trimmed quote") << "D'Alessio" << 8 << "" << true << b + "LTRIM(RTRIM(nombre)) ='D''Alessio' ";
    QTest::newRow("untrimmed") << " ana " << 8 << "" << false << b + "nombre =' ana ' ";
    // Unlike ExisteEnTabla, a condition is joined with AND after the value test instead of
    // replacing it; a blank condition adds only blanks.
    QTest::newRow("condition") << "ana" << 8 << "Activo = 1" << true << b + "LTRIM(RTRIM(nombre)) ='ana'  AND Activo = 1";
    QTest::newRow("blank condition") << "ana" << 8 << "  " << true << b + "LTRIM(RTRIM(nombre)) ='ana'   ";
    // Type 4 writes "3,5" as 3, unquoted and with no trailing blank.
    QTest::newRow("number") << "3,5" << 4 << "" << true << b + "nombre = 3";
    QTest::newRow("date") << "01/02/2025" << 7 << "" << true << b + "nombre = '2025-02-01T00:00:00' ";
  }
  void datosTabla() {
    QFETCH(QString, valor);
    QFETCH(int, tipo);
    QFETCH(QString, condicion);
    QFETCH(bool, usaTrim);
    QFETCH(QString, esperado);
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
    QCOMPARE(consultas::DatosTabla("ta_usuarios", valor, "nombre", tipo, condicion, usaTrim), esperado);
  }

  void maximoMinimoUltimo() {
    // std::nullopt gives no WHERE, but an empty condition that is present still adds " WHERE "
    // with nothing after it.
    QCOMPARE(consultas::BuscaMaximo("T", "C", std::nullopt), QStringLiteral("SELECT MAX(C) AS MAYOR FROM T"));
    QCOMPARE(consultas::BuscaMaximo("T", "C", QString()), QStringLiteral("SELECT MAX(C) AS MAYOR FROM T WHERE "));
    // BuscaMinimo adds with(nolock) and trims the condition's blanks.
    QCOMPARE(consultas::BuscaMinimo("T", "C", QStringLiteral(" A=1 ")),
             QStringLiteral("SELECT MIN(C) AS MENOR FROM T  with(nolock)  WHERE A=1"));
    // BuscaUltimoCodigo treats a blank condition as no condition.
    QCOMPARE(consultas::BuscaUltimoCodigo("T", "C", "  "), QStringLiteral("SELECT MAX(C) AS MAYOR FROM T"));
    QCOMPARE(consultas::BuscaUltimoCodigo("T", "C", "A=1"), QStringLiteral("SELECT MAX(C) AS MAYOR FROM T WHERE A=1"));
  }

  void executionRewritesTheCallersText() {
    DB_Dll db;  // never opened: the statement fails, the rewrite still reaches the caller's text
    db.gEsAdmin = false;
    // With gEsAdmin false the "@Admin_" marker is dropped from the table name, and the QString
    // passed in is overwritten with the result.
    QString alta = QStringLiteral("INSERT INTO @Admin_MA_CUENTAS (Codigo) SELECT Codigo FROM MA_CUENTAS WHERE 1=0");
    db.EjecutaConsultaSQL(alta);
    QCOMPARE(alta, QStringLiteral("INSERT INTO MA_CUENTAS (Codigo) SELECT Codigo FROM MA_CUENTAS WHERE 1=0"));
    // In a view script, MA_CUENTAS inside the view body is renamed to SS_MA_CUENTAS.
    QString script = QStringLiteral("DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM MA_CUENTAS WHERE 1=1");
    db.EjecutaConsultaSQL(script);
    QCOMPARE(script, QStringLiteral("DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM SS_MA_CUENTAS WHERE 1=1"));
    // When the script also holds an "@Admin_" marker, only the marker is removed and MA_CUENTAS
    // keeps its name.
    QString conBorrado = QStringLiteral("DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM MA_CUENTAS DELETE FROM @Admin_X");
    db.EjecutaConsultaSQL(conBorrado);
    QCOMPARE(conBorrado, QStringLiteral("DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM MA_CUENTAS DELETE FROM X"));
  }

  // The login's string names everything but the password, which goes to the connection as data.
  void cadenaDeConexion() {
    DB_Dll db;
    db.gServidor = QStringLiteral("SRV01");
    db.gDBName = QStringLiteral("EMPRESA1");
    db.gUsuario = QStringLiteral("ana");
    db.gUserPassWord = QStringLiteral("clave");
    db.gExtended = QStringLiteral("App=Zentora;");
    db.gProveedor = QStringLiteral("OraOLEDB.Oracle.1");  // the server name alone decides
    QCOMPARE(db.ArmaCadenaConexion(), QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA1;UId=ana;App=Zentora;"));
    // A "#" in the server name selects the Oracle form: gProveedor becomes the provider and the
    // database becomes the Data Source.
    db.gServidor = QStringLiteral("ORA#");
    QCOMPARE(db.ArmaCadenaConexion(), QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA1;User Id=ana;"));
    // A password that holds separators cannot add keywords to the driver's string.
    db.gServidor = QStringLiteral("SRV01");
    // Only the SQL Server string is checked here. The password goes braced into PWD, so the
    // ";Server=otro" inside it stays part of the value and cannot add a second Server keyword.
    db.gUserPassWord = QStringLiteral("a;Server=otro");
    QCOMPARE(adodb::resolveConnectionData(db.conexion).odbcString,
             QStringLiteral("Driver={FreeTDS};Server=SRV01;Database=EMPRESA1;UID=ana;PWD={a;Server=otro};ClientCharset=UTF-8;"));
  }

  // Whatever a login holds reaches the connection as it was typed: beside the name of an ODBC data source, or
  // each value in its own keyword of the SQL Server driver's string, which refuses a "}" it cannot read.
  void cadenaDeConexionDevuelveCadaValor_data() {
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("password");
    // Each row puts quotes, braces, separators or blanks into the user or password, which the
    // connection-string syntax could otherwise read as its own.
    QTest::newRow("leading double quote in the user") << "\"ana"
                                                      << "clave";
    QTest::newRow("leading double quote in the password") << "ana"
                                                          << "\"clave;Pwd=x";
    QTest::newRow("quoted user") << "\"ana\""
                                 << "\"";
    QTest::newRow("braces and separators") << "{ana}"
                                           << "a=b;}c";
    QTest::newRow("blanks around") << " ana "
                                   << " c ";
  }
  void cadenaDeConexionDevuelveCadaValor() {
    QFETCH(QString, usuario);
    QFETCH(QString, password);
    DB_Dll db;
    db.gDBName = QStringLiteral("EMPRESA1");
    db.gUsuario = usuario;
    db.gUserPassWord = password;
    // Each login is built twice, once for a plain server and once for "ORA#", so both string forms
    // are checked.
    for (const QString& servidor : {QStringLiteral("SRV01"), QStringLiteral("ORA#")}) {
      db.gServidor = servidor;
      // Parsing the built string back must return the user exactly as typed and no password
      // keyword under either form.
      const auto kv = adodb::parseConnectionString(db.ArmaCadenaConexion());
      const bool oracle = servidor.contains('#');
      QCOMPARE(kv.value(oracle ? "user id" : "uid"), usuario);
      QCOMPARE(kv.value(oracle ? "data source" : "database"), QStringLiteral("EMPRESA1"));
      QVERIFY(!kv.contains("pwd") && !kv.contains("password"));
      const adodb::ConnectionTarget t = adodb::resolveConnectionData(db.conexion);
      // Oracle opens by data source, so the user and password travel as separate fields of the
      // target, not inside a string.
      if (oracle) {
        QVERIFY(t.byDataSource);
        QCOMPARE(t.dataSource, QStringLiteral("EMPRESA1"));
        QCOMPARE(t.user, usuario);
        QCOMPARE(t.password, password);
      } else if (usuario.contains('}') || password.contains('}')) {
        QCOMPARE(t.refusal, QStringLiteral("El usuario lleva \"}\", que el controlador de SQL Server (FreeTDS) no lee dentro de un valor: "
                                           "no se abre la conexión"));
        QVERIFY(t.odbcString.isEmpty());
      } else {
        const auto driver = adodb::parseConnectionString(t.odbcString);
        QCOMPARE(driver.value("uid"), usuario);
        QCOMPARE(driver.value("pwd"), password);
        QCOMPARE(driver.value("database"), QStringLiteral("EMPRESA1"));
      }
    }
  }
};

QTEST_GUILESS_MAIN(TestConsultasTabla)
#include "test_consultas_tabla.moc"
