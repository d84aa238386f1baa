/*
 * Tests the tree lookup window against a table ARBOL_T built in the demo database: how nodes nest
 * by code prefix, how text in the search box moves the current node, how checking a node spreads
 * to its descendants, and what accepting or cancelling returns. initTestCase connects the demo and
 * fills the table once. Each test then opens its own window through ventana, or shows it modally
 * when keyboard focus matters. The F5 tests check that the search rewrites the statement and
 * reloads only the matches without showing a prompt.
 */
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>
#include <memory>

#include "data/DB_Dll.h"
#include "lookup/support/BaseDemoConsultas.h"
#include "lookup/ventanas/Lib_FrmCons3Tree.h"
#include "platform/runtime/Prompt.h"
#include "platform/ui/KeyCodes.h"

namespace {
// Every window opened on this statement sees the eleven rows initTestCase inserts plus a root
// node, which gives the count of 12 checked below.
const QString kCadena = QStringLiteral("select Codigo, Descripcion from ARBOL_T order by Codigo");
}

// The tree lookup window over a chain of nine levels and the demo accounts.
class TestLibFrmCons3Tree : public QObject {
  Q_OBJECT
  std::unique_ptr<BaseDemoConsultas> m_demo;

  // The fields are set before Form_Load, which builds the tree from them; the window comes back
  // loaded but not shown.
  static std::unique_ptr<Lib_FrmCons3Tree> ventana(const QString& sql, const QString& campo, bool checks) {
    auto v = std::make_unique<Lib_FrmCons3Tree>();
    v->sql = sql;
    v->CampoDevuelto = campo;
    v->CheckBoxes = checks;
    v->Form_Load();
    return v;
  }
  // Node keys are the code prefixed with 'A' (the root's key is plain "A"), so the match compares
  // against that form; returns nullptr when no node has the code.
  static QTreeWidgetItem* nodo(Lib_FrmCons3Tree& v, const QString& codigo) {
    for (QTreeWidgetItem* n : v.nodos())
      if (Lib_FrmCons3Tree::clave(n) == QLatin1Char('A') + codigo) return n;
    return nullptr;
  }
  static QString actual(Lib_FrmCons3Tree& v) { return Lib_FrmCons3Tree::clave(v.arbol()->currentItem()); }

 private slots:
  // Builds a chain where each code extends the previous one by a '1', from "1" up to nine ones, so
  // each level nests under the one before; "2" carries a quote, doubled in the SQL, and "3-B"
  // contains a dash.
  void initTestCase() {
    m_demo = std::make_unique<BaseDemoConsultas>();
    QVERIFY(m_demo->valida());
    QVERIFY(m_demo->conecta(QStringLiteral("admin")));
    gDB().EjecutaConsultaSQL(QStringLiteral("CREATE TABLE ARBOL_T (Codigo TEXT, Descripcion TEXT)"));
    QString codigo;
    for (int nivel = 1; nivel <= 9; ++nivel) {
      codigo += QLatin1Char('1');
      gDB().EjecutaConsultaSQL(QStringLiteral("INSERT INTO ARBOL_T VALUES ('%1', 'Nivel %2')").arg(codigo).arg(nivel));
    }
    gDB().EjecutaConsultaSQL(QStringLiteral("INSERT INTO ARBOL_T VALUES ('2', 'O''Kelly')"));
    gDB().EjecutaConsultaSQL(QStringLiteral("INSERT INTO ARBOL_T VALUES ('3-B', 'Guion')"));
    // A failed statement above would leave an error on the connection, so a count of zero confirms
    // that all eleven rows exist.
    QCOMPARE(gDB().gCnn.errors().Count(), 0);
  }
  void cleanupTestCase() { m_demo.reset(); }

