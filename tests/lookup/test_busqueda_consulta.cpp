/*
 * Data-driven tests of the search helpers in busqueda. They cover finding the table of a
 * statement, adding a LIKE condition for typed text to a grid or tree statement, stock colour
 * levels, colour conversion, and column widths in letters. They also cover regional quantity
 * parsing and formatting, and the program used to add a record for a table. Each function is
 * called directly; only cantidades and formatoCantidad change the regional settings, each through
 * a scoped object.
 */
#include <QtTest>

#include "lookup/BusquedaConsulta.h"
#include "platform/runtime/RegionalSettings.h"

// Lets rt::Value be used as a QTest data column.
Q_DECLARE_METATYPE(rt::Value)

// The lookup windows' rules that need no screen.
class TestBusquedaConsulta : public QObject {
  Q_OBJECT
 private slots:
  void tabla_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("tabla");
    // These rows pin down a plain text scan: the first "from" is found even inside a column name,
    // and two blanks after FROM give no table.
    QTest::newRow("plain") << "SELECT TOP 10 A,B FROM MA_CUENTAS  with(nolock) ORDER BY A "
                           << "MA_CUENTAS";
    QTest::newRow("two blanks") << "select * from  vt_clientes "
                                << "";
    QTest::newRow("from inside a column") << "select fromage, b from T "
                                          << "age,";
    QTest::newRow("no from") << "select 1 "
                             << "";
  }
  void tabla() {
    QFETCH(QString, sql);
    QTEST(busqueda::TablaConsulta(sql), "tabla");
  }

  void sentenciaF5_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("like");
    QTest::addColumn<QString>("resultado");
    const QString base = QStringLiteral("SELECT TOP 5 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  ORDER BY DESCRIPCION ");
    // With no WHERE, the condition goes before ORDER BY, and the typed text gets a trailing % for
    // starts-with.
    QTest::newRow("starts-with, no where")
        << base << "DESCRIPCION"
        << "ju" << false
        << "SELECT TOP 5 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)   where DESCRIPCION like 'ju%' ESCAPE '\\' ORDER BY DESCRIPCION ";
    // Contains mode puts % at both ends and turns the blank into %; the single quote is doubled.
    QTest::newRow("quote doubled, contains") << base << "DESCRIPCION"
                                             << "d'a b" << true
                                             << "SELECT TOP 5 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)   where DESCRIPCION like "
                                                "'%d''a%b%' ESCAPE '\\' ORDER BY DESCRIPCION ";
    QTest::newRow("asterisk is a wildcard") << "select a from t "
                                            << "a"
                                            << "x*y" << false << "select a from t  where a like 'x%y%' ESCAPE '\\' ";
    // An existing WHERE gets the new condition joined with and.
    QTest::newRow("second search joins with and") << "select a from t  where a like 'x%' "
                                                  << "b"
                                                  << "q" << false << "select a from t  where a like 'x%'  and b like 'q%' ESCAPE '\\' ";
    // With GROUP BY, the condition goes before it, not before the ORDER BY that follows.
    QTest::newRow("group by then order by") << "select a, count(*) from t group by a order by a "
                                            << "a"
                                            << "z" << false
                                            << "select a, count(*) from t  where a like 'z%' ESCAPE '\\' group by a order by a ";
    QTest::newRow("where inside a column name is no where")
        << "select somewhere_id from t "
        << "somewhere_id"
        << "1" << false << "select somewhere_id from t  where somewhere_id like '1%' ESCAPE '\\' ";
    // The words inside the quoted literal are not read as clauses.
    QTest::newRow("clauses inside a literal do not count")
        << "select a from t  where a like 'x order by y%' "
        << "a"
        << "k" << false << "select a from t  where a like 'x order by y%'  and a like 'k%' ESCAPE '\\' ";
    // The column takes the view's prefix when the statement names v_ma_articulos.
    QTest::newRow("article prefix")
        << "select v_ma_articulos.IdArticulo from v_ma_articulos "
        << "IdArticulo"
        << "1" << false << "select v_ma_articulos.IdArticulo from v_ma_articulos  where v_ma_articulos.IdArticulo like '1%' ESCAPE '\\' ";
    QTest::newRow("typed underscore, bracket and backslash are literal")
        << "select a from t "
        << "a"
        << "a_[\\*" << false << "select a from t  where a like 'a\\_\\[\\\\%%' ESCAPE '\\' ";
    // A WHERE with a top-level OR is bracketed, so the added and applies to all of it; the or
    // inside the quoted literal does not count.
    QTest::newRow("an OR of the statement's WHERE is bracketed")
        << "select a from t where x = 1 or y = 'or' order by a "
        << "a"
        << "k" << true << "select a from t where (x = 1 or y = 'or')  and a like '%k%' ESCAPE '\\' order by a ";
    // Neither OR belongs to the outer WHERE, so no brackets are added.
    QTest::newRow("an OR only inside a literal or a sub-query's WHERE is left")
        << "select a from (select a from u where p = 1 or q = 2) s where b = 'x or y' "
        << "a"
        << "k" << false << "select a from (select a from u where p = 1 or q = 2) s where b = 'x or y'  and a like 'k%' ESCAPE '\\' ";
    // Only clauses at the statement's own parenthesis depth are considered.
    QTest::newRow("a sub-query's GROUP BY is not the statement's")
        << "select a, n from (select a, count(*) n from t group by a) s order by a "
        << "a"
        << "z" << false << "select a, n from (select a, count(*) n from t group by a) s  where a like 'z%' ESCAPE '\\' order by a ";
    QTest::newRow("a GROUP BY inside the statement's WHERE")
        << "select a from t where a in (select b from u group by b) "
        << "a"
        << "z" << false << "select a from t where a in (select b from u group by b)  and a like 'z%' ESCAPE '\\' ";
    // Quoted and bracketed names are not taken as keywords.
    QTest::newRow("a quoted WHERE is a name") << "select a as \"WHERE\", [where] from t order by a "
                                              << "a"
                                              << "z" << false
                                              << "select a as \"WHERE\", [where] from t  where a like 'z%' ESCAPE '\\' order by a ";
    QTest::newRow("a quoted GROUP BY is a name") << "select a as \"group by\" from t "
                                                 << "a"
                                                 << "z" << false << "select a as \"group by\" from t  where a like 'z%' ESCAPE '\\' ";
  }
  void sentenciaF5() {
    QFETCH(QString, sql);
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(bool, like);
    // SentenciaF5 takes the statement as both of its first two arguments here.
    QTEST(busqueda::SentenciaF5(sql, sql, campo, texto, like), "resultado");
  }

  // In each case here, the tree searches Descripcion with % at both ends, using the same escaping
  // and clause finding as the grid.
  void sentenciaF5Arbol() {
    QCOMPARE(busqueda::SentenciaF5Arbol(QStringLiteral("select c, d from t order by c "), QStringLiteral("o'k")),
             QStringLiteral("select c, d from t  where Descripcion like '%o''k%' ESCAPE '\\' order by c "));
    QCOMPARE(busqueda::SentenciaF5Arbol(QStringLiteral("select c, d from t where x=1"), QStringLiteral("a")),
             QStringLiteral("select c, d from t where x=1 and Descripcion like '%a%' ESCAPE '\\' "));
    QCOMPARE(busqueda::SentenciaF5Arbol(QStringLiteral("select c, d from t where x=1 or x=2"), QStringLiteral("a_")),
             QStringLiteral("select c, d from t where (x=1 or x=2) and Descripcion like '%a\\_%' ESCAPE '\\' "));
    // The tree finds the statement's own clauses as the grid does.
    QCOMPARE(
        busqueda::SentenciaF5Arbol(QStringLiteral("select c, d from (select c, max(d) d from t group by c) s order by c"),
                                   QStringLiteral("a")),
        QStringLiteral("select c, d from (select c, max(d) d from t group by c) s  where Descripcion like '%a%' ESCAPE '\\' order by c"));
    QCOMPARE(busqueda::SentenciaF5Arbol(QStringLiteral("select c, d as \"where\" from t group by c, d"), QStringLiteral("a")),
             QStringLiteral("select c, d as \"where\" from t  where Descripcion like '%a%' ESCAPE '\\' group by c, d"));
  }

  // Levels are 1 with no order point, 2 above it, 3 below it, and 4 at it or with nothing. The
  // four colours passed below are 1 to 4, so the result names the level.
  void colorStock_data() {
    QTest::addColumn<rt::Value>("pp");
    QTest::addColumn<rt::Value>("stock");
    QTest::addColumn<int>("nivel");
    QTest::newRow("no order point, stock") << rt::Value(0) << rt::Value(5) << 1;
    QTest::newRow("above the order point") << rt::Value(10) << rt::Value(11) << 2;
    QTest::newRow("below the order point") << rt::Value(10) << rt::Value(9) << 3;
    QTest::newRow("at the order point") << rt::Value(10) << rt::Value(10) << 4;
    QTest::newRow("nothing at all") << rt::Value(0) << rt::Value(0) << 4;
    QTest::newRow("Null order point counts as 0") << rt::Value::null() << rt::Value(3) << 1;
    QTest::newRow("text stock counts as 0") << rt::Value(2) << rt::Value(QStringLiteral("n/a")) << 3;
  }
  void colorStock() {
    QFETCH(rt::Value, pp);
    QFETCH(rt::Value, stock);
    QFETCH(int, nivel);
    const rt::Value c = busqueda::ColorStock(pp, stock, rt::Value(1), rt::Value(2), rt::Value(3), rt::Value(4));
    QCOMPARE(c.toString(), QString::number(nivel));
  }

  void colorRgb() {
    // The low byte moves to the high byte: red 0x0000FF comes out as 0xFF0000, while 65280 keeps
    // its middle byte.
    QCOMPARE(busqueda::ColorRgb(rt::Value(0x0000FF)), 0xFF0000);  // the platform's red
    QCOMPARE(busqueda::ColorRgb(rt::Value(QStringLiteral("65280"))), 0x00FF00);
    // A blank or non-numeric text gives -1.
    QCOMPARE(busqueda::ColorRgb(rt::Value(QStringLiteral(" "))), -1);
    QCOMPARE(busqueda::ColorRgb(rt::Value(QStringLiteral("rojo"))), -1);
  }

  // Widths follow the size up to a cap of 60 letters, and the money and numeric rows take 12. With
  // ancho10 each width gains 10 unless the lookup is over articles, as in 50 to 60 and 12 to 22.
  void anchos_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("tamano");
    QTest::addColumn<bool>("articulos");
    QTest::addColumn<bool>("ancho10");
    QTest::addColumn<int>("letras");
    QTest::newRow("varchar(50)") << 200 << 50 << false << false << 50;
    QTest::newRow("varchar(200)") << 200 << 200 << false << false << 60;
    QTest::newRow("money") << 6 << 8 << false << false << 12;
    QTest::newRow("numeric") << 131 << 19 << false << false << 12;
    QTest::newRow("@10 varchar(50)") << 200 << 50 << false << true << 60;
    QTest::newRow("@10 varchar(200)") << 200 << 200 << false << true << 70;
    QTest::newRow("@10 money") << 6 << 8 << false << true << 22;
    QTest::newRow("@10 ignored for articles") << 200 << 50 << true << true << 50;
  }
  void anchos() {
    QFETCH(int, tipo);
    QFETCH(int, tamano);
    QFETCH(bool, articulos);
    QFETCH(bool, ancho10);
    QTEST(busqueda::AnchoEnLetras(tipo, tamano, articulos, ancho10), "letras");
  }

  void cantidades_data() {
    QTest::addColumn<bool>("coma");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("valor");
    // Only the regional decimal separator counts; the other one ends the number, so "2,5" with a
    // point separator reads 2.
    QTest::newRow(". 2.0") << false << "2.0" << 2.0;
    QTest::newRow(". 2,5") << false << "2,5" << 2.0;
    QTest::newRow(", 2,50") << true << "2,50" << 2.5;
    QTest::newRow(", 2.5") << true << "2.5" << 2.0;
    QTest::newRow("empty") << false << "" << 0.0;
    QTest::newRow("no number") << false << "abc" << 0.0;
    // Leading blanks are skipped, and reading stops at the first character that cannot continue
    // the number.
    QTest::newRow("leading blanks, sign") << false << "  -1.5x" << -1.5;
  }
  void cantidades() {
    QFETCH(bool, coma);
    QFETCH(QString, texto);
    // The scoped settings are restored when the test returns, so other rows are not affected.
    rt::ScopedRegionalSettings rs(coma ? rt::RegionalSettings::argentina() : rt::RegionalSettings::pointDecimal());
    QTEST(busqueda::ValorCantidad(texto), "valor");
  }
  void formatoCantidad() {
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
    // Decimals are fixed to the given count with the regional comma, so zero with two decimals
    // gives 0,00.
    QCOMPARE(busqueda::FormatoCantidad(3.5, 1), QStringLiteral("3,5"));
    QCOMPARE(busqueda::FormatoCantidad(0, 2), QStringLiteral("0,00"));
  }

  void programaNuevo_data() {
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("parametro");
    // The parameter depends on the table, compared without letter case: 1 for customers, 0 for
    // suppliers, nothing for sellers, and the table's own name otherwise.
    QTest::newRow("customers in lower case") << "vt_clientes"
                                             << "1";
    QTest::newRow("suppliers") << "VT_PROVEEDORES"
                               << "0";
    QTest::newRow("units") << "V_TA_UNIDAD"
                           << "V_TA_UNIDAD";
    QTest::newRow("sellers") << "V_TA_VENDEDORES"
                             << "";
    QTest::newRow("any other") << "MA_CUENTAS"
                               << "MA_CUENTAS";
  }
  void programaNuevo() {
    QFETCH(QString, tabla);
    const busqueda::ProgramaNuevo p = busqueda::ProgramaParaTabla(tabla);
    // Each table must get some program name; which one is not checked.
    QVERIFY(!p.programa.isEmpty());
    QTEST(p.parametro, "parametro");
  }
};

QTEST_GUILESS_MAIN(TestBusquedaConsulta)
#include "test_busqueda_consulta.moc"
