// Definitions over joined sources and over field names with blanks, run through a real SQLite file, and
// the runner's answer to "does this report exist".
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "db/Database.h"
#include "platform/adodb/Connection.h"
#include "platform/adodb/support/AdodbFixture.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/ReportEngine.h"
#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/Reporte.h"

using reportlib::Reporte;

namespace {

// The voucher rows and the print rows of two workstations; aliases as the printing formulas write them.
const char* kCpte = R"({
  "name": "RP_CPTE",
  "source": {
    "view": "T_CPTE", "alias": "V_MV_CPTE",
    "fields": [ {"name": "TC"}, {"name": "IDCOMPROBANTE"}, {"name": "IDCOMPLEMENTO", "type": "integer"} ],
    "joins": [ { "view": "T_AUX", "alias": "Aux_MV_CPte", "type": "inner",
                 "on": [["IDCOMPROBANTE", "IDCOMPROBANTE"], ["V_MV_CPTE.TC", "TC"]],
                 "fields": [ {"name": "ID", "type": "integer"}, {"name": "USUARIO"}, {"name": "IDCOMPROBANTE"},
                             {"name": "DESCRIPCION"} ] } ]
  },
  "detail": { "columns": [ {"field": "IDCOMPROBANTE"}, {"field": "Aux_MV_CPte.ID"}, {"field": "DESCRIPCION"} ] }
})";

// Entry rows whose field names hold blanks, grouped by entry number, with a group header text that
// names such a field. The tests read each row's account from its last cell.
const char* kAsientos = R"({
  "name": "Asientos",
  "source": { "view": "MV_ASIENTOS", "fields": [ {"name": "TC"}, {"name": "NUMERO ASIENTO", "type": "integer"},
              {"name": "FECHA", "type": "date"}, {"name": "CUENTA CONTABLE"} ] },
  "detail": { "columns": [ {"field": "CUENTA CONTABLE", "header": "Cuenta"}, {"field": "FECHA"} ] },
  "groups": [ {"field": "NUMERO ASIENTO", "header": {"height": 5, "items": [{"text": "Asiento {NUMERO ASIENTO}", "width": 60}]}} ]
})";

}  // namespace

