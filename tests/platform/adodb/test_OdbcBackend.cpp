/*
 * Runs Connection and Recordset against a real ODBC driver manager, using the SQLite ODBC driver
 * that OdbcDriverFixture registers and the database file each AdodbFixture provides. Every test
 * builds its own fixture and connection from m_driver.connectionString, so the tests share only
 * the driver registration, which initTestCase checks once. The checks cover statement execution
 * and error mapping, parameter binding, refusal of a source that lacks the extension, recordset
 * types and editing, schema queries, agreement with the embedded road on the same file, long,
 * empty and null values, and non-ASCII text under the C and C.UTF-8 locales. sqlite3 is used
 * directly only to read back what the driver wrote.
 */
#include <sqlite3.h>

#include <QtTest>
#include <clocale>

#include "platform/adodb/Connection.h"
#include "platform/adodb/support/AdodbFixture.h"
#include "platform/adodb/support/ParameterisedQuery.h"

using namespace adodb;

// The odbc backend for real, through the SQLite ODBC driver registered in a driver file of the test's own.
class TestOdbcBackend : public QObject {
  Q_OBJECT
  OdbcDriverFixture m_driver;

 private slots:
  // A missing driver stops the whole run here, with a message naming the package.
  void initTestCase() { QVERIFY2(m_driver.available(), "the SQLite ODBC driver (libsqliteodbc) is not installed"); }

  void openExecuteAndErrors() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(m_driver.connectionString(fx.file()));
    QCOMPARE(cn.State(), int(adStateOpen));
    QCOMPARE(cn.dialect(), Dialect::Sqlite);
    // The string the connection reports holds no PWD keyword.
    QVERIFY(!cn.ConnectionString().contains(QLatin1String("PWD"), Qt::CaseInsensitive));
    cn.setIsolationLevel(adXactReadUncommitted);
    qint64 n = 0;
    // The two statements are separated by "\r", and the first uses the form without INTO. n totals
    // the affected rows of both, so it must be 2.
    cn.Execute(QStringLiteral(
                   "INSERT MA_CUENTAS (Codigo, Nombre) VALUES ('1', 'Uno')\rINSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('2', 'Dos')"),
               n);
    QCOMPARE(n, qint64(2));
    // the collation works through the driver (loaded as an extension): case and trailing blanks ignored
    Recordset rs =
        cn.Execute(QStringLiteral("SELECT TOP 5 Codigo, Nombre FROM dbo.MA_CUENTAS with(nolock) WHERE Nombre = 'UNO  ' ORDER BY Nombre"));
    // TOP, the dbo. prefix and with(nolock) are accepted through the driver, and 'UNO  ' matches
    // 'Uno' only by way of the collation.
    QCOMPARE(rs.RecordCount(), qint64(1));
    QCOMPARE(rs(QStringLiteral("nombre")).Value(), rt::Value(QStringLiteral("Uno")));
    // A duplicate Codigo '1' is raised as DB_E_INTEGRITYVIOLATION, and the first error in the
    // collection carries native number 2627.
    EXPECT_VB_ERROR(cn.Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('1', 'otra')")), DB_E_INTEGRITYVIOLATION);
    QCOMPARE(cn.errors()[0].NativeError, qint32(2627));
    EXPECT_VB_ERROR(cn.Execute(QStringLiteral("SELECT * FROM NO_EXISTE")), DB_E_NOTABLE);
    // Opening a connection that is already open raises adErrObjectOpen, and closing one that is
    // already closed raises adErrObjectClosed.
    EXPECT_VB_ERROR(cn.Open(m_driver.connectionString(fx.file())), adErrObjectOpen);
    cn.Close();
    EXPECT_VB_ERROR(cn.Close(), adErrObjectClosed);
  }

