/*
 * Drives the grid lookup window Lib_FrmCons3 against a demo database with Qt Test. A window is
 * either built directly (statement, fields, Form_Load) or opened modally through gLibConsulta().
 * initTestCase connects as admin, inserts awkward accounts and e-mails, records the account count,
 * writes default masks and installs the lookup windows. Each test then checks the row model, the
 * search boxes, F5 narrowing, the keyboard, the returned values or the reset state. A modal lookup
 * blocks, so the test first queues a callback with alAbrirse; that callback acts on the window and
 * must close or accept it. Settings on gLibConsulta() and the database rows are shared between
 * tests, so additions are undone with scope guards.
 */
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <functional>
#include <memory>

#include "data/AjustesDatos.h"
#include "data/DB_Dll.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascaraConsulta.h"
#include "lookup/SentenciaConsulta.h"
#include "lookup/support/BaseDemoConsultas.h"
#include "lookup/ventanas/InstalaVentanasConsulta.h"
#include "lookup/ventanas/LanzaPrograma.h"
#include "lookup/ventanas/Lib_FrmCons3.h"
#include "lookup/ventanas/ModeloFilasConsulta.h"
#include "platform/adodb/Recordset.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/ui/KeyCodes.h"

namespace {

// The 200-character description inserted as account Z0003; tests compare it whole, so the model
// must keep long text uncut.
const QString kLargo = QString(200, QLatin1Char('L'));
// Statement used by most tests. Tests expect it to return every account (rowCount equals m_total),
// so they hold only while MA_CUENTAS has at most 1000 rows. CmdNueva_Click must restore exactly
// this text.
const QString kCuentas = QStringLiteral("SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  ORDER BY DESCRIPCION");

// Runs `f` on the modal window once the event loop of the lookup is running.
void alAbrirse(std::function<void(QWidget*)> f, int intentos = 2000) {
  // Polls with single-shot timers instead of a loop, so the test can go on into the blocking modal
  // call. The callback then runs inside that window's event loop. After `intentos` empty ticks of
  // 5 ms it stops quietly and never calls `f`.
  QTimer::singleShot(5, qApp, [f, intentos] {
    // Null until the lookup's modal loop has started, which is why the poll retries.
    QWidget* w = QApplication::activeModalWidget();
    if (w) f(w);
    else if (intentos > 0) alAbrirse(f, intentos - 1);
  });
}

// Types text that need not be ASCII, one key event per character.
void teclea(QWidget* w, const QString& texto) {
  // The key code is the upper-case Unicode value, as Qt's letter keys are. The event text keeps
  // the character as typed, so widgets that read the text receive "ñ" or lower case. Press and
  // release are delivered at once with sendEvent, without going through the platform.
  for (const QChar c : texto) {
    QKeyEvent abajo(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &abajo);
    QKeyEvent arriba(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &arriba);
  }
}

// Runs a one-value query such as count(*) and returns the first field of the first row as an
// integer. It gives 0 when there is no row, and also when the value is not numeric (toLongLong
// fails).
qint64 cuenta(const QString& sql) {
  adodb::Recordset rs;
  gDB().AbrirRecordset(sql, rs);
  return rs.Eof() ? 0 : rs.Fields(0).Value().toString().toLongLong();
}

}  // namespace

// The grid lookup window on the demo company, with awkward accounts added: a quote, non-ASCII letters,
// a 200-character name and a Null description.
class TestLibFrmCons3 : public QObject {
  Q_OBJECT
  std::unique_ptr<BaseDemoConsultas> m_demo;
  // Number of accounts after the inserts, set once in initTestCase. Full-list row counts are
  // compared against it.
  qint64 m_total = 0;

  // Builds a window that is not shown. The fields must be set before Form_Load, which reads the
  // rows of `sql`. The lower-case "codigo" matches the CODIGO column because column lookup ignores
  // case (IndiceColumna(" codigo ") gives 2). The unique_ptr destroys the window when the test
  // ends.
  std::unique_ptr<Lib_FrmCons3> ventana(const QString& sql, bool checks = false) {
    auto v = std::make_unique<Lib_FrmCons3>();
    v->sql = sql;
    v->CampoDevuelto = QStringLiteral("codigo");
    v->CheckBoxes = checks;
    v->Form_Load();
    return v;
  }

 private slots:
  // Runs once before all tests; every later test depends on the rows and settings made here.
  void initTestCase() {
    m_demo = std::make_unique<BaseDemoConsultas>();
    QVERIFY(m_demo->valida());
    QVERIFY(m_demo->conecta(QStringLiteral("admin")));
    // 'D''ANGELO' is an escaped quote and stores D'ANGELO. Z0004 gets a NULL description. The
    // MA_EMAIL rows link Z0001 and Z0002 to addresses used by the multiple e-mail pick and the
    // GROUP BY sub-query case.
    for (const QString& s : {QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('Z0001', 'D''ANGELO')"),
                             QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('Z0002', 'Ñandú S.A.')"),
                             QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('Z0003', '%1')").arg(kLargo),
                             QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('Z0004', NULL)"),
                             QStringLiteral("INSERT INTO MA_EMAIL (Cuenta, Nombre, eMail) VALUES ('Z0001', 'a', 'dangelo@example.com')"),
                             QStringLiteral("INSERT INTO MA_EMAIL (Cuenta, Nombre, eMail) VALUES ('Z0002', 'b', 'nandu@example.com')")}) {
      gDB().EjecutaConsultaSQL(s);
      // The connection's error collection is checked after each insert, so a failed insert stops
      // the suite before any test relies on that row.
      QCOMPARE(gDB().gCnn.errors().Count(), 0);
    }
    // Counted after the inserts, so m_total includes Z0001 to Z0004.
    m_total = cuenta(QStringLiteral("select count(*) from MA_CUENTAS"));
    QVERIFY(m_total > 300);
    // The default masks are written to a file in the demo folder and mask use is turned on with
    // that path. Lookups started below by a table name, such as "ma_Cuentas", run with these
    // masks.
    mascaras::escribeDefaults(m_demo->carpeta() + QStringLiteral("/consultas.qvl"));
    gLibConsulta().gUsarMascarasConsultas = true;
    gLibConsulta().gRutaMascaraConsultas = m_demo->carpeta() + QStringLiteral("/consultas.qvl");
    // cleanupTestCase undoes this with setVentanasConsulta({}, {}) before the demo base is
    // dropped.
    InstalaVentanasConsulta();
  }
  void cleanupTestCase() {
    // Runs before m_demo is reset, so the installed windows are removed while the demo base still
    // exists.
    setVentanasConsulta({}, {});
    m_demo.reset();
  }