// The temporary folder, the connection and the runner are shared by every slot. Each run through
// rowsOf overwrites out.rpt, and savedReportExists renames the file its own run writes. The slots
// therefore depend on initTestCase having built the database and the definitions first.
class JoinedSourcesTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  // Opened over the SQLite file in initTestCase. The ODBC slot swaps another connection into r for
  // a while and puts this one back.
  adodb::Connection cnn;
  Reporte r;

  // Runs a report to a file and returns its rows as strings, row by row and column by column. The
  // default order is one empty sort entry, which is what the slots pass when the definition's own
  // order should hold.
  QList<QStringList> rowsOf(const QString& report, const QString& selection, const QStringList& order = {QString()}) {
    r.setDestino(Reporte::DestinoArchivo);
    r.Propiedad(QStringLiteral("PrintFileName"), dir.filePath(QStringLiteral("out.rpt")));
    r.Propiedad(QStringLiteral("PrintFileType"), 7);
    r.EjecutaReporte(report, order, selection, QString());
    // The rows come from the document the runner keeps after the run, not from reading the written
    // file back.
    const reportlib::ReportRows& rows = r.ultimoDocumento()->rows();
    QList<QStringList> out;
    for (qint64 i = 0; i < rows.rowCount; ++i) {
      QStringList line;
      for (int c = 0; c < rows.columnCount(); ++c) line << rows.at(i, c).toString();
      out << line;
    }
    return out;
  }

 private slots:
  void initTestCase() {
    QString error;
    const QString db = dir.filePath(QStringLiteral("empresa.db"));
    QVERIFY2(db::createDatabase(db, db::Kind::Company, &error), qPrintable(error));
    // The same file is opened again through the ODBC driver in joinedFieldsOverAnOdbcDriver.
    cnn.Open(QStringLiteral("Provider=SQLITE;Server=SQLITE;Database=%1;").arg(db));
    // Whatever the schema holds under the entry table's names goes first, views before the table.
    QStringList drops;
    // ORDER BY type = 'table' sorts false (0) before true (1), so views come before the table they
    // may read. The DROP statements are only collected here, so the recordset is not read while
    // the schema changes.
    for (auto rs = cnn.Execute(QStringLiteral("SELECT type, name FROM sqlite_master WHERE upper(name) IN "
                                              "('V_MV_ASIENTOS', 'SS_MV_ASIENTOS', 'MV_ASIENTOS') ORDER BY type = 'table'"));
         !rs.Eof(); rs.MoveNext())
      drops << QStringLiteral("DROP %1 %2")
                   .arg(rs.Fields(QStringLiteral("type")).Value().toString().toUpper(),
                        rs.Fields(QStringLiteral("name")).Value().toString());
    for (const QString& sql : drops) cnn.Execute(sql);
    // For voucher 000100000001A, T_AUX holds two FC rows of PC1|ANA, inserted with ID 2 before ID
    // 1 so that only the sort can put them in order. ID 3 belongs to another workstation and ID 4
    // to an NC voucher. Those two exist to prove the filter and the TC join condition.
    for (const char* sql : {"CREATE TABLE T_CPTE (TC TEXT, IDCOMPROBANTE TEXT, IDCOMPLEMENTO INTEGER)",
                            "CREATE TABLE T_AUX (ID INTEGER, TC TEXT, IDCOMPROBANTE TEXT, USUARIO TEXT, DESCRIPCION TEXT)",
                            "INSERT INTO T_CPTE VALUES ('FC', '000100000001A', 0)", "INSERT INTO T_CPTE VALUES ('NC', '000100000001A', 0)",
                            "INSERT INTO T_CPTE VALUES ('FC', '000100000002A', 0)",
                            "INSERT INTO T_AUX VALUES (2, 'FC', '000100000001A', 'PC1|ANA', 'Tornillos')",
                            "INSERT INTO T_AUX VALUES (1, 'FC', '000100000001A', 'PC1|ANA', 'Tuercas')",
                            "INSERT INTO T_AUX VALUES (3, 'FC', '000100000001A', 'PC2|LUIS', 'Arandelas')",
                            "INSERT INTO T_AUX VALUES (4, 'NC', '000100000001A', 'PC1|ANA', 'Devolución')",
                            // The test's own entry table, with a column name that holds a blank, in place of the schema's.
                            "CREATE TABLE MV_ASIENTOS (TC TEXT, [NUMERO ASIENTO] INTEGER, FECHA DATETIME, [CUENTA CONTABLE] TEXT)",
                            // Dates stored bare and with a time, as other programs of the suite write them.
                            "INSERT INTO MV_ASIENTOS VALUES ('FC', 7, '2024-03-01', '1.1.01 Caja')",
                            "INSERT INTO MV_ASIENTOS VALUES ('FC', 7, '2024-03-31 18:00:00', '4.1.01 Ventas')",
                            "INSERT INTO MV_ASIENTOS VALUES ('FC', 8, '2024-02-29', '1.1.02 Banco')",
                            "INSERT INTO MV_ASIENTOS VALUES ('FC', 8, '2024-04-01', '2.1.01 Proveedores')",
                            "INSERT INTO MV_ASIENTOS VALUES ('FC', 9, '2024-03-15 00:00:00', '1.1.03 Valores')"})
      cnn.Execute(QString::fromUtf8(sql));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("reports")));
    // Each definition goes to reports/<name>.json, the folder the runner looks in under the
    // application path set below.
    for (const auto& [name, json] : {std::pair{"RP_CPTE", kCpte}, std::pair{"Asientos", kAsientos}}) {
      QFile f(dir.filePath(QStringLiteral("reports/%1.json").arg(QLatin1String(name))));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(json);
    }
    r.setRutaAplicacion(dir.path());
    r.setConnection(&cnn);
  }

  // A voucher's print rows: the formula names both aliases, the same column name comes from both sources,
  // and the sort field names the joined one.
  void formulaOverJoinedAliases() {
    // The report is named by a Windows path in lower case, the selection starts with a blank, and
    // the sort key spells the alias in another case. Worked: FC plus PC1|ANA keeps T_AUX IDs 2 and
    // 1, while ID 3 (PC2) and ID 4 (NC) drop out. Sorting ascending by ID gives Tuercas and then
    // Tornillos.
    const auto rows = rowsOf(QStringLiteral("C:\\Reportes\\rp_cpte.rpt"),
                             QStringLiteral(" {V_MV_CPTE.TC} = 'FC' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000001A' AND "
                                            "{V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = 'PC1|ANA'"),
                             {QStringLiteral("+{Aux_Mv_Cpte.ID}")});
    const QStringList columns = r.ultimoDocumento()->rows().columns;
    // IDCOMPROBANTE, found in both sources, keeps its bare name from the main source. DESCRIPCION,
    // only in the join, comes back under the joined alias.
    QCOMPARE(columns, (QStringList{"IDCOMPROBANTE", "Aux_MV_CPte.ID", "Aux_MV_CPte.DESCRIPCION"}));
    QCOMPARE(rows, (QList<QStringList>{{"000100000001A", "1", "Tuercas"}, {"000100000001A", "2", "Tornillos"}}));

    // The saved report keeps the joined fields under their keys and exports without the database.
    reportlib::ReportEngine engine;
    // The file reopened here is the out.rpt that rowsOf just wrote for this report.
    auto saved = engine.OpenReport(dir.filePath(QStringLiteral("out.rpt")), 1);
    const QString html = dir.filePath(QStringLiteral("cpte.html"));
    saved->exportOptions() = {22, html, 1};
    saved->Export(false);
    QFile f(html);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(f.readAll());
    QVERIFY(page.contains(QStringLiteral("Tornillos")) && page.contains(QStringLiteral("Tuercas")));
    // Arandelas is PC2's row, so its absence shows the export holds only the filtered rows.
    QVERIFY(!page.contains(QStringLiteral("Arandelas")));
  }

  // Over the SQLite ODBC driver, which cuts a column's name at its last "." ("Aux_MV_CPte.ID" comes back as
  // "ID"), the joined fields are found all the same.
  void joinedFieldsOverAnOdbcDriver() {
    const OdbcDriverFixture driver;
    // A missing driver fails the slot instead of skipping it.
    QVERIFY2(driver.available(), "the SQLite ODBC driver (libsqliteodbc) is missing");
    adodb::Connection odbc;
    odbc.Open(driver.connectionString(dir.filePath(QStringLiteral("empresa.db"))));
    r.setConnection(&odbc);
    // The guard puts the SQLite connection back into r even when a check returns early, so later
    // slots do not run over this ODBC connection.
    const auto restore = qScopeGuard([&] { r.setConnection(&cnn); });
    QList<QStringList> rows;
    // A runner error becomes a test failure that shows its description, instead of an exception
    // leaving the slot.
    try {
      rows = rowsOf(QStringLiteral("RP_CPTE"), QStringLiteral("{V_MV_CPTE.TC} = 'FC' AND {Aux_MV_CPte.USUARIO} = 'PC1|ANA'"),
                    {QStringLiteral("+{Aux_Mv_Cpte.ID}")});
    } catch (const rt::VbError& e) {
      QFAIL(qPrintable(e.record().description));
    }
    QCOMPARE(r.ultimoDocumento()->rows().columns, (QStringList{"IDCOMPROBANTE", "Aux_MV_CPte.ID", "Aux_MV_CPte.DESCRIPCION"}));
    QCOMPARE(rows, (QList<QStringList>{{"000100000001A", "1", "Tuercas"}, {"000100000001A", "2", "Tornillos"}}));
  }

  // Each selection names something the definition cannot resolve: an alias that is not the joined
  // one, a field left out of the join's field list, or bare names no source has.
  void joinedSourceErrors_data() {
    QTest::addColumn<QString>("selection");
    QTest::newRow("a source the definition does not join") << "{AUX_MV_CPTEQR.USUARIO} = 'x'";
    QTest::newRow("a field the joined source lacks") << "{Aux_MV_CPte.IMPORTE} = 1";
    QTest::newRow("a bare name no source has") << "{USUARIO} = 'x' AND {IMPORTE} = 1";
  }
  // The run must throw; QFAIL is reached only if the selection was accepted, and the error number
  // must be the selection-formula error.
  void joinedSourceErrors() {
    QFETCH(QString, selection);
    try {
      rowsOf(QStringLiteral("RP_CPTE"), selection);
      QFAIL("accepted");
    } catch (const rt::VbError& e) {
      QCOMPARE(e.record().number, qint32(reportlib::errSelectionFormula));
    }
  }

  // Field names with blanks in formulas, groups, band texts and column headers; whole-day bounds also
  // take the days stored without a time.
  void fieldNamesWithBlanksAndBareDates() {
    // Worked: entry 7's '2024-03-01' and '2024-03-31 18:00:00' both fall within the March bounds,
    // the time included by the whole-day upper bound. Entry 8's February and April days fall
    // outside, and entry 9 is inside the dates but excluded by <> 9.
    const auto rows = rowsOf(QStringLiteral("Asientos"),
                             QStringLiteral("{MV_ASIENTOS.FECHA} >= Date(2024,3,1) AND {MV_ASIENTOS.FECHA} <= Date(2024,3,31) "
                                            "AND {MV_ASIENTOS.NUMERO ASIENTO} <> 9"));
    QStringList accounts;
    for (const QStringList& row : rows) accounts << row.last();
    QCOMPARE(accounts, (QStringList{"1.1.01 Caja", "4.1.01 Ventas"}));
    // Equality against a date matches the row stored bare on that day.
    const auto day = rowsOf(QStringLiteral("Asientos"), QStringLiteral("{MV_ASIENTOS.FECHA} = Date(2024,2,29)"));
    QCOMPARE(day.size(), 1);
    QCOMPARE(day[0].last(), QStringLiteral("1.1.02 Banco"));
    // The 18:00 row on 31 March is not after Date(2024,3,31), so "greater" here means after the
    // whole day and only the April row is left.
    const auto after = rowsOf(QStringLiteral("Asientos"), QStringLiteral("{MV_ASIENTOS.FECHA} > Date(2024,3,31)"));
    QCOMPARE(after.size(), 1);
    QCOMPARE(after[0].last(), QStringLiteral("2.1.01 Proveedores"));
  }

  // Bare names in another case, Windows paths and UNC paths all resolve to the definitions in
  // reports/. A name with no definition, an empty name and a folder alone do not.
  void existence_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("exists");
    QTest::newRow("bare name, other case") << "asientos" << true;
    QTest::newRow("Windows path from the report table") << "C:\\Sistema\\Reportes\\RP_CPTE.RPT" << true;
    QTest::newRow("UNC path") << "\\\\srv\\rep\\Asientos.rpt" << true;
    QTest::newRow("missing") << "C:\\Sistema\\Reportes\\FC-A.rpt" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("folder only") << "C:\\Sistema\\Reportes\\" << false;
  }
  void existence() {
    QFETCH(QString, report);
    QFETCH(bool, exists);
    QCOMPARE(r.ExisteReporte(report), exists);
  }

  // A saved report is there by its own path, whatever its name.
  void savedReportExists() {
    // Writes out.rpt from a real run, then renames it to a name no definition carries.
    rowsOf(QStringLiteral("Asientos"), QString());
    const QString saved = dir.filePath(QStringLiteral("INFORME_SIN_DEFINICION.RPT"));
    QVERIFY(QFile::rename(dir.filePath(QStringLiteral("out.rpt")), saved));
    QVERIFY(r.ExisteReporte(saved));
    // A path to a file that does not exist is not found, even with the same extension in the same
    // folder.
    QVERIFY(!r.ExisteReporte(dir.filePath(QStringLiteral("OTRO.RPT"))));
  }
};

// The tests print only to files, so they run without a GUI application.
QTEST_GUILESS_MAIN(JoinedSourcesTest)
#include "test_joined_sources.moc"
