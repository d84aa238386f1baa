// The print rows of the demo's invoices built through an ODBC data source (the SQLite ODBC driver over the
// same file) are those the embedded database gives, figure by figure, under both decimal separators.
#include <QtTest>

#include "platform/runtime/RegionalSettings.h"
#include "printdata/GeneraAuxiliarComprobantes.h"
#include "printdata/support/BaseDemoImpresion.h"
#include "startup/support/FuenteOdbc.h"

namespace {

// Everything one build leaves that the comparison needs: the print rows without their ID column,
// and the data object read back from the first QR image row.
struct Construccion {
  QList<QMap<QString, QString>> filas;
  QJsonObject qr;
};

// Cuts the 13-character document id into its parts, e.g. "000100001235B" gives "0001", "00001235"
// and "B". A failed build only logs its failures, so the comparisons below still show what
// differs. When there is no QR row, value(0) gives a default FilaQR whose image is empty.
Construccion construye(const BaseDemoImpresion& base, const QString& id) {
  QString tc = QStringLiteral("FC");
  const ResultadoImpresion r = GeneraAuxiliarComprobantes(tc, id.left(4), id.mid(4, 8), id.mid(12, 1), QStringLiteral("0"), 3);
  if (!r.ok()) qWarning("%s", qPrintable(r.fallas.join(QLatin1Char('\n'))));
  Construccion c{base.filas(ClaveFilasComprobante()), decodificaQR(base.filasQR().value(0).qr)};
  for (auto& fila : c.filas) fila.remove(QStringLiteral("ID"));  // numbered anew by every build
  return c;
}

}  // namespace

class TestDatosPorOdbc : public QObject {
  Q_OBJECT

 private slots:
  // Each document runs twice, once under Argentine settings with ',' and once with '.'. The
  // expected net, words and QR amount are the same in both, so the net column is always written
  // with '.', whatever the workstation uses.
  void igualesALosDeLaBaseIncorporada_data() {
    QTest::addColumn<bool>("coma");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("neto");
    QTest::addColumn<QString>("letras");
    QTest::addColumn<double>("importeQR");
    for (const bool coma : {true, false}) {
      const char* separador = coma ? "," : ".";
      QTest::addRow("FC A in pesos, %s", separador) << coma << "000100001234A"
                                                    << "1310.5"
                                                    << " mil quinientos veintidos Pesos con 65/100" << 1522.65;
      QTest::addRow("FC B in dollars, %s", separador) << coma << "000100001235B"
                                                      << "289.26"
                                                      << " trescientos cincuenta Dólares con 00/100" << 350.0;
    }
  }
  // The first build, through the embedded database, is the reference and is checked against known
  // figures. The second build runs once the ODBC source has connected to the same file, and must
  // match it row by row and in the QR.
  void igualesALosDeLaBaseIncorporada() {
    QFETCH(bool, coma);
    QFETCH(QString, id);
    QFETCH(QString, neto);
    QFETCH(QString, letras);
    QFETCH(double, importeQR);
    rt::ScopedRegionalSettings rs(coma ? rt::RegionalSettings::argentina() : rt::RegionalSettings::pointDecimal());
    BaseDemoImpresion base;
    const Construccion incorporada = construye(base, id);
    QCOMPARE(incorporada.filas.value(0).value(QStringLiteral("COLUMNA11")), neto);
    QCOMPARE(incorporada.filas.value(0).value(QStringLiteral("IMPORTEENLETRAS")), letras);
    QCOMPARE(incorporada.qr[QStringLiteral("importe")].toDouble(), importeQR);

    // The source's error is checked before connecting, so a failure to set up the driver shows its
    // own message rather than a bare failed connect.
    const FuenteOdbc odbc(base.empresa());
    QVERIFY2(odbc.error().isEmpty(), qPrintable(odbc.error()));
    QVERIFY(odbc.conecta());
    const Construccion porOdbc = construye(base, id);
    comparaFilas(porOdbc.filas, incorporada.filas);
    QCOMPARE(porOdbc.qr, incorporada.qr);
  }
};

QTEST_GUILESS_MAIN(TestDatosPorOdbc)
#include "test_datos_por_odbc.moc"