  void parameterisedQueryBindsValues() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(m_driver.connectionString(fx.file()));
    // The shared checks of ParameterisedQuery.h run on this open ODBC connection.
    checkParameterisedQuery(cn);
  }

  // A SQLite source that does not load the program's extension is refused at the open, with what it lacks and
  // where the documentation says how to add it, instead of failing every statement on a text.
  void sqliteSourceWithoutTheExtensionIsRefused() {
    AdodbFixture fx;
    // Every "LoadExt=...;" is stripped from the fixture's string, leaving a source without the
    // extension.
    const QString sinExtension = m_driver.connectionString(fx.file()).replace(QRegularExpression(QStringLiteral("LoadExt=[^;]*;")), {});
    QVERIFY(!sinExtension.contains(QLatin1String("LoadExt")));
    Connection cn;
    // The open fails with E_FAIL_ and the connection stays closed.
    EXPECT_VB_ERROR(cn.Open(sinExtension), E_FAIL_);
    QCOMPARE(cn.State(), int(adStateClosed));
    const AdoError e = cn.errors()[0];
    // The first error carries nativeInvalidCollation, and its description must name the extension
    // file, the LoadExt keyword, the documentation page and its section.
    QCOMPARE(e.NativeError, qint32(nativeInvalidCollation));
    for (const char* dice : {"zen_sqlite_ext.so", "LoadExt", "docs/configuration.md", "Connecting through an ODBC data source"})
      QVERIFY2(e.Description.contains(QLatin1String(dice)), qPrintable(e.Description));
  }

  void unknownDriverFailsTheOpen() {
    Connection cn;
    // The password holds ";" and "=", so it is braced; the overrides passed are empty.
    EXPECT_VB_ERROR(cn.Open(QStringLiteral("Driver={NoSuchDriver};Database=x;PWD={se;cr=et}"), {}, {}), E_FAIL_);
    QCOMPARE(cn.State(), int(adStateClosed));
    QVERIFY(cn.errors().Count() >= 1);
    QCOMPARE(cn.errors()[0].Number, E_FAIL_);
    QVERIFY(cn.errors()[0].Description.contains(QLatin1String("NoSuchDriver")));
    // The error names the unknown driver but never the password.
    QVERIFY(!cn.errors()[0].Description.contains(QLatin1String("se;cr=et")));
  }

  void recordsetTypesAndEditing() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(m_driver.connectionString(fx.file()));
    Recordset rs;
    // A dynamic, optimistic recordset allows AddNew, Update and Delete.
    rs.Open(QStringLiteral("SELECT * FROM ta_usuarios ORDER BY nombre"), cn, adOpenDynamic, adLockOptimistic);
    QCOMPARE(rs.RecordCount(), qint64(3));
    QCOMPARE(rs(QStringLiteral("nombre")).Type(), int(adVarChar));
    QCOMPARE(rs(QStringLiteral("Administrador")).Value().toInt(), qint64(1));
    QCOMPARE(rs(QStringLiteral("Alta")).Type(), int(adDBTimeStamp));
    // The datetime column reads as a QDateTime, not as the text SQLite stores.
    QCOMPARE(rs(QStringLiteral("Alta")).Value(), rt::Value(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30))));
    QVERIFY(rs(QStringLiteral("Nota")).Value().isNull());
    rs.MoveLast();
    QCOMPARE(rs(QStringLiteral("nombre")).Value().toString(), QStringLiteral("carla"));
    rs.AddNew();
    rs(QStringLiteral("nombre")) = rt::Value(QStringLiteral("eva"));
    rs(QStringLiteral("Nota")) = rt::Value(QStringLiteral("it's; fine ñandú"));
    rs(QStringLiteral("Alta")) = rt::Value(QDateTime(QDate(2025, 6, 7), QTime(8, 9, 10)));
    // The new row's note holds a quote, a ";" and non-ASCII letters; the fixture reads it back
    // straight from the file.
    rs.Update();
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Nota FROM ta_usuarios WHERE nombre = 'eva'")), QStringLiteral("it's; fine ñandú"));
    // The upper-case 'ÑANDÚ' in the LIKE matches only because the comparison ignores case for
    // non-ASCII letters too.
    QCOMPARE(cn.Execute(QStringLiteral("SELECT Nota FROM ta_usuarios WHERE Nota LIKE '%ÑANDÚ'")).Fields(0).Value(),
             rt::Value(QStringLiteral("it's; fine ñandú")));
    // The datetime is stored as text in the form "yyyy-MM-dd hh:mm:ss".
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Alta FROM ta_usuarios WHERE nombre = 'eva'")), QStringLiteral("2025-06-07 08:09:10"));
    rs.MoveFirst();
    // In nombre order the first row is ana; assigning to a field of the current row and calling
    // Update writes it back.
    rs(QStringLiteral("Administrador")) = rt::Value(5);
    rs.Update();
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Administrador FROM ta_usuarios WHERE nombre = 'ana'")), QStringLiteral("5"));
    rs.MoveLast();
    rs.Delete();
    // The added row brought the count to four, so three after Delete shows one row was removed.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM ta_usuarios")), QStringLiteral("3"));
    const auto rows = rs.GetRows();
    QCOMPARE(rows.size(), 7);
  }

  void schema() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(m_driver.connectionString(fx.file()));
    // The restrictions are catalog, schema and table name, and the upper-case name still finds
    // ta_usuarios.
    Recordset t = cn.OpenSchema(adSchemaTables, {rt::Value(), rt::Value(), rt::Value(QStringLiteral("TA_USUARIOS"))});
    QCOMPARE(t.RecordCount(), qint64(1));
    // Here the catalog is the file name, and the column name is matched regardless of case.
    Recordset c = cn.OpenSchema(adSchemaColumns, {rt::Value(QStringLiteral("empresa.db")), rt::Value(),
                                                  rt::Value(QStringLiteral("ta_usuarios")), rt::Value(QStringLiteral("NOTA"))});
    QCOMPARE(c.RecordCount(), qint64(1));
  }

  // The SQLite driver reports the types it does not know (money, smallmoney, decimal, image) as text and
  // hands their values over as text ("1522.65"): every column reads as the embedded road reads the same
  // file, by its declared type, in the result and in the schema.
  void columnsReadAsOnTheEmbeddedRoad() {
    AdodbFixture fx;
    // The rows mix types the driver does not know with edge values: a tiny and a huge number, an
    // empty blob, empty strings and NULLs.
    fx.exec(QStringLiteral(
        "CREATE TABLE Montos (Id int, Importe money, Chico smallmoney, Dec decimal(19,4), Num numeric(10,2), Tasa float, Foto image, "
        "Alta datetime, Dia date, Activo bit, Nombre varchar(10), Nota text);"
        "INSERT INTO Montos VALUES (1, 1522.65, 3.5, 7.1, 1234.5, 0.25, x'00ff8010', '2024-01-02 03:04:05', '2024-01-02', 1, 'a', 'n'),"
        " (2, 350, -0.01, 123456789.1234, 2, 1e300, NULL, NULL, NULL, 0, NULL, NULL),"
        " (3, 1.4210854715202e-14, 12345678901.2345, NULL, NULL, NULL, x'', NULL, NULL, NULL, '', '');"));
    Connection embedded, odbc;
    embedded.Open(AdodbFixture::connectionString());
    odbc.Open(m_driver.connectionString(fx.file()));
    // Doubled Importe is a computed column with no declared type, so it too must read the same on
    // both roads.
    const QString sql = QStringLiteral("SELECT *, Importe * 2 AS Doble FROM Montos ORDER BY Id");
    Recordset e = embedded.Execute(sql), o = odbc.Execute(sql);
    QCOMPARE(o.fields().Count(), e.fields().Count());
    // Both recordsets are walked in step, and each field must match in type, in value and in the
    // type the value is held as.
    for (int row = 0; !e.Eof(); ++row, e.MoveNext(), o.MoveNext()) {
      QVERIFY(!o.Eof());
      for (int i = 0; i < e.fields().Count(); ++i) {
        const QString where = QStringLiteral("row %1, %2").arg(row).arg(e.Fields(i).Name());
        QVERIFY2(o.Fields(i).Type() == e.Fields(i).Type(),
                 qPrintable(where + QStringLiteral(": type %1 for %2").arg(o.Fields(i).Type()).arg(e.Fields(i).Type())));
        QVERIFY2(o.Fields(i).Value() == e.Fields(i).Value() && o.Fields(i).Value().type() == e.Fields(i).Value().type(),
                 qPrintable(where + QStringLiteral(": %1 for %2").arg(o.Fields(i).Value().toString(), e.Fields(i).Value().toString())));
      }
    }
    // The ODBC recordset must end on the same row as the embedded one.
    QVERIFY(o.Eof());
    // Each column becomes a "name=type/length" line, and sorting the lines makes the comparison
    // ignore the order of the schema rows.
    const auto tipos = [](Connection& cn) {
      QStringList out;
      for (Recordset c = cn.OpenSchema(adSchemaColumns, {rt::Value(), rt::Value(), rt::Value(QStringLiteral("Montos"))}); !c.Eof();
           c.MoveNext())
        out << c(QStringLiteral("COLUMN_NAME")).Value().toString() + u'=' + c(QStringLiteral("DATA_TYPE")).Value().toString() + u'/' +
                   c(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).Value().toString();
      out.sort();
      return out;
    };
    QCOMPARE(tipos(odbc), tipos(embedded));
  }

  void longEmptyAndMissingValuesComeBackWhole() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(m_driver.connectionString(fx.file()));
    const QString longText = QString(700, QChar(0x00f1)) + QStringLiteral("𝄞 fin");  // more than one read of the driver
    cn.Execute(QStringLiteral("CREATE TABLE Notas (Id int PRIMARY KEY, Texto text, Alta datetime)"));
    // The three inserts are separated by "\r" and cover long text, empty text with a NULL date,
    // and NULL text with a date only.
    cn.Execute(QStringLiteral("INSERT INTO Notas VALUES (1, '") + longText +
               QStringLiteral("', '2024-03-05 10:20:30')\r"
                              "INSERT INTO Notas VALUES (2, '', NULL)\rINSERT INTO Notas VALUES (3, NULL, '2024-03-05')"));
    Recordset rs = cn.Execute(QStringLiteral("SELECT Texto, Alta FROM Notas ORDER BY Id"));
    // asText compares the whole string, so any read that was cut short or mis-joined would fail
    // here.
    QVERIFY(rs(0).Value().asText() == longText);
    QCOMPARE(rs(1).Value(), rt::Value(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30))));
    rs.MoveNext();
    // Empty text comes back as text, not as NULL.
    QVERIFY(rs(0).Value().isText() && rs(0).Value().asText().isEmpty());
    QVERIFY(rs(1).Value().isNull());
    rs.MoveNext();
    QVERIFY(rs(0).Value().isNull());
    // A date stored without a time reads as a datetime at midnight.
    QCOMPARE(rs(1).Value(), rt::Value(QDateTime(QDate(2024, 3, 5), QTime(0, 0))));
  }

  // Text crosses the driver manager whatever the process locale is: under the C locale it used to turn
  // every non-ASCII letter of statements, names, messages and the file path into garbage.
  void nonAsciiTextUnderAnyLocale_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("C") << QByteArray("C");
    QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8");
  }

  void nonAsciiTextUnderAnyLocale() {
    QFETCH(QByteArray, locale);
    // The current locale is copied at once, since a later setlocale call may overwrite the string
    // it returns.
    const QByteArray before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, locale.constData())) QSKIP("locale not installed");
    // The guard restores the locale on every exit, including the early return of a failed
    // QCOMPARE.
    const auto restore = qScopeGuard([&] { std::setlocale(LC_ALL, before.constData()); });
    AdodbFixture fx;
    // The folder name has non-ASCII letters, so the file path itself must cross the driver intact.
    const QString folder = fx.folder() + QStringLiteral("/Año € 中");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/empresa.db");
    QVERIFY(QFile::copy(fx.file(), file));

    Connection cn;
    cn.Open(m_driver.connectionString(file));
    // The table and column names are accented, and ZEN_CI gives the comparisons below their
    // case-insensitivity.
    cn.Execute(QStringLiteral("CREATE TABLE [Categoría] (Código varchar(10) COLLATE ZEN_CI PRIMARY KEY, Descripción text COLLATE ZEN_CI)"));
    cn.Execute(QStringLiteral("INSERT INTO [Categoría] VALUES ('ñ1', 'Piñata € 中')"));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM [Categoría]"), cn, adOpenDynamic, adLockOptimistic);
    rs.AddNew();
    // The field is found by a lower-case accented name.
    rs(QStringLiteral("código")) = rt::Value(QStringLiteral("ñ2"));
    rs(QStringLiteral("Descripción")) = rt::Value(QStringLiteral("Año ÑANDÚ"));
    rs.Update();

    // Both conditions depend on ZEN_CI: 'PIÑATA' and 'Ñ2' are upper case, while the stored values
    // are lower case.
    Recordset back =
        cn.Execute(QStringLiteral("SELECT Código, Descripción AS [Descripción larga] FROM [Categoría] "
                                  "WHERE Descripción LIKE '%PIÑATA € 中%' OR Código = 'Ñ2' ORDER BY Código"));
    QCOMPARE(back.RecordCount(), qint64(2));
    // The accented alias with its blank comes back as written.
    QCOMPARE(back.Fields(1).Name(), QStringLiteral("Descripción larga"));
    QCOMPARE(back(QStringLiteral("Código")).Value(), rt::Value(QStringLiteral("ñ1")));
    QCOMPARE(back.Fields(1).Value(), rt::Value(QStringLiteral("Piñata € 中")));
    back.MoveNext();
    QCOMPARE(back.Fields(1).Value(), rt::Value(QStringLiteral("Año ÑANDÚ")));

    EXPECT_VB_ERROR(cn.Execute(QStringLiteral("SELECT * FROM [Tabla_Ñ€]")), DB_E_NOTABLE);
    // The error message names the missing table with its non-ASCII letters intact.
    QVERIFY2(cn.errors()[0].Description.contains(QStringLiteral("Tabla_Ñ€")), qPrintable(cn.errors()[0].Description));
    Recordset cols = cn.OpenSchema(adSchemaColumns, {rt::Value(), rt::Value(), rt::Value(QStringLiteral("Categoría"))});
    QCOMPARE(cols.RecordCount(), qint64(2));
    cn.Close();

    // the rows are in the file that was named, not in one with a garbled name
    sqlite3* db = nullptr;
    // The named file is opened directly and read-only; a file written under a garbled name would
    // leave this one without the rows.
    QCOMPARE(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "SELECT group_concat(hex(Descripción), ',') FROM [Categoría]", -1, &st, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    const QByteArray stored = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    // The stored bytes must be the UTF-8 of both descriptions, compared in hex.
    QCOMPARE(stored, QByteArray("Piñata € 中").toHex().toUpper() + ',' + QByteArray("Año ÑANDÚ").toHex().toUpper());
  }
};

// The test runs without a GUI application, and the moc include serves the Q_OBJECT class in this
// .cpp.
QTEST_GUILESS_MAIN(TestOdbcBackend)
#include "test_OdbcBackend.moc"
