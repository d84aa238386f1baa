#include <QtTest>
#include <memory>

#include "data/DB_Dll.h"
#include "data/LotesSQL.h"
#include "data/NombrePrograma.h"
#include "data/support/CuentaFilas.h"
#include "platform/adodb/support/AdodbFixture.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/RegionalSettings.h"

// The statement batch, one transaction, through each back end on a fresh company database: the embedded
// engine itself, and the same file through the SQLite ODBC driver registered in a driver file of the
// test's own (ODBCSYSINI, set up by the adodb tests' fixture).
class TestLotes : public QObject {
  Q_OBJECT

  OdbcDriverFixture m_odbc;
  std::unique_ptr<BaseDatos> m_base;

  static void motores() {
    QTest::addColumn<bool>("odbc");
    QTest::newRow("SQLite") << false;
    QTest::newRow("ODBC") << true;
  }

 private slots:
  void initTestCase() { setNombrePrograma(QStringLiteral("Zentora")); }

  // gDB opened as "ana" on a fresh company database through the row's back end.
  void init() {
    QFETCH(bool, odbc);
    if (odbc && !m_odbc.available()) QSKIP("the SQLite ODBC driver is not installed");
    m_base = std::make_unique<BaseDatos>();
    QVERIFY2(m_base->valida(), qPrintable(m_base->error()));
    BaseDatos::ejecuta(m_base->archivo(), QStringLiteral("INSERT INTO ta_usuarios (nombre, Administrador) VALUES ('ana', 1)"));
    gDB().gUsuario = QStringLiteral("ana");
    if (odbc) {
      gDB().OpenServerADODB(false, 3, m_odbc.connectionString(m_base->archivo()), false, false);
    } else {
      gDB().gServidor = QStringLiteral("SQLITE");
      gDB().gDBName = QStringLiteral("empresa.db");
      gDB().OpenServerADODB(false, 3, QString(), true, false);
    }
    QVERIFY(gDB().gOpenFlag);
    QCOMPARE(gDB().gCnn.State(), int(adodb::adStateOpen));
  }

  void cleanup() {
    if (gDB().gCnn.State() != adodb::adStateClosed) gDB().gCnn.Close();
    gDB().gOpenFlag = false;
    gDB().gServidor.clear();
    gDB().gDBName.clear();
    m_base.reset();
  }

  // A batch that breaks a unique key (the collation makes "m1 " the same key as "M1") commits nothing; the
  // operator is told once and the error table keeps the batch as run.
  void batchBreakingAUniqueKeyCommitsNothing_data() { motores(); }
  void batchBreakingAUniqueKeyCommitsNothing() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    // A workstation with its own separators: the error table's date carries them.
    rt::RegionalSettings regional = rt::RegionalSettings::argentina();
    regional.shortDateFormat = QStringLiteral("dd-MM-yyyy");
    regional.longTimeFormat = QStringLiteral("HH.mm.ss");
    rt::ScopedRegionalSettings separators(regional);
    const QStringList lineas{"INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('M1', 'Zentora', 'Bonos')", "  ",
                             "INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('m1 ', 'Otro', 'Doble')"};
    bool hayError = false;
    qint32 nativo = -1;
    QString ejecutada, texto;
    GActualizarDatoScript(lineas, hayError, nativo, false, false, ejecutada, texto, true);
    QVERIFY(hayError);
    QCOMPARE(nativo, 2627);
    QVERIFY2(texto.startsWith(QStringLiteral("2627 : ")), qPrintable(texto));
    QCOMPARE(ejecutada, QStringLiteral("BEGIN TRANSACTION \r\r\r") + lineas[0] + "\r" + lineas[2] + "\r");
    QCOMPARE(cuenta("TA_MENU"), 0);
    QCOMPARE(cuenta("AUX_ERR"), 1);
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown[0].title, QStringLiteral("Aviso al Operador!"));
    QCOMPARE(prompt.shown[0].text, texto);

    QCOMPARE(gDB().DatosTabla("AUX_ERR", "2627", "sql", "Error", 3), rt::Value(ejecutada));
    adodb::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM AUX_ERR ORDER BY IdError DESC"), gDB().gCnn);
    QCOMPARE(rs.Fields("sql").Value().toString(), ejecutada);
    QCOMPARE(rs.Fields("Error").Value().toInt(), 2627);
    QCOMPARE(rs.Fields("Proceso").Value().toString(), QStringLiteral("Zentora"));
    QCOMPARE(rs.Fields("Usuario").Value().toString(), QStringLiteral("ana"));
    QCOMPARE(rs.Fields("Descripcion").Value().toString().size(), 250);
    const QString fecha = rs.Fields("Fecha").Value().toString();
    QVERIFY2(QDateTime::fromString(fecha, QStringLiteral("dd-MM-yy HH.mm")).isValid(), qPrintable(fecha));
  }

  void successfulBatchCommits_data() { motores(); }
  void successfulBatchCommits() {
    bool hayError = true;
    qint32 nativo = -1;
    QString ejecutada, texto = QStringLiteral("previo");
    GActualizarDatoScript(
        {"INSERT INTO TA_MENU (Clave, Nombre) VALUES ('M3', 'D''Alessio')", "INSERT INTO TA_MENU (Clave, Nombre) VALUES ('M4', 'Otra')",
         "UPDATE TA_MENU SET Proceso = 'Zentora' WHERE Clave = 'M3'"},
        hayError, nativo, false, false, ejecutada, texto, true);
    QVERIFY(!hayError);
    QCOMPARE(nativo, 0);
    QCOMPARE(texto, QStringLiteral("previo"));
    QCOMPARE(cuenta("TA_MENU"), 2);
    QCOMPARE(cuenta("AUX_ERR"), 0);
    QCOMPARE(gDB().DatosTabla("TA_MENU", "M3", "Nombre", "Clave"), rt::Value(QStringLiteral("D'Alessio")));
    QVERIFY(gDB().ExisteTablaDB(QStringLiteral("TA_USUARIOS")));

    // Only blank lines: nothing runs, outputs stay.
    hayError = true;
    ejecutada = QStringLiteral("x");
    GActualizarDatoScript({"", "   "}, hayError, nativo, false, false, ejecutada, texto, true);
    QVERIFY(!hayError);
    QCOMPARE(ejecutada, QStringLiteral("x"));
  }
};

QTEST_GUILESS_MAIN(TestLotes)
#include "test_lotes.moc"
