/*
 * Builds the print rows of the demo documents through GeneraAuxiliarComprobantes, reads them back
 * in print order with BaseDemoImpresion::filas, and checks the sequence of row kinds plus chosen
 * columns of each row. Almost every test makes its own copy of the demo database, so the rows and
 * settings it changes with ejecuta stay out of the other tests. The bandas cases share one copy
 * and reset the program state with retoma. Regional settings are scoped to each test. Where the
 * build is expected to complain, a scripted prompt stands in for the operator, and its shown
 * messages are checked afterwards.
 */
#include <QtTest>
#include <memory>

#include "data/ContextoPrograma.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/suite/Equipo.h"
#include "printdata/GeneraAuxiliarComprobantes.h"
#include "printdata/support/BaseDemoImpresion.h"

namespace {

using Fila = QMap<QString, QString>;

// An expected row: its kind and the columns worth checking (upper-case names).
struct Esperada {
  // Checked against every row, even when no column is listed; an empty string is the header row's
  // kind.
  QString tipo;
  // Only the listed columns are compared; columns left out can hold anything.
  Fila columnas;
};

// Pads with spaces to exactly 50 characters and cuts anything longer, e.g. "L-77" followed by 46
// spaces.
QString ancho50(const QString& s) { return s.leftJustified(50, QLatin1Char(' '), true); }

// An amount written with "," as the current workstation writes it.
QString m(QString s) { return s.replace(QLatin1Char(','), rt::RegionalSettings::current().decimalSeparator); }

// The lists of kinds are compared whole first. If the counts differ, QCOMPARE returns from this
// function, so the loop below can index esperadas by the row's index. A column missing from a row
// reads as an empty string.
void compara(const QList<Fila>& filas, const QList<Esperada>& esperadas) {
  QStringList tipos, tiposEsperados;
  for (const Fila& f : filas) tipos << f.value(QStringLiteral("TIPO"));
  for (const Esperada& e : esperadas) tiposEsperados << e.tipo;
  QCOMPARE(tipos, tiposEsperados);
  for (qsizetype i = 0; i < filas.size(); ++i)
    for (auto it = esperadas[i].columnas.cbegin(); it != esperadas[i].columnas.cend(); ++it)
      QVERIFY2(
          filas[i].value(it.key()) == it.value(),
          qPrintable(QStringLiteral("row %1 %2: \"%3\" instead of \"%4\"").arg(i).arg(it.key(), filas[i].value(it.key()), it.value())));
}

// Every row of the document carries the amount in words and the header text.
void estampa(const QList<Fila>& filas, const QString& letras, const QString& encabezado) {
  // Every row is checked, including the filler and title rows, not just the header.
  for (const Fila& f : filas) {
    QCOMPARE(f.value(QStringLiteral("IMPORTEENLETRAS")), letras);
    QCOMPARE(f.value(QStringLiteral("ENCABEZADO")), encabezado);
  }
}

// A filler row of the title band, with no column checked; titulo is the band's "M" row, which
// carries the title in SECCION.
const Esperada kRelleno{QStringLiteral("3"), {}};
Esperada titulo(const QString& t) { return {QStringLiteral("M"), {{QStringLiteral("SECCION"), t}}}; }

// Cuts the 13-character id like construye and fixes the band at 3 rows, which gives filler, title
// and filler. tc is taken by value because the function rewrites its argument. noBorrar true keeps
// the workstation's earlier rows instead of clearing them.
ResultadoImpresion genera(QString tc, const QString& id, const QString& idTarea = QString(), const rt::Value& noBorrar = rt::Value(false)) {
  return GeneraAuxiliarComprobantes(tc, id.left(4), id.mid(4, 8), id.mid(12, 1), QStringLiteral("0"), 3, QString(), QString(), QString(),
                                    QString(), QString(), QString(), idTarea, noBorrar);
}

}  // namespace

// The print rows of the demo documents, row kind by row kind, under both decimal separators.
class TestGeneraAuxiliar : public QObject {
  Q_OBJECT

  static rt::RegionalSettings region(bool coma) { return coma ? rt::RegionalSettings::argentina() : rt::RegionalSettings::pointDecimal(); }

  // One copy for the tables whose rows rewrite only this workstation's print rows.
  std::unique_ptr<BaseDemoImpresion> m_demo;

 private slots:
  // Only the bandas cases use this copy; the other tests make their own.
  void initTestCase() { m_demo = std::make_unique<BaseDemoImpresion>(); }
  void cleanupTestCase() { m_demo.reset(); }

  // Both separators for every test whose amounts must read the same either way.
  void separadores_data() {
    QTest::addColumn<bool>("coma");
    QTest::newRow(",") << true;
    QTest::newRow(".") << false;
  }

