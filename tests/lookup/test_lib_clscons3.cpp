/*
 * Tests Lib_ClsCons3 against the demo company with lookup windows that show nothing.
 * ConsultaSearch turns a table name or statement into the statement, search column and condition
 * it hands the window. That statement is then run for the administrator and for the restricted
 * user. Other tests cover the mask file, accent order, a one-field mask, multi-select cleanup,
 * unreadable tables, trees, having no window, settings read at creation, the row cap and where
 * conditions are placed. initTestCase builds one demo for all tests, and init empties the settings
 * table before each test.
 */
#include <QtTest>

#include <memory>

#include "data/DB_Dll.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascaraConsulta.h"
#include "lookup/SentenciaConsulta.h"
#include "lookup/support/BaseDemoConsultas.h"
#include "lookup/support/VentanasFalsas.h"
#include "platform/adodb/Recordset.h"
#include "platform/runtime/Prompt.h"

// The lookup class over the demo company: what each lookup hands its window, and that the statement runs.
class TestLibClsCons3 : public QObject {
  Q_OBJECT

  std::unique_ptr<BaseDemoConsultas> m_demo;
  // Path of the default mask file, written once in initTestCase.
  QString m_mascaras;

  // Opens the statement through the data layer; the number of rows, or -1 when it failed or asked anything.
  static qint64 filas(const QString& sql) {
    // The scripted prompt records any box the data layer shows; a single shown box counts as a
    // failure.
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    adodb::Recordset rs;
    gDB().AbrirRecordset(sql, rs);
    if (!prompt.shown.isEmpty()) {
      qWarning() << sql << prompt.shown.first().text;
      return -1;
    }
    // A recordset still in state 0 after the open is counted as failed.
    if (rs.State() == 0) return -1;
    qint64 n = 0;
    while (!rs.Eof()) {
      ++n;
      rs.MoveNext();
    }
    return n;
  }

 private slots:
  void initTestCase() {
    m_demo = std::make_unique<BaseDemoConsultas>();
    QVERIFY(m_demo->valida());
    QVERIFY(m_demo->conecta(QStringLiteral("admin")));
    // A table without a mask, and the same columns under the name whose ID column is listed (in place of the
    // schema's own view of that name).
    for (const char* ddl : {"DROP VIEW v_mv_mutuales",
                            "CREATE TABLE PRECIOS_LISTA (ID INTEGER PRIMARY KEY, CODIGO TEXT COLLATE ZEN_CI, "
                            "NOMBRE TEXT COLLATE ZEN_CI, PRECIO NUMERIC)",
                            "INSERT INTO PRECIOS_LISTA VALUES (1, 'L1', 'Lista mayorista', 10)",
                            "CREATE VIEW v_mv_mutuales AS SELECT * FROM PRECIOS_LISTA"}) {
      // Each statement must run with no error on the connection; the view is dropped first so its
      // name can be reused.
      gDB().EjecutaConsultaSQL(QString::fromLatin1(ddl));
      QCOMPARE(gDB().gCnn.errors().Count(), 0);
    }
    // The mask file lives in the demo's own folder and is filled by mascaras::escribeDefaults.
    m_mascaras = m_demo->carpeta() + QStringLiteral("/consultas.qvl");
    mascaras::escribeDefaults(m_mascaras);
  }
  // Ending the demo closes gDB and uninstalls the settings reader.
  void cleanupTestCase() { m_demo.reset(); }
  // Without this, settings inserted by one test would be read by the next Lib_ClsCons3.
  void init() { BaseDemoConsultas::ajustes().clear(); }

  void entregaALaVentana_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("topConsArt");
    QTest::addColumn<bool>("sinMascaras");
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QString>("campoBusqueda");
    QTest::addColumn<QString>("whereDevuelto");

