#include <QtTest>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/RegionalSettings.h"
#include "receipts/GeneraAuxiliarRecibo.h"
#include "startup/Globales.h"
#include "../printdata/support/BaseDemo.h"

namespace {

using Fila = QMap<QString, QString>;
const QString N = QStringLiteral("<null>");

// An amount written with "," as the current workstation writes it.
QString m(QString s) { return s.replace(QLatin1Char(','), rt::RegionalSettings::current().decimalSeparator); }
QString fecha(int a, int me, int d, int h = 0, int mi = 0) { return rt::dateToString(QDateTime(QDate(a, me, d), QTime(h, mi))); }

// Every row has the expected columns (upper-case names); the count must match.
void compara(const QList<Fila>& filas, const QList<Fila>& esperadas) {
  QCOMPARE(filas.size(), esperadas.size());
  for (qsizetype i = 0; i < filas.size(); ++i)
    for (auto it = esperadas[i].cbegin(); it != esperadas[i].cend(); ++it)
      QVERIFY2(filas[i].value(it.key()) == it.value(),
               qPrintable(QStringLiteral("row %1 %2: \"%3\" instead of \"%4\"").arg(i).arg(it.key(), filas[i].value(it.key()), it.value())));
}

struct Llamada {
  QString tc, id, cuenta;
  qint32 copias = 1, items = -1;
};

ResultadoImpresion genera(const Llamada& l, QStringList& parametros) {
  return GeneraAuxiliarRecibo_PagoCobranza(l.tc, l.id.left(4), l.id.mid(4, 8), l.id.mid(12, 1), l.cuenta, parametros,
                                           l.copias, l.items);
}

QStringList parametros(const QStringList& valores) {
  static const char* nombres[] = {"Prm_ImporteCpte", "Prm_ImporteAplicado", "Prm_ImporteSaldo", "Prm_ImporteEnLetras",
                                  "Prm_ImporteMP", "Prm_RetGanancias", "Prm_RetIVA", "Prm_RetIBrtos", "Prm_RetSUSS",
                                  "Prm_DescuentosOtorgados", "Prm_Concepto"};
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

  static rt::RegionalSettings region(bool coma) {
    return coma ? rt::RegionalSettings::argentina() : rt::RegionalSettings::pointDecimal();
  }
  void init() { gEstacion = QStringLiteral("CAJA1|OPERADOR"); }

 private slots:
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
    BaseDemo base;
    init();
    QStringList p;
    const ResultadoImpresion r = genera({QStringLiteral("CB"), kRecibo, QString()}, p);
    QVERIFY2(r.ok(), qPrintable(r.fallas.join(QLatin1Char('\n'))));
    const QString nacion = QStringLiteral("011-Banco de la Nación Argentina");
    const QList<Fila> filas = base.filas(gEstacion);
    compara(filas,
            {{{"TC", "CB"}, {"IDCOMPROBANTE", kRecibo}, {"IDCOMPLEMENTO", "0"}, {"TIPO", "1"},
              {"COLUMNA1", fecha(2024, 5, 10, 10, 15)}, {"COLUMNA2", "FC  -000100001234A"}, {"COLUMNA9", m("1210,50")},
              {"COLUMNA3", m("1210,50")}, {"COLUMNA11", m("0,00")},
              {"COLUMNA4", "Caja en Pesos"}, {"COLUMNA5", N}, {"COLUMNA8", m("500,00")}, {"COLUMNA10", "   1"}},
             {{"COLUMNA1", fecha(2024, 5, 13, 16, 40)}, {"COLUMNA2", "FC  -000100001235B"}, {"COLUMNA9", m("350,00")},
              {"COLUMNA3", m("350,00")}, {"COLUMNA11", m("0,00")},
              {"COLUMNA4", "Valores a Depositar"}, {"COLUMNA5", "A123 (20/4711/3)"}, {"COLUMNA6", nacion},
              {"COLUMNA7", fecha(2024, 7, 15)}, {"COLUMNA8", m("800,00")}, {"COLUMNA10", "   1"}},
             {{"COLUMNA1", fecha(2024, 6, 20, 12)}, {"COLUMNA2", "FC  -000100001240A"}, {"COLUMNA9", m("3000,00")},
              {"COLUMNA3", m("1560,50")}, {"COLUMNA11", m("1439,50")},
              {"COLUMNA4", "Valores a Depositar"}, {"COLUMNA5", "00045678"},
              {"COLUMNA6", "007-Banco de Galicia y Buenos Aires"}, {"COLUMNA7", fecha(2024, 7, 30)}, {"COLUMNA8", m("700,00")}},
             {{"COLUMNA1", N}, {"COLUMNA2", N}, {"COLUMNA3", N}, {"COLUMNA9", N}, {"COLUMNA11", N},
              {"COLUMNA4", "Banco de la Nación Argentina Cta. Cte."}, {"COLUMNA5", "TRF-991"}, {"COLUMNA6", nacion},
              {"COLUMNA8", m("600,00")}},
             {{"COLUMNA2", N}, {"COLUMNA4", "Tarjetas de Crédito a Cobrar(Propio)"}, {"COLUMNA5", "ABC12"},
              {"COLUMNA6", "Socio: 4455"}, {"COLUMNA7", QStringLiteral(" Nº Cuotas 3")}, {"COLUMNA8", m("300,00")}},
             {{"COLUMNA2", N}, {"COLUMNA4", N}, {"COLUMNA8", N}, {"COLUMNA10", N}, {"TIPO", "1"}},
             {{"COLUMNA2", N}, {"COLUMNA4", N}, {"COLUMNA8", N}, {"COLUMNA10", N}},
             {{"COLUMNA2", N}, {"COLUMNA4", "NC  "}, {"COLUMNA6", "NC   000100000045A"}, {"COLUMNA8", m("60,50")},
              {"COLUMNA10", "   1"}}});
    QCOMPARE(p, parametros({m("4560,50"), "3121.00", m("1439,50"), "Dos Mil Novecientos Sesenta Pesos Con 50/100",
                            m("2960,50"), m("60,00"), m("0,00"), m("100,50"), m("0,00"), m("0,00"),
                            QStringLiteral("Cancelación facturas de O''Brien y Cía.")}));
  }