  // Header, items with batches and customs, batch list, other concepts, footer.
  void factura_data() { separadores_data(); }
  void factura() {
    QFETCH(bool, coma);
    rt::ScopedRegionalSettings rs(region(coma));
    BaseDemoImpresion base;
    const ResultadoImpresion r = genera(QStringLiteral("FC"), QStringLiteral("000100001234A"));
    QVERIFY2(r.ok(), qPrintable(r.fallas.join(QLatin1Char('\n'))));
    // The apostrophe in the note must come through in ENCABEZADO unchanged.
    const QString nota = QStringLiteral("Entrega en depósito de O'Higgins 1230");
    const QString tornillo = QStringLiteral("Tornillo 6x40 cabeza Phillips");
    const QList<Fila> filas = base.filas(ClaveFilasComprobante());
    // TC comes back padded to four characters, e.g. "FC  ". Money columns pass through m() and
    // follow the workstation's separator, while quantities and the IVA rate in COLUMNA17 ("10.5")
    // are written the same way under both. COLUMNA8 holds the batch or customs text padded to 50.
    // XX and ZZ rows follow the items. The header row's PIEDEPAGINA is Null, and the closing row
    // carries the footer.
    compara(filas, {{QString(), {{"ENCABEZADO", nota}, {"PIEDEPAGINA", "<null>"}, {"TC", "FC  "}, {"IDCOMPROBANTE", "000100001234A"}}},
                    kRelleno,
                    titulo(QStringLiteral("Insumos - Materiales Utilizados - Productos")),
                    kRelleno,
                    {"IN",
                     {{"COLUMNA1", "ART001"},
                      {"COLUMNA2", tornillo},
                      {"COLUMNA3", "UN"},
                      {"COLUMNA4", "100"},
                      {"COLUMNA5", m("5,00")},
                      {"COLUMNA6", m("500,00")},
                      {"COLUMNA7", m("5,00")},
                      {"COLUMNA8", ancho50("L-2024-01 L-2024-02")},
                      {"COLUMNA9", "6040"},
                      {"COLUMNA10", "0"},
                      {"COLUMNA12", "0"},
                      {"COLUMNA13", "100"},
                      {"COLUMNA14", "UN"},
                      {"COLUMNA15", "1"},
                      {"COLUMNA16", ancho50(tornillo)},
                      {"COLUMNA17", "21"},
                      {"PIEDEPAGINA", "TP-640"},
                      {"CANTIDAD_ORIGEN", "100"}}},
                    {"IN",
                     {{"COLUMNA1", "ART002"},
                      {"COLUMNA4", "2"},
                      {"COLUMNA5", m("300,25")},
                      {"COLUMNA6", m("600,50")},
                      {"COLUMNA8", ancho50("DESP-77 /23001IC04000123X/Orig.China")},
                      {"COLUMNA17", "10.5"}}},
                    {"IN", {{"COLUMNA1", "ART003"}, {"COLUMNA8", ancho50("L-77")}}},
                    {"XX", {{"SECCION", "L-77 - ZF-9981 Orig.Paraguay"}}},
                    {"ZZ", {{"SECCION", "L-2024-01 L-2024-02 DESP-77"}}},
                    kRelleno,
                    titulo(QStringLiteral("Otros Conceptos - Observaciones - Comentarios")),
                    kRelleno,
                    {"OC",
                     {{"COLUMNA1", ""},
                      {"COLUMNA2", "Flete a obra Los Álamos"},
                      {"COLUMNA3", "0"},
                      {"COLUMNA5", "0"},
                      {"COLUMNA6", m("100,00")},
                      {"COLUMNA7", m("100,00")},
                      {"COLUMNA8", "0"},
                      {"COLUMNA12", rt::dateToString(QDateTime(QDate(2024, 5, 11), QTime(0, 0)))},
                      {"COLUMNA13", "V-17"}}},
                    {"OC", {{"COLUMNA2", "Descarga"}, {"COLUMNA6", m("0,00")}, {"COLUMNA7", m("0,00")}, {"COLUMNA12", "<null>"}}},
                    {QString(), {{"PIEDEPAGINA", "Gracias por su compra"}}}});
    // The amount in words does not depend on the decimal separator.
    estampa(filas, QStringLiteral(" mil quinientos veintidos Pesos con 65/100"), nota);
  }

  // A credit note lists each line's stored batches in its batch list; no header note gives ".".
  void notaDeCredito_data() { separadores_data(); }
  void notaDeCredito() {
    QFETCH(bool, coma);
    rt::ScopedRegionalSettings rs(region(coma));
    BaseDemoImpresion base;
    QVERIFY(genera(QStringLiteral("NC"), QStringLiteral("000100000045A")).ok());
    const QList<Fila> filas = base.filas(ClaveFilasComprobante());
    // The item's COLUMNA8 joins the batches with spaces, while the ZZ row keeps the stored
    // bar-separated list, trailing bar included.
    compara(filas, {{QString(), {{"ENCABEZADO", "."}}},
                    kRelleno,
                    titulo(QStringLiteral("Insumos - Materiales Utilizados - Productos")),
                    kRelleno,
                    {"IN", {{"COLUMNA8", ancho50("L-2024-01 L-2024-02")}, {"COLUMNA9", "64"}, {"COLUMNA6", m("50,00")}}},
                    {"ZZ", {{"SECCION", "L-2024-01|L-2024-02|"}}}});
    estampa(filas, QStringLiteral(" sesenta Pesos con 50/100"), QStringLiteral("."));
  }

