#include <QtTest>

#include <algorithm>
#include <numeric>

#include "lookup/BusquedaConsulta.h"
#include "lookup/ventanas/ModeloFilasConsulta.h"
#include "platform/adodb/SqliteTextOrder.h"

// The rows of the grid lookup: the type-ahead's byte scan must find what comparing the texts' letters finds.
class TestModeloFilas : public QObject {
  Q_OBJECT

  static ModeloFilasConsulta* modelo(QObject* padre) {
    adodb::CellStore c;
    auto texto = [&](const char* s) { c.appendText(s, int(qstrlen(s))); };
    texto("  juan perez");  // leading blanks
    texto("Ñandú S.A.");
    texto("Ábaco");
    c.appendNull();
    c.appendInt(1234);
    texto("JUAREZ");
    texto(
        "\xe2\x84\xaa"
        "elvin");  // KELVIN SIGN, a capital "k" to Unicode
    texto("Дмитрий Волков");
    texto("Σοφία Παπαδοπούλου");
    texto("Ÿves");
    texto("ǆemal");
    texto("𐐀dam");  // a capital beyond the first 65,536 characters
    auto* m = new ModeloFilasConsulta(padre);
    m->carga({QStringLiteral("Nombre")}, std::move(c));
    m->termina();
    return m;
  }

  // The database's order of two texts.
  static int comoLaBase(const QString& x, const QString& y) {
    const QByteArray a = x.toUtf8(), b = y.toUtf8();
    return adodb::text::compare(int(a.size()), a.constData(), int(b.size()), b.constData());
  }

