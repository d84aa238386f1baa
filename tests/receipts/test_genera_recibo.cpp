#include <QtTest>
#include <memory>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RegionalSettings.h"
#include "printdata/support/BaseDemoImpresion.h"
#include "receipts/GeneraAuxiliarRecibo.h"

namespace {

using Fila = QMap<QString, QString>;
const QString N = QStringLiteral("<null>");

// An amount written with "," as the current workstation writes it.
QString m(QString s) { return s.replace(QLatin1Char(','), rt::RegionalSettings::current().decimalSeparator); }
QString fecha(int a, int me, int d, int h = 0, int mi = 0) { return rt::dateToString(QDateTime(QDate(a, me, d), QTime(h, mi))); }

struct Llamada {
  QString tc, id, cuenta;
  qint32 copias = 1, items = -1;
};

ResultadoImpresion genera(const Llamada& l, QStringList& parametros) {
  return GeneraAuxiliarRecibo_PagoCobranza(l.tc, l.id.left(4), l.id.mid(4, 8), l.id.mid(12, 1), l.cuenta, parametros, l.copias, l.items);
}

QStringList parametros(const QStringList& valores) {
  static const char* nombres[] = {"Prm_ImporteCpte", "Prm_ImporteAplicado",     "Prm_ImporteSaldo", "Prm_ImporteEnLetras",
                                  "Prm_ImporteMP",   "Prm_RetGanancias",        "Prm_RetIVA",       "Prm_RetIBrtos",
                                  "Prm_RetSUSS",     "Prm_DescuentosOtorgados", "Prm_Concepto"};
  QStringList r{QString()};
  for (int i = 0; i < 11; ++i) r << QLatin1String(nombres[i]) + QStringLiteral(" = '") + valores.value(i) + QLatin1Char('\'');
  return r;
}

const QString kRecibo = QStringLiteral("000100000501X");
const QString kOrden = QStringLiteral("000100000077X");

}  // namespace

// The print rows and report parameters of the demo receipt and payment order, and the faults the build
// must not have: rows of an earlier voucher left in place, a receipt's own applications counted twice,
// applied vouchers lost when entry lines are passed over, values of an earlier look-up carried over.
class TestGeneraRecibo : public QObject {
  Q_OBJECT

  static rt::RegionalSettings region(bool coma) { return coma ? rt::RegionalSettings::argentina() : rt::RegionalSettings::pointDecimal(); }
  void estacion() { gPrograma().gEstacion = QStringLiteral("CAJA1|OPERADOR"); }

  // One copy for the tables whose rows rewrite only this workstation's print rows.
  std::unique_ptr<BaseDemoImpresion> m_demo;