  void columnasYFilas() {
    rt::ScriptedPrompt prompt;
    // While `scope` lives, message boxes go to `prompt`, which records each one in `shown` instead
    // of displaying it. An empty `shown` means the load raised no message.
    rt::ScopedPrompt scope(prompt);
    auto v = ventana(kCuentas);
    QVERIFY(prompt.shown.isEmpty());
    ModeloFilasConsulta* m = v->modelo();
    QCOMPARE(m->columnCount(), 2);
    QCOMPARE(m->titulo(0).toUpper(), QStringLiteral("DESCRIPCION"));
    // IndiceColumna is 1-based and trims and ignores case: " codigo " gives 2, and an unknown name
    // gives 0. Callers subtract 1 to get a model column.
    QCOMPARE(v->IndiceColumna(QStringLiteral(" codigo ")), 2);
    QCOMPARE(v->IndiceColumna(QStringLiteral("nada")), 0);
    // Every account loads, so TOP 1000 must cover m_total.
    QCOMPARE(m->rowCount(), int(m_total));
    QCOMPARE(v->tablaConsulta(), QStringLiteral("MA_CUENTAS"));
    QStringList textos;
    for (int r = 0; r < m->rowCount(); ++r) textos << m->texto(r, 0);
    QVERIFY(textos.contains(QStringLiteral("D'ANGELO")));
    QVERIFY(textos.contains(QStringLiteral("Ñandú S.A.")));
    QVERIFY(textos.contains(kLargo));
    // indexOf(QString()) finds the first empty description in DESCRIPCION order, so Z0004's NULL
    // must be the first empty text in the list.
    QCOMPARE(m->texto(textos.indexOf(QString()), 1), QStringLiteral("Z0004"));  // Null reads as ""
    // Columns as wide as their fields' letters "X" (the Null-description text column has no size: 60).
    const QFontMetrics fm(v->lista()->font());
    QCOMPARE(v->lista()->horizontalHeader()->sectionSize(0), fm.horizontalAdvance(QString(60, QLatin1Char('X'))));
    // Every column has a search box over it, named for its field.
    QCOMPARE(v->cajaBusqueda(1)->toolTip(), QStringLiteral("F5 realiza nueva busqueda"));
  }

  void busquedaIncremental() {
    auto v = ventana(kCuentas);
    ModeloFilasConsulta* m = v->modelo();
    QComboBox* c = v->cajaBusqueda(0);
    // setEditText alone drives the incremental search, with no F5: the selection moves to the
    // first row whose column 0 starts with the text, ignoring case.
    c->setEditText(QStringLiteral("ju"));
    const int f = v->filaSeleccionada();
    QVERIFY(f >= 0);
    QVERIFY(m->texto(f, 0).startsWith(QStringLiteral("ju"), Qt::CaseInsensitive));
    // The rows above `f` are checked too, so the chosen row is the first match and not just any
    // match.
    for (int r = 0; r < f; ++r) QVERIFY(!m->texto(r, 0).startsWith(QStringLiteral("ju"), Qt::CaseInsensitive));
    c->setEditText(QStringLiteral("juxxxxxxxx"));
    QCOMPARE(v->filaSeleccionada(), f);  // no match keeps the selection
    c->setEditText(QString());
    // Empty text brings the selection back to row 0.
    QCOMPARE(v->filaSeleccionada(), 0);
    // The second box searches the second column.
    v->cajaBusqueda(1)->setEditText(QStringLiteral("z0003"));
    // "z0003" in lower case still finds code Z0003, the row with the 200-character name.
    QCOMPARE(m->texto(v->filaSeleccionada(), 0), kLargo);
  }