  // A delivery note made from an order note lists the order's lines still owed, after its own items.
  void remitoConPendientes_data() { separadores_data(); }
  void remitoConPendientes() {
    QFETCH(bool, coma);
    rt::ScopedRegionalSettings rs(region(coma));
    BaseDemoImpresion base;
    QVERIFY(genera(QStringLiteral("RM"), QStringLiteral("000100000310R")).ok());
    const QList<Fila> filas = base.filas(ClaveFilasComprobante());
    // An empty column map checks only the kinds. The owed line is in its own titled section after
    // the delivered items, with COLUMNA4 0 and the owed 5 in CANTIDAD_ORIGEN.
    compara(filas, {{QString(), {}},
                    kRelleno,
                    titulo(QStringLiteral("Insumos - Materiales Utilizados - Productos")),
                    kRelleno,
                    {"IN", {{"COLUMNA1", "ART001"}, {"COLUMNA4", "10"}, {"COLUMNA8", ancho50(QString())}}},
                    {"IN", {{"COLUMNA1", "ART004"}, {"COLUMNA2", "Interruptor termomagnético 2x20A"}}},
                    kRelleno,
                    titulo(QStringLiteral("Insumos - Materiales Utilizados - Productos (Sin Preparación)")),
                    kRelleno,
                    {"IN",
                     {{"COLUMNA1", "ART003"},
                      {"COLUMNA4", "0"},
                      {"CANTIDAD_ORIGEN", "5"},
                      {"COLUMNA5", m("110,00")},
                      {"COLUMNA6", m("550,00")},
                      {"COLUMNA8", ""},
                      {"COLUMNA16", "<null>"}}}});
    estampa(filas, QStringLiteral(" veinte mil seiscientos treinta Pesos con 50/100"), QStringLiteral("."));

    // The order note itself prints all its lines.
    QVERIFY(genera(QStringLiteral("NP"), QStringLiteral("000100000077X")).ok());
    // The same workstation key is rebuilt, so the delivery note's rows are replaced, not added to.
    compara(base.filas(ClaveFilasComprobante()),
            {{QString(), {{"TC", "NP  "}}},
             kRelleno,
             titulo(QStringLiteral("Insumos - Materiales Utilizados - Productos")),
             kRelleno,
             {"IN", {{"COLUMNA1", "ART001"}, {"COLUMNA4", "10"}, {"COLUMNA5", m("5,00")}}},
             {"IN", {{"COLUMNA1", "ART003"}, {"COLUMNA4", "5"}, {"COLUMNA6", m("550,00")}}},
             {"IN", {{"COLUMNA1", "ART004"}, {"COLUMNA4", "2"}, {"COLUMNA5", m("8500,00")}, {"COLUMNA6", m("17000,00")}}}});

    // Retail mode off: no pending lines.
    base.ejecuta(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = 'RETAIL'"));
    QVERIFY(genera(QStringLiteral("RM"), QStringLiteral("000100000310R")).ok());
    // The 6 rows are the header, three band rows and two items; the pending section's four rows
    // are gone.
    QCOMPARE(base.filas(ClaveFilasComprobante()).size(), 6);
  }

  // Tasks with an RTF text (apostrophes kept), hours and amounts; a foreign currency in words.
  void facturaEnDolares_data() { separadores_data(); }
  void facturaEnDolares() {
    QFETCH(bool, coma);
    rt::ScopedRegionalSettings rs(region(coma));
    BaseDemoImpresion base;
    QVERIFY(genera(QStringLiteral("FC"), QStringLiteral("000100001235B")).ok());
    const QList<Fila> filas = base.filas(ClaveFilasComprobante());
    // The RTF text keeps its CRLF and single quotes, and hours print as hh:mm ("03:30").
    compara(filas, {{QString(), {}},
                    kRelleno,
                    titulo(QStringLiteral("Detalles de Tareas Realizadas")),
                    kRelleno,
                    {"TA",
                     {{"COLUMNA1", "T10"},
                      {"COLUMNA2", "{\\rtf1\\ansi\\deff0 Instalación de tablero\r\n Incluye cableado del 'tablero' principal"},
                      {"COLUMNA3", " "},
                      {"COLUMNA4", "03:30"},
                      {"COLUMNA5", m("100,00")},
                      {"COLUMNA6", m("350,00")},
                      {"COLUMNA7", m("82,64")}}}});
    estampa(filas, QStringLiteral(" trescientos cincuenta Dólares con 00/100"), QStringLiteral("."));
  }

  // A work order: "to do" titles, hours hidden on request; one task that the order lacks prints its diary.
  void ordenDeTrabajo() {
    // This test runs only under ',', so the amounts below are written out literally with a comma.
    rt::ScopedRegionalSettings rs(region(true));
    BaseDemoImpresion base;
    QVERIFY(genera(QStringLiteral("OT"), QStringLiteral("000100000012X")).ok());
    QList<Fila> filas = base.filas(ClaveFilasComprobante());
    compara(filas, {{QString(), {}},
                    kRelleno,
                    titulo(QStringLiteral("Detalles de Tareas a Realizar")),
                    kRelleno,
                    {"TA", {{"COLUMNA2", "Relevamiento eléctrico"}, {"COLUMNA4", "04:00"}, {"COLUMNA6", "36000,00"}}},
                    {"TA", {{"COLUMNA2", "Puesta a tierra"}, {"COLUMNA4", "01:00"}}}});
    estampa(filas, QStringLiteral(" cuarenta y cinco mil Pesos con 00/100"), QStringLiteral("Orden de trabajo en planta"));

    // filas[4] is the first task, after the header and the three band rows. Hours become six
    // spaces, while the amount still prints.
    base.ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('NoMostrarImportesEnOT', 'SI')"));
    QVERIFY(genera(QStringLiteral("OT"), QStringLiteral("000100000012X")).ok());
    filas = base.filas(ClaveFilasComprobante());
    QCOMPARE(filas[4].value("COLUMNA4"), QStringLiteral("      "));
    QCOMPARE(filas[4].value("COLUMNA6"), QStringLiteral("36000,00"));

    // Given a task id, the build prints that task's diary entries instead of the order's tasks.
    // There is no header row, and ENCABEZADO is Null. The hidden-hours setting inserted above is
    // still in this copy.
    QVERIFY(genera(QStringLiteral("OT"), QStringLiteral("000100000012X"), QStringLiteral("T02")).ok());
    filas = base.filas(ClaveFilasComprobante());
    compara(filas, {kRelleno,
                    titulo(QStringLiteral("Detalles de Tareas a Realizar")),
                    kRelleno,
                    {"TA",
                     {{"COLUMNA1", "T02"},
                      {"COLUMNA2", "{\\rtf1\\ansi\\deff0 Tendido de cañerías\r\n Sector 'A' terminado"},
                      {"COLUMNA4", "      "},
                      {"COLUMNA5", "0"},
                      {"COLUMNA6", "0"},
                      {"COLUMNA7", "0"}}},
                    {"TA", {{"COLUMNA2", "{\\rtf1\\ansi\\deff0 Tendido de cañerías\r\n Sector 'B' a medias"}}}});
    estampa(filas, QStringLiteral(" cuarenta y cinco mil Pesos con 00/100"), QStringLiteral("<null>"));
  }

  // What is selected and what is cleared: other workstations' rows stay, kept rows add up, lists and ranges
  // choose documents, hostile list texts select nothing.
  void seleccionYLimpieza() {
    rt::ScopedRegionalSettings rs(region(true));
    BaseDemoImpresion base;
    const QString clave = ClaveFilasComprobante();
    // A row under another workstation's key, which every build here must leave in place.
    base.ejecuta(
        QStringLiteral("INSERT INTO AUX_MV_CPTE (Usuario, TC, IdComprobante, IdComplemento, Tipo) "
                       "VALUES ('OTRA|PC', 'FC  ', '000100001234A', 0, 'IN')"));
    QVERIFY(genera(QStringLiteral("NC"), QStringLiteral("000100000045A")).ok());
    // Kept rows add up: the credit note gives 6 rows per build, so two builds give 12.
    QVERIFY(genera(QStringLiteral("NC"), QStringLiteral("000100000045A"), QString(), rt::Value(true)).ok());
    QCOMPARE(base.filas(clave).size(), 12);
    QCOMPARE(base.filas(QStringLiteral("OTRA|PC")).size(), 1);

    QString tc = QStringLiteral("FC");
    // A range from the first document to the second, with a band of one row. The function rewrites
    // tc to the stored, padded type.
    QVERIFY(GeneraAuxiliarComprobantes(tc, QStringLiteral("0001"), QStringLiteral("00001234"), QStringLiteral("A"), QStringLiteral("0"), 1,
                                       QStringLiteral("0001"), QStringLiteral("00001235"), QStringLiteral("B"), QStringLiteral("0"))
                .ok());
    QCOMPARE(tc, QStringLiteral("FC  "));
    QSet<QString> documentos;
    for (const Fila& f : base.filas(clave)) documentos.insert(f.value("IDCOMPROBANTE"));
    QCOMPARE(documentos, (QSet<QString>{"000100001234A", "000100001235B"}));

    tc = QStringLiteral("FC");
    // The document list text is matched as values: only '000100001235B' is selected, and the OR
    // clause adds nothing.
    QVERIFY(GeneraAuxiliarComprobantes(tc, {}, {}, {}, QStringLiteral("0"), 1, {}, {}, {}, {}, {},
                                       QStringLiteral("'000100001235B', 'x'') OR 1=1 --'"))
                .ok());
    documentos.clear();
    for (const Fila& f : base.filas(clave)) documentos.insert(f.value("IDCOMPROBANTE"));
    QCOMPARE(documentos, (QSet<QString>{"000100001235B"}));

    const QString idNC = BaseArranque::consulta(base.empresa(), QStringLiteral("SELECT ID FROM MV_CPTE WHERE TC = 'NC'"))[0][0];
    tc = QStringLiteral("Todo");
    QVERIFY(GeneraAuxiliarComprobantes(tc, {}, {}, {}, QStringLiteral("0"), 1, {}, {}, {}, {}, idNC).ok());
    QCOMPARE(tc, QStringLiteral("NC  "));
    QCOMPARE(base.filas(clave).value(0).value("IDCOMPROBANTE"), QStringLiteral("000100000045A"));

    // A list that is no list of numbers selects nothing and says so; the workstation's rows are cleared.
    tc = QStringLiteral("FC");
    // Counted before the build, so the count after proves the DELETE inside the list text never
    // ran.
    const QString documentosAntes = BaseArranque::consulta(base.empresa(), QStringLiteral("SELECT COUNT(*) FROM MV_CPTE"))[0][0];
    const ResultadoImpresion r =
        GeneraAuxiliarComprobantes(tc, {}, {}, {}, QStringLiteral("0"), 1, {}, {}, {}, {}, QStringLiteral("1); DELETE FROM MV_CPTE; --"));
    QVERIFY(!r.ok());
    QVERIFY(base.filas(clave).isEmpty());
    QCOMPARE(BaseArranque::consulta(base.empresa(), QStringLiteral("SELECT COUNT(*) FROM MV_CPTE"))[0][0], documentosAntes);

    // An empty selection still clears.
    QVERIFY(genera(QStringLiteral("NC"), QStringLiteral("000100000045A")).ok());
    // An id that matches no document still succeeds and leaves the workstation with no rows.
    QVERIFY(genera(QStringLiteral("NC"), QStringLiteral("999999999999Z")).ok());
    QVERIFY(base.filas(clave).isEmpty());
  }

  // The title band: its rows and where the title stands.
  void bandas_data() {
    // In these cases a band of n rows has n-1 fillers, n/2 of them above the title: 2 gives one
    // above, 3 gives one each side, 4 gives two above and one below. Zero or a negative count
    // gives the title alone.
    QTest::addColumn<int>("lineas");
    QTest::addColumn<QStringList>("tipos");
    QTest::newRow("0") << 0 << QStringList{"", "M", "IN", "ZZ"};
    QTest::newRow("-2") << -2 << QStringList{"", "M", "IN", "ZZ"};
    QTest::newRow("2") << 2 << QStringList{"", "3", "M", "IN", "ZZ"};
    QTest::newRow("4") << 4 << QStringList{"", "3", "3", "M", "3", "IN", "ZZ"};
  }
  void bandas() {
    QFETCH(int, lineas);
    QFETCH(QStringList, tipos);
    // Resets the program state over the shared copy; each build clears this workstation's earlier
    // rows, so the cases don't see each other's output.
    m_demo->retoma();
    QString tc = QStringLiteral("NC");
    QVERIFY(GeneraAuxiliarComprobantes(tc, QStringLiteral("0001"), QStringLiteral("00000045"), QStringLiteral("A"), QStringLiteral("0"),
                                       qint16(lineas))
                .ok());
    QStringList r;
    for (const Fila& f : m_demo->filas(ClaveFilasComprobante())) r << f.value("TIPO");
    QCOMPARE(r, tipos);
  }

  // A text longer than its column fails that row, says why, and the build goes on with the next ones.
  void textoDemasiadoLargo() {
    rt::ScopedRegionalSettings rs(region(true));
    BaseDemoImpresion base;
    // A 300-character serial number on the credit note's lines, longer than the column that
    // receives it.
    base.ejecuta(QStringLiteral("UPDATE MV_CPTEINSUMOS SET Nro_Serie = '%1' WHERE TC = 'NC' ").arg(QString(300, QLatin1Char('S'))));
    rt::ScriptedPrompt p;
    rt::ScopedPrompt sp(p);
    const ResultadoImpresion r = genera(QStringLiteral("NC"), QStringLiteral("000100000045A"));
    // Exactly one failure, tagged with the items section, and one dialog whose text mentions
    // truncation.
    QCOMPARE(r.fallas.size(), 1);
    QVERIFY2(r.fallas[0].startsWith(QStringLiteral("artículos: ")), qPrintable(r.fallas[0]));
    QCOMPARE(p.shown.size(), 1);
    QVERIFY(p.shown[0].text.contains(QStringLiteral("truncated")));
    QStringList tipos;
    for (const Fila& f : base.filas(ClaveFilasComprobante())) tipos << f.value("TIPO");
    // The item row is missing, while the header, band and ZZ rows are still written.
    QCOMPARE(tipos, (QStringList{"", "3", "M", "3", "ZZ"}));

    // An amount whose gross-up overflows the currency range loses its row only; the next line is written.
    base.ejecuta(QStringLiteral(
        "INSERT INTO MV_CPTE (TC, IdComprobante, IdComplemento, Importe, CondicionIva) VALUES ('FP', '000200000002A', 0, 1, '1');"
        "INSERT INTO MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Importe, Importe_S_IVA, Total, AlicIVA) VALUES "
        "('FP', '000200000002A', 0, 'A1', 1, 1, 900000000000000, 21), ('FP', '000200000002A', 0, 'A2', 1, 1, 1, 21);"
        "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('RobaIvaProforma', 'SI')"));
    // A1's total of 9e14 overflows when grossed up under RobaIvaProforma; A2's row is still
    // written.
    const ResultadoImpresion desborde = genera(QStringLiteral("FP"), QStringLiteral("000200000002A"));
    QCOMPARE(desborde.fallas.size(), 1);
    QVERIFY2(desborde.fallas[0].startsWith(QStringLiteral("artículos: ")), qPrintable(desborde.fallas[0]));
    QStringList articulos;
    for (const Fila& f : base.filas(ClaveFilasComprobante())) articulos << f.value("COLUMNA1");
    // COLUMNA1 is Null on the header and the three band rows, then A2 is the only item.
    QCOMPARE(articulos, (QStringList{"<null>", "<null>", "<null>", "<null>", "A2"}));
  }

  // A corrupt amount or quantity (beyond the currency range, infinite, not a number), or a document without
  // its total, fails the build with the field named; it never prints as "cero Pesos" or "INF".
  void importesCorruptos_data() {
    // Each case corrupts one field of the invoice, given by the column name the failure must name.
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QString>("campo");
    QTest::newRow("amount 1e308") << "UPDATE MV_CPTE SET Importe = 1e308 WHERE TC = 'FC' AND IdComprobante = '000100001234A'"
                                  << "Importe";
    QTest::newRow("amount Inf") << "UPDATE MV_CPTE SET Importe = 9e999 WHERE TC = 'FC' AND IdComprobante = '000100001234A'"
                                << "Importe";
    QTest::newRow("amount NaN") << "UPDATE MV_CPTE SET Importe = 'NaN' WHERE TC = 'FC' AND IdComprobante = '000100001234A'"
                                << "Importe";
    QTest::newRow("amount text") << "UPDATE MV_CPTE SET Importe = 'abc' WHERE TC = 'FC' AND IdComprobante = '000100001234A'"
                                 << "Importe";
    QTest::newRow("amount of two points") << "UPDATE MV_CPTE SET Importe = '1.2.3' WHERE TC = 'FC' AND IdComprobante = '000100001234A'"
                                          << "Importe";
    QTest::newRow("amount at the 64-bit limit")
        << "UPDATE MV_CPTE SET Importe = 9223372036854775807 WHERE TC = 'FC' AND IdComprobante = '000100001234A'"
        << "Importe";
    QTest::newRow("amount empty text") << "UPDATE MV_CPTE SET Importe = '' WHERE TC = 'FC' AND IdComprobante = '000100001234A'"
                                       << "Importe";
    QTest::newRow("amount Null") << "UPDATE MV_CPTE SET Importe = NULL WHERE TC = 'FC' AND IdComprobante = '000100001234A'"
                                 << "Importe";
    // Net and IVA by rate print from the header row, through the same reader.
    QTest::newRow("net at the 64-bit limit")
        << "UPDATE MV_CPTE SET ImporteNeto = 9223372036854775807 WHERE TC = 'FC' AND IdComprobante = '000100001234A'"
        << "ImporteNeto";
    QTest::newRow("IVA 21 text") << "UPDATE MV_CPTE SET IVA21 = 'abc' WHERE TC = 'FC' AND IdComprobante = '000100001234A'"
                                 << "IVA21";
    QTest::newRow("IVA 10.5 NaN") << "UPDATE MV_CPTE SET IVA105 = 'NaN' WHERE TC = 'FC' AND IdComprobante = '000100001234A'"
                                  << "IVA105";
    QTest::newRow("IVA 27 1e300") << "UPDATE MV_CPTE SET IVA27 = 1e300 WHERE TC = 'FC' AND IdComprobante = '000100001234A'"
                                  << "IVA27";
    QTest::newRow("IVA 21 empty text") << "UPDATE MV_CPTE SET IVA21 = '' WHERE TC = 'FC' AND IdComprobante = '000100001234A'"
                                       << "IVA21";
    QTest::newRow("quantity text") << "UPDATE MV_CPTEINSUMOS SET Cantidad = 'abc' WHERE IdArticulo = 'ART002' AND TC = 'FC'"
                                   << "Cantidad";
    QTest::newRow("quantity INF") << "UPDATE MV_CPTEINSUMOS SET Cantidad = -9e999 WHERE IdArticulo = 'ART002' AND TC = 'FC'"
                                  << "Cantidad";
    QTest::newRow("quantity NaN") << "UPDATE MV_CPTEINSUMOS SET Cantidad = 'nan' WHERE IdArticulo = 'ART002' AND TC = 'FC'"
                                  << "Cantidad";
    QTest::newRow("line total") << "UPDATE MV_CPTEINSUMOS SET Total = -1e300 WHERE IdArticulo = 'ART002' AND TC = 'FC'"
                                << "Total";
  }
  void importesCorruptos() {
    QFETCH(QString, sentencia);
    QFETCH(QString, campo);
    rt::ScopedRegionalSettings rs(region(true));
    BaseDemoImpresion base;
    base.ejecuta(sentencia);
    rt::ScriptedPrompt p;
    rt::ScopedPrompt sp(p);
    const ResultadoImpresion r = genera(QStringLiteral("FC"), QStringLiteral("000100001234A"));
    QVERIFY(!r.ok());
    // The trailing space keeps "campo Importe" from matching a failure about ImporteNeto.
    QVERIFY2(r.fallas.join(QLatin1Char('\n')).contains(QStringLiteral("campo ") + campo + QLatin1Char(' ')),
             qPrintable(r.fallas.join(QLatin1Char('\n'))));
    // Whatever rows were written must not show the bad value as zero in words or as inf or nan in
    // the quantity column.
    for (const Fila& f : base.filas(ClaveFilasComprobante())) {
      QVERIFY(!f.value(QStringLiteral("IMPORTEENLETRAS")).contains(QStringLiteral("cero")));
      QVERIFY(!f.value(QStringLiteral("COLUMNA4")).contains(QStringLiteral("inf"), Qt::CaseInsensitive));
      QVERIFY(!f.value(QStringLiteral("COLUMNA4")).contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    }
  }

  // Amounts and quantities the database gives as text are read in its own form, never in the regional one
  // where "." groups thousands: every figure, the QR's too, as when they come as numbers.
  void importesDadosComoTexto_data() {
    QTest::addColumn<bool>("coma");
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("id");
    for (const bool coma : {true, false})
      for (const auto& [tc, id] : {std::pair{"FC", "000100001234A"}, {"FC", "000100001235B"}, {"RM", "000100000310R"}})
        QTest::addRow("%s %s %s", tc, id, coma ? "," : ".") << coma << tc << id;
  }
  void importesDadosComoTexto() {
    QFETCH(bool, coma);
    QFETCH(QString, tc);
    QFETCH(QString, id);
    rt::ScopedRegionalSettings rs(region(coma));
    BaseDemoImpresion base;
    // Thousandths, which a reading in the regional form takes for a thousands group ("2.125" as 2125).
    base.ejecuta(QStringLiteral(
        "UPDATE MV_CPTEINSUMOS SET Cantidad = Cantidad + 0.125, Importe = Importe + 0.125, Importe_S_IVA = Importe_S_IVA + 0.125, "
        "Total = Total + 0.125, PorcDto = 2.125, Impuestos = 1.125, CantidadUd = 1.125, Equiv_UDBase = 1.125, CANTIDAD_ORIGEN = 3.125;"
        "UPDATE MV_CPTETAREAS SET ValorHora = ValorHora + 0.125, Total = Total + 0.125, valorHora_S_Iva = valorHora_S_Iva + 0.125;"
        "UPDATE MV_CPTE_OBSERV SET Importe = Importe + 0.125, Importe_S_IVA = Importe_S_IVA + 0.125;"
        "UPDATE MV_CPTE SET Importe = Importe + 1000.125, ImporteNeto = ImporteNeto + 0.125, IVA21 = IVA21 + 0.125"));
    // Builds the document and gathers its failures, its rows without the ID column (renumbered by
    // each build) and its QR data. The first call reads numeric columns.
    const auto construye = [&] {
      const ResultadoImpresion r = genera(tc, id);
      QList<Fila> filas = base.filas(ClaveFilasComprobante());
      for (Fila& f : filas) f.remove(QStringLiteral("ID"));
      return std::tuple{r.fallas, filas, decodificaQR(base.filasQR().value(0).qr)};
    };
    const auto [fallasNumeros, numeros, qrNumeros] = construye();
    QVERIFY2(fallasNumeros.isEmpty(), qPrintable(fallasNumeros.join(QLatin1Char('\n'))));
    // From here on, the four views hand over their figures as text, so the second build reads the
    // same figures through the text path.
    for (const char* vista : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_CPTETAREAS", "V_MV_CPTE_Observ"})
      base.importesComoTexto(QLatin1String(vista));
    const auto [fallas, textos, qr] = construye();
    QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    comparaFilas(textos, numeros);
    QCOMPARE(qr, qrNumeros);
  }

  // What the header row gives the paper beside the lines: net and IVA by rate (a Null net leaves the total
  // alone, a Null rate leaves that rate out), and the day's rate of another currency (none for a currency
  // the rate table has no column for: the document still builds).
  void resumenDeCabecera_data() {
    // The expected columns in order: COLUMNA9 is the currency code and COLUMNA11 the net.
    // COLUMNA12 and COLUMNA13 are the IVA figures, COLUMNA15 is the day's rate, and COLUMNA16 is
    // the currency name. Figures are written with '.' even under ','.
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("esperado");  // COLUMNA9 and COLUMNA11 to COLUMNA16
    const QString factura = QStringLiteral(" WHERE TC = 'FC' AND IdComprobante = '000100001234A'");
    const QString nota = QStringLiteral(" WHERE TC = 'NP' AND IdComprobante = '000100000077X'");
    QTest::newRow("invoice") << QString() << "FC"
                             << "000100001234A" << QStringList{"1", "1310.5", "149.1", "63.05", "", "", "Pesos"};
    // With a Null net, the net and both IVA columns are all left empty.
    QTest::newRow("Null net") << "UPDATE MV_CPTE SET ImporteNeto = NULL" + factura << "FC"
                              << "000100001234A" << QStringList{"1", "", "", "", "", "", "Pesos"};
    QTest::newRow("Null IVA 10.5") << "UPDATE MV_CPTE SET IVA105 = NULL" + factura << "FC"
                                   << "000100001234A" << QStringList{"1", "1310.5", "149.1", "", "", "", "Pesos"};
    // A dollar document dated on a day with a rate gives that rate in COLUMNA15.
    QTest::newRow("order note in dollars") << "UPDATE MV_CPTE SET Moneda = '2', Fecha = '2024-05-13 11:00:00'" + nota << "NP"
                                           << "000100000077X" << QStringList{"2", "17600", "3696", "", "", "882.75", "Dólares"};
    // A currency with no rate column gets an empty rate, yet the build still succeeds.
    QTest::newRow("order note in a currency without a rate column")
        << "INSERT INTO ta_monedas (Codigo, Descripcion) VALUES ('5', 'Reales');"
           "UPDATE MV_CPTE SET Moneda = '5', Fecha = '2024-05-13 11:00:00'" +
               nota
        << "NP"
        << "000100000077X" << QStringList{"5", "17600", "3696", "", "", "", "Reales"};
  }
  void resumenDeCabecera() {
    QFETCH(QString, sentencia);
    QFETCH(QString, tc);
    QFETCH(QString, id);
    QFETCH(QStringList, esperado);
    rt::ScopedRegionalSettings rs(region(true));
    BaseDemoImpresion base;
    if (!sentencia.isEmpty()) base.ejecuta(sentencia);
    const ResultadoImpresion r = genera(tc, id);
    QVERIFY2(r.ok(), qPrintable(r.fallas.join(QLatin1Char('\n'))));
    // The first row is the header; an empty TIPO confirms it.
    const Fila cabecera = base.filas(ClaveFilasComprobante()).value(0);
    QCOMPARE(cabecera.value(QStringLiteral("TIPO")), QString());
    QStringList columnas;
    for (const char* c : {"COLUMNA9", "COLUMNA11", "COLUMNA12", "COLUMNA13", "COLUMNA14", "COLUMNA15", "COLUMNA16"})
      columnas << cabecera.value(QLatin1String(c));
    QCOMPARE(columnas, esperado);
  }

  // Proforma lines grossed up in exact arithmetic when the settings ask for it; the zero rule of other
  // concepts per column; timber mode's last columns.
  void proformaYMaderera() {
    rt::ScopedRegionalSettings rs(region(true));
    BaseDemoImpresion base;
    // A1's type is stored as 'fp  ' and still belongs to the document. The settings are read
    // whatever their case ('si', 'Si'). An empty Moneda still spells Pesos.
    base.ejecuta(QStringLiteral(
        "INSERT INTO MV_CPTE (TC, IdComprobante, IdComplemento, Importe, Moneda, CondicionIva) VALUES ('FP', '000200000001B', 0, 10, '', "
        "'1');"
        "INSERT INTO MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Importe, Importe_S_IVA, Total, AlicIVA, Ud_Pr, "
        "Importe_Ud) VALUES ('fp  ', '000200000001B', 0, 'A1', 100, 100, 200, 21, NULL, 3.5), "
        "('FP', '000200000001B', 0, 'A2', 100, 100, 200, 0, 'M2', NULL), "
        "('FP', '000200000001B', 0, 'A3', 100, 82.64, 200, 21, NULL, NULL), "
        "('FP', '000200000001B', 0, 'A4', 0.3333, 0.3333, 0.3333, 10.5, NULL, NULL);"
        "INSERT INTO MV_CPTE_OBSERV (TC, IdComprobante, IdComplemento, Tipo_Obs, Observacion, Importe, Importe_S_IVA) VALUES "
        "('FP', '000200000001B', 0, 'OC', 'a', 121, 100), ('FP', '000200000001B', 0, 'OC', 'b', 0, 5);"
        "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('RobaIvaProforma', 'si'), ('IgnoraImportesCeroEnOC', 'Si')"));
    QVERIFY(genera(QStringLiteral("FP"), QStringLiteral("000200000001B")).ok());
    QList<Fila> filas = base.filas(ClaveFilasComprobante());
    // A1 (100, net 100, 21%) grosses up to 121,00 and 242,00. A2 at 0% stays at 100. A3, whose
    // stored net already differs, keeps 100,00. A4's 0.3333 at 10.5% gives 0,37. With zero amounts
    // ignored, OC 'b' leaves COLUMNA6 empty but still shows its 5,00 net.
    compara(filas, {{QString(), {}},
                    kRelleno,
                    titulo(QStringLiteral("Insumos - Materiales Utilizados - Productos")),
                    kRelleno,
                    {"IN", {{"COLUMNA5", "121,00"}, {"COLUMNA6", "242,00"}, {"COLUMNA7", "100,00"}, {"COLUMNA17", "21"}}},
                    {"IN", {{"COLUMNA5", "100,00"}, {"COLUMNA6", "200,00"}}},
                    {"IN", {{"COLUMNA5", "100,00"}, {"COLUMNA6", "200,00"}, {"COLUMNA7", "82,64"}}},
                    {"IN", {{"COLUMNA5", "0,37"}, {"COLUMNA17", "10.5"}}},
                    kRelleno,
                    titulo(QStringLiteral("Otros Conceptos - Observaciones - Comentarios")),
                    kRelleno,
                    {"OC", {{"COLUMNA6", "121,00"}, {"COLUMNA7", "100,00"}, {"COLUMNA12", "<null>"}}},
                    {"OC", {{"COLUMNA6", ""}, {"COLUMNA7", "5,00"}}}});
    estampa(filas, QStringLiteral(" diez Pesos con 00/100"), QStringLiteral("."));

    // A process-wide flag, set only around this build and cleared again before the rows are read.
    gPrograma().gMaderera = true;
    QVERIFY(genera(QStringLiteral("FP"), QStringLiteral("000200000001B")).ok());
    gPrograma().gMaderera = false;
    filas = base.filas(ClaveFilasComprobante());
    // In timber mode, A1's COLUMNA17 holds its Importe_Ud of 3.5. A2's holds its unit M2 in
    // COLUMNA16 and 0 for its Null Importe_Ud.
    QCOMPARE(filas[4].value("COLUMNA16"), QString());
    QCOMPARE(filas[4].value("COLUMNA17"), QStringLiteral("3.5"));
    QCOMPARE(filas[4].value("PIEDEPAGINA"), QStringLiteral("<null>"));
    QCOMPARE(filas[5].value("COLUMNA16"), QStringLiteral("M2"));
    QCOMPARE(filas[5].value("COLUMNA17"), QStringLiteral("0"));
  }

  // A user name with an apostrophe is the rows' key as it stands; a currency name with apostrophes is spelt
  // as it stands.
  void textosConApostrofes() {
    rt::ScopedRegionalSettings rs(region(true));
    BaseDemoImpresion base;
    // A settings file in the program folder gives this workstation's section a user name that
    // contains an apostrophe.
    QFile ini(base.carpeta() + QStringLiteral("/velqon.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[%1]\r\nNombreUsuario=o'brien\r\n")
                  .arg(Equipo::claveEstacion(Equipo::systemComputerName(), Equipo::systemUserName()))
                  .toUtf8());
    ini.close();
    QVERIFY(ClaveFilasComprobante().endsWith(QStringLiteral("|o'brien")));
    QVERIFY(genera(QStringLiteral("FC"), QStringLiteral("000100001234A")).ok());
    // The 15 and 6 rows match the invoice and the credit note under the usual key, so the
    // apostrophe doesn't cut the key short.
    QCOMPARE(base.filas(ClaveFilasComprobante()).size(), 15);
    QVERIFY(genera(QStringLiteral("NC"), QStringLiteral("000100000045A")).ok());
    QCOMPARE(base.filas(ClaveFilasComprobante()).size(), 6);

    // The doubled quotes are SQL escapes, so the stored name holds single apostrophes, and the
    // words spell it as stored.
    base.ejecuta(QStringLiteral("UPDATE ta_monedas SET Descripcion = 'Dólares ''billete'' '' OR 1=1' WHERE Codigo = '2'"));
    QVERIFY(genera(QStringLiteral("FC"), QStringLiteral("000100001235B")).ok());
    estampa(base.filas(ClaveFilasComprobante()), QStringLiteral(" trescientos cincuenta Dólares 'billete' ' OR 1=1 con 00/100"),
            QStringLiteral("."));
  }
};

QTEST_GUILESS_MAIN(TestGeneraAuxiliar)
#include "test_genera_auxiliar.moc"
