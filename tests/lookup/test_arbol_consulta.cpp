/*
 * Tests how lookup trees are built: NodosAutomaticos nests codes by prefix, NodosFamilias by a
 * parent column, and the Armar functions run them on the demo company. Each result begins with a
 * root node "A" titled "Consulta...", and every other node's key is "A" plus its code. The helpers
 * turn test columns into rt::Value lists and reduce the nodes to (key, parent) pairs.
 */
#include <QtTest>

#include <memory>

#include "data/DB_Dll.h"
#include "lookup/ArbolConsulta.h"
#include "lookup/support/BaseDemoConsultas.h"
#include "platform/runtime/Prompt.h"

using Padres = QList<QPair<QString, QString>>;  // key, parent key (root left out)

namespace {

// Null QVariants become Null values; all others become text.
QVector<rt::Value> columna(const QList<QVariant>& v) {
  QVector<rt::Value> r;
  for (const QVariant& x : v) r << (x.isNull() ? rt::Value::null() : rt::Value(x.toString()));
  return r;
}

Padres padres(const QList<NodoArbol>& nodos) {
  Padres p;
  // mid(1) drops the root, which has no parent key.
  for (const NodoArbol& n : nodos.mid(1)) p << qMakePair(n.clave, n.clavePadre);
  return p;
}

QPair<QString, QString> par(const char* a, const char* b) { return qMakePair(QString::fromLatin1(a), QString::fromLatin1(b)); }

}  // namespace

class TestArbolConsulta : public QObject {
  Q_OBJECT

 private slots:
  void automatico_data() {
    QTest::addColumn<QList<QVariant>>("codigos");
    QTest::addColumn<Padres>("esperado");
    QTest::newRow("empty") << QList<QVariant>{} << Padres{};
    // 0199 hangs under 01, the longest code that prefixes it, not under 0101.
    QTest::newRow("prefixes") << QList<QVariant>{"01", "0101", "010101", "02", "0199"}
                              << Padres{par("A01", "A"), par("A0101", "A01"), par("A010101", "A0101"), par("A02", "A"),
                                        par("A0199", "A01")};
    QTest::newRow("letter case ignored") << QList<QVariant>{"X1", "x12"} << Padres{par("AX1", "A"), par("Ax12", "AX1")};
    // A parent listed after its child is not found, so 0101 goes under the root.
    QTest::newRow("parent later in the query") << QList<QVariant>{"0101", "01", "010101"}
                                               << Padres{par("A0101", "A"), par("A01", "A"), par("A010101", "A0101")};
    QTest::newRow("the longest prefix wins") << QList<QVariant>{"1", "12", "123", "1234"}
                                             << Padres{par("A1", "A"), par("A12", "A1"), par("A123", "A12"), par("A1234", "A123")};
  }
  void automatico() {
    QFETCH(QList<QVariant>, codigos);
    QList<QVariant> descripciones;
    for (int i = 0; i < codigos.size(); ++i) descripciones << QStringLiteral("d");
    const QList<NodoArbol> n =
        NodosAutomaticos({columna(codigos), columna(descripciones)}, [](const rt::ErrorRecord&) { return int(rt::vbAbort); });
    QCOMPARE(n.first(), (NodoArbol{QStringLiteral("A"), QStringLiteral("Consulta..."), QString()}));
    QTEST(padres(n), "esperado");
  }

  void textosYFilasQueFallan() {
    QList<rt::ErrorRecord> errores;
    // One answer per error, in order: ignore, ignore, then abort, which ends the build.
    QList<int> respuestas{rt::vbIgnore, rt::vbIgnore, rt::vbAbort};
    auto maneja = [&](const rt::ErrorRecord& e) {
      errores << e;
      return respuestas.takeFirst();
    };
    // A Null description, a repeated code (skipped), a Null code (skipped), then a repeat that stops it all.
    const QList<NodoArbol> n =
        NodosAutomaticos({columna({"01", "01", QVariant(), "01", "02"}), columna({QVariant(), "otra", "x", "y", "z"})}, maneja);
    // Only the root and 01 remain, because the abort on the third error drops that row and
    // everything after it, including 02.
    QCOMPARE(n.size(), 2);
    // A Null description leaves the text as the code, a dash and nothing after it.
    QCOMPARE(n[1], (NodoArbol{QStringLiteral("A01"), QStringLiteral("01 - "), QStringLiteral("A")}));
    QCOMPARE(errores.size(), 3);
    QCOMPARE(errores[0].number, 35602);
    QCOMPARE(errores[1].number, 94);

    // Families whose named parent is not in the tree: that row is skipped.
    errores.clear();
    // One ignore: row 11, whose parent 9 is not in the tree, is skipped; 1 and 2 have Null parents
    // and hang under the root.
    respuestas = {rt::vbIgnore};
    const QList<NodoArbol> f =
        NodosFamilias({columna({"1", "11", "2"}), columna({"Uno", "Once", "Dos"}), columna({QVariant(), "9", QVariant()})}, maneja);
    QCOMPARE(padres(f), (Padres{par("A1", "A"), par("A2", "A")}));
    QCOMPARE(errores.size(), 1);
    QCOMPARE(errores[0].number, 35601);
  }

  void familiasDeLaBaseDemo() {
    BaseDemoConsultas demo;
    QVERIFY(demo.valida());
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    // A family whose own parent is missing hangs, by the database's rule, under the greatest shorter code
    // before it ("05" for "0601"), not under the root.
    QVERIFY(demo.conecta(QStringLiteral("admin")));
    // These rows give the tree a family, 0601, whose parent 06 does not exist.
    gDB().EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('05', 'Jardín')"));
    gDB().EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('0601', 'Riego')"));

    const Padres esperado{par("A01", "A"),         par("A0101", "A01"),     par("A010101", "A0101"), par("A010102", "A0101"),
                          par("A010103", "A0101"), par("A0102", "A01"),     par("A010201", "A0102"), par("A010202", "A0102"),
                          par("A02", "A"),         par("A0201", "A02"),     par("A020101", "A0201"), par("A020102", "A0201"),
                          par("A0202", "A02"),     par("A020201", "A0202"), par("A03", "A"),         par("A0301", "A03"),
                          par("A0302", "A03"),     par("A05", "A"),         par("A0601", "A05"),     par("A09", "A")};
    // The restricted user must get the same tree as the administrator.
    for (const char* usuario : {"admin", "ana"}) {
      QVERIFY(demo.conecta(QString::fromLatin1(usuario)));
      QString sql;
      const QList<NodoArbol> n = ArmarTreeVFamilias(sql);
      // The statement comes back through sql and must read the family view.
      QVERIFY(sql.contains(QStringLiteral("AS [relative] FROM dbo.V_TA_FAMILIAS b")));
      QCOMPARE(padres(n), esperado);
      QCOMPARE(n[2].texto, QStringLiteral("0101 - Herramientas manuales"));
    }
    // The same rows by code prefixes: the orphan goes under the root.
    const QList<NodoArbol> a = ArmarTreeVAutomatico(QStringLiteral("select IdFamilia, Descripcion from v_ta_familias order by IdFamilia"));
    Padres porPrefijo = esperado;
    // Index 18 is the 0601 pair in esperado; by prefix it finds no parent code, so it hangs under
    // the root.
    porPrefijo[18] = par("A0601", "A");
    QCOMPARE(padres(a), porPrefijo);
    // No error box may have been shown during any of these builds.
    QVERIFY(prompt.shown.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestArbolConsulta)
#include "test_arbol_consulta.moc"
