// Selection formulas become conditions with bound values; formula assignments keep their texts whole.
#include <QtTest>

#include "platform/reportlib/FormulaAssignment.h"
#include "platform/reportlib/ReportDefinition.h"
#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/ReportQuery.h"
#include "platform/reportlib/SelectionFormula.h"

using namespace reportlib;

namespace {

// Builds a fresh definition on each call: view v_t with one field of each type the translator
// treats differently (text, integer, datetime, boolean, money), grouped by Cuenta and ordered by
// IdBono. The datetime and boolean fields drive the day-widening and 1/0 cases below.
ReportDefinition definition() {
  return ReportDefinition::fromJson(R"({
    "name": "T", "source": { "view": "v_t", "fields": [
      {"name": "Cuenta", "type": "text"}, {"name": "IdBono", "type": "integer"},
      {"name": "FechaCarga", "type": "datetime"}, {"name": "anulado", "type": "boolean"},
      {"name": "Importe", "type": "money"} ], "orderBy": ["IdBono"] },
    "detail": { "columns": [ {"field": "IdBono"} ] },
    "groups": [ {"field": "Cuenta"} ] })",
                                    QStringLiteral("test"));
}

// Renders bound values as one string joined by '|', so a row can state every parameter in order.
// Dates are printed to the second so a moved day boundary shows, and an empty list gives an empty
// string.
QString params(const QList<rt::Value>& ps) {
  QStringList out;
  for (const rt::Value& v : ps) out << (v.isDate() ? v.asDate().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : v.toString());
  return out.join(u'|');
}

}  // namespace