 private slots:
  void buscaPrefijo_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("fila");
    QTest::newRow("blanks before the cell") << "JUA" << 0;
    QTest::newRow("second match after a narrowing") << "juar" << 5;
    QTest::newRow("non-ASCII typed") << "ñan" << 1;
    QTest::newRow("an accented capital is its plain letter") << "ab" << 2;
    QTest::newRow("accent typed") << "ába" << 2;
    QTest::newRow("an accent typed on a plain letter") << "JÚA" << 0;
    QTest::newRow("ñ is a letter of its own") << "nan" << -1;
    QTest::newRow("a number cell") << "12" << 4;
    QTest::newRow("empty matches the first row") << " " << 0;
    QTest::newRow("longer than every cell") << "juan perez y familia" << -1;
    QTest::newRow("a sign that is a capital letter") << "ke" << 6;
    QTest::newRow("Cyrillic, lower case typed") << "д" << 7;
    QTest::newRow("Cyrillic, capital typed") << "ДМИ" << 7;
    QTest::newRow("Greek, lower case typed") << "σοφ" << 8;
    QTest::newRow("Greek, a final sigma typed") << "ς" << 8;
    QTest::newRow("Ÿ is a y") << "y" << 9;
    QTest::newRow("Ÿ is no z") << "z" << -1;
    QTest::newRow("a title-case letter is its small one") << "ǅe" << 10;
    QTest::newRow("a capital beyond the first 65,536 characters") << "𐐨d" << 11;
  }
  void buscaPrefijo() {
    QFETCH(QString, valor);
    ModeloFilasConsulta* m = modelo(this);
    QTEST(m->buscaPrefijo(0, valor), "fila");
    // Sorted, the first row in display order that a text comparison accepts.
    m->sort(0, Qt::DescendingOrder);
    QFETCH(int, fila);
    const int f = m->buscaPrefijo(0, valor);
    QCOMPARE(f >= 0, fila >= 0);
    for (int r = 0; r < (f < 0 ? m->rowCount() : f); ++r) QVERIFY(!busqueda::EmpiezaCon(m->texto(r, 0), valor));
    if (f >= 0) QVERIFY(busqueda::EmpiezaCon(m->texto(f, 0), valor));
  }

  // The sort compares ASCII texts in the store: it must order every column as comparing the shown texts
  // does, blanks, case, letters beyond ASCII, Nulls and numbers included.
  void ordenComoLosTextos() {
    const QStringList piezas{"a", "B", "_", "z", "Z", "1", " ", "\u00a0", "ñ", "Ñ", "é", "\u212a", "ab"};
    constexpr int kFilas = 400;
    QRandomGenerator azar(20261213);
    QList<std::optional<QString>> guardados;  // row-major, 2 a row; nullopt: a Null cell; "#n": the number n
    for (int i = 0; i < 2 * kFilas; ++i) {
      const int k = azar.bounded(12);
      QString t;
      for (int n = azar.bounded(5); n >= 0; --n) t += piezas[azar.bounded(int(piezas.size()))];
      guardados << (k == 0 ? std::nullopt : std::optional<QString>(k == 1 ? QStringLiteral("#%1").arg(i % 7) : t));
    }
    for (int col = 0; col < 2; ++col)
      for (const Qt::SortOrder orden : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        adodb::CellStore c;
        QStringList mostrados;
        for (int i = 0; i < guardados.size(); ++i) {
          const std::optional<QString>& g = guardados[i];
          QString visto;
          if (!g) {
            c.appendNull();
          } else if (g->startsWith('#')) {
            c.appendInt(g->mid(1).toInt());
            visto = g->mid(1);
          } else {
            const QByteArray u = g->toUtf8();
            c.appendText(u.constData(), int(u.size()));
            visto = i % 2 == 0 ? g->trimmed() : *g;  // the first column shows trimmed
          }
          if (i % 2 == col) mostrados << visto;
        }
        ModeloFilasConsulta m;
        m.carga({QStringLiteral("Uno"), QStringLiteral("Dos")}, std::move(c));
        m.termina();
        m.sort(col, orden);
        // Expected: a stable sort of the shown texts, from the load order.
        std::vector<int> filas(kFilas);
        std::iota(filas.begin(), filas.end(), 0);
        std::stable_sort(filas.begin(), filas.end(), [&](int x, int y) {
          const int d = comoLaBase(mostrados[x], mostrados[y]);
          return orden == Qt::AscendingOrder ? d < 0 : d > 0;
        });
        for (int r = 0; r < kFilas; ++r) QCOMPARE(m.texto(r, col), mostrados[filas[r]]);
      }
  }

  // Rows that come in the asked order already (ASCII texts, case and blanks mixed, the first column shown
  // trimmed) stay as they are; with one pair out of place they are sorted.
  void ordenYaDado() {
    const QStringList piezas{"a", "B", "_", "z", "Z", "1", " ", "ab"};
    QRandomGenerator azar(7);
    QStringList textos;
    for (int i = 0; i < 300; ++i) {
      QString t;
      for (int n = azar.bounded(4); n >= 0; --n) t += piezas[azar.bounded(int(piezas.size()))];
      textos << t;
    }
    for (int col = 0; col < 2; ++col)
      for (const Qt::SortOrder orden : {Qt::AscendingOrder, Qt::DescendingOrder})
        for (const bool unaFuera : {false, true}) {
          const auto visto = [col](const QString& t) { return col == 0 ? t.trimmed() : t; };
          QStringList carga = textos;
          std::stable_sort(carga.begin(), carga.end(), [&](const QString& x, const QString& y) {
            const int d = comoLaBase(visto(x), visto(y));
            return orden == Qt::AscendingOrder ? d < 0 : d > 0;
          });
          const QStringList esperado = carga;
          if (unaFuera) {
            qsizetype r = 100;
            while (comoLaBase(visto(carga[r]), visto(carga[r + 1])) == 0) ++r;
            carga.swapItemsAt(r, r + 1);
          }
          adodb::CellStore c;
          for (const QString& t : carga) {
            const QByteArray u = t.toUtf8(), otro = QByteArrayLiteral("x");
            c.appendText((col == 0 ? u : otro).constData(), int((col == 0 ? u : otro).size()));
            c.appendText((col == 1 ? u : otro).constData(), int((col == 1 ? u : otro).size()));
          }
          ModeloFilasConsulta m;
          m.carga({QStringLiteral("Uno"), QStringLiteral("Dos")}, std::move(c));
          m.termina();
          m.sort(col, orden);
          for (int r = 0; r < esperado.size(); ++r)
            QVERIFY2(comoLaBase(m.texto(r, col), visto(esperado[r])) == 0,
                     qPrintable(QStringLiteral("col %1, row %2: %3").arg(col).arg(r).arg(m.texto(r, col))));
        }
  }

  // A click on a column sorts as the database does: an accented capital among its letter, not after "Z".
  void acentosJuntoASuLetra() {
    ModeloFilasConsulta m;
    m.reinicia({QStringLiteral("Nombre")});
    for (const char* n : {"Zapata", "Álvarez, Juan", "Veterinaria Sur", "alvarez, juan", "Ñandú", "Nuñez", "Oso"})
      m.agregaFila({QString::fromUtf8(n)}, false, -1);
    m.termina();
    m.sort(0, Qt::AscendingOrder);
    QStringList filas;
    for (int r = 0; r < m.rowCount(); ++r) filas << m.texto(r, 0);
    QCOMPARE(filas, (QStringList{"alvarez, juan", "Álvarez, Juan", "Nuñez", "Ñandú", "Oso", "Veterinaria Sur", "Zapata"}));
    // Typing finds the first row of the letters typed, as they sort.
    for (const auto& [tecleado, fila] : {std::pair{"ALV", 0}, {"Álv", 0}, {"nu", 2}, {"ña", 3}, {"n", 2}, {"ve", 5}})
      QCOMPARE(m.buscaPrefijo(0, QString::fromUtf8(tecleado)), fila);
  }

  // A sort keeps equal texts in the order they show: sorted by name, then by town, each town's rows stay
  // by name, whatever order the rows were loaded in.
  void ordenSobreOtroOrden() {
    ModeloFilasConsulta m;
    m.reinicia({QStringLiteral("Nombre"), QStringLiteral("Localidad")});
    for (const auto& [nombre, localidad] :
         {std::pair{"Pérez", "Rosario"}, {"Alvarez", "Funes"}, {"Zapata", "Rosario"}, {"Benítez", "Rosario"}, {"Cano", "Funes"}})
      m.agregaFila({QString::fromUtf8(nombre), QString::fromUtf8(localidad)}, false, -1);
    m.termina();
    m.sort(0, Qt::AscendingOrder);
    m.sort(1, Qt::AscendingOrder);
    QStringList filas;
    for (int r = 0; r < m.rowCount(); ++r) filas << m.texto(r, 1) + QLatin1Char('/') + m.texto(r, 0);
    QCOMPARE(filas, (QStringList{"Funes/Alvarez", "Funes/Cano", "Rosario/Benítez", "Rosario/Pérez", "Rosario/Zapata"}));
    m.sort(0, Qt::DescendingOrder);
    m.sort(1, Qt::DescendingOrder);
    filas.clear();
    for (int r = 0; r < m.rowCount(); ++r) filas << m.texto(r, 1) + QLatin1Char('/') + m.texto(r, 0);
    QCOMPARE(filas, (QStringList{"Rosario/Zapata", "Rosario/Pérez", "Rosario/Benítez", "Funes/Cano", "Funes/Alvarez"}));
  }

  // Marks and display order are made only when first needed: marks set before and after a sort, and rows
  // added after it, must stay with their rows; a reload forgets them.
  void marcasSiguenASusFilas() {
    ModeloFilasConsulta m;
    m.reinicia({QStringLiteral("Nombre")});
    for (const char* t : {"c", "a", "b"}) m.agregaFila({QString::fromLatin1(t)}, false, -1);
    m.termina();
    m.setMarcada(0, true);  // "c"
    m.sort(0, Qt::AscendingOrder);
    m.agregaFila({QStringLiteral("d")}, true, -1);
    m.setMarcada(0, true);  // "a"
    QStringList marcadas;
    for (int r = 0; r < m.rowCount(); ++r)
      if (m.marcada(r)) marcadas << m.texto(r, 0);
    QCOMPARE(marcadas, (QStringList{"a", "c", "d"}));
    QCOMPARE(m.data(m.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("b"));
    m.reinicia({QStringLiteral("Nombre")});
    m.agregaFila({QStringLiteral("x")}, false, -1);
    m.termina();
    QVERIFY(!m.marcada(0));
  }
};

QTEST_MAIN(TestModeloFilas)
#include "test_modelo_filas.moc"