  // A payment order on the supplier's account: the supplier's own line is the counterpart and is passed over,
  // the applied purchase invoices come from their entries (sub-journal date, else the entry date), the
  // other withholding adds to IVA, the one whose setting says SU to SUSS.
  void ordenDePago_data() { separadores_data(); }
  void ordenDePago() {
    QFETCH(bool, coma);
    rt::ScopedRegionalSettings rs(region(coma));
    BaseDemo base;
    init();
    QStringList p{QStringLiteral("kept"), QStringLiteral("cut")};
    const ResultadoImpresion r = genera({QStringLiteral("PG"), kOrden, QStringLiteral("P00001")}, p);
    QVERIFY2(r.ok(), qPrintable(r.fallas.join(QLatin1Char('\n'))));
    compara(base.filas(gEstacion),
            {{{"TC", "PG"}, {"COLUMNA1", fecha(2024, 6, 3)}, {"COLUMNA2", "FCC -000300004567A"}, {"COLUMNA9", m("5000,00")},
              {"COLUMNA3", m("5000,00")}, {"COLUMNA11", m("0,00")},
              {"COLUMNA4", "Banco de la Nación Argentina Cta. Cte.(Propio)"}, {"COLUMNA5", "88776655"},
              {"COLUMNA6", "011-Banco de la Nación Argentina"}, {"COLUMNA7", fecha(2024, 8, 1)}, {"COLUMNA8", m("4000,00")}},
             {{"COLUMNA1", fecha(2024, 6, 5)}, {"COLUMNA2", "FCC -000300004600A"}, {"COLUMNA9", m("1000,00")},
              {"COLUMNA3", m("800,00")}, {"COLUMNA11", m("200,00")}, {"COLUMNA4", "Caja en Pesos"}, {"COLUMNA8", m("1300,00")}},
             {{"COLUMNA2", N}, {"COLUMNA4", N}}, {{"COLUMNA2", N}, {"COLUMNA4", N}}, {{"COLUMNA2", N}, {"COLUMNA4", N}}});
    QStringList esperados = parametros({m("6000,00"), "5800.00", m("200,00"), "Cinco Mil Trescientos Pesos Con 00/100", m("5300,00"),
                                        m("0,00"), m("400,00"), m("0,00"), m("100,00"), m("0,00"), "Pago facturas de junio"});
    esperados[0] = QStringLiteral("kept");
    QCOMPARE(p, esperados);
  }
};

QTEST_GUILESS_MAIN(TestGeneraRecibo)
#include "test_genera_recibo.moc"