  void busquedaIncremental() {
    auto v = ventana(kCadena, QStringLiteral("CODIGO"), false);
    // The root plus the 11 rows gives 12; "111" hangs under "11", so the tree follows code
    // prefixes.
    QCOMPARE(v->nodos().size(), 12);
    QCOMPARE(v->nodos().first()->text(0), QStringLiteral("Consulta..."));
    QCOMPARE(Lib_FrmCons3Tree::clave(nodo(*v, QStringLiteral("111"))->parent()), QStringLiteral("A11"));
    QComboBox* c = v->cajaBusqueda();
    // Each setEditText moves the current node at once, without F5: "111" matches by code, "nivel
    // 4" by description regardless of case, and "o'k" by a description that contains a quote.
    c->setEditText(QStringLiteral("111"));
    QCOMPARE(actual(*v), QStringLiteral("A111"));
    c->setEditText(QStringLiteral("nivel 4"));
    QCOMPARE(actual(*v), QStringLiteral("A1111"));
    c->setEditText(QStringLiteral("o'k"));
    QCOMPARE(actual(*v), QStringLiteral("A2"));
    c->setEditText(QStringLiteral("3-"));  // only the part before the first "-" is the code
    QCOMPARE(actual(*v), QStringLiteral("A2"));
    c->setEditText(QStringLiteral("3"));
    QCOMPARE(actual(*v), QStringLiteral("A3-B"));
    // Clearing the box brings the selection back to the root.
    c->setEditText(QString());
    QCOMPARE(actual(*v), QStringLiteral("A"));
  }

  // Checking "1" spreads to its descendants for six levels only: codes of one to seven ones become
  // checked, while eight and nine stay unchecked.
  void marcasSeisNivelesAbajo() {
    auto v = ventana(kCadena, QStringLiteral("CODIGO"), true);
    nodo(*v, QStringLiteral("1"))->setCheckState(0, Qt::Checked);  // the user's click
    QString codigo;
    QList<bool> marcados;
    for (int nivel = 1; nivel <= 9; ++nivel) {
      codigo += QLatin1Char('1');
      marcados << (nodo(*v, codigo)->checkState(0) == Qt::Checked);
    }
    QCOMPARE(marcados, (QList<bool>{true, true, true, true, true, true, true, false, false}));
    QCOMPARE(v->nodos().first()->checkState(0), Qt::Unchecked);  // ancestors untouched
    // Accept collects the code of every checked node in tree order: the seven of the chain plus
    // "2", eight in all, first "1" and last "2".
    nodo(*v, QStringLiteral("2"))->setCheckState(0, Qt::Checked);
    v->CmdAceptar_Click();
    QVERIFY(v->Valores);
    QCOMPARE(v->Valores->size(), 8);
    QCOMPARE(v->Valores->first().toString(), QStringLiteral("1"));
    QCOMPARE(v->Valores->last().toString(), QStringLiteral("2"));
  }

