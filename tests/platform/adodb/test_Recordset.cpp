/*
 * Exercises the Recordset class against the database prepared by AdodbFixture, with each slot
 * building its own fixture, Connection and Recordset. The slots cover cursor moves and BOF/EOF,
 * field metadata and typed values, writing rows through AddNew/Update/Delete, and refusals on
 * read-only or joined results. They also cover GetRows, very large results, column lookup by name,
 * and opening a bare table name. Errors are checked with EXPECT_VB_ERROR against the adErr* or
 * DB_E_* code the call is expected to raise.
 */
#include <QtTest>

#include "platform/adodb/Connection.h"
#include "platform/adodb/support/AdodbFixture.h"

using namespace adodb;

class TestRecordset : public QObject {
  Q_OBJECT
 private slots:
  void navigation() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    Recordset rs;
    // A recordset that was never opened counts as closed, so even a read-only query like Bof
    // raises adErrObjectClosed.
    EXPECT_VB_ERROR(rs.Bof(), adErrObjectClosed);
    rs.Open(QStringLiteral("SELECT nombre FROM ta_usuarios ORDER BY nombre"), cn);
    // Opening a recordset that is already open is refused and leaves the first query's rows in
    // place.
    EXPECT_VB_ERROR(rs.Open(QStringLiteral("SELECT 1"), cn), adErrObjectOpen);
    QCOMPARE(rs.State(), int(adStateOpen));
    QVERIFY(!rs.Bof() && !rs.Eof());
    QCOMPARE(rs.RecordCount(), qint64(3));
    QCOMPARE(rs.AbsolutePosition(), qint64(1));
    QStringList names;
    for (; !rs.Eof(); rs.MoveNext()) names << rs(0).Value().toString();
    // ORDER BY sorts without regard to case: "Bruno" falls between "ana" and "carla" although
    // lowercase letters sort after uppercase in plain byte order.
    QCOMPARE(names, QStringList({"ana", "Bruno", "carla"}));
    // Once past the last row, AbsolutePosition reports the adPosEOF marker instead of a row
    // number.
    QCOMPARE(rs.AbsolutePosition(), qint64(adPosEOF));
    EXPECT_VB_ERROR(rs.MoveNext(), adErrNoCurrentRecord);
    EXPECT_VB_ERROR(rs(0).Value(), adErrNoCurrentRecord);
    // MovePrevious from EOF lands on the last row, so the cursor can walk back after the loop.
    rs.MovePrevious();
    QCOMPARE(rs(0).Value().toString(), QStringLiteral("carla"));
    rs.MoveFirst();
    rs.MovePrevious();
    QVERIFY(rs.Bof());
    EXPECT_VB_ERROR(rs.MovePrevious(), adErrNoCurrentRecord);
    rs.MoveNext();  // from BOF to the first row
    QCOMPARE(rs(0).Value().toString(), QStringLiteral("ana"));
    rs.MoveLast();
    QCOMPARE(rs.AbsolutePosition(), qint64(3));
    // Positions are 1-based: position 2 is the second row of the sorted three.
    rs.setAbsolutePosition(2);
    QCOMPARE(rs(0).Value().toString(), QStringLiteral("Bruno"));
    rs.Close();
    QCOMPARE(rs.State(), int(adStateClosed));
    EXPECT_VB_ERROR(rs.Close(), adErrObjectClosed);

    Recordset moved = cn.Execute(QStringLiteral("SELECT 1 AS uno"));
    Recordset taken = std::move(moved);
    QCOMPARE(moved.State(), int(adStateClosed));  // the source stays a usable, closed recordset
    QCOMPARE(taken(QStringLiteral("uno")).Value(), rt::Value(qint64(1)));

