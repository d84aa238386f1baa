#include <QtTest>
#include <memory>

#include "data/DB_Dll.h"
#include "printdata/support/BaseDemoImpresion.h"
#include "receipts/ClasificaCuentas.h"
#include "receipts/CuentaIVADF.h"

// The payment-medium classifiers and the withholding and discount accounts, on the demo accounts plus a few
// odd ones.
class TestCuentas : public QObject {
  Q_OBJECT
  std::unique_ptr<BaseDemoImpresion> m_demo;  // one copy for the rows that only read it

 private slots:
  void initTestCase() {
    m_demo = std::make_unique<BaseDemoImpresion>();
    m_demo->ejecuta(
        QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, MedioDePago, TipoVista) VALUES "
                       "('X.EF', '  Caja chica ', 'ef ', NULL), ('X.BC', 'Solo banco', 'BC', 'BC'), "
                       "('X.DB', NULL, 'DB', NULL)"));
  }
  void cleanupTestCase() { m_demo.reset(); }

  // One account code through the five classifiers: each answer and the description it leaves ("antes" is
  // the description before the call, kept by a classifier that does not find the account).
  void clasificadores_data() {
    QTest::addColumn<QString>("cuenta");
    QTest::addColumn<QString>("efectivo");  // answers of cash, cheque, bank-or-cheque, debit, card: "10010"
    QTest::addColumn<QStringList>("descripciones");
    const QString nacion = QStringLiteral("Banco de la Nación Argentina Cta. Cte.");
    const QString valores = QStringLiteral("Valores a Depositar");
    QTest::newRow("cash in lower case with a blank") << "X.EF"
                                                     << "10000" << QStringList(5, QStringLiteral("Caja chica"));
    QTest::newRow("missing") << "9.9.9"
                             << "00000" << QStringList{"", "antes", "antes", "antes", "antes"};
    QTest::newRow("cheque on a bank") << "1.1.2.01"
                                      << "01100" << QStringList(5, nacion);
    QTest::newRow("cheque not on a bank") << "1.1.3.01"
                                          << "01000" << QStringList(5, valores);
    QTest::newRow("BC as medium") << "X.BC"
                                  << "00000" << QStringList(5, QStringLiteral("Solo banco"));
    QTest::newRow("debit without a description") << "X.DB"
                                                 << "00010" << QStringList(5, QString());
    QTest::newRow("card") << "1.1.3.02"
                          << "00001" << QStringList(5, QStringLiteral("Tarjetas de Crédito a Cobrar"));
    QTest::newRow("withholding") << "1.1.5.04"
                                 << "10000" << QStringList(5, QStringLiteral("Retenciones de Seguridad Social Sufridas"));
    QTest::newRow("blanks") << "   "
                            << "00000" << QStringList{"", "antes", "antes", "antes", "antes"};
  }
  void clasificadores() {
    QFETCH(QString, cuenta);
    QFETCH(QString, efectivo);
    QFETCH(QStringList, descripciones);
    m_demo->retoma();
    ResultadoImpresion r;
    EscritorAux db(gDB().gCnn, r);
    QString d[5];
    for (QString& s : d) s = QStringLiteral("antes");
    QString c1 = cuenta, c2 = cuenta;
    const bool respuestas[5] = {EsCuentaEfectivoORetencion(db, QString(), d[0], cuenta), EsCuentaCheque(db, QString(), d[1], cuenta),
                                EsCuentaBancoOCheque(db, QString(), c1, d[2]), EsCuentaDebito(db, QString(), c2, d[3]),
                                EsCuentaTarjeta(db, QString(), d[4], cuenta)};
    QString obtenido;
    for (bool b : respuestas) obtenido += b ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(obtenido, efectivo);
    QCOMPARE(QStringList(std::begin(d), std::end(d)), descripciones);
    // The two that hand back the code give the stored one when they find the account.
    if (descripciones[2] != QLatin1String("antes")) QCOMPARE(c1, cuenta.trimmed());
    QVERIFY(r.ok());
  }

  // The withholding look-ups give the code exactly as passed, and only for their own kind.
  void retenciones() {
    BaseDemoImpresion base;
    ResultadoImpresion r;
    EscritorAux db(gDB().gCnn, r);
    QCOMPARE(CuentaRetencionRO(db, QString()), QString());
    QCOMPARE(CuentaRetencionRO(db, QStringLiteral("1.1.5.01")), QString());
    QCOMPARE(CuentaRetencionRI(db, QStringLiteral("1.1.5.01")), QStringLiteral("1.1.5.01"));
    QCOMPARE(CuentaRetencionRO(db, QStringLiteral("1.1.5.04  ")), QStringLiteral("1.1.5.04  "));
    QCOMPARE(CuentaRetencionRG(db, QStringLiteral("1.1.5.02")), QStringLiteral("1.1.5.02"));
    QCOMPARE(CuentaRetencionRB(db, QStringLiteral("1.1.5.02")), QString());
    QCOMPARE(CuentaRetencionRB(db, QStringLiteral("o'brien")), QString());
    QVERIFY(r.ok());
  }

  // Mode columns first, then the general ones; the discount account falls back to the setting as stored.
  void cuentasIVA_data() {
    QTest::addColumn<QString>(
        "fila");  // VALUES of TA_CUENTASIVA (CB_RETIVA, PG_RETIVA, CB_DESCUENTO, CFI_RETPERC, CFI_RETIGAN); "" = empty table
    QTest::addColumn<bool>("cobranza");
    QTest::addColumn<bool>("conClave");          // "CuentaDesCuentosObtenidos" present
    QTest::addColumn<QStringList>("esperadas");  // IVA, IB, Gan, discount
    QTest::newRow("empty table") << "" << true << true << QStringList{"", "", "", "5.2.1.01"};
    QTest::newRow("blank collection column") << "'  ', 'PGIVA', NULL, 'GENIVA', 'GENGAN'" << true << true
                                             << QStringList{"GENIVA", "", "GENGAN", "5.2.1.01"};
    QTest::newRow("payment column") << "'  ', 'PGIVA', 'DESC', 'GENIVA', NULL" << false << true << QStringList{"PGIVA", "", "", "5.2.1.01"};
    QTest::newRow("collection discount") << "NULL, NULL, ' DESC ', NULL, NULL" << true << true << QStringList{"", "", "", "DESC"};
    QTest::newRow("no setting") << "NULL, NULL, NULL, NULL, NULL" << true << false << QStringList{"", "", "", " "};
  }
  void cuentasIVA() {
    QFETCH(QString, fila);
    QFETCH(bool, cobranza);
    QFETCH(bool, conClave);
    QFETCH(QStringList, esperadas);
    BaseDemoImpresion base;
    base.ejecuta(QStringLiteral("DELETE FROM TA_CUENTASIVA"));
    if (!conClave) base.ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CuentaDesCuentosObtenidos'"));
    if (!fila.isEmpty())
      base.ejecuta(QStringLiteral("INSERT INTO TA_CUENTASIVA (CB_RETIVA, PG_RETIVA, CB_DESCUENTO, CFI_RETPERC, CFI_RETIGAN) VALUES (") +
                   fila + QLatin1Char(')'));
    ResultadoImpresion r;
    EscritorAux db(gDB().gCnn, r);
    QString iva = QStringLiteral("x"), ib = QStringLiteral("x"), gan = QStringLiteral("x"), desc = QStringLiteral("x");
    CuentaIVADF(db, iva, ib, gan, desc, cobranza);
    QCOMPARE(QStringList({iva, ib, gan, desc}), esperadas);
    QVERIFY(r.ok());
  }
};

QTEST_GUILESS_MAIN(TestCuentas)
#include "test_cuentas.moc"
