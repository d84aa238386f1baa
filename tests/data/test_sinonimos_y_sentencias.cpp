/*
 * Pins the synonym rewrite in sinonimos::Aplica and the statement builders AgregaCampoValor,
 * ArmaSentenciaSQL and ArmaListaValores against exact expected strings. The rewrite cases run as
 * one data-driven test over SQL text, admin flag, confidentiality flag and program name. The
 * builder tests fill a CampoValor list and build the statement, then check both the output and
 * what the builder left behind in the list.
 */
#include <QtTest>

#include "data/LotesSQL.h"
#include "data/Sinonimos.h"
#include "platform/runtime/ErrorRecord.h"

// The restricted-synonym rewrite and the INSERT / UPDATE builders.
class TestSinonimosYSentencias : public QObject {
  Q_OBJECT

 private slots:
  void sinonimos_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("confidencial");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("esperado");
    // Admins get the @Admin_ prefix stripped and nothing else changed; the fourth row shows other
    // users lose that prefix too.
    QTest::newRow("admin: prefix removed") << "SELECT * FROM @Admin_MA_CUENTAS WHERE A=1" << true << false << "Zentora"
                                           << "SELECT * FROM MA_CUENTAS WHERE A=1";
    QTest::newRow("restricted user") << "SELECT * FROM MA_CUENTAS WHERE A=1" << false << false << "Zentora"
                                     << "SELECT * FROM SS_MA_CUENTAS WHERE A=1";
    // A name at the very end of the text is left as is, while the same name followed by more text
    // gets the SS_ prefix.
    QTest::newRow("name at the end") << "SELECT * FROM MA_CUENTAS" << false << false << "Zentora"
                                     << "SELECT * FROM MA_CUENTAS";
    QTest::newRow("admin form for restricted user") << "SELECT * FROM @Admin_MA_CUENTAS WHERE A=1" << false << false << "Zentora"
                                                    << "SELECT * FROM MA_CUENTAS WHERE A=1";
    // MV_ASIENTOS keeps its plain name unless confidentiality is on, while MA_CUENTAS is prefixed
    // either way.
    QTest::newRow("asientos, confidentiality off")
        << "SELECT * FROM MA_CUENTAS , MV_ASIENTOS , @Admin_X WHERE 1=1" << false << false << "Zentora"
        << "SELECT * FROM MA_CUENTAS , MV_ASIENTOS , X WHERE 1=1";
    QTest::newRow("asientos, confidentiality on")
        << "SELECT * FROM MA_CUENTAS INNER JOIN MV_ASIENTOS ON MV_ASIENTOS.C = MA_CUENTAS.C" << false << true << "Zentora"
        << "SELECT * FROM SS_MA_CUENTAS INNER JOIN SS_MV_ASIENTOS ON SS_MV_ASIENTOS.C = SS_MA_CUENTAS.C";
    QTest::newRow("formula field") << "{MA_CUENTAS.Codigo} = {V_TA_CAJAS.Codigo}" << false << false << "Zentora"
                                   << "{SS_MA_CUENTAS.Codigo} = {V_TA_CAJAS.Codigo}";
    // Matching ignores case and the replacement is written in upper case; an opening parenthesis
    // and a comma before a name both count as places where a table name may start.
    QTest::newRow("contexts and case") << "select x from (ma_cuentas m),v_ta_cajas.y" << false << false << "Zentora"
                                       << "select x from (SS_MA_CUENTAS m),SS_V_TA_CAJAS.y";
    // Some synonyms are more than a prefix: AC_CUENTASDIARIO_CCOSTO becomes
    // SS_AC_CUENTAS_DIARIO_CCOSTO.
    QTest::newRow("daily accounts") << "SELECT * FROM AC_CUENTASDIARIO_CCOSTO , AC_CUENTASDIARIO WHERE 1=1" << false << false << "Zentora"
                                    << "SELECT * FROM SS_AC_CUENTAS_DIARIO_CCOSTO , SS_AC_CUENTASDIARIO WHERE 1=1";
    QTest::newRow("deposit, ordinary program") << "SELECT * FROM V_TA_DEPOSITO WHERE 1=1" << false << false << "Zentora"
                                               << "SELECT * FROM SS_V_TA_DEPOSITO WHERE 1=1";
    // The program name decides exceptions: under qvstock the same deposit query keeps its real
    // table name.
    QTest::newRow("deposit, excepted program") << "SELECT * FROM V_TA_DEPOSITO WHERE 1=1" << false << false << "qvstock"
                                               << "SELECT * FROM V_TA_DEPOSITO WHERE 1=1";
    QTest::newRow("families, excepted program") << "SELECT * FROM V_TA_FAMILIAS WHERE 1=1" << false << false << "QVArticulos"
                                                << "SELECT * FROM V_TA_FAMILIAS WHERE 1=1";
  }
  void sinonimos() {
    QFETCH(QString, sql);
    QFETCH(bool, admin);
    QFETCH(bool, confidencial);
    QFETCH(QString, programa);
    QFETCH(QString, esperado);
    QCOMPARE(sinonimos::Aplica(sql, admin, confidencial, programa), esperado);
  }

  void insertKeepsApostrophesAndNull() {
    QList<CampoValor> campos;
    QStringList lineas;
    QString condicion;
    // True as the last argument may start an empty list, while false needs an existing one, as the
    // last test shows. The apostrophe in O'Brien is doubled, and both an unquoted null and the
    // quoted 'NULL' are written as Null.
    AgregaCampoValor(campos, "Nombre", "O'Brien", "'", true);
    AgregaCampoValor(campos, "Edad", "null", "'", false);
    AgregaCampoValor(campos, "Nota", "'NULL'", "'", false);
    ArmaSentenciaSQL(campos, lineas, "Personas", false, condicion, false);
    // Each built statement is appended to the lines, followed by an empty line.
    QCOMPARE(lineas, (QStringList{"INSERT INTO Personas (Nombre,Edad,Nota) VALUES ('O''Brien',Null,Null)", ""}));
    // With false as the last argument, the list is reset to a single empty pair after building.
    QCOMPARE(campos.size(), 1);  // reset to one empty pair
    QVERIFY(campos.first().Campo.isEmpty());
  }

  void update() {
    QList<CampoValor> campos;
    QStringList lineas{"previa"};
    QString condicion = QStringLiteral("where Id = 1");
    AgregaCampoValor(campos, "A", "x", "'", true);
    AgregaCampoValor(campos, "B", "y", "'", false);
    // True as the last argument keeps the pairs, so the second call rebuilds the same SET list;
    // earlier lines such as previa stay at the front.
    ArmaSentenciaSQL(campos, lineas, "T", true, condicion, true);
    QString vacia;
    ArmaSentenciaSQL(campos, lineas, "T", true, vacia, false);
    QCOMPARE(lineas, (QStringList{"previa", "UPDATE T SET A = 'x',B = 'y' where Id = 1", "", "UPDATE T SET A = 'x',B = 'y'  WHERE ", ""}));
    // An empty condition is replaced by ' WHERE ' and written back into the caller's string, which
    // is why the second statement has two blanks before WHERE.
    QCOMPARE(vacia, QStringLiteral(" WHERE "));
  }

  void listaValoresEmptiesTheList() {
    QList<CampoValor> campos;
    QString texto = QStringLiteral("INSERT INTO T ");
    // With no quote character the value is written bare and its apostrophe is dropped, giving 1.
    AgregaCampoValor(campos, "A", "1'", "", true);
    AgregaCampoValor(campos, "B", "it's", "'", false);
    ArmaListaValores(texto, campos, true);
    QCOMPARE(texto, QStringLiteral("INSERT INTO T (A,B) VALUES (1,'it''s')"));
    // ArmaListaValores empties the list, so adding with false afterwards raises error 9.
    QVERIFY(campos.isEmpty());
    try {
      AgregaCampoValor(campos, "C", "2", "'", false);
      QFAIL("a list that does not exist must raise");
    } catch (const rt::VbError& e) {
      QCOMPARE(e.record().number, 9);
    }
  }
};

QTEST_GUILESS_MAIN(TestSinonimosYSentencias)
#include "test_sinonimos_y_sentencias.moc"