 private slots:
  void initTestCase() {
    m_demo = std::make_unique<BaseDemoImpresion>();
    // Another workstation's rows of the receipt.
    for (int i = 0; i < 3; ++i)
      m_demo->ejecuta(
          QStringLiteral("INSERT INTO AUX_MV_CPTE (TC, Usuario, Tipo, IdComprobante) VALUES ('CB', 'CAJA2|OTRO', '1', '%1')").arg(kRecibo));
    // A receipt paid into a restricted account and an open one.
    m_demo->ejecuta(
        QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, Cuenta, Importe) VALUES "
                       "('CB  ', '0001', '00000903', 'X', '1.1.1.01', 1), ('CB  ', '0001', '00000903', 'X', '1.1.1.09', 2)"));
  }
  void cleanupTestCase() { m_demo.reset(); }

  void separadores_data() {
    QTest::addColumn<bool>("coma");
    QTest::newRow(",") << true;
    QTest::newRow(".") << false;
  }

  // Cash, two cheques, a transfer and a card beside three invoices (the entry lines drive: the customer's
  // line is passed over), two withholdings on rows of their own, the credit note printed with it. The
  // receipt's own applications are stored with the type padded ("CB  ") and must not come back as vouchers
  // printed together.
  void cobranza_data() { separadores_data(); }
  void cobranza() {
    QFETCH(bool, coma);
    rt::ScopedRegionalSettings rs(region(coma));
    BaseDemoImpresion base;
    estacion();
    QStringList p;
    const ResultadoImpresion r = genera({QStringLiteral("CB"), kRecibo, QString()}, p);
    QVERIFY2(r.ok(), qPrintable(r.fallas.join(QLatin1Char('\n'))));
    const QString nacion = QStringLiteral("011-Banco de la Nación Argentina");
    const QList<Fila> filas = base.filas(gPrograma().gEstacion);
    comparaFilas(
        filas,
        {{{"TC", "CB"},
          {"IDCOMPROBANTE", kRecibo},
          {"IDCOMPLEMENTO", "0"},
          {"TIPO", "1"},
          {"COLUMNA1", fecha(2024, 5, 10, 10, 15)},
          {"COLUMNA2", "FC  -000100001234A"},
          {"COLUMNA9", m("1522,65")},
          {"COLUMNA3", m("1210,50")},
          {"COLUMNA11", m("0,00")},
          {"COLUMNA4", "Caja en Pesos"},
          {"COLUMNA5", N},
          {"COLUMNA8", m("500,00")},
          {"COLUMNA10", "   1"}},
         {{"COLUMNA1", fecha(2024, 5, 13, 16, 40)},
          {"COLUMNA2", "FC  -000100001235B"},
          {"COLUMNA9", m("350,00")},
          {"COLUMNA3", m("350,00")},
          {"COLUMNA11", m("0,00")},
          {"COLUMNA4", "Valores a Depositar"},
          {"COLUMNA5", "A123 (20/4711/3)"},
          {"COLUMNA6", nacion},
          {"COLUMNA7", fecha(2024, 7, 15)},
          {"COLUMNA8", m("800,00")},
          {"COLUMNA10", "   1"}},
         {{"COLUMNA1", fecha(2024, 6, 20, 12)},
          {"COLUMNA2", "FC  -000100001240A"},
          {"COLUMNA9", m("3000,00")},
          {"COLUMNA3", m("1560,50")},
          {"COLUMNA11", m("1439,50")},
          {"COLUMNA4", "Valores a Depositar"},
          {"COLUMNA5", "00045678"},
          {"COLUMNA6", "007-Banco de Galicia y Buenos Aires"},
          {"COLUMNA7", fecha(2024, 7, 30)},
          {"COLUMNA8", m("700,00")}},
         {{"COLUMNA1", N},
          {"COLUMNA2", N},
          {"COLUMNA3", N},
          {"COLUMNA9", N},
          {"COLUMNA11", N},
          {"COLUMNA4", "Banco de la Nación Argentina Cta. Cte."},
          {"COLUMNA5", "TRF-991"},
          {"COLUMNA6", nacion},
          {"COLUMNA8", m("600,00")}},
         {{"COLUMNA2", N},
          {"COLUMNA4", "Tarjetas de Crédito a Cobrar(Propio)"},
          {"COLUMNA5", "ABC12"},
          {"COLUMNA6", "Socio: 4455"},
          {"COLUMNA7", QStringLiteral(" Nº Cuotas 3")},
          {"COLUMNA8", m("300,00")}},
         {{"COLUMNA2", N}, {"COLUMNA4", N}, {"COLUMNA8", N}, {"COLUMNA10", N}, {"TIPO", "1"}},
         {{"COLUMNA2", N}, {"COLUMNA4", N}, {"COLUMNA8", N}, {"COLUMNA10", N}},
         {{"COLUMNA2", N}, {"COLUMNA4", "NC  "}, {"COLUMNA6", "NC   000100000045A"}, {"COLUMNA8", m("60,50")}, {"COLUMNA10", "   1"}}});
    QCOMPARE(p, parametros({m("4872,65"), "3121.00", m("1439,50"), "Dos Mil Novecientos Sesenta Pesos Con 50/100", m("2960,50"), m("60,00"),
                            m("0,00"), m("100,50"), m("0,00"), m("0,00"), QStringLiteral("Cancelación facturas de O''Brien y Cía.")}));
  }

  // A payment order on the supplier's account: the supplier's own line is the counterpart and is passed over,
  // the applied purchase invoices come from their entries (sub-journal date, else the entry date), the
  // other withholding adds to IVA, the one whose setting says SU to SUSS.
  void ordenDePago_data() { separadores_data(); }
  void ordenDePago() {
    QFETCH(bool, coma);
    rt::ScopedRegionalSettings rs(region(coma));
    BaseDemoImpresion base;
    estacion();
    QStringList p{QStringLiteral("kept"), QStringLiteral("cut")};
    const ResultadoImpresion r = genera({QStringLiteral("PG"), kOrden, QStringLiteral("P00001")}, p);
    QVERIFY2(r.ok(), qPrintable(r.fallas.join(QLatin1Char('\n'))));
    comparaFilas(base.filas(gPrograma().gEstacion), {{{"TC", "PG"},
                                                      {"COLUMNA1", fecha(2024, 6, 3)},
                                                      {"COLUMNA2", "FCC -000300004567A"},
                                                      {"COLUMNA9", m("5000,00")},
                                                      {"COLUMNA3", m("5000,00")},
                                                      {"COLUMNA11", m("0,00")},
                                                      {"COLUMNA4", "Banco de la Nación Argentina Cta. Cte.(Propio)"},
                                                      {"COLUMNA5", "88776655"},
                                                      {"COLUMNA6", "011-Banco de la Nación Argentina"},
                                                      {"COLUMNA7", fecha(2024, 8, 1)},
                                                      {"COLUMNA8", m("4000,00")}},
                                                     {{"COLUMNA1", fecha(2024, 6, 5)},
                                                      {"COLUMNA2", "FCC -000300004600A"},
                                                      {"COLUMNA9", m("1000,00")},
                                                      {"COLUMNA3", m("800,00")},
                                                      {"COLUMNA11", m("200,00")},
                                                      {"COLUMNA4", "Caja en Pesos"},
                                                      {"COLUMNA8", m("1300,00")}},
                                                     {{"COLUMNA2", N}, {"COLUMNA4", N}},
                                                     {{"COLUMNA2", N}, {"COLUMNA4", N}},
                                                     {{"COLUMNA2", N}, {"COLUMNA4", N}}});
    QStringList esperados = parametros({m("6000,00"), "5800.00", m("200,00"), "Cinco Mil Trescientos Pesos Con 00/100", m("5300,00"),
                                        m("0,00"), m("400,00"), m("0,00"), m("100,00"), m("0,00"), "Pago facturas de junio"});
    esperados[0] = QStringLiteral("kept");
    QCOMPARE(p, esperados);
  }

  // Amounts the database gives as text are read in its own form, never in the regional one where "."
  // groups thousands: every row and parameter as when they come as numbers.
  void importesDadosComoTexto_data() {
    QTest::addColumn<bool>("coma");
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("cuenta");
    for (const bool coma : {true, false}) {
      QTest::addRow("receipt %s", coma ? "," : ".") << coma << "CB" << kRecibo << QString();
      QTest::addRow("payment order %s", coma ? "," : ".") << coma << "PG" << kOrden << "P00001";
    }
  }
  void importesDadosComoTexto() {
    QFETCH(bool, coma);
    QFETCH(QString, tc);
    QFETCH(QString, id);
    QFETCH(QString, cuenta);
    rt::ScopedRegionalSettings rs(region(coma));
    BaseDemoImpresion base;
    estacion();
    // Thousandths, which a reading in the regional form takes for a thousands group ("2.125" as 2125).
    base.ejecuta(
        QStringLiteral("UPDATE MV_ASIENTOS SET Importe = Importe + 0.125; UPDATE MV_APLICACION SET IMPORTE = IMPORTE + 0.125;"
                       "UPDATE MV_CPTE SET Importe = Importe + 1000.125; UPDATE MV_CPTE_COMPRAS SET Importe = Importe + 0.125"));
    const auto construye = [&] {
      QStringList p;
      const ResultadoImpresion r = genera({tc, id, cuenta}, p);
      QList<Fila> filas = base.filas(gPrograma().gEstacion);
      for (Fila& f : filas) f.remove(QStringLiteral("ID"));
      return std::tuple{r.fallas, filas, p};
    };
    const auto [fallasNumeros, numeros, parametrosNumeros] = construye();
    QVERIFY2(fallasNumeros.isEmpty(), qPrintable(fallasNumeros.join(QLatin1Char('\n'))));
    for (const char* vista : {"V_MV_CPTE", "C_MV_CPTE", "VE_SALDOAPLICACION", "MV_ASIENTOS", "MV_APLICACION"})
      base.importesComoTexto(QLatin1String(vista));
    const auto [fallas, textos, parametrosTextos] = construye();
    QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    comparaFilas(textos, numeros);
    QCOMPARE(parametrosTextos, parametrosNumeros);
  }

  // A user name with an apostrophe: the workstation's earlier rows are still deleted before the new ones.
  void estacionConApostrofe() {
    BaseDemoImpresion base;
    gPrograma().gEstacion = QStringLiteral("CAJA1|O'BRIEN");
    base.ejecuta(
        QStringLiteral("INSERT INTO AUX_MV_CPTE (TC, Usuario, Tipo, IdComprobante, Columna4) VALUES "
                       "('CB', 'CAJA1|O''BRIEN', '1', '000100000400X', 'viejo')"));
    QStringList p;
    QVERIFY(genera({QStringLiteral("CB"), kRecibo, QString()}, p).ok());
    const QList<Fila> filas = base.filas(gPrograma().gEstacion);
    QCOMPARE(filas.size(), 8);
    for (const Fila& f : filas) QCOMPARE(f.value(QStringLiteral("IDCOMPROBANTE")), kRecibo);
  }

  // Blank lines up to the item count and copies of the body, counted and copied on this workstation's rows
  // only; out-of-range settings are clamped.
  void marco_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("copias");
    QTest::addColumn<int>("porCopia");  // rows of each copy
    QTest::addColumn<int>("numCopias");
    QTest::newRow("10 items, 3 copies") << 10 << 3 << 10 << 3;
    QTest::newRow("no filling, 0 copies") << -1 << 0 << 8 << 1;
    QTest::newRow("0 items") << 0 << 1 << 8 << 1;
    QTest::newRow("fewer items than rows") << 5 << 1 << 8 << 1;
    QTest::newRow("items clamped") << 5000 << 1 << 1000 << 1;
    QTest::newRow("copies clamped") << -1 << 500 << 8 << 99;
  }
  void marco() {
    QFETCH(int, items);
    QFETCH(int, copias);
    QFETCH(int, porCopia);
    QFETCH(int, numCopias);
    m_demo->retoma();
    estacion();
    QStringList p;
    Llamada l{QStringLiteral("CB"), kRecibo, QString()};
    l.items = items;
    l.copias = copias;
    QVERIFY(genera(l, p).ok());
    const QList<Fila> filas = m_demo->filas(gPrograma().gEstacion);
    QCOMPARE(filas.size(), porCopia * numCopias);
    for (int c = 0; c < numCopias; ++c)
      for (int i = 0; i < porCopia; ++i) {
        const Fila& f = filas[c * porCopia + i];
        QCOMPARE(f.value(QStringLiteral("TIPO")), QString::number(c + 1));
        QCOMPARE(f.value(QStringLiteral("COLUMNA4")) == QLatin1String("  "), i >= 8);
        QCOMPARE(f.value(QStringLiteral("COLUMNA4")), filas[i].value(QStringLiteral("COLUMNA4")));
      }
    QCOMPARE(m_demo->filas(QStringLiteral("CAJA2|OTRO")).size(), 3);
  }

  // Neither applications nor entry lines: the workstation's rows are gone, nothing is written, the
  // parameters are left alone.
  void sinNada() {
    BaseDemoImpresion base;
    estacion();
    base.ejecuta(QStringLiteral("INSERT INTO AUX_MV_CPTE (TC, Usuario, Tipo) VALUES ('FC', 'CAJA1|OPERADOR', '1')"));
    QStringList p{QStringLiteral("a"), QStringLiteral("b")};
    QVERIFY(genera({QStringLiteral("CB"), QStringLiteral("000100000999X"), QString()}, p).ok());
    QVERIFY(base.filas(gPrograma().gEstacion).isEmpty());
    QCOMPARE(p, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
  }

  // Entry lines drive (5 against 4 applications) but two are passed over: the fourth applied voucher still
  // gets its row and its amounts.
  void masAplicacionesQueAsientos() {
    BaseDemoImpresion base;
    estacion();
    base.ejecuta(QStringLiteral(
        "INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
        "LETRA_ORIGEN, IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT) VALUES "
        "('CB  ', '000100000900X', 'C00001', 'FC  ', '000100001234A', '0001', '00001234', 'A', 10, 'CB  ', '000100000900X'),"
        "('CB  ', '000100000900X', 'C00001', 'FC  ', '000100001235B', '0001', '00001235', 'B', 20, 'CB  ', '000100000900X'),"
        "('CB  ', '000100000900X', 'C00001', 'FC  ', '000100001240A', '0001', '00001240', 'A', 30, 'CB  ', '000100000900X'),"
        "('CB  ', '000100000900X', 'C00001', 'NC  ', '000100000045A', '0001', '00000045', 'A', 40, 'CB  ', '000100000900X')"));
    base.ejecuta(
        QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, Cuenta, Importe) VALUES "
                       "('CB  ', '0001', '00000900', 'X', 'C00001', -50), ('CB  ', '0001', '00000900', 'X', 'C00001', -50),"
                       "('CB  ', '0001', '00000900', 'X', '1.1.1.01', 1), ('CB  ', '0001', '00000900', 'X', '1.1.1.01', 2),"
                       "('CB  ', '0001', '00000900', 'X', '1.1.1.01', 3)"));
    QStringList p;
    QVERIFY(genera({QStringLiteral("CB"), QStringLiteral("000100000900X"), QString()}, p).ok());
    comparaFilas(base.filas(gPrograma().gEstacion),
                 {{{"COLUMNA2", "FC  -000100001234A"}, {"COLUMNA8", m("1,00")}},
                  {{"COLUMNA2", "FC  -000100001235B"}, {"COLUMNA8", m("2,00")}},
                  {{"COLUMNA2", "FC  -000100001240A"}, {"COLUMNA8", m("3,00")}},
                  {{"COLUMNA2", "NC  -000100000045A"}, {"COLUMNA3", m("40,00")}, {"COLUMNA9", m("60,50")}, {"COLUMNA8", N}}});
    QCOMPARE(p.value(2), QStringLiteral("Prm_ImporteAplicado = '100.00'"));
  }

  // An applied voucher found nowhere after one that was found: an empty date and a zero total, not the
  // earlier voucher's. A cash line without an amount prints zero; a line without an account is no
  // withholding. A failing balance look-up prints a zero balance and fails the build.
  void busquedaFallida_data() {
    QTest::addColumn<bool>("sinSaldos");
    QTest::newRow("balances readable") << false;
    QTest::newRow("balance view missing") << true;
  }
  void busquedaFallida() {
    QFETCH(bool, sinSaldos);
    BaseDemoImpresion base;
    estacion();
    base.ejecuta(QStringLiteral(
        "INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
        "LETRA_ORIGEN, IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT) VALUES "
        "('CB  ', '000100000901X', 'C00001', 'FC  ', '000100001235B', '0001', '00001235', 'B', 100, 'CB  ', '000100000901X'),"
        "('CB  ', '000100000901X', 'C00001', 'FC  ', '000100009999A', '0001', '00009999', 'A', 200, 'CB  ', '000100000901X')"));
    base.ejecuta(
        QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, Cuenta, Importe) VALUES "
                       "('CB  ', '0001', '00000901', 'X', '1.1.1.01', NULL), ('CB  ', '0001', '00000901', 'X', '', 50)"));
    if (sinSaldos) base.ejecuta(QStringLiteral("DROP VIEW VE_SALDOAPLICACION"));
    QStringList p;
    const ResultadoImpresion r = genera({QStringLiteral("CB"), QStringLiteral("000100000901X"), QString()}, p);
    QCOMPARE(r.ok(), !sinSaldos);
    comparaFilas(base.filas(gPrograma().gEstacion), {{{"COLUMNA1", fecha(2024, 5, 13, 16, 40)},
                                                      {"COLUMNA9", m("350,00")},
                                                      {"COLUMNA11", sinSaldos ? "0" : m("-100,00")},
                                                      {"COLUMNA4", "Caja en Pesos"},
                                                      {"COLUMNA8", m("0,00")}},
                                                     {{"COLUMNA2", "FC  -000100009999A"},
                                                      {"COLUMNA1", ""},
                                                      {"COLUMNA9", m("0,00")},
                                                      {"COLUMNA3", m("200,00")},
                                                      {"COLUMNA11", "0"},
                                                      {"COLUMNA4", N}}});
    QCOMPARE(p.value(7), QStringLiteral("Prm_RetIVA = '%1'").arg(m("0,00")));
    QCOMPARE(p.value(9), QStringLiteral("Prm_RetSUSS = '%1'").arg(m("0,00")));
  }

  // No entry lines: the withholdings and discount come from the voucher header; no concept, no means of
  // payment.
  void retencionesDeCabecera() {
    BaseDemoImpresion base;
    estacion();
    base.ejecuta(
        QStringLiteral("INSERT INTO MV_CPTE (TC, IdComprobante, Cuenta, Importe, RetGan_Importe, RetIVA_importe, "
                       "RETIBR_Importe, retsuss_importe, ImpDescuento1) VALUES "
                       "('CB  ', '000100000902X', 'C00001', 100, 10, 20.5, 30, 40, 5)"));
    base.ejecuta(QStringLiteral(
        "INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
        "LETRA_ORIGEN, IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT) VALUES "
        "('CB  ', '000100000902X', 'C00001', 'FC  ', '000100001235B', '0001', '00001235', 'B', 100, 'CB  ', '000100000902X')"));
    QStringList p;
    QVERIFY(genera({QStringLiteral("CB"), QStringLiteral("000100000902X"), QString()}, p).ok());
    QCOMPARE(base.filas(gPrograma().gEstacion).size(), 1);
    QCOMPARE(p, parametros({m("350,00"), "100.00", m("-100,00"), "Cero Pesos Con 00/100", m("0,00"), m("10,00"), m("20,50"), m("30,00"),
                            m("40,00"), m("5,00"), QString()}));
  }

  // A user without the administrator flag, with confidentiality on, does not get lines on restricted
  // accounts; an administrator does.
  void cuentasRestringidas_data() {
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QStringList>("medios");
    QTest::newRow("administrator") << true << QStringList{"Caja en Pesos", "Caja Gerencia"};
    QTest::newRow("restricted user") << false << QStringList{"Caja en Pesos"};
  }
  void cuentasRestringidas() {
    QFETCH(bool, admin);
    QFETCH(QStringList, medios);
    m_demo->retoma();
    estacion();
    gDB().gEsAdmin = admin;
    gPrograma().gSSConfidencialidad = true;
    QStringList p;
    const ResultadoImpresion r = genera({QStringLiteral("CB"), QStringLiteral("000100000903X"), QString()}, p);
    gDB().gEsAdmin = false;
    gPrograma().gSSConfidencialidad = false;
    QVERIFY(r.ok());
    QStringList obtenidos;
    for (const Fila& f : m_demo->filas(gPrograma().gEstacion)) obtenidos << f.value(QStringLiteral("COLUMNA4"));
    QCOMPARE(obtenidos, medios);
  }

  // A corrupt amount of an entry line or of an applied voucher (text that is no number, an empty text,
  // beyond the currency range, at the 64-bit limit), an applied voucher without its amount, or an applied
  // voucher whose own total is Null (so its balance too), fails the build with the field named, and the
  // applied voucher where it has one, instead of printing and totalling as zero ("Aplicado 0,00" against a
  // paid invoice, "Comprobantes: 0,00", "Saldo: 0,00") or as trillions. The applied amounts are summed in SQL,
  // which adds such a text as 0 and a Null as nothing: they are checked before a row is written.
  void importeCorrupto_data() {
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("aplicado");  // the applied voucher the failure names ("" when none)
    QTest::addColumn<bool>("sinFilas");     // refused before a row is written
    // An entry line's amount fails its own row; an applied amount fails the build before any row.
    const auto asiento = [](const char* fila, const char* importe) {
      QTest::newRow(fila)
          << QStringLiteral("UPDATE MV_ASIENTOS SET Importe = %1 WHERE TC = 'CB' AND Cuenta = '1.1.1.01'").arg(QLatin1String(importe))
          << QStringLiteral("CB") << QStringLiteral("Importe") << QString() << false;
    };
    const auto aplicado = [](const char* fila, const char* importe) {
      QTest::newRow(fila) << QStringLiteral(
                                 "UPDATE MV_APLICACION SET IMPORTE = %1 WHERE TC = 'CB' AND IDCOMPROBANTE_ORIGEN = "
                                 "'000100001234A'")
                                 .arg(QLatin1String(importe))
                          << QStringLiteral("CB") << QStringLiteral("IMPORTE") << QString() << true;
    };
    // The applied voucher's own total Null: its row names it.
    const auto sinTotal = [](const char* fila, const char* tabla, const char* tc, const char* campo, const QString& aplicado) {
      QTest::newRow(fila) << QStringLiteral("UPDATE %1 SET Importe = NULL WHERE IdComprobante = '%2'")
                                 .arg(QLatin1String(tabla), aplicado.section(QLatin1Char(' '), 1))
                          << QString::fromLatin1(tc) << QString::fromLatin1(campo) << aplicado << false;
    };
    asiento("entry beyond the range", "1e308");
    asiento("entry text", "'abc'");
    asiento("entry of two points", "'1.2.3'");
    asiento("entry empty text", "''");
    asiento("entry at the 64-bit limit", "9223372036854775807");
    aplicado("applied text", "'abc'");
    aplicado("applied empty text", "''");
    aplicado("applied Null", "NULL");
    aplicado("applied NaN", "'NaN'");
    aplicado("applied at the 64-bit limit", "9223372036854775807");
    sinTotal("receipt, applied invoice's total Null", "MV_CPTE", "CB", "IMPORTE", QStringLiteral("FC 000100001240A"));
    sinTotal("receipt of the counter, applied invoice's total Null", "MV_CPTE", "CBCT", "IMPORTE", QStringLiteral("FC 000100001234A"));
    sinTotal("payment order, applied purchase invoice's total Null", "MV_CPTE_COMPRAS", "PG", "SALDO", QStringLiteral("FCC 000300004600A"));
  }
  void importeCorrupto() {
    QFETCH(QString, sentencia);
    QFETCH(QString, tc);
    QFETCH(QString, campo);
    QFETCH(QString, aplicado);
    QFETCH(bool, sinFilas);
    BaseDemoImpresion base;
    estacion();
    base.ejecuta(sentencia);
    QStringList p;
    const Llamada llamada = tc == QLatin1String("PG")     ? Llamada{tc, kOrden, QStringLiteral("P00001")}
                            : tc == QLatin1String("CBCT") ? Llamada{tc, QStringLiteral("000200000501X"), QString()}
                                                          : Llamada{tc, kRecibo, QString()};
    const ResultadoImpresion r = genera(llamada, p);
    QVERIFY(!r.ok());
    const QString fallas = r.fallas.join(QLatin1Char('\n'));
    QVERIFY2(fallas.contains(QStringLiteral("campo ") + campo + QLatin1Char(' ')), qPrintable(fallas));
    if (!aplicado.isEmpty())
      QVERIFY2(r.fallas.first().endsWith(QStringLiteral(" en el comprobante aplicado ") + aplicado), qPrintable(fallas));
    if (sinFilas) QVERIFY(base.filas(gPrograma().gEstacion).isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestGeneraRecibo)
#include "test_genera_recibo.moc"