  void f5EnAmbosModos_data() {
    // `like` sets CfgUsaConsultaLIKE: false searches by prefix, true searches for the text
    // anywhere.
    QTest::addColumn<bool>("like");
    QTest::newRow("starts with") << false;
    QTest::newRow("contains") << true;
  }
  void f5EnAmbosModos() {
    QFETCH(bool, like);
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    auto v = ventana(kCuentas);
    v->CfgUsaConsultaLIKE = like;
    // The typed text carries a quote, so the narrowed statement must still run; the empty `shown`
    // check below proves it did.
    v->cajaBusqueda(0)->setEditText(QStringLiteral("d'a"));
    QTest::keyClick(v->lista(), Qt::Key_F5);  // F5 on the list searches with the current box
    QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.shown.value(0).text));
    QCOMPARE(v->modelo()->rowCount(), 1);
    QCOMPARE(v->modelo()->texto(0, 0), QStringLiteral("D'ANGELO"));
    // After F5 the box is emptied.
    QVERIFY(v->cajaBusqueda(0)->currentText().isEmpty());
    // A second search narrows the first; "Nueva Busqueda" returns to the first statement.
    v->cajaBusqueda(1)->setEditText(QStringLiteral("Z9"));
    // Calls the box's key handler directly with its index, as pressing F5 in box 1 would. "Z9"
    // matches no account, so no rows remain, and the statement now holds both conditions joined by
    // " and ".
    v->CmbSearch_KeyDown(1, ui::vbKeyF5, 0);
    QVERIFY(prompt.shown.isEmpty());
    QCOMPARE(v->modelo()->rowCount(), 0);
    QVERIFY(v->sql.contains(QStringLiteral(" and ")));
    // Restores the statement given before the first F5 and reloads every row.
    v->CmdNueva_Click();
    QCOMPARE(v->sql.trimmed(), kCuentas);
    QCOMPARE(v->modelo()->rowCount(), int(m_total));
    // Only the contains mode finds a name by its middle.
    v->cajaBusqueda(0)->setEditText(QStringLiteral("angelo"));
    // In contains mode "angelo" finds D'ANGELO by its middle. In prefix mode, every row found must
    // start with "angelo", as the loop below checks for each one.
    v->CmbSearch_KeyDown(0, ui::vbKeyF5, 0);
    QStringList filas;
    for (int r = 0; r < v->modelo()->rowCount(); ++r) filas << v->modelo()->texto(r, 0);
    QCOMPARE(filas.contains(QStringLiteral("D'ANGELO")), like);
    if (!like)
      for (const QString& f : std::as_const(filas)) QVERIFY(f.startsWith(QStringLiteral("angelo"), Qt::CaseInsensitive));
  }

  // The window as it opens through the lookup class: the list has the focus on its first row, and the
  // user's first keys act at once. A search box's arrow keys give the list the focus on the row the
  // search chose.
  void alAbrirseElTecladoVaALaLista_data() {
    QTest::addColumn<QStringList>("teclas");  // typed text, or "<Down>", "<Up>", "<PgDn>", "<Enter>", "<Space>", "<F5>"
    QTest::addColumn<bool>("casillas");
    QTest::addColumn<QString>("devuelto");  // single pick: ValorDevuelto; check boxes: the values, joined by ","
    // "<first>" and "<second>" are replaced after the run by the codes of rows 0 and 1 as read
    // when the window opened, so the cases do not fix the demo data's order.
    QTest::newRow("Enter at once: the first row") << QStringList{"<Enter>"} << false << "<first>";
    QTest::newRow("typed, Down, Enter") << QStringList{"d'an", "<Down>", "<Enter>"} << false << "Z0001";
    QTest::newRow("typed, Up, Enter") << QStringList{"d'an", "<Up>", "<Enter>"} << false << "Z0001";
    QTest::newRow("typed, Page Down, Enter") << QStringList{"d'an", "<PgDn>", "<Enter>"} << false << "Z0001";
    QTest::newRow("typed, F5, Down, Enter") << QStringList{"d'an", "<F5>", "<Down>", "<Enter>"} << false << "Z0001";
    QTest::newRow("Space ticks one row") << QStringList{"<Space>", "<Enter>"} << true << "<first>";
    QTest::newRow("Down, Space ticks the second row") << QStringList{"<Down>", "<Space>", "<Enter>"} << true << "<second>";
  }
  void alAbrirseElTecladoVaALaLista() {
    QFETCH(QStringList, teclas);
    QFETCH(bool, casillas);
    QFETCH(QString, devuelto);
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    // Set on the shared lookup object before ConsultaSearch. Other tests show the lookup clears
    // CampoDevuelto and resets Checks afterwards, so each test sets them again.
    gLibConsulta().Checks = casillas;
    gLibConsulta().CampoDevuelto = QStringLiteral("codigo");
    QWidget* foco = nullptr;
    int filaAlAbrir = -2;
    QStringList primeros;
    alAbrirse([&](QWidget* w) {
      auto* v = qobject_cast<Lib_FrmCons3*>(w);
      // A window of another class is closed so the modal call can return. close() returns bool, so
      // both returns give the lambda the same return type.
      if (!v) return w->close();
      (void)QTest::qWaitFor([v] { return v->isActiveWindow(); });
      foco = QApplication::focusWidget();
      filaAlAbrir = v->filaSeleccionada();
      // IndiceColumna is 1-based, hence the "- 1" to read the codigo column from the model.
      for (int r = 0; r < 2; ++r) primeros << v->modelo()->texto(r, v->IndiceColumna(QStringLiteral("codigo")) - 1);
      const QHash<QString, Qt::Key> nombres{{"<Down>", Qt::Key_Down},    {"<Up>", Qt::Key_Up},       {"<PgDn>", Qt::Key_PageDown},
                                            {"<Enter>", Qt::Key_Return}, {"<Space>", Qt::Key_Space}, {"<F5>", Qt::Key_F5}};
      for (const QString& t : teclas) {
        // Each key goes where the focus is at that moment, as a user's keyboard sends it.
        if (nombres.contains(t)) QTest::keyClick(QApplication::focusWidget(), nombres[t]);
        else teclea(QApplication::focusWidget(), t);
        // Enter can close the window partway through the list. The keys left over are dropped so
        // they don't reach another widget.
        if (!v->isVisible()) break;
      }
      // If the keys left the window open, Accept is pressed so ConsultaSearch returns.
      if (v->isVisible()) v->CmdAceptar_Click();
      return true;
    });
    // Blocks until the callback closes the window.
    gLibConsulta().ConsultaSearch(QStringLiteral("ma_Cuentas"));
    QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.shown.value(0).text));
    QCOMPARE(foco->objectName(), QStringLiteral("ListView1"));
    QCOMPARE(filaAlAbrir, 0);
    if (devuelto == QLatin1String("<first>")) devuelto = primeros.value(0);
    if (devuelto == QLatin1String("<second>")) devuelto = primeros.value(1);
    // With check boxes the result arrives in Valores, one value per ticked row in list order, and
    // is joined with "," for the comparison.
    if (casillas) {
      QVERIFY(gLibConsulta().Valores);
      QStringList valores;
      for (const rt::Value& x : *gLibConsulta().Valores) valores << x.toString();
      QCOMPARE(valores.join(QLatin1Char(',')), devuelto);
    } else {
      QCOMPARE(gLibConsulta().ValorDevuelto.toString(), devuelto);
    }
  }

  // Tab walks the boxes, the list and the buttons, "Marcar" and "Nuevo" last; it leaves the list.
  void tabulaPorLosControles() {
    auto v = ventana(kCuentas);
    v->show();
    // The window must be active before focus and Tab events act on its widgets.
    QVERIFY(QTest::qWaitForWindowActive(v.get()));
    v->cajaBusqueda(0)->setFocus();
    QStringList orden;
    // Seven Tab presses starting from box 0. The expected order begins at box 1, then the list,
    // then the five buttons.
    for (int i = 0; i < 7; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* f = QApplication::focusWidget();
      // A box's editor stands for its box.
      orden << (f->parentWidget() && qobject_cast<QComboBox*>(f->parentWidget()) ? f->parentWidget() : f)->objectName();
    }
    QCOMPARE(orden, (QStringList{"CmbSearch1", "ListView1", "CmdAceptar", "CmdCancelar", "CmdNueva", "CmdTodos", "CmdNuevo"}));
  }

  // The search boxes stay over their columns while the list scrolls sideways.
  void cajasSiguenElDesplazamiento() {
    // "select *" gives enough columns that a 500-pixel-wide window needs a horizontal scroll bar,
    // which the next check requires.
    auto v = ventana(QStringLiteral("select * from MA_CUENTAS"));
    v->resize(500, 400);
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.get()));
    QScrollBar* barra = v->lista()->horizontalScrollBar();
    QVERIFY(barra->maximum() > 0);
    QHeaderView* h = v->lista()->horizontalHeader();
    // Scrolls to the middle, to the end and back to the start, so both directions are covered.
    for (int valor : {barra->maximum() / 2, barra->maximum(), 0}) {
      barra->setValue(valor);
      for (int i = 0; i < v->modelo()->columnCount(); ++i)
        QCOMPARE(v->cajaBusqueda(i)->x(), v->lista()->frameWidth() + h->sectionViewportPosition(i));
    }
  }

  // Typed "_" and "[" are searched for as typed, "%" and "*" stay wildcards, and a statement whose WHERE
  // holds an OR is narrowed as a whole.
  void f5TextoLiteralSobreUnOr_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("codigos");
    // "_" is literal: only 'A_B [1]' (Z0005) starts with "a_b". As a wildcard it would also match
    // 'AXB 1'.
    QTest::newRow("underscore") << "a_b" << QStringList{"Z0005"};
    // "*" is a wildcard and "[1]" is literal, so only Z0005 holds "[1]". Read as a character
    // class, it would also match the "1" in 'AXB 1'.
    QTest::newRow("bracket") << "*[1]" << QStringList{"Z0005"};
    // "%" matches both the "_" of 'A_B' and the "X" of 'AXB', so both new accounts are found.
    QTest::newRow("percent") << "a%b" << QStringList{"Z0005", "Z0006"};
    // "A…1" matches 'A_B [1]' and 'AXB 1'. D'ANGELO (Z0001) never matches any row here.
    QTest::newRow("asterisk") << "a*1" << QStringList{"Z0005", "Z0006"};
  }
  void f5TextoLiteralSobreUnOr() {
    QFETCH(QString, texto);
    QFETCH(QStringList, codigos);
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    // Both rows are added for each data row. The scope guard deletes them when the function ends,
    // even after a failed check, so other tests keep the accounts of initTestCase.
    gDB().EjecutaConsultaSQL(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('Z0005', 'A_B [1]')"));
    gDB().EjecutaConsultaSQL(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('Z0006', 'AXB 1')"));
    const auto quita =
        qScopeGuard([] { gDB().EjecutaConsultaSQL(QStringLiteral("DELETE FROM MA_CUENTAS WHERE Codigo IN ('Z0005', 'Z0006')")); });
    auto v =
        ventana(QStringLiteral("SELECT DESCRIPCION,CODIGO FROM MA_CUENTAS WHERE CODIGO = 'Z0005' OR CODIGO = 'Z0006' "
                               "OR CODIGO = 'Z0001' ORDER BY CODIGO"));
    QCOMPARE(v->modelo()->rowCount(), 3);
    v->cajaBusqueda(0)->setEditText(texto);
    // True means the handler took the key.
    QVERIFY(v->CmbSearch_KeyDown(0, ui::vbKeyF5, 0));
    QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.shown.value(0).text));
    QStringList halladas;
    // Codes are read from column 1 and come back in ORDER BY CODIGO order.
    for (int r = 0; r < v->modelo()->rowCount(); ++r) halladas << v->modelo()->texto(r, 1);
    QCOMPARE(halladas, codigos);
  }

  // F5 joins its condition as the statement's own: not inside a sub-query that groups, not after a name
  // that reads WHERE, not inside a comment at the end (a site's mask may carry one), not after the ";" that
  // ends it, and on every SELECT of a UNION. The search runs (no error) and finds the one account.
  void f5SobreLaSentenciaPropia_data() {
    QTest::addColumn<QString>("sql");
    QTest::newRow("GROUP BY in a sub-query") << "SELECT DESCRIPCION,CODIGO FROM MA_CUENTAS WHERE CODIGO IN (SELECT Cuenta FROM MA_EMAIL "
                                                "GROUP BY Cuenta) ORDER BY CODIGO";
    // The alias "WHERE" is quoted, so it is a name and not a clause.
    QTest::newRow("quoted WHERE") << "SELECT DESCRIPCION,CODIGO AS \"WHERE\" FROM MA_CUENTAS ORDER BY DESCRIPCION";
    QTest::newRow("comment at the end") << "SELECT DESCRIPCION,CODIGO FROM MA_CUENTAS -- nota";
    // The "ORDER BY 2" lies inside the trailing comment and must not be taken as the statement's
    // ORDER BY.
    QTest::newRow("WHERE before a comment at the end") << "SELECT DESCRIPCION,CODIGO FROM MA_CUENTAS WHERE CODIGO <> '' -- nota ORDER BY 2";
    QTest::newRow("UNION") << "SELECT DESCRIPCION,CODIGO FROM MA_CUENTAS WHERE CODIGO < 'Z' UNION ALL SELECT DESCRIPCION,CODIGO FROM "
                              "MA_CUENTAS WHERE CODIGO >= 'Z' ORDER BY CODIGO";
    QTest::newRow("final ;") << "SELECT DESCRIPCION,CODIGO FROM MA_CUENTAS;";
    QTest::newRow("final ; and a comment") << "SELECT DESCRIPCION,CODIGO FROM MA_CUENTAS; -- fin";
    QTest::newRow("name in backticks") << "SELECT DESCRIPCION,CODIGO AS `order by` FROM MA_CUENTAS WHERE CODIGO <> ''";
  }
  void f5SobreLaSentenciaPropia() {
    QFETCH(QString, sql);
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    auto v = ventana(sql);
    // More than one row at first, so the single row after F5 proves the search narrowed the list.
    QVERIFY(v->modelo()->rowCount() > 1);
    // Among the accounts only D'ANGELO starts with "d'an".
    v->cajaBusqueda(0)->setEditText(QStringLiteral("d'an"));
    QVERIFY(v->CmbSearch_KeyDown(0, ui::vbKeyF5, 0));
    // The message includes the narrowed statement, so a failure shows which form of the SQL broke.
    QVERIFY2(prompt.shown.isEmpty(), qPrintable(v->sql + QStringLiteral(": ") + prompt.shown.value(0).text));
    QCOMPARE(v->modelo()->rowCount(), 1);
    QCOMPARE(v->modelo()->texto(0, 1), QStringLiteral("Z0001"));
  }

  // The price columns of the article view are captioned with the names of the price lists ("NOM_PCLASEn";
  // a missing one reads as the settings' single blank), also in the form the lookup class runs it in.
  void titulosDePrecios_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("titulos");
    // Precio1 is captioned from NOM_PCLASE1. Precio3 has no NOM_PCLASE3 setting and reads as a
    // single blank.
    const QStringList precios{"IdArticulo", "Mayorista", " "};
    QTest::newRow("as the lookup class runs it")
        << consultas::DesdeSentencia("select IdArticulo, Precio1, Precio3 from v_ma_articulos", "") << precios;
    QTest::newRow("the view as named") << "select IdArticulo, Precio1, Precio3 from V_MA_ARTICULOS" << precios;
    // The base table keeps its field names; only the view's price columns get list names.
    QTest::newRow("the table") << "select IdArticulo, Precio1, Precio3 from MA_ARTICULOS"
                               << QStringList{"IdArticulo", "Precio1", "Precio3"};
  }
  void titulosDePrecios() {
    QFETCH(QString, sql);
    QFETCH(QStringList, titulos);
    // The setting exists only during this test; the guard removes it at exit, also after a failed
    // check.
    BaseDemoConsultas::ajustes().insert(QStringLiteral("NOM_PCLASE1"), QStringLiteral("Mayorista"));
    const auto quita = qScopeGuard([] { BaseDemoConsultas::ajustes().remove(QStringLiteral("NOM_PCLASE1")); });
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    auto v = ventana(sql);
    QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.shown.value(0).text));
    QStringList vistos;
    for (int i = 0; i < v->modelo()->columnCount(); ++i) vistos << v->modelo()->titulo(i);
    QCOMPARE(vistos, titulos);
    QVERIFY(v->modelo()->rowCount() > 0);
  }

  // A failure while the columns are built is told in a box with an OK button (not the load's Abort, Retry,
  // Ignore); the columns end there and the rows are read all the same.
  void unFalloAlEncolumnarSeAvisaConAceptar() {
    // Replaces the settings reader so that reading NOM_PCLASE3 throws a VbError; every other key
    // passes through to the demo settings.
    setLectorConfiguracion([](const QString& clave) -> QString {
      if (clave == QLatin1String("NOM_PCLASE3")) throw rt::VbError(rt::errInvalidCall, QStringLiteral("no se pudo leer NOM_PCLASE3"));
      return BaseDemoConsultas::ajuste(clave);
    });
    // Puts back the demo reader, even if a check fails.
    const auto restaura = qScopeGuard([] { setLectorConfiguracion(BaseDemoConsultas::ajuste); });
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    auto v = ventana(QStringLiteral("select IdArticulo, Precio1, Precio3, Descripcion from V_MA_ARTICULOS"));
    // The failure must show exactly one OK-only box carrying the error's text.
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown[0].style, int(rt::vbOKOnly));
    QCOMPARE(prompt.shown[0].text, QStringLiteral("no se pudo leer NOM_PCLASE3"));
    QCOMPARE(v->modelo()->titulo(0), QStringLiteral("IdArticulo"));
    // NOM_PCLASE1 is not set in this test, so Precio1 reads as the blank. The error comes at
    // Precio3, after this title was set.
    QCOMPARE(v->modelo()->titulo(1), QStringLiteral(" "));
    // Every row of the view is read despite the error in the titles.
    QCOMPARE(v->modelo()->rowCount(), int(cuenta(QStringLiteral("select count(*) from V_MA_ARTICULOS"))));
    QCOMPARE(v->modelo()->texto(0, 0).isEmpty(), false);
  }

  // A NUL in the typed text is refused with a message; the statement and the rows stay as they were.
  void f5RechazaUnNul() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    auto v = ventana(kCuentas);
    const QString antes = v->sql;
    // QChar(0) is embedded in the middle of the typed text.
    v->cajaBusqueda(0)->setEditText(QStringLiteral("ab") + QChar(0) + QStringLiteral("c"));
    // The handler still reports the key as taken even though it refuses the search.
    QVERIFY(v->CmbSearch_KeyDown(0, ui::vbKeyF5, 0));
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY2(prompt.shown[0].text.contains(QStringLiteral("NUL")), qPrintable(prompt.shown[0].text));
    QCOMPARE(v->sql, antes);
    QCOMPARE(v->modelo()->rowCount(), int(m_total));
  }

  void unErrorAlCargarSeMuestraUnaVez() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    // The scripted answer Abort is for the load's error box. A size of 1 shows the error is shown
    // once even when Abort is chosen.
    prompt.answer(rt::vbAbort);
    auto v = ventana(QStringLiteral("select * from NO_EXISTE_TABLA"));
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(v->modelo()->rowCount(), 0);
    // Cancel leaves Valores unset and the returned value empty.
    v->CmdCancelar_Click();
    QVERIFY(!v->Valores);
    QCOMPARE(v->ValorDevuelto.toString(), QString());
  }

  // The account lookup of a field, end to end through the lookup class.
  void consultaDeCuentaDeUnCampo_data() {
    QTest::addColumn<int>("como");
    QTest::newRow("Enter") << 0;
    QTest::newRow("double-click") << 1;
    QTest::newRow("Cancel") << 2;
  }
  void consultaDeCuentaDeUnCampo() {
    QFETCH(int, como);
    gLibConsulta().CampoDevuelto = QStringLiteral("codigo");
    // `como` is captured by value because the callback runs later, inside ConsultaSearch.
    alAbrirse([como](QWidget* w) {
      auto* v = qobject_cast<Lib_FrmCons3*>(w);
      if (!v) return w->close();
      // Typed into the box's line edit, "ñan" selects "Ñandú S.A." by the case-insensitive
      // incremental search.
      teclea(v->cajaBusqueda(0)->lineEdit(), QStringLiteral("ñan"));
      // Enter on the list accepts the row. The double-click is emitted straight from the view's
      // signal with the current index. Escape on the window cancels.
      if (como == 0) QTest::keyClick(v->lista(), Qt::Key_Return);
      else if (como == 1) emit v->lista()->doubleClicked(v->lista()->currentIndex());
      else QTest::keyClick(v, Qt::Key_Escape);
      return true;
    });
    gLibConsulta().ConsultaSearch(QStringLiteral("ma_Cuentas"));
    QCOMPARE(gLibConsulta().ValorDevuelto.toString(), como == 2 ? QString() : QStringLiteral("Z0002"));
    if (como == 2) QVERIFY(!gLibConsulta().Valores);
    // The lookup clears CampoDevuelto after each run, in every case.
    QCOMPARE(gLibConsulta().CampoDevuelto, QString());
  }

  void seleccionMultipleDeCorreos() {
    gLibConsulta().Checks = true;
    gLibConsulta().CampoDevuelto = QStringLiteral("email");
    alAbrirse([](QWidget* w) {
      auto* v = qobject_cast<Lib_FrmCons3*>(w);
      if (!v) return w->close();
      ModeloFilasConsulta* m = v->modelo();
      // Checked from the bottom up; they come back in list order.
      for (int r = m->rowCount() - 1; r >= 0; --r)
        if (m->texto(r, 0).contains(QStringLiteral("@example.com"))) {
          v->seleccionaFila(r);
          QTest::keyClick(v->lista(), Qt::Key_Space);
        }
      v->CmdAceptar_Click();
      return true;
    });
    // vt_e_mail is ordered by razonsocial, so dangelo's row comes before nandu's and Valores keeps
    // that order.
    gLibConsulta().ConsultaSearch(QStringLiteral("Select * from vt_e_mail order by razonsocial"));
    QVERIFY(gLibConsulta().Valores);
    QCOMPARE(*gLibConsulta().Valores, (QList<rt::Value>{QStringLiteral("dangelo@example.com"), QStringLiteral("nandu@example.com")}));
    // Checks is switched off after the lookup.
    QVERIFY(!gLibConsulta().Checks);
  }

  // A caller's captions and widths show on the columns it names; the value still comes back by the field's
  // name; the next lookup shows the fields' own names again.
  void columnasDelLlamador() {
    Lib_ClsCons3& c = gLibConsulta();
    const QString sql = QStringLiteral("select Descripcion, Codigo from MA_CUENTAS where Codigo like 'Z%' order by Codigo");
    QList<QStringList> encabezados;
    int ancho = -1, esperado = 0;
    // Called in both lookups. It records the header captions and column 1's width, works out the
    // width of eight 'X' in the list font, and accepts row 0.
    const auto mira = [&](QWidget* w) {
      auto* v = qobject_cast<Lib_FrmCons3*>(w);
      if (!v) return w->close();
      QStringList e;
      for (int i = 0; i < v->modelo()->columnCount(); ++i) e << v->modelo()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
      encabezados << e;
      ancho = v->lista()->horizontalHeader()->sectionSize(1);
      esperado = QFontMetrics(v->lista()->font()).horizontalAdvance(QStringLiteral("XXXXXXXX"));
      v->seleccionaFila(0);
      v->CmdAceptar_Click();
      return true;
    };
    alAbrirse(mira);
    c.CampoDevuelto = QStringLiteral("codigo");
    // Field name (matched ignoring case), caption and width. CODIGO gets "Cuenta" and a width of
    // eight characters, checked against `esperado` below.
    c.Columnas = {{QStringLiteral("CODIGO"), QStringLiteral("Cuenta"), 8},
                  {QStringLiteral("descripcion"), QStringLiteral("Razón social"), 0}};
    c.ConsultaSearch(sql);
    // The value is still found by the field name "codigo", even though the column shows "Cuenta".
    QCOMPARE(c.ValorDevuelto.toString(), QStringLiteral("Z0001"));
    QCOMPARE(ancho, esperado);
    // The lookup empties Columnas, so the second run shows the fields' own names.
    QVERIFY(c.Columnas.isEmpty());
    alAbrirse(mira);
    c.CampoDevuelto = QStringLiteral("codigo");
    c.ConsultaSearch(sql);
    QCOMPARE(encabezados, (QList<QStringList>{{QStringLiteral("Razón social"), QStringLiteral("Cuenta")},
                                              {QStringLiteral("Descripcion"), QStringLiteral("Codigo")}}));
    // Without the caller's width, column 1 no longer measures eight 'X'.
    QVERIFY(ancho != esperado);
  }

  void aceptarConColumnasExtra() {
    auto v = ventana(kCuentas);
    // CmpsDevueltos names fields whose values from the selected row fill Valores in that order.
    // Names are matched ignoring case, and "nada" matches no column and gives "".
    v->CmpsDevueltos = nuevaColeccion();
    *v->CmpsDevueltos << QStringLiteral("CODIGO") << QStringLiteral("descripcion") << QStringLiteral("nada");
    // Selects D'ANGELO through the incremental search.
    v->cajaBusqueda(0)->setEditText(QStringLiteral("d'an"));
    v->CmdAceptar_Click();
    QCOMPARE(*v->Valores, (QList<rt::Value>{QStringLiteral("Z0001"), QStringLiteral("D'ANGELO"), QString()}));
    QCOMPARE(v->ValorDevuelto.toString(), QStringLiteral("Z0001"));
    // A returned name that matches no column gives "".
    v->CampoDevuelto = QStringLiteral("no_hay");
    // With no extra fields only CampoDevuelto is used, and an unknown name returns "".
    v->CmpsDevueltos.reset();
    v->CmdAceptar_Click();
    QCOMPARE(v->ValorDevuelto.toString(), QString());
  }

  void marcarYOrdenar() {
    auto v = ventana(QStringLiteral("select Codigo, Descripcion from MA_CUENTAS where Codigo like 'Z%'"), true);
    // Set after the first load, so Form_Load runs again for it to take effect.
    v->OrdenarPorLwv = true;
    v->Form_Load();
    ModeloFilasConsulta* m = v->modelo();
    QCOMPARE(m->texto(0, 0), QStringLiteral("Z0001"));
    // CmdTodos inverts every mark: from all unmarked it marks all. After row 0 is unmarked, a
    // second click marks row 0 and unmarks the rest.
    v->CmdTodos_Click();
    for (int r = 0; r < m->rowCount(); ++r) QVERIFY(m->marcada(r));
    m->setMarcada(0, false);
    v->CmdTodos_Click();
    QVERIFY(m->marcada(0));
    QVERIFY(!m->marcada(1));
    // Descending by code gives Z0004, Z0003, Z0002, Z0001. Row rowCount()-2 is Z0002, which was
    // row 1 and unmarked.
    v->ListView1_ColumnClick(0);  // the first click sorts descending
    QCOMPARE(m->texto(0, 0), QStringLiteral("Z0004"));
    QVERIFY(!m->marcada(m->rowCount() - 2));  // marks travel with their rows
    // Sorting by description puts Z0004's NULL, read as "", first.
    v->ListView1_ColumnClick(1);
    QCOMPARE(m->texto(0, 0), QStringLiteral("Z0004"));  // "" sorts first ascending
  }

  void valoresPorDefecto() {
    auto v = std::make_unique<Lib_FrmCons3>();
    v->sql = QStringLiteral("select Codigo from MA_CUENTAS where Codigo like 'Z%'");
    v->CampoDevuelto = QStringLiteral("Codigo");
    v->CheckBoxes = true;
    // A comma-separated list of values of CampoDevuelto, matched ignoring case ("z0001"). For rows
    // Z0001 to Z0004 this marks the first and third.
    v->ValoresDefault = QStringLiteral("z0001,Z0003");
    v->Form_Load();
    QList<bool> marcas;
    for (int r = 0; r < v->modelo()->rowCount(); ++r) marcas << v->modelo()->marcada(r);
    QCOMPARE(marcas, (QList<bool>{true, false, true, false}));
  }

  void cantidades_data() {
    QTest::addColumn<bool>("coma");
    QTest::addColumn<QString>("celda");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("respuesta");
    QTest::addColumn<QString>("resultado");
    QTest::addColumn<bool>("marcada");
    // Insert adds 1 to the quantity and marks the row.
    QTest::newRow("Insert 2.0") << false << "2.0" << int(Qt::Key_Insert) << 0 << ""
                                << "3.0" << true;
    // Delete clears the quantity to "0.00" and unmarks the row; a quantity already at 0.00 stays
    // there.
    QTest::newRow("Delete 1.0") << false << "1.0" << int(Qt::Key_Delete) << 0 << ""
                                << "0.00" << false;
    QTest::newRow("Delete 0.00") << false << "0.00" << int(Qt::Key_Delete) << 0 << ""
                                 << "0.00" << false;
    // The shift column is a VB shift mask (1 Shift, 2 Ctrl). Shift+Insert asks for a quantity; 2.5
    // is written as "2.50". A cancelled input writes "0.00" and still marks the row.
    QTest::newRow("Shift+Insert 2.5") << false << "1.0" << int(Qt::Key_Insert) << 1 << "2.5"
                                      << "2.50" << true;
    QTest::newRow("Shift+Insert cancelled") << false << "1.0" << int(Qt::Key_Insert) << 1 << "<cancel>"
                                            << "0.00" << true;
    QTest::newRow("Insert 2,50 with comma") << true << "2,50" << int(Qt::Key_Insert) << 0 << ""
                                            << "3,5" << true;
    // Ctrl+Insert and Shift+Delete leave the cell and the mark as they were.
    QTest::newRow("Ctrl+Insert nothing") << false << "2.0" << int(Qt::Key_Insert) << 2 << ""
                                         << "2.0" << false;
    QTest::newRow("Shift+Delete nothing") << false << "2.0" << int(Qt::Key_Delete) << 1 << ""
                                          << "2.0" << false;
  }
  void cantidades() {
    QFETCH(bool, coma);
    QFETCH(QString, celda);
    QFETCH(int, tecla);
    QFETCH(int, shift);
    QFETCH(QString, respuesta);
    // The decimal separator for this scope: argentina uses a comma, pointDecimal uses a point.
    rt::ScopedRegionalSettings rs(coma ? rt::RegionalSettings::argentina() : rt::RegionalSettings::pointDecimal());
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    // Queues the input box's answer; nullopt plays Cancel.
    prompt.answerInput(respuesta == QLatin1String("<cancel>") ? std::nullopt : std::optional<QString>(respuesta));
    auto v = std::make_unique<Lib_FrmCons3>();
    // The quantity is a literal string, so every row starts with the same cell text. Row 0 is
    // checked to keep it.
    v->sql = QStringLiteral("select Descripcion, Codigo, '%1' as Cantidad from MA_CUENTAS where Codigo like 'Z%'").arg(celda);
    v->CheckBoxes = true;
    v->UsaCantidades = true;
    v->Form_Load();
    v->seleccionaFila(1);
    // The Qt key is converted to the VB key code the handler expects.
    const int vb = ui::vbKeyCode(tecla);
    QVERIFY(v->ListView1_KeyDown(vb, shift));
    // QTEST compares against the data column named "resultado".
    QTEST(v->modelo()->texto(1, 2), "resultado");
    QTEST(v->modelo()->marcada(1), "marcada");
    QCOMPARE(v->modelo()->texto(0, 2), celda);  // other rows untouched
  }

  void cantidadesSinColumnaOSinFila() {
    auto v = ventana(kCuentas, true);
    v->UsaCantidades = true;
    v->seleccionaFila(0);
    v->ListView1_KeyDown(ui::vbKeyInsert, 0);  // no "Cantidad" column: nothing
    QVERIFY(!v->modelo()->marcada(0));
    // "where 1=0" gives an empty list while the Cantidad column is present.
    auto w = ventana(QStringLiteral("select Codigo, 1 as Cantidad from MA_CUENTAS where 1=0"), true);
    w->UsaCantidades = true;
    w->ListView1_KeyDown(ui::vbKeyInsert, 0);  // no row: nothing, no error
    QCOMPARE(w->modelo()->rowCount(), 0);
  }

  void tecleoAnticipado() {
    auto v = ventana(kCuentas);
    v->show();
    v->lista()->setFocus();
    // Text typed on the list goes into box 0 and runs the incremental search there.
    teclea(v->lista(), QStringLiteral("ña"));
    QCOMPARE(v->cajaBusqueda(0)->currentText(), QStringLiteral("ña"));
    QCOMPARE(v->modelo()->texto(v->filaSeleccionada(), 0), QStringLiteral("Ñandú S.A."));
    v->lista()->setFocus();
    // Backspace on the list removes the last character of box 0.
    QTest::keyClick(v->lista(), Qt::Key_Backspace);
    QCOMPARE(v->cajaBusqueda(0)->currentText(), QStringLiteral("ñ"));
    v->lista()->setFocus();
    // The box ends as "ñ1": of F2, keypad Home and keypad 1, only the last adds text.
    QTest::keyClick(v->lista(), Qt::Key_F2);
    QTest::keyClick(v->lista(), Qt::Key_Home, Qt::KeypadModifier);
    QTest::keyClick(v->lista(), Qt::Key_1, Qt::KeypadModifier);
    QCOMPARE(v->cajaBusqueda(0)->currentText(), QStringLiteral("ñ1"));
  }

  void faltanteDeStock() {
    auto v = ventana(QStringLiteral("select IdArticulo, Descripcion from V_MA_ARTICULOS"));
    QVERIFY(v->modelo()->rowCount() > 0);
    v->seleccionaFila(0);
    const QString codigo = v->modelo()->texto(0, 0);
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    // Answers are used in order: the first F12 gets No and inserts nothing; the second gets Yes.
    prompt.answer(rt::vbNo);
    prompt.answer(rt::vbYes);
    const qint64 antes = cuenta(QStringLiteral("select count(*) from V_MV_FALTANTES"));
    v->Form_KeyDown(ui::vbKeyF12);
    QCOMPARE(cuenta(QStringLiteral("select count(*) from V_MV_FALTANTES")), antes);
    v->Form_KeyDown(ui::vbKeyF12);
    QCOMPARE(prompt.shown.size(), 2);
    // The second box asks about the selected row's code, trimmed.
    QVERIFY(prompt.shown[1].text.startsWith(QStringLiteral("Desea informar el articulo ") + codigo.trimmed()));
    adodb::Recordset rs;
    gDB().AbrirRecordset(QStringLiteral("select IdArticulo, Usuario from V_MV_FALTANTES"), rs);
    QVERIFY(!rs.Eof());
    QCOMPARE(rs.Fields(0).Value().toString().trimmed(), codigo.trimmed());
    // The stored code is padded to 25 characters; trimmed, it matches the row's code.
    QCOMPARE(rs.Fields(0).Value().toString().size(), 25);
    QCOMPARE(rs.Fields(1).Value().toString(), gDB().gUsuario);
    // Not an article lookup: F12 does nothing.
    auto c = ventana(kCuentas);
    // On the account lookup F12 shows nothing, so the count of boxes stays at 2.
    c->Form_KeyDown(ui::vbKeyF12);
    QCOMPARE(prompt.shown.size(), 2);
  }

  void nuevoArrancaElPrograma() {
    QString programa, parametro;
    // Replaces the program launcher with a recorder so nothing actually runs; it is cleared right
    // after the click.
    setLanzaPrograma([&](const QString& p, const QString& q) {
      programa = p;
      parametro = q;
    });
    auto v = ventana(QStringLiteral("select * from vt_clientes"));
    v->CmdNuevo_Click();
    setLanzaPrograma({});
    QVERIFY(programa.startsWith(QStringLiteral("SHELL:")));
    QCOMPARE(parametro, QStringLiteral("1"));
  }

  void listasDeOpciones() {
    QStringList filas;
    QList<bool> marcas;
    alAbrirse([&](QWidget* w) {
      auto* v = qobject_cast<Lib_FrmCons3*>(w);
      if (!v) return w->close();
      for (int r = 0; r < v->modelo()->rowCount(); ++r) {
        filas << v->modelo()->texto(r, 0);
        marcas << v->modelo()->marcada(r);
      }
      v->CmdAceptar_Click();
      return true;
    });
    // A leading "1" or "0" sets the entry's mark and is dropped. "Tres" has no digit and still
    // loses its first character, showing as "res", unmarked. The call returns "" and Valores holds
    // the marked entries' text.
    QCOMPARE(gLibConsulta().CheckOpciones(QStringLiteral("Opciones"), nullptr,
                                          {QStringLiteral("1Uno"), QStringLiteral("0Dos"), QStringLiteral("Tres")}),
             QString());
    QCOMPARE(filas, (QStringList{QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("res")}));
    QCOMPARE(marcas, (QList<bool>{true, false, false}));
    QCOMPARE(*gLibConsulta().Valores, QList<rt::Value>{QStringLiteral("Uno")});

    // One entry is shown too.
    filas.clear();
    marcas.clear();
    // A single entry still opens the window. This callback only records row 0 and closes.
    alAbrirse([&](QWidget* w) {
      auto* v = qobject_cast<Lib_FrmCons3*>(w);
      if (v) filas << v->modelo()->texto(0, 0);
      w->close();
    });
    gLibConsulta().CheckOpciones(QStringLiteral("Una"), nullptr, {QStringLiteral("1Uno")});
    QCOMPARE(filas, QStringList{QStringLiteral("Uno")});

    // MenuOpciones returns the chosen entry's text: row 1 plus Enter gives "b".
    alAbrirse([](QWidget* w) {
      auto* v = qobject_cast<Lib_FrmCons3*>(w);
      if (!v) return w->close();
      v->seleccionaFila(1);
      QTest::keyClick(v->lista(), Qt::Key_Return);
      return true;
    });
    QCOMPARE(gLibConsulta().MenuOpciones(QStringLiteral("Menu"), {QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("b"));
    // Closing without a choice returns "".
    alAbrirse([](QWidget* w) { w->close(); });
    QCOMPARE(gLibConsulta().MenuOpciones(QStringLiteral("Menu"), {QStringLiteral("a"), QStringLiteral("b")}), QString());
  }

  // Over a program window, a lookup's window is kept for the next lookup: that one gets it back as a new
  // window would be, whatever the last lookup did with it (an option list with check marks and a hidden
  // button, a typed search, a sorted column, a larger window).
  void laVentanaPrestadaVuelveComoNueva() {
    const QString sql = QStringLiteral("select Codigo, Descripcion from MA_CUENTAS where Codigo like 'Z%'");
    // Stands for a program window that the lookups open over.
    auto principal = std::make_unique<QWidget>();
    principal->show();
    QSize tamanoNuevo;
    QList<int> anchosNuevos;
    {
      Lib_FrmCons3 nueva(principal.get());
      nueva.sql = sql;
      nueva.CampoDevuelto = QStringLiteral("codigo");
      nueva.OrdenarPorLwv = true;
      nueva.Form_Load();
      nueva.show();
      QApplication::processEvents();
      tamanoNuevo = nueva.size();
      for (int i = 0; i < nueva.modelo()->columnCount(); ++i) anchosNuevos << nueva.lista()->horizontalHeader()->sectionSize(i);
    }
    // `principal` is made active so the next lookup opens over it.
    principal->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(principal.get()));

    QPointer<Lib_FrmCons3> primera;
    alAbrirse([&](QWidget* w) {
      primera = qobject_cast<Lib_FrmCons3*>(w);
      if (!primera) return w->close();
      teclea(primera->cajaBusqueda(0)->lineEdit(), QStringLiteral("do"));
      primera->ListView1_ColumnClick(0);
      primera->resize(primera->width() + 200, primera->height() + 150);
      primera->CmdAceptar_Click();
      return true;
    });
    // First lookup: a check-box option list, which the callback then types into, sorts, enlarges
    // and accepts.
    gLibConsulta().CheckOpciones(QStringLiteral("Opciones"), nullptr, {QStringLiteral("1Uno"), QStringLiteral("0Dos")});
    // The window outlives the lookup, hidden, still a child of `principal`.
    QVERIFY(primera);
    QCOMPARE(primera->parentWidget(), principal.get());
    QVERIFY(primera->isHidden());
    // The closed lookup's window may still count as the active one when the next lookup starts.
    QApplication::setActiveWindow(primera);

    // Kept only to compare identity with the first window.
    const void* segunda = nullptr;
    QString titulo, cajas;
    bool nuevaBusqueda = false, casillas = true, indicador = true;
    int cajasVisibles = -1, elegida = -1;
    QSize tamano;
    QList<int> anchos;
    alAbrirse([&](QWidget* w) {
      auto* v = qobject_cast<Lib_FrmCons3*>(w);
      segunda = v;
      if (!v) return w->close();
      titulo = v->windowTitle();
      nuevaBusqueda = v->findChild<QPushButton*>(QStringLiteral("CmdNueva"))->isVisible();
      casillas = v->modelo()->casillas();
      indicador = v->lista()->horizontalHeader()->isSortIndicatorShown();
      cajasVisibles = 0;
      for (int i = 0; v->cajaBusqueda(i); ++i) {
        cajas += v->cajaBusqueda(i)->currentText();
        cajasVisibles += v->cajaBusqueda(i)->isVisible() ? 1 : 0;
      }
      tamano = v->size();
      for (int i = 0; i < v->modelo()->columnCount(); ++i) anchos << v->lista()->horizontalHeader()->sectionSize(i);
      elegida = v->filaSeleccionada();
      QTest::keyClick(v->lista(), Qt::Key_Down);
      QTest::keyClick(v->lista(), Qt::Key_Return);
      return true;
    });
    gLibConsulta().CampoDevuelto = QStringLiteral("codigo");
    gLibConsulta().ConsultaSearch(sql);
    // The second lookup gets the same object back.
    QVERIFY(segunda == primera.data());
    QCOMPARE(titulo, QStringLiteral("Consulta..."));
    QVERIFY(nuevaBusqueda);
    QVERIFY(!casillas);
    QVERIFY(!indicador);
    QCOMPARE(cajas, QString());
    QCOMPARE(cajasVisibles, 2);
    QCOMPARE(tamano, tamanoNuevo);
    QCOMPARE(anchos, anchosNuevos);
    QCOMPARE(elegida, 0);
    // Down from row 0 lands on row 1, which is Z0002 in code order.
    QCOMPARE(gLibConsulta().ValorDevuelto.toString(), QStringLiteral("Z0002"));  // in code order, as a new window sorts

    // The kept window goes with the program window it belongs to; the next lookup makes a new one.
    principal.reset();
    QVERIFY(!primera);
    // The next lookup builds a new window; closing it returns "".
    alAbrirse([](QWidget* w) { w->close(); });
    gLibConsulta().ConsultaSearch(sql);
    QCOMPARE(gLibConsulta().ValorDevuelto.toString(), QString());
  }

  // What a lookup changed in the window (an articles statement, two F5 searches, a sorted column, the focus
  // in the second box, widths waiting for the view) is, after Reinicia, what a new window has: the state is
  // one struct compared whole, so a member added to it later is held to the same.
  void reiniciaDejaElEstadoDeUnaNueva() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    // The state of a freshly built window, taken from a temporary.
    const EstadoConsultaGrilla nueva = Lib_FrmCons3().estado();
    // The statement holds the word "articulos", and the check below shows that is enough to set
    // EsConsultaArticulos.
    auto v = ventana(QStringLiteral("select Codigo, Descripcion from MA_CUENTAS where Descripcion <> 'articulos' order by Codigo"));
    v->cajaBusqueda(0)->setEditText(QStringLiteral("Z"));
    QVERIFY(v->CmbSearch_KeyDown(0, ui::vbKeyF5, 0));
    v->ListView1_ColumnClick(0);
    v->show();
    v->cajaBusqueda(1)->setFocus();
    QApplication::processEvents();
    // The F5 search set SqlBase, and the column click left the order descending.
    QVERIFY(v->estado().EsConsultaArticulos && !v->estado().SqlBase.isEmpty() && !v->estado().m_ordenAscendente);
    QCOMPARE(v->estado().IndiceBusquedaActual, 1);
    v->Reinicia();
    // The whole state struct is compared with ==, so any member is covered.
    QVERIFY(v->estado() == nueva);
    QVERIFY(prompt.shown.isEmpty());
  }

  void consultaDesdeArchivo() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    // A missing file returns "" and shows one message.
    QCOMPARE(gLibConsulta().ConsultaDesdeArchivo(QStringLiteral("T"), m_demo->carpeta() + QStringLiteral("/no.txt")), QString());
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY(prompt.shown[0].text.startsWith(QStringLiteral("No existe el archivo ")));

    const QString ruta = m_demo->carpeta() + QStringLiteral("/lineas.txt");
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Two CRLF lines: "primera;a" and 80 x's. The longer line sets the window width.
    f.write("primera;a\r\n" + QByteArray(80, 'x') + "\r\n");
    f.close();
    int ancho = 0;
    int dpi = 96, minimo = 0;
    // The width, minimum width and DPI are read before the type check, so they are known even for
    // another window.
    alAbrirse([&](QWidget* w) {
      ancho = w->width();
      minimo = w->minimumSizeHint().width();
      dpi = w->logicalDpiX();
      auto* v = qobject_cast<Lib_FrmCons3*>(w);
      if (!v) return w->close();
      v->seleccionaFila(0);
      v->CmdAceptar_Click();
      return true;
    });
    // The selected line comes back whole, ";" included.
    QCOMPARE(gLibConsulta().ConsultaDesdeArchivo(QStringLiteral("Elegir 8"), ruta, QStringLiteral(";")), QStringLiteral("primera;a"));
    // 80 characters of 120 twips (the window is never narrower than its buttons need).
    QCOMPARE(ancho, qMax(qRound(9600.0 * dpi / 1440), minimo));
  }
};

// Creates the application and runs the private slots in the order they are declared. Tests share
// gLibConsulta() and the database rows, so that order matters.
QTEST_MAIN(TestLibFrmCons3)
#include "test_lib_frmcons3.moc"