  // With the demo accounts restricted to codes starting with C, accepting looks up the chosen code
  // and returns it in ValorDevuelto; neither accept may raise a prompt.
  void aceptarValidaElCodigo() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    auto v = ventana(QStringLiteral("select Codigo, Descripcion from MA_CUENTAS where Codigo like 'C%' order by Codigo"),
                     QStringLiteral("Codigo"), false);
    QVERIFY(v->nodos().size() > 2);
    const QString codigo = Lib_FrmCons3Tree::clave(v->nodos()[1]).mid(1);
    v->arbol()->setCurrentItem(v->nodos()[1]);
    v->CmdAceptar_Click();
    QCOMPARE(v->ValorDevuelto.toString(), codigo);
    v->arbol()->setCurrentItem(v->nodos().first());  // the root looks up an empty code
    v->CmdAceptar_Click();
    QCOMPARE(v->ValorDevuelto.toString(), QString());
    QVERIFY(prompt.shown.isEmpty());
    // Cancelling must leave Valores unset.
    v->CmdCancelar_Click();
    QVERIFY(!v->Valores);
  }

  // As it opens the tree has the focus, the root chosen: typed letters search codes and descriptions
  // through the box, arrows come back to the tree on the node found, Enter accepts it, F5 searches.
  void alAbrirseElTecladoVaAlArbol_data() {
    // Each row lists the keys typed, the code of the node that is current when Enter is pressed,
    // and the node count at that point; F5 narrows the tree to the root and "2".
    QTest::addColumn<QStringList>("teclas");
    QTest::addColumn<QString>("devuelto");
    QTest::addColumn<int>("nodos");
    QTest::newRow("description, Down, Enter") << QStringList{"o'k", "<Down>", "<Enter>"} << "2" << 12;
    QTest::newRow("code, Up, Enter") << QStringList{"11", "<Up>", "<Enter>"} << "11" << 12;
    QTest::newRow("F5 from the tree") << QStringList{"o'k", "<Down>", "<F5>", "<Down>", "<Enter>"} << "2" << 2;
  }
  void alAbrirseElTecladoVaAlArbol() {
    QFETCH(QStringList, teclas);
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    auto v = std::make_unique<Lib_FrmCons3Tree>();
    v->sql = kCadena;
    v->CampoDevuelto = QStringLiteral("OTRO");  // no table lookup: the test reads the node chosen
    QString alAbrir, elegido;
    QWidget* foco = nullptr;
    int nodos = 0;
    // The timer fires only once MuestraModal's event loop runs, so this lambda drives the open
    // dialog: it waits for activation, records the focus and the current node, then sends each key
    // to whichever widget has the focus at that moment, noting the current node just before Enter.
    QTimer::singleShot(0, v.get(), [&] {
      QVERIFY(QTest::qWaitFor([&] { return v->isActiveWindow(); }));
      foco = QApplication::focusWidget();
      alAbrir = actual(*v);
      const QHash<QString, Qt::Key> nombres{
          {"<Down>", Qt::Key_Down}, {"<Up>", Qt::Key_Up}, {"<Enter>", Qt::Key_Return}, {"<F5>", Qt::Key_F5}};
      for (const QString& t : std::as_const(teclas)) {
        if (t == QLatin1String("<Enter>")) elegido = actual(*v);
        if (nombres.contains(t)) QTest::keyClick(QApplication::focusWidget(), nombres[t]);
        else QTest::keyClicks(QApplication::focusWidget(), t);
      }
      nodos = int(v->nodos().size());
      // If Enter did not close the dialog, cancelling ends the modal loop so the test cannot hang;
      // the Accepted check below then fails.
      if (v->isVisible()) v->CmdCancelar_Click();
    });
    v->MuestraModal();
    QVERIFY(prompt.shown.isEmpty());
    QCOMPARE(foco, v->arbol());
    QCOMPARE(alAbrir, QStringLiteral("A"));
    QFETCH(QString, devuelto);
    QCOMPARE(elegido, QLatin1Char('A') + devuelto);
    QTEST(nodos, "nodos");
    QCOMPARE(v->result(), int(QDialog::Accepted));
  }

  // F5 rewrites sql with a LIKE on Descripcion, doubling the quote in "o'k" and adding an ESCAPE
  // clause, then reloads the tree from the server.
  void f5BuscaEnElServidor() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    auto v = ventana(kCadena, QStringLiteral("CODIGO"), false);
    v->cajaBusqueda()->setEditText(QStringLiteral("o'k"));
    QVERIFY(v->CmbSearch_KeyDown(ui::vbKeyF5));
    QVERIFY(prompt.shown.isEmpty());
    QCOMPARE(v->nodos().size(), 2);  // the root and "2 - O'Kelly"
    QVERIFY(v->sql.contains(QStringLiteral(" where Descripcion like '%o''k%' ESCAPE '\\' order by")));
  }

  // The tree's F5 joins its condition as the grid's does: before the statement's GROUP BY, with " where "
  // when the only WHERE is a quoted name.
  void f5SobreLaSentenciaPropia_data() {
    QTest::addColumn<QString>("sql");
    QTest::newRow("GROUP BY") << "select Codigo, Descripcion from ARBOL_T group by Codigo, Descripcion order by Codigo";
    QTest::newRow("quoted WHERE") << "select Codigo, Descripcion, 1 as \"where\" from ARBOL_T order by Codigo";
  }
  void f5SobreLaSentenciaPropia() {
    QFETCH(QString, sql);
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    // Both statements first load all 12 nodes; after F5, a prompt would mean the rewritten
    // statement failed, so its text is printed with the prompt's message.
    auto v = ventana(sql, QStringLiteral("CODIGO"), false);
    QCOMPARE(v->nodos().size(), 12);
    v->cajaBusqueda()->setEditText(QStringLiteral("o'k"));
    QVERIFY(v->CmbSearch_KeyDown(ui::vbKeyF5));
    QVERIFY2(prompt.shown.isEmpty(), qPrintable(v->sql + QStringLiteral(": ") + prompt.shown.value(0).text));
    QCOMPARE(v->nodos().size(), 2);  // the root and "2 - O'Kelly"
  }
};

// QTEST_MAIN builds a QApplication, which the windows need.
QTEST_MAIN(TestLibFrmCons3Tree)
#include "test_lib_frmcons3tree.moc"