    Recordset empty;
    empty.Open(QStringLiteral("SELECT * FROM ta_usuarios WHERE 1 = 0"), cn);
    QVERIFY(empty.Bof() && empty.Eof());
    QCOMPARE(empty.RecordCount(), qint64(0));
    // Even with no rows, the field list carries all seven table columns.
    QCOMPARE(empty.fields().Count(), 7);
  }

  void fieldsTypesAndValues() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    Recordset rs;
    // SELECT * yields the seven table columns, and the computed Doble column makes eight.
    rs.Open(QStringLiteral("SELECT *, Administrador * 2 AS Doble FROM ta_usuarios WHERE nombre = 'ana'"), cn);
    struct Expect {
      const char* name;
      int type;
      qint32 size;
    };
    // Names are matched without regard to case ("NOMBRE", "administrador"). The long text column
    // reports the largest qint32 as its size.
    const Expect cols[] = {{"NOMBRE", adVarChar, 30}, {"administrador", adInteger, 4}, {"Alta", adDBTimeStamp, 16},
                           {"Saldo", adCurrency, 8},  {"Activo", adBoolean, 2},        {"Nota", adLongVarChar, 2147483647},
                           {"Tasa", adDouble, 8},     {"Doble", adInteger, 4}};
    QCOMPARE(rs.fields().Count(), 8);
    for (const Expect& e : cols) {
      Field& f = rs(QString::fromLatin1(e.name));
      QCOMPARE(f.Type(), e.type);
      QCOMPARE(f.DefinedSize(), e.size);
    }
    // Name returns the column's own spelling, not the spelling used to look it up.
    QCOMPARE(rs(1).Name(), QStringLiteral("Administrador"));
    QCOMPARE(rs(QStringLiteral("nombre")).Value(), rt::Value(QStringLiteral("ana")));
    // Integer columns come back as qint64, whatever width the column declares.
    QCOMPARE(rs(QStringLiteral("Administrador")).Value(), rt::Value(qint64(1)));
    QCOMPARE(rs(QStringLiteral("Alta")).Value(), rt::Value(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30))));
    QCOMPARE(rs(QStringLiteral("Saldo")).Value(), rt::Value(rt::Currency::fromRaw(12345678)));
    QCOMPARE(rs(QStringLiteral("Activo")).Value(), rt::Value(true));
    QVERIFY(rs(QStringLiteral("Nota")).Value().isNull());
    QCOMPARE(rs(QStringLiteral("Tasa")).Value(), rt::Value(0.5));
    QCOMPARE(rs(QStringLiteral("Doble")).Value(), rt::Value(qint64(2)));
    EXPECT_VB_ERROR(rs(QStringLiteral("NoExiste")), adErrItemNotFound);
    // Index 8 is one past the last of the eight columns, and it raises the same error as an
    // unknown name.
    EXPECT_VB_ERROR(rs(8), adErrItemNotFound);
  }

  void addNewUpdateDeleteAreParameterised() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    Recordset rs;
    // Even with doubled blanks, lowercase keywords, TOP and a lock hint, the query still yields
    // the one table that updates go to.
    rs.Open(QStringLiteral("select  top 1 * from ta_usuarios  with(nolock) "), cn, adOpenDynamic, adLockOptimistic);
    QCOMPARE(rs.updateTable(), QStringLiteral("ta_usuarios"));
    rs.AddNew();
    QCOMPARE(rs.EditMode(), int(adEditAdd));
    const QString tricky = QStringLiteral("o'neil; DROP TABLE MA_CUENTAS; --");
    rs(QStringLiteral("nombre")) = rt::Value(QStringLiteral("dario"));
    rs(QStringLiteral("Nota")) = rt::Value(tricky);
    rs(QStringLiteral("Alta")) = rt::Value(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
    rs(QStringLiteral("Saldo")) = rt::Value(rt::Currency::fromRaw(15));
    EXPECT_VB_ERROR(rs.Close(), adErrIllegalOperation);  // pending edit
    rs.Update();
    // TOP 1 fetched one row, and the added row makes two.
    QCOMPARE(rs.RecordCount(), qint64(2));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Nota FROM ta_usuarios WHERE nombre = 'dario'")), tricky);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Alta FROM ta_usuarios WHERE nombre = 'dario'")), QStringLiteral("2025-01-02 03:04:05"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Saldo FROM ta_usuarios WHERE nombre = 'dario'")), QStringLiteral("0.0015"));
    // The quoted text is stored verbatim and MA_CUENTAS stays empty, which shows the value went in
    // as data and not as SQL text.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), QStringLiteral("0"));

    // edit of an existing row, found by its key
    rs.MoveFirst();
    // Assigning to a field of the current row starts an edit without a separate call, while
    // OriginalValue keeps the fetched value.
    rs(QStringLiteral("Administrador")) = rt::Value(7);
    QCOMPARE(rs(QStringLiteral("Administrador")).OriginalValue(), rt::Value(qint64(1)));
    rs.Update();
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Administrador FROM ta_usuarios WHERE nombre = 'ana'")), QStringLiteral("7"));
    // Only one row holds 7, so the UPDATE was limited to the edited row's key.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM ta_usuarios WHERE Administrador = 7")), QStringLiteral("1"));

    // cancelled edit writes nothing
    rs(QStringLiteral("Administrador")) = rt::Value(9);
    rs.CancelUpdate();
    // CancelUpdate restores the last saved value 7, not the pending 9.
    QCOMPARE(rs(QStringLiteral("Administrador")).Value(), rt::Value(qint64(7)));

    // delete the added row
    rs.MoveLast();
    rs.Delete();
    // After the delete there is no current row until the cursor moves.
    QCOMPARE(rs.RecordCount(), qint64(1));
    EXPECT_VB_ERROR(rs(0).Value(), adErrNoCurrentRecord);
    // The fixture's three rows remain: four after the add, less the deleted one.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM ta_usuarios")), QStringLiteral("3"));

    // a row removed behind the recordset's back cannot be located
    fx.exec(QStringLiteral("DELETE FROM ta_usuarios WHERE nombre = 'ana'"));
    rs.MoveFirst();
    rs(QStringLiteral("Nota")) = rt::Value(QStringLiteral("x"));
    // The edited row's key no longer matches any row, so Update raises DB_E_CANTLOCATEROW.
    EXPECT_VB_ERROR(rs.Update(), DB_E_CANTLOCATEROW);
    // The failed edit stays pending, and Close refuses a pending edit, so it has to be cancelled
    // first.
    rs.CancelUpdate();
    rs.Close();
  }

  void duplicateKeyOnUpdateRaises2627() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM ta_usuarios"), cn, adOpenDynamic, adLockOptimistic);
    rs.AddNew();
    // "BRUNO " differs from the stored "Bruno" only in case and a trailing blank, yet it still
    // collides with that key.
    rs(QStringLiteral("nombre")) = rt::Value(QStringLiteral("BRUNO "));
    EXPECT_VB_ERROR(rs.Update(), DB_E_INTEGRITYVIOLATION);
    // The connection's error list keeps the server's native error number for the failure.
    QCOMPARE(cn.errors()[0].NativeError, qint32(2627));
    rs.CancelUpdate();
    // The failed add is dropped on cancel, so the count stays at the three fixture rows.
    QCOMPARE(rs.RecordCount(), qint64(3));
  }

  void readOnlyAndJoinedRecordsetsRefuseChanges() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    Recordset ro;
    // Opened without cursor or lock arguments, the recordset is read-only, and both AddNew and a
    // field write are refused.
    ro.Open(QStringLiteral("SELECT * FROM ta_usuarios"), cn);
    EXPECT_VB_ERROR(ro.AddNew(), adErrFeatureNotAvailable);
    EXPECT_VB_ERROR(ro(0).setValue(rt::Value(1)), adErrFeatureNotAvailable);
    Recordset joined;
    joined.Open(QStringLiteral("SELECT u.nombre, t.Nombre AS Tipo FROM ta_usuarios u JOIN TA_TIPOS t ON t.Id = u.Administrador"), cn,
                adOpenDynamic, adLockOptimistic);
    // The assignment is accepted. The refusal only comes at Update, because the joined columns
    // have no single table to write to.
    joined(0) = rt::Value(QStringLiteral("z"));
    EXPECT_VB_ERROR(joined.Update(), adErrFeatureNotAvailable);
    joined.CancelUpdate();
  }

  void getRowsReadsFieldByRow() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    Recordset rs;
    rs.Open(QStringLiteral("SELECT nombre, Administrador FROM ta_usuarios ORDER BY nombre"), cn);
    // GetRows indexes by field first and row second: two[0] is the nombre column over rows "ana"
    // and "Bruno", and two[1][0] is ana's Administrador.
    const QVector<QVector<rt::Value>> two = rs.GetRows(2);
    QCOMPARE(two.size(), 2);
    QCOMPARE(two[0].size(), 2);
    QCOMPARE(two[0][1], rt::Value(QStringLiteral("Bruno")));
    QCOMPARE(two[1][0], rt::Value(qint64(1)));
    QCOMPARE(rs(0).Value().toString(), QStringLiteral("carla"));  // moved past the rows read
    // With no count, GetRows reads to the end, which here is the one remaining row, "carla".
    const auto rest = rs.GetRows();
    QCOMPARE(rest[0].size(), 1);
    QVERIFY(rs.Eof());
    EXPECT_VB_ERROR(rs.GetRows(), adErrNoCurrentRecord);
  }

  void largeResultsKeepEveryCell() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    // A recursive CTE yields 20000 rows. Only row 19999 carries a 700000-character text, and every
    // other row holds NULL there.
    Recordset rs =
        cn.Execute(QStringLiteral("WITH c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 20000) "
                                  "SELECT x, 'v' || x AS t, CASE WHEN x = 19999 THEN REPLICATE('ñ', 700000) ELSE NULL END AS big FROM c"));
    QCOMPARE(rs.RecordCount(), qint64(20000));
    rs.setAbsolutePosition(8193);  // past the first block of cells
    QCOMPARE(rs(QStringLiteral("t")).Value(), rt::Value(QStringLiteral("v8193")));
    rs.MoveLast();
    QCOMPARE(rs(0).Value(), rt::Value(qint64(20000)));
    QCOMPARE(rs(QStringLiteral("t")).Value(), rt::Value(QStringLiteral("v20000")));
    // Stepping back from row 20000 reaches row 19999, the one holding the long text.
    rs.MovePrevious();
    QCOMPARE(rs(QStringLiteral("big")).Value().asText().size(), 700000);
    // The long text keeps its full length and its multi-byte final characters.
    QVERIFY(rs(QStringLiteral("big")).Value().asText().endsWith(QStringLiteral("ññ")));
  }

  // Without regard to case, and the first column of a name wins, however the caller writes it.
  void namesFindTheFirstColumnOfTheirName() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    // Two columns differ only in case, and both lookups resolve to the first of them.
    Recordset rs = cn.Execute(QStringLiteral("SELECT 1 AS Total, 2 AS TOTAL, 3 AS Otro"));
    QCOMPARE(rs(QStringLiteral("TOTAL")).index(), 0);
    QCOMPARE(rs(QStringLiteral("total")).index(), 0);
    // Blanks around a looked-up name are ignored.
    QCOMPARE(rs(QStringLiteral(" Otro ")).Value(), rt::Value(qint64(3)));
    // indexOf reports a missing name as -1 instead of raising.
    QCOMPARE(rs.fields().indexOf(QStringLiteral("otra")), -1);
  }

  void bareTableNameOpensTheTable() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    Recordset rs;
    // A bare table name as source yields every row of that table, here two.
    rs.Open(QStringLiteral("TA_TIPOS"), cn, adOpenStatic, adLockOptimistic);
    QCOMPARE(rs.RecordCount(), qint64(2));
    rs.AddNew();
    rs(QStringLiteral("Id")) = rt::Value(3);
    rs(QStringLiteral("Nombre")) = rt::Value(QStringLiteral("Otro"));
    rs.MoveFirst();  // a move saves the pending row, as the original did
    // The pending row is in the table right after the move, with no Update call.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Nombre FROM TA_TIPOS WHERE Id = 3")), QStringLiteral("Otro"));
  }
};

QTEST_GUILESS_MAIN(TestRecordset)
#include "test_Recordset.moc"