// Checks selection-formula translation, query building, formula assignments and definition
// validation, all against the error numbers and message prefixes that callers match on.
class FormulaTest : public QObject {
  Q_OBJECT
 private slots:
  // Each row gives a formula, the exact WHERE text expected, and the bound values as printed by
  // params().
  void translates_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("values");
    // A formula of only blanks yields no condition and no values, rather than an error.
    QTest::newRow("empty") << "  "
                           << ""
                           << "";
    QTest::newRow("text with doubled quote") << " {v_t.Cuenta} >= 'O''Brien'"
                                             << "(Cuenta >= ?)"
                                             << "O'Brien";
    QTest::newRow("double-quoted text") << "{v_t.Cuenta} = \"a\"\"b\""
                                        << "(Cuenta = ?)"
                                        << "a\"b";
    QTest::newRow("number") << "{v_t.IdBono} <= 100"
                            << "(IdBono <= ?)"
                            << "100";
    // With the literal first, the operator is mirrored so the field stays on the left: 100 <
    // IdBono becomes IdBono > ?, bound to 100.
    QTest::newRow("literal first mirrors the operator") << "100 < {v_t.IdBono}"
                                                        << "(IdBono > ?)"
                                                        << "100";
    // Keywords match in any case, IsNull becomes IS NULL, and FALSE binds as 0.
    QTest::newRow("isnull, not, keywords in any case") << " NOT IsNull({v_t.Cuenta}) and {v_t.anulado}=FALSE"
                                                       << "((NOT (Cuenta IS NULL)) AND (anulado = ?))"
                                                       << "0";
    QTest::newRow("or binds looser than and") << "{v_t.anulado}=true OR {v_t.IdBono}=1 AND {v_t.IdBono}=2"
                                              << "((anulado = ?) OR ((IdBono = ?) AND (IdBono = ?)))"
                                              << "1|1|2";
    QTest::newRow("parentheses") << "({v_t.anulado}=true OR {v_t.IdBono}=1) AND {v_t.IdBono}=2"
                                 << "(((anulado = ?) OR (IdBono = ?)) AND (IdBono = ?))"
                                 << "1|1|2";
    // A boolean field standing alone becomes a comparison with zero inside the SQL, so it binds
    // nothing.
    QTest::newRow("bare Boolean field") << "not {v_t.anulado}"
                                        << "(NOT (anulado <> 0))"
                                        << "";
    QTest::newRow("field without view") << "{Cuenta} = 'x'"
                                        << "(Cuenta = ?)"
                                        << "x";
    // A to-date covers its whole day: <= 2024-03-31 becomes < 2024-04-01 00:00:00, so rows loaded
    // late on the 31st still match.
    QTest::newRow("to-date takes its whole day") << "{v_t.FechaCarga} <= Date(2024,3,31)"
                                                 << "(FechaCarga < ?)"
                                                 << "2024-04-01 00:00:00";
    QTest::newRow("zero-padded date, as the date-literal helper writes it") << "{v_t.FechaCarga} <= Date(2024,03,09)"
                                                                            << "(FechaCarga < ?)"
                                                                            << "2024-03-10 00:00:00";
    QTest::newRow("from-date starts the day") << "{v_t.FechaCarga} >= Date(2024,3,1)"
                                              << "(FechaCarga >= ?)"
                                              << "2024-03-01 00:00:00";
    // Feb 29 is valid in 2024, and > that day becomes >= the next midnight, 2024-03-01.
    QTest::newRow("after a date: the next day") << "{v_t.FechaCarga} > Date(2024,2,29)"
                                                << "(FechaCarga >= ?)"
                                                << "2024-03-01 00:00:00";
    // Equality becomes a half-open range of one day with two values; Dec 31 rolls into the next
    // year.
    QTest::newRow("equal date is the day") << "{v_t.FechaCarga} = Date(2024,12,31)"
                                           << "(FechaCarga >= ? AND FechaCarga < ?)"
                                           << "2024-12-31 00:00:00|2025-01-01 00:00:00";
    // Inequality is the complement of that range: before the day or from the next midnight on.
    QTest::newRow("other date") << "{v_t.FechaCarga} <> Date(2024,1,1)"
                                << "(FechaCarga < ? OR FechaCarga >= ?)"
                                << "2024-01-01 00:00:00|2024-01-02 00:00:00";
    // DateTime carries its own time, so no widening is done and the operator is kept.
    QTest::newRow("date and time compares exactly") << "{v_t.FechaCarga} <= DateTime(2024,3,31,18,0,0)"
                                                    << "(FechaCarga <= ?)"
                                                    << "2024-03-31 18:00:00";
    // Two fields compare directly in SQL with no bound values.
    QTest::newRow("two fields") << "{v_t.IdBono} <> {v_t.Importe}"
                                << "(IdBono <> Importe)"
                                << "";
    // A lone true becomes a condition that always holds, not an empty WHERE.
    QTest::newRow("true alone") << "true"
                                << "(1 = 1)"
                                << "";
    // The whole quoted text, embedded quote and SQL words included, becomes one bound value.
    QTest::newRow("injection stays a value") << "{v_t.Cuenta} = 'x'' OR 1=1 --'"
                                             << "(Cuenta = ?)"
                                             << "x' OR 1=1 --";
    // Sixty redundant pairs of parentheses are accepted and dropped, while both NOTs are kept.
    QTest::newRow("nesting a caller may write")
        << QString("not ").repeated(2) + QString("(").repeated(60) + "{v_t.IdBono} = 1" + QString(")").repeated(60)
        << "(NOT (NOT (IdBono = ?)))"
        << "1";
  }
  // Translates against the fixed definition and compares both the SQL text and the bound values.
  void translates() {
    QFETCH(QString, formula);
    QFETCH(QString, where);
    QFETCH(QString, values);
    const SqlFilter f = translateSelection(formula, definition());
    QCOMPARE(f.where, where);
    QCOMPARE(params(f.params), values);
  }

  // Each formula must be refused. They cover an unquoted word, unbalanced quotes, unknown fields
  // and views, a dangling AND, unbalanced parentheses, a non-boolean field alone, '==', an
  // impossible date, text where a date or number belongs, a comparison with no field, trailing
  // statements and a field without braces.
  void rejects_data() {
    QTest::addColumn<QString>("formula");
    for (const char* f :
         {"{v_t.IdBono} >= abc", "{v_t.Cuenta} >= 'O'Brien'", "{v_t.Cuenta} = 'open", "{v_t.Nada} = 1", "{otra.Cuenta} = 'a'",
          "{v_t.Cuenta} = 'a' AND", "({v_t.IdBono} = 1", "{v_t.IdBono} = 1)", "{v_t.IdBono}", "{v_t.IdBono} == 1",
          "{v_t.FechaCarga} <= Date(2024,2,30)", "{v_t.FechaCarga} <= '2024-03-01'", "{v_t.IdBono} = 'uno'", "{v_t.anulado} = 'x'",
          "{v_t.Cuenta = 'a'", "1 = 1", "{v_t.IdBono} = 1; DROP TABLE x", "isnull(Cuenta)"})
      QTest::newRow(f) << QString::fromUtf8(f);
    // Hostile nesting is refused before it can exhaust the stack.
    QTest::newRow("deep parentheses") << QString("(").repeated(100000) + "{v_t.IdBono} = 1" + QString(")").repeated(100000);
    // Deep NOT chains are refused the same way as deep parentheses.
    QTest::newRow("deep not") << QString("not ").repeated(100000) + "{v_t.anulado}";
  }
  // Every refusal must be a VbError with the selection-formula number and the Spanish prefix; a
  // formula that returns normally fails the test.
  void rejects() {
    QFETCH(QString, formula);
    try {
      translateSelection(formula, definition());
      QFAIL("accepted");
    } catch (const rt::VbError& e) {
      QCOMPARE(e.record().number, qint32(errSelectionFormula));
      QVERIFY(e.record().description.startsWith(QStringLiteral("Fórmula de selección no válida")));
    }
  }

  // Group fields come first in ORDER BY, then the caller's sorts. "-" gives DESC and "+" gives
  // ascending.
  void queryOrdersByGroupThenSort() {
    const ReportDefinition d = definition();
    // A sort list holding one empty string falls back to the definition's orderBy, giving Cuenta
    // then IdBono. The SELECT lists the group field before the detail column.
    QCOMPARE(ReportQuery::build(d, {}, {QString()}).sql, QStringLiteral("SELECT Cuenta, IdBono FROM v_t ORDER BY Cuenta, IdBono"));
    const ReportQuery q =
        ReportQuery::build(d, QStringLiteral("{v_t.IdBono} > 5"), {QStringLiteral("-{v_t.Importe}"), QStringLiteral("+{v_t.FechaCarga}")});
    QCOMPARE(q.sql, QStringLiteral("SELECT Cuenta, IdBono FROM v_t WHERE (IdBono > ?) ORDER BY Cuenta, Importe DESC, FechaCarga"));
    // Only the literal from "> 5" is bound; the sort fields add no values.
    QCOMPARE(q.params.size(), 1);
  }

  // Blanks in names are quoted; joined sources qualify every column and come back under their own keys.
  void queryQuotesAndQualifies() {
    // The field name with a blank is bracket-quoted wherever it appears (select, where and order),
    // while TC stays bare. A field without a type is accepted.
    const ReportDefinition blanks = ReportDefinition::fromJson(R"({"source": {"view": "MV_ASIENTOS", "fields": [
        {"name": "NUMERO ASIENTO", "type": "integer"}, {"name": "TC"}]}, "detail": {"columns": [{"field": "NUMERO ASIENTO"}, {"field": "TC"}]}})",
                                                               QStringLiteral("t"));
    QCOMPARE(ReportQuery::build(blanks, QStringLiteral("{MV_ASIENTOS.NUMERO ASIENTO} = 3"), {QStringLiteral("+{NUMERO ASIENTO}")}).sql,
             QStringLiteral("SELECT [NUMERO ASIENTO], TC FROM MV_ASIENTOS WHERE ([NUMERO ASIENTO] = ?) ORDER BY [NUMERO ASIENTO]"));
    // The base view gets its alias V_MV_CPTE in FROM. The detail column names the joined view in
    // lower case and still resolves to AUX_MV_CPTE.
    const ReportDefinition joined = ReportDefinition::fromJson(R"({"source": {"view": "dbo.V_CPTE", "alias": "V_MV_CPTE",
        "fields": [{"name": "TC"}],
        "joins": [{"view": "AUX_MV_CPTE", "on": [["TC", "TC"]], "fields": [{"name": "TC"}, {"name": "NRO ITEM", "type": "integer"}]}]},
        "detail": {"columns": [{"field": "TC"}, {"field": "aux_mv_cpte.NRO ITEM"}]}})",
                                                               QStringLiteral("t"));
    // This definition has no orderBy, so an empty sort yields no ORDER BY at all. The join is
    // LEFT, built from the "on" pairs.
    QCOMPARE(ReportQuery::build(joined, QStringLiteral("{AUX_MV_CPTE.TC} = 'FC'"), {QString()}).sql,
             QStringLiteral("SELECT V_MV_CPTE.TC AS [TC], AUX_MV_CPTE.[NRO ITEM] AS [AUX_MV_CPTE.NRO ITEM] "
                            "FROM dbo.V_CPTE V_MV_CPTE LEFT JOIN AUX_MV_CPTE AUX_MV_CPTE ON (V_MV_CPTE.TC = AUX_MV_CPTE.TC) "
                            "WHERE (AUX_MV_CPTE.TC = ?)"));
  }

  // The name is taken before the first '=' and the value has its outer quotes removed.
  void assignments_data() {
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "NombreEmpresa = 'ACME'"
                           << "NombreEmpresa"
                           << "ACME";
    // An unpaired apostrophe inside the quotes is kept, and so is the trailing blank.
    QTest::newRow("apostrophe inside") << "Direccion = 'O'Higgins 1234 '"
                                       << "Direccion"
                                       << "O'Higgins 1234 ";
    // A doubled quote collapses to one.
    QTest::newRow("doubled quote") << "Direccion = 'O''Higgins 1234'"
                                   << "Direccion"
                                   << "O'Higgins 1234";
    // Only the first '=' splits, and no blank is needed around it.
    QTest::newRow("no blanks, = inside value") << "parametros= 'a = b'"
                                               << "parametros"
                                               << "a = b";
    QTest::newRow("empty value") << "Telefono = ''"
                                 << "Telefono"
                                 << "";
    QTest::newRow("blank value") << "Telefono = ' '"
                                 << "Telefono"
                                 << " ";
    // An unquoted value is taken as written.
    QTest::newRow("no quotes") << "Copias = 2"
                               << "Copias"
                               << "2";
  }
  void assignments() {
    QFETCH(QString, element);
    QFETCH(QString, name);
    QFETCH(QString, value);
    const auto a = parseFormulaAssignment(element);
    QVERIFY(a.has_value());
    QCOMPARE(a->name, name);
    QCOMPARE(a->value, value);
  }

  // Empty text, text without '=', and an empty name give no assignment. apply() skips the empty
  // element and treats names case-insensitively, so the later "a = '2'" replaces "A".
  void assignmentsIgnored() {
    QVERIFY(!parseFormulaAssignment(QString()).has_value());
    QVERIFY(!parseFormulaAssignment(QStringLiteral("sin igual")).has_value());
    QVERIFY(!parseFormulaAssignment(QStringLiteral(" = 'x'")).has_value());
    FormulaValues v;
    v.apply({QStringLiteral("A = '1'"), QString(), QStringLiteral("a = '2'")});
    QCOMPARE(v.value(QStringLiteral("A")), QStringLiteral("2"));
  }

  // Each row gives broken JSON and a fragment the error message must contain.
  void definitionErrors_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("says");
    // Left open with a trailing ", " so each row can append one more key and close the object.
    const QByteArray base = R"({"source": {"view": "t", "fields": [{"name": "a"}]}, "detail": {"columns": [{"field": "a"}]}, )";
    QTest::newRow("not json") << QByteArray("{") << "JSON mal formado";
    // Dropping the last 20 bytes leaves JSON that does not parse.
    QTest::newRow("cut short") << base.left(base.size() - 20) << "JSON mal formado";
    QTest::newRow("an array") << QByteArray("[1, 2]") << "objeto JSON";
    // Font sizes must lie in a range: both 0 and 1e9 are refused.
    QTest::newRow("font size 0") << base + R"("pageHeader": {"height": 5, "items": [{"text": "x", "width": 10, "size": 0}]}})"
                                 << "\"size\"";
    QTest::newRow("huge font") << base + R"("pageHeader": {"height": 5, "items": [{"text": "x", "width": 10, "size": 1e9}]}})"
                               << "\"size\"";
    QTest::newRow("negative band height") << base + R"("pageFooter": {"height": -5}})"
                                          << "\"height\"";
    QTest::newRow("width as text") << base + R"("reportHeader": {"height": 5, "items": [{"text": "x", "width": "ancho"}]}})"
                                   << "\"width\"";
    // Margins need exactly four numbers, and none of them may be negative.
    QTest::newRow("three margins") << base + R"("page": {"margins": [1, 2, 3]}})"
                                   << "margins";
    QTest::newRow("negative margin") << base + R"("page": {"margins": [1, 2, 3, -4]}})"
                                     << "márgenes";
    QTest::newRow("zero detail height")
        << QByteArray(R"({"source": {"view": "t", "fields": [{"name": "a"}]}, "detail": {"height": 0, "columns": [{"field": "a"}]}})")
        << "\"height\"";
    QTest::newRow("no view") << QByteArray(R"({"source": {"fields": [{"name": "a"}]}, "detail": {"columns": [{"field": "a"}]}})")
                             << "source.view";
    QTest::newRow("view is SQL")
        << QByteArray(R"({"source": {"view": "t; DROP TABLE x", "fields": [{"name": "a"}]}, "detail": {"columns": [{"field": "a"}]}})")
        << "source.view";
    QTest::newRow("column of no field")
        << QByteArray(R"({"source": {"view": "t", "fields": [{"name": "a"}]}, "detail": {"columns": [{"field": "b"}]}})") << "\"b\"";
    // Wrappers around a single join object, so each row writes only the join under test.
    const QByteArray joined = R"({"source": {"view": "t", "fields": [{"name": "a"}], "joins": [)";
    const QByteArray tail = R"(]}, "detail": {"columns": [{"field": "a"}]}})";
    QTest::newRow("join without condition") << joined + R"({"view": "u", "fields": [{"name": "b"}]})" + tail << "\"on\"";
    // Each "on" pair must name known fields; here "x" exists nowhere.
    QTest::newRow("join on an unknown field") << joined + R"({"view": "u", "on": [["x", "b"]]})" + tail << "pares";
    // The left side of a pair may not name the join's own view.
    QTest::newRow("join on its own field") << joined + R"({"view": "u", "on": [["u.b", "b"]], "fields": [{"name": "b"}]})" + tail
                                           << "pares";
    // An alias may not repeat a name already used, here the base view "t".
    QTest::newRow("alias taken") << joined + R"({"view": "u", "alias": "t", "on": [["a", "b"]]})" + tail << "se repite";
    QTest::newRow("alias is SQL") << joined + R"({"view": "u", "alias": "u; DROP", "on": [["a", "b"]]})" + tail << "alias";
    // A ']' in a field name is refused, since names are bracket-quoted in the SQL.
    QTest::newRow("bracket in a field name") << QByteArray(
                                                    "{\"source\": {\"view\": \"t\", \"fields\": [{\"name\": \"a] FROM x --\"}]}, "
                                                    "\"detail\": {\"columns\": [{\"field\": \"a\"}]}}")
                                             << "nombre de campo";
    QTest::newRow("unknown type")
        << QByteArray(R"({"source": {"view": "t", "fields": [{"name": "a", "type": "blob"}]}, "detail": {"columns": [{"field": "a"}]}})")
        << "blob";
  }
  // The message must start with the definition's source name in parentheses, followed by the
  // specific fragment. QVERIFY2 prints the full message when a check fails.
  void definitionErrors() {
    QFETCH(QByteArray, json);
    QFETCH(QString, says);
    try {
      ReportDefinition::fromJson(json, QStringLiteral("RP_X.json"));
      QFAIL("accepted");
    } catch (const rt::VbError& e) {
      QCOMPARE(e.record().number, qint32(errReportDefinition));
      QVERIFY2(e.record().description.startsWith(QStringLiteral("Definición de reporte no válida (RP_X.json)")),
               qPrintable(e.record().description));
      QVERIFY2(e.record().description.contains(says), qPrintable(e.record().description));
    }
  }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(FormulaTest)
#include "test_formulas.moc"