    // A table name gives a statement built from the mask: TOP with the row cap (1000 by default),
    // the mask's columns, and ORDER BY the search column.
    QTest::newRow("accounts") << "ma_Cuentas"
                              << ""
                              << "" << false << "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  ORDER BY DESCRIPCION"
                              << "DESCRIPCION"
                              << "";
    QTest::newRow("accounts, TopConsArt 50") << "ma_Cuentas"
                                             << ""
                                             << "50" << false
                                             << "SELECT TOP 50 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  ORDER BY DESCRIPCION"
                                             << "DESCRIPCION"
                                             << "";
    // A TopConsArt of 0 keeps 1000, and v_ma_articulos is read from VT_MA_ARTICULOS with suspended
    // articles left out.
    QTest::newRow("articles") << "v_ma_articulos"
                              << ""
                              << "0" << false
                              << "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE "
                                 "SUSPENDIDO = 0 ORDER BY DESCRIPCION"
                              << "DESCRIPCION"
                              << "";
    // The caller's condition is bracketed, placed after WHERE, and handed back in that form
    // through the where pointer.
    QTest::newRow("customers with a condition")
        << "VT_CLIENTES"
        << "CODIGO > 100"
        << "" << false
        << "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE  (CODIGO > 100)  ORDER BY "
           "RAZON_SOCIAL"
        << "RAZON_SOCIAL"
        << " (CODIGO > 100) ";
    QTest::newRow("suppliers: default filter") << "VT_PROVEEDORES"
                                               << ""
                                               << "" << false
                                               << "SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  with(nolock)  "
                                                  "WHERE Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL"
                                               << "RAZON_SOCIAL"
                                               << "";
    QTest::newRow("tasks: padded record") << "v_ta_tareas"
                                          << ""
                                          << "" << false
                                          << "SELECT TOP 1000 Descripcion,IdTarea FROM V_TA_Tareas  with(nolock)  ORDER BY "
                                             "Descripcion"
                                          << "Descripcion"
                                          << "";
    QTest::newRow("warehouses") << "V_TA_DEPOSITO"
                                << ""
                                << "" << false
                                << "SELECT TOP 1000 Descripcion,IdDeposito FROM V_TA_DEPOSITO  with(nolock)  ORDER BY "
                                   "Descripcion"
                                << "Descripcion"
                                << "";
    // With no mask record, the table's own columns are listed in reverse order, here without ID,
    // and NOMBRE becomes the search column; no with(nolock) is added.
    QTest::newRow("table without a mask") << "PRECIOS_LISTA"
                                          << ""
                                          << "" << false << "SELECT TOP 1000 PRECIO,NOMBRE,CODIGO FROM PRECIOS_LISTA  ORDER BY NOMBRE"
                                          << "NOMBRE"
                                          << "";
    // The same columns under this name keep ID, and the condition is placed after WHERE with no
    // with(nolock).
    QTest::newRow("same table as v_mv_mutuales")
        << "v_mv_mutuales"
        << "ID > 0"
        << "" << false << "SELECT TOP 1000 PRECIO,NOMBRE,CODIGO,ID FROM v_mv_mutuales WHERE   (ID > 0)  ORDER BY NOMBRE"
        << "NOMBRE"
        << " (ID > 0) ";
    // Without a mask, the same view lists a third column and orders by IDDEPOSITO, which also
    // becomes the search column.
    QTest::newRow("warehouses without masks")
        << "V_TA_DEPOSITO"
        << ""
        << "" << true << "SELECT TOP 1000 Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO  ORDER BY IDDEPOSITO"
        << "IDDEPOSITO"
        << "";
    QTest::newRow("mask file deleted")
        << "ma_Cuentas"
        << ""
        << "" << true
        << "SELECT TOP 1000 Telefono,Provincia,Localidad,Domicilio,Cuit,Restringida,TipoVista,MedioDePago,Descripcion,"
           "CodigoOpcional,Codigo FROM ma_Cuentas  ORDER BY Descripcion"
        << "Descripcion"
        << "";
    // A full statement is handed over unchanged and gets no search column.
    QTest::newRow("statement") << "Select * from vt_e_mail order by razonsocial"
                               << ""
                               << "" << false << "Select * from vt_e_mail order by razonsocial"
                               << ""
                               << "";
    // With a condition, the statement's WHERE is bracketed and joined with AND, and v_ma_articulos
    // is renamed to VT_MA_ARTICULOS.
    QTest::newRow("statement with a condition, article view")
        << "select IdArticulo, Stock from v_ma_articulos where Stock > 0 order by IdArticulo"
        << "Precio1 > 100 OR IdUnidad = 'M'"
        << "" << false
        << "select IdArticulo, Stock from VT_MA_ARTICULOS where ( Stock > 0 ) AND  (Precio1 > 100 OR IdUnidad = 'M')  "
           "order by IdArticulo"
        << ""
        << " (Precio1 > 100 OR IdUnidad = 'M') ";
  }
  void entregaALaVentana() {
    QFETCH(QString, sql);
    QFETCH(QString, where);
    QFETCH(QString, topConsArt);
    QFETCH(bool, sinMascaras);
    QFETCH(QString, sentencia);
    // Reconnect as admin, because the previous row ended connected as ana.
    QVERIFY(m_demo->conecta(QStringLiteral("admin")));
    if (!topConsArt.isEmpty()) BaseDemoConsultas::ajustes().insert(QStringLiteral("TOPCONSART"), topConsArt);
    VentanasFalsas v;
    Lib_ClsCons3 c;
    c.gUsarMascarasConsultas = true;
    // A deleted file behaves as a file without the table's record.
    c.gRutaMascaraConsultas = sinMascaras ? m_demo->carpeta() + QStringLiteral("/borrado.qvl") : m_mascaras;
    c.CampoDevuelto = QStringLiteral("codigo");
    QString campo;
    // The arguments after sql are: no wanted columns, the initial filter "ro", and pointers that
    // receive the search column and pass the condition in and out.
    c.ConsultaSearch(sql, nullptr, QStringLiteral("ro"), &campo, &where);

    QCOMPARE(v.r.grillas, 1);
    QCOMPARE(v.r.sql, sentencia);
    QTEST(campo, "campoBusqueda");
    QCOMPARE(v.r.campoBusqueda, campo);
    QTEST(where, "whereDevuelto");
    // The window is asked to sort itself only when the statement has no ORDER BY.
    QCOMPARE(v.r.ordenarPorLwv, !sentencia.contains(QStringLiteral("order by"), Qt::CaseInsensitive));
    QCOMPARE(v.r.filtroInicial, QStringLiteral("ro"));
    QCOMPARE(v.r.campoDevuelto, QStringLiteral("codigo"));

    // The statement runs for an administrator and, through the restricted synonyms, for a restricted user.
    const qint64 admin = filas(sentencia);
    QVERIFY2(admin > 0, qPrintable(sentencia));
    QVERIFY(m_demo->conecta(QStringLiteral("ana")));
    QVERIFY2(filas(sentencia) > 0, qPrintable(sentencia));
    // For the plain account lookup, the demo must give between 300 and 1000 rows, the upper end
    // being the cap.
    if (QTest::currentDataTag() == QLatin1String("accounts")) QVERIFY(admin >= 300 && admin <= 1000);
  }

  // The account lookup lists an accented name among its letter, as the suite's Spanish servers sort: who
  // looks under A finds "Álvarez".
  void cuentasEnElOrdenDelServidor() {
    QVERIFY(m_demo->conecta(QStringLiteral("admin")));
    // The expected order: accents sort with their base letter, ñ after n, and the two spellings of
    // Núñez in this order.
    const QStringList nuestras{QStringLiteral("Álvarez, Juan"), QStringLiteral("Ávila, Zulema"), QStringLiteral("Chacinados del Sur"),
                               QStringLiteral("Nuñez, Oscar"),  QStringLiteral("Núñez, Oscar"),  QStringLiteral("Ñandú SRL"),
                               QStringLiteral("Oso Polar SA"),  QStringLiteral("Zapata, Rosa")};
    // Inserted in reverse, so the read order must come from the server's sorting rather than the
    // insertion order.
    for (qsizetype i = nuestras.size(); i-- > 0;)
      gDB().EjecutaConsultaSQL(
          QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('ZZ%1', '%2')").arg(i).arg(nuestras[i]));
    VentanasFalsas v;
    Lib_ClsCons3 c;
    c.gUsarMascarasConsultas = true;
    c.gRutaMascaraConsultas = m_mascaras;
    c.CampoDevuelto = QStringLiteral("codigo");
    QString campo, where;
    c.ConsultaSearch(QStringLiteral("ma_Cuentas"), nullptr, QString(), &campo, &where);
    adodb::Recordset rs;
    gDB().AbrirRecordset(v.r.sql, rs);
    QStringList leidas, antesDeAlvarez;
    for (; !rs.Eof(); rs.MoveNext()) {
      const QString d = rs(0).Value().toString();
      if (nuestras.contains(d)) leidas << d;
      else if (leidas.isEmpty()) antesDeAlvarez << d;
    }
    // The rows are removed before the checks, so a failed check leaves none behind.
    gDB().EjecutaConsultaSQL(QStringLiteral("DELETE FROM MA_CUENTAS WHERE Codigo LIKE 'ZZ_'"));
    QCOMPARE(leidas, nuestras);
    // Every account before the first of ours must start, with its accent stripped, with a letter
    // no later than a.
    for (const QString& d : antesDeAlvarez)
      QVERIFY2(d.normalized(QString::NormalizationForm_D).at(0).toLower() <= QLatin1Char('a'), qPrintable(d));
  }

  void unaMascaraDeUnCampoPideConfigurarla() {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("consultas.qvl"));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A mask record with a single field, which the lookup will not use.
    f.write(mascaras::registro({QStringLiteral("UNICA"), QStringLiteral("MA_UNICA"), QStringLiteral("|CODIGO|"), QString()}));
    f.close();

    VentanasFalsas v;
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    Lib_ClsCons3 c;
    c.gUsarMascarasConsultas = true;
    c.gRutaMascaraConsultas = ruta;
    c.Checks = true;
    c.CampoDevuelto = QStringLiteral("codigo");
    c.ValorDevuelto = QStringLiteral("anterior");
    // Kept to check afterwards that Valores is the same collection, still holding its one value.
    const Coleccion valores = c.Valores;
    valores->append(QStringLiteral("x"));
    Coleccion pedidos = nuevaColeccion();
    pedidos->append(QStringLiteral("NOMBRE"));
    c.ConsultaSearch(QStringLiteral("ma_unica"), &pedidos);

    // Only the warning is shown; no window opens, and each input checked below is left as it was.
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown[0].text, QStringLiteral("Debe configurar la consulta para esta tabla"));
    QCOMPARE(prompt.shown[0].title, QStringLiteral("Aviso al operador"));
    QCOMPARE(prompt.shown[0].style, int(rt::vbInformation));
    QCOMPARE(v.r.grillas, 0);
    QCOMPARE(c.ValorDevuelto.toString(), QStringLiteral("anterior"));
    QCOMPARE(c.Valores, valores);
    QCOMPARE(c.Valores->size(), 1);
    QVERIFY(c.Checks);
    QCOMPARE(c.CampoDevuelto, QStringLiteral("codigo"));
    QVERIFY(pedidos && pedidos->size() == 1);
  }

  void limpiezaTrasUnaSeleccionMultiple() {
    QVERIFY(m_demo->conecta(QStringLiteral("admin")));
    VentanasFalsas v;
    // The user chooses no single value and ticks two rows.
    v.r.elegido = QString();
    v.r.marcados = {QStringLiteral("a@uno.com.ar"), QStringLiteral("b@dos.com.ar")};
    Lib_ClsCons3 c;
    c.Checks = true;
    c.CampoDevuelto = QStringLiteral("email");
    c.UsaCantidades = true;
    Coleccion pedidos = nuevaColeccion();
    pedidos->append(QStringLiteral("razonsocial"));
    const Coleccion original = pedidos;
    // The last argument gives the default values the window starts with.
    c.ConsultaSearch(QStringLiteral("Select * from vt_e_mail order by razonsocial"), &pedidos, QString(), nullptr, nullptr, QString(),
                     false, QStringLiteral("a@uno.com.ar"));

    // What the window saw.
    QVERIFY(v.r.checkBoxes);
    // The window had its ticks cleared once.
    QCOMPARE(v.r.desmarcadas, 1);
    QVERIFY(v.r.usaCantidades);
    QCOMPARE(v.r.valoresDefault, QStringLiteral("a@uno.com.ar"));
    QCOMPARE(v.r.cmpsDevueltos, original);
    QVERIFY(v.r.valoresNadaAlCargar);
    QCOMPARE(v.r.connString, gDB().gConnString);
    QCOMPARE(c.gConnString, gDB().gConnString);
    // What the caller reads, and what was cleaned up.
    QCOMPARE(*c.Valores, (QList<rt::Value>{rt::Value(QStringLiteral("a@uno.com.ar")), rt::Value(QStringLiteral("b@dos.com.ar"))}));
    QVERIFY(c.Cantidades && c.Cantidades->isEmpty());
    QCOMPARE(c.ValorDevuelto.toString(), QString());
    QVERIFY(!c.Checks);
    QCOMPARE(c.CampoDevuelto, QString());
    // The caller's pointer is nulled, and the collection it pointed to is emptied.
    QVERIFY(!pedidos);
    QVERIFY(original->isEmpty());
    QCOMPARE(v.r.descargadas, 1);
    QVERIFY(c.UsaCantidades);
  }

  // A table that cannot be read lists no column; with no search column the statement has no ORDER BY
  // (an ORDER BY with nothing after it would not run).
  void unaTablaIlegible() {
    QVERIFY(m_demo->conecta(QStringLiteral("admin")));
    VentanasFalsas v;
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    prompt.answer(rt::vbAbort);  // the data layer's own error box for the failed read
    Lib_ClsCons3 c;
    QString campo;
    c.ConsultaSearch(QStringLiteral("NO_EXISTE"), nullptr, QString(), &campo);
    // The table read failed, so the statement selects * with no ORDER BY and no search column.
    QCOMPARE(v.r.sql, QStringLiteral("SELECT TOP 1000  *  FROM NO_EXISTE "));
    QCOMPARE(campo, QString());
    QCOMPARE(prompt.shown.size(), 1);
    QString dado = QStringLiteral("CODIGO");
    // A search column given by the caller is used for the ORDER BY.
    c.ConsultaSearch(QStringLiteral("NO_EXISTE"), nullptr, QString(), &dado);
    QCOMPARE(v.r.sql, QStringLiteral("SELECT TOP 1000  *  FROM NO_EXISTE  ORDER BY CODIGO"));
  }

  void arbol() {
    VentanasFalsas v;
    v.r.elegido = QStringLiteral("0101");
    Lib_ClsCons3 c;
    c.Checks = true;
    c.CampoDevuelto = QStringLiteral("IdFamilia");
    c.gUsarMascarasConsultas = true;
    c.gRutaMascaraConsultas = m_mascaras;
    // The final true asks for a tree, so the tree window opens with the statement unchanged.
    c.ConsultaSearch(QStringLiteral("select IdFamilia, Descripcion from v_ta_familias order by IdFamilia"), nullptr, QString(), nullptr,
                     nullptr, QString(), true);
    QCOMPARE(v.r.arboles, 1);
    QCOMPARE(v.r.grillas, 0);
    QCOMPARE(v.r.sql, QStringLiteral("select IdFamilia, Descripcion from v_ta_familias order by IdFamilia"));
    QVERIFY(v.r.checkBoxes);
    QCOMPARE(v.r.campoDevuelto, QStringLiteral("IdFamilia"));
    QCOMPARE(c.ValorDevuelto.toString(), QStringLiteral("0101"));
    // The tree returns its choice in ValorDevuelto and leaves Valores empty; Checks and
    // CampoDevuelto are reset as after a grid.
    QVERIFY(c.Valores && c.Valores->isEmpty());
    QVERIFY(!c.Checks);
    QCOMPARE(c.CampoDevuelto, QString());
  }

  void sinVentanaLoDiceYVuelveComoCancelada() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    Lib_ClsCons3 c;
    c.ValorDevuelto = QStringLiteral("anterior");
    c.Checks = true;
    c.CampoDevuelto = QStringLiteral("codigo");
    // No windows are installed in this test, so the lookup shows one box and resets as if
    // cancelled.
    c.ConsultaSearch(QStringLiteral("select 1 as codigo"));
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY(prompt.shown[0].text.contains(QStringLiteral("no está disponible")));
    QCOMPARE(c.ValorDevuelto.toString(), QString());
    QVERIFY(!c.Checks);
    QCOMPARE(c.CampoDevuelto, QString());
  }

  void ajustesAlCrearse() {
    // Keys are given in upper case, as the settings reader upper-cases the key it asks for.
    BaseDemoConsultas::ajustes().insert(QStringLiteral("STK_NIVEL1"), QString());
    BaseDemoConsultas::ajustes().insert(QStringLiteral("STK_NIVEL2"), QStringLiteral("255"));
    BaseDemoConsultas::ajustes().insert(QStringLiteral("MOSTRARSTOCKENCONSULTAS"), QStringLiteral("SI"));
    BaseDemoConsultas::ajustes().insert(QStringLiteral("USACONSULTALIKE"), QStringLiteral("si"));
    Lib_ClsCons3 c;
    // A blank STK_NIVEL1 becomes 0 while STK_NIVEL2 stays text, and USACONSULTALIKE is matched
    // with "si" in lower case.
    QCOMPARE(c.StkNivel1, rt::Value(0));
    QCOMPARE(c.StkNivel2, rt::Value(QStringLiteral("255")));
    QCOMPARE(c.StkNivel3, rt::Value(QStringLiteral(" ")));  // a missing key reads as one blank
    QCOMPARE(c.MuestraStock, QStringLiteral("SI"));
    QVERIFY(c.UsaConsultaLIKE());
    // A new object starts with Valores empty, a CmpsDevueltos collection, and no Cantidades.
    QVERIFY(c.Valores && c.Valores->isEmpty() && c.CmpsDevueltos && !c.Cantidades);
  }

  void topeDeFilas_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<qint64>("tope");
    // A missing, non-numeric, zero or negative value gives 1000. A leading number is read, halves
    // round to even, and anything above 2147483647 is held to that value.
    QTest::newRow("missing") << " " << qint64(1000);
    QTest::newRow("no number") << "muchos" << qint64(1000);
    QTest::newRow("zero") << "0" << qint64(1000);
    QTest::newRow("negative") << "-20" << qint64(1000);
    QTest::newRow("leading number") << "50 filas" << qint64(50);
    QTest::newRow("half to even, down") << "2.5" << qint64(2);
    QTest::newRow("half to even, up") << "3.5" << qint64(4);
    QTest::newRow("largest") << "2147483647" << qint64(2147483647);
    QTest::newRow("beyond") << "99999999999" << qint64(2147483647);
  }
  void topeDeFilas() {
    QFETCH(QString, valor);
    QTEST(consultas::TopeFilas(valor), "tope");
  }

  void condicionEnUnaSentencia_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("resultado");
    // A blank condition leaves the statement as it is.
    QTest::newRow("no condition") << "select a from t where b = 1"
                                  << "  "
                                  << "select a from t where b = 1";
    QTest::newRow("before ORDER BY") << "select a from t order by a"
                                     << " (b = 1) "
                                     << "select a from t  WHERE  (b = 1)  order by a";
    // The outer WHERE is bracketed and joined with AND before GROUP BY, while the sub-query's
    // WHERE and the quoted word are ignored.
    QTest::newRow("before GROUP BY, after a sub-query's WHERE")
        << "select a, count(*) from t where a in (select x from u where y = 'where') group by a"
        << "(b = 1)"
        << "select a, count(*) from t where ( a in (select x from u where y = 'where') ) AND (b = 1) group by a";
    // A condition that begins with its own WHERE has that word taken out and is put after a single
    // WHERE.
    QTest::newRow("caller's own WHERE") << "select a from t"
                                        << " (WHERE b = 1) "
                                        << "select a from t WHERE  ( b = 1)  ";
    QTest::newRow("caller's own WHERE, statement's WHERE") << "select a from t where c = 2"
                                                           << "where b = 1"
                                                           << "select a from t where ( c = 2) AND  b = 1 ";
  }
  void condicionEnvuelta() {
    // Text is bracketed with blanks around it unless it already begins with a parenthesis or a
    // blank; empty text stays empty.
    QCOMPARE(consultas::EnvuelveCondicion(QStringLiteral("a = 1")), QStringLiteral(" (a = 1) "));
    QCOMPARE(consultas::EnvuelveCondicion(QStringLiteral("(a = 1) OR b = 2")), QStringLiteral("(a = 1) OR b = 2"));
    QCOMPARE(consultas::EnvuelveCondicion(QStringLiteral(" x ")), QStringLiteral(" x "));
    QCOMPARE(consultas::EnvuelveCondicion(QString()), QString());
  }

  void condicionEnUnaSentencia() {
    QFETCH(QString, sql);
    QFETCH(QString, where);
    QTEST(consultas::DesdeSentencia(sql, where), "resultado");
  }
};

QTEST_GUILESS_MAIN(TestLibClsCons3)
#include "test_lib_clscons3.moc"
