/*
 * Checks how EligePorFamilia fills an EleccionFamilia by voucher type: the selection formula, the
 * first sort field, the report file, the four copy files and the destination. The corre helper
 * fills a fixed voucher. It hands in a report chooser that appends each request to the static
 * pedido as key/station/id; and fills the copies from the key. So each row can assert both what
 * was asked and what came back. A type that matches no family leaves the formula, files and
 * request log as given.
 */
#include <QtTest>

#include "printing/EleccionFamilia.h"

// The report key, sort field and selection each voucher family gets, with a report choice that records
// what it was asked.
class TestEleccionFamilia : public QObject {
  Q_OBJECT

  static QString pedido;

  // An empty clave makes the report key the type itself. archivoReporte starts as that key, so an
  // unchanged file shows no report was chosen.
  static EleccionFamilia corre(const QString& tc, const QString& seleccion, bool sinFiltro, bool esStock = false,
                               const QString& clave = QString()) {
    EleccionFamilia e;
    e.tc = tc;
    e.idComprobante = QStringLiteral("000100000042A");
    e.idComplemento = QStringLiteral("0");
    e.claveReporte = clave.isEmpty() ? tc : clave;
    e.archivoReporte = e.claveReporte;
    e.esStock = esStock;
    e.sinFiltroComprobante = sinFiltro;
    // The station is set twice, upper case and lower case. The rows show which one each family
    // quotes: invoices use claveEquipo, while OPG, PG and CBCT use estacion.
    e.estacion = QStringLiteral("PC1|OPER1");
    e.claveEquipo = QStringLiteral("pc1|oper1");
    e.seleccion = seleccion;
    // Cleared per call so pedido holds only this run's requests. It is static so the capture-less
    // chooser can reach it.
    pedido.clear();
    EligePorFamilia(e, [](const QString& c, const QString& est, QStringList& archivos, const QString& id) {
      pedido += c + QLatin1Char('/') + est + QLatin1Char('/') + id + QLatin1Char(';');
      // Copies become /p/<key>-1.rpt to /p/<key>-4.rpt and the main file /p/<key>.rpt, so later
      // checks can tell which result landed where.
      for (int k = 0; k < 4; ++k) archivos[k] = QStringLiteral("/p/%1-%2.rpt").arg(c).arg(k + 1);
      return QStringLiteral("/p/") + c + QStringLiteral(".rpt");
    });
    return e;
  }

 private slots:
  void familias_data() {
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<bool>("sinFiltro");
    QTest::addColumn<bool>("stock");
    QTest::addColumn<QString>("seleccion");
    QTest::addColumn<QString>("orden0");
    QTest::addColumn<QString>("pedidos");

    // The type is padded to four columns inside its quotes and the complement is a bare number.
    // The chooser gets the trimmed type plus the id's last letter, FC-A, with empty station and
    // id.
    const QString fc = QStringLiteral(
        " {V_MV_CPTE.TC} = 'FC  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000042A' AND "
        "{V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = 'pc1|oper1'");
    QTest::newRow("invoice, padded type trimmed for the key") << "FC  "
                                                              << "" << false << false << fc << ""
                                                              << "FC-A//000100000042A;";
    // A whitespace-only selection counts as empty for the join: no AND is added, but its spaces
    // stay in front.
    QTest::newRow("invoice, blank caller selection: no leading AND") << "FC"
                                                                     << "   " << false << false << QString("   ") + fc << ""
                                                                     << "FC-A//000100000042A;";
    // With sinFiltro only the type condition is added, joined by " AND ".
    QTest::newRow("invoice adds to the caller's selection") << "FC"
                                                            << "{X.Y} = 1" << true << false << "{X.Y} = 1 AND  {V_MV_CPTE.TC} = 'FC  '"
                                                            << ""
                                                            << "FC-A//000100000042A;";
    QTest::newRow("order note OP sorts by line")
        << "OP"
        << "" << false << false << " {V_MV_CPTE.TC} = 'OP  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000042A' "
        << "+{V_Mv_CpteInsumos.Id}"
        << "OP-A//;";
    QTest::newRow("PE names its order") << "PE"
                                        << "{X.Y} = 1" << false << false
                                        << "{X.Y} = 1 AND  {V_MV_CPTE.TC} = 'PE  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000042A' AND "
                                           "{V_MV_CPTE.IDCOMPLEMENTO} = 0"
                                        << ""
                                        << "ParteConsumoPE//;";
    // Stock uses V_MV_STOCK with the type unpadded. It appends the pair twice and asks for two
    // reports in order, STK5 then IR-OC.
    QTest::newRow("stock IR: both stock conditions, id twice")
        << "IR"
        << "" << false << true
        << " {V_MV_STOCK.TC} = 'IR' AND {V_MV_STOCK.IDCOMPROBANTE} = '000100000042A'  AND  {V_MV_STOCK.TC} = 'IR' AND "
           "{V_MV_STOCK.IDCOMPROBANTE} = '000100000042A' "
        << ""
        << "STK5//;IR-OC//;";
    // The kitchen ticket's formula names PE, unpadded, not PECO.
    QTest::newRow("kitchen ticket") << "PECO"
                                    << "" << false << false << "{V_MV_CPTE.IDCOMPROBANTE} = '000100000042A' AND {V_MV_CPTE.TC} = 'PE'"
                                    << ""
                                    << "COMANDA_COCINA//;";
    // T3 drops the caller's selection unless sinFiltro is set, and passes estacion to the chooser.
    QTest::newRow("T3 replaces the selection") << "T3"
                                               << "{X.Y} = 1" << false << false
                                               << "({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = '000100000042A' )"
                                               << ""
                                               << "RP_MV_3ros/PC1|OPER1/;";
    QTest::newRow("T3 without id filter keeps it") << "T3"
                                                   << "{X.Y} = 1" << true << false << "{X.Y} = 1"
                                                   << ""
                                                   << "RP_MV_3ros/PC1|OPER1/;";
    // LQ replaces the selection even with sinFiltro set.
    QTest::newRow("LQ always replaces") << "LQ"
                                        << "{X.Y} = 1" << true << false
                                        << "{V_MV_CPTE.IDCOMPROBANTE} = '000100000042A' AND {V_MV_CPTE.TC} = 'OT'"
                                        << ""
                                        << "RP_Liq_Com/PC1|OPER1/;";
    QTest::newRow("OPG empties, station key on the print rows")
        << "OPG"
        << "{X.Y} = 1" << false << false
        << "{V_MV_CPTE.TC} = 'OPG ' AND  {V_MV_CPTE.IDCOMPROBANTE} = '000100000042A' and {AUX_MV_CPTE.USUARIO} = 'PC1|OPER1'"
        << ""
        << "OPG-A//;";
    QTest::newRow("PG reads the receipt rows")
        << "PG"
        << "{X.Y} = 1" << false << false
        << "{AUX_MV_CPTE.TC} = 'PG  ' AND {AUX_MV_CPTE.USUARIO} = 'PC1|OPER1' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = "
           "'000100000042A' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0"
        << ""
        << "LiqOPG//;";
    QTest::newRow("receipt: always the id, new sort list")
        << "CBCT"
        << "" << true << false
        << " {AUX_MV_CPTE.TC} = 'CBCT' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = '000100000042A' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0 "
           "AND  {AUX_MV_CPTE.USUARIO} = 'PC1|OPER1'"
        << ""
        << "CBCT-A//;";
    QTest::newRow("purchase: condition after the choice")
        << "FCC"
        << "" << true << false << "{C_MV_CPTE.IDCOMPROBANTE} = '000100000042A' AND {C_MV_CPTE.TC} = 'FCC'"
        << ""
        << "FCC-A//;";
    QTest::newRow("AutOt") << "AutOt"
                           << "" << true << false << " {V_MV_CPTE.TC} = 'OT  '"
                           << "+{Aux_Mv_Cpte.ID}"
                           << "AutOT//;";
    // The checks in familias() below also confirm that no file was touched.
    QTest::newRow("type in no row changes nothing") << "ZZ"
                                                    << "{X.Y} = 1" << false << false << "{X.Y} = 1"
                                                    << ""
                                                    << "";
  }
  void familias() {
    QFETCH(QString, tc);
    QFETCH(QString, entrada);
    QFETCH(bool, sinFiltro);
    QFETCH(bool, stock);
    QFETCH(QString, seleccion);
    QFETCH(QString, orden0);
    QFETCH(QString, pedidos);
    const EleccionFamilia e = corre(tc, entrada, sinFiltro, stock);
    QCOMPARE(e.seleccion, seleccion);
    QCOMPARE(e.orden.value(0), orden0);
    QCOMPARE(pedido, pedidos);
    // With no request, the report file keeps the type and all four copies stay empty.
    if (pedidos.isEmpty()) {
      QCOMPARE(e.archivoReporte, tc);
      QCOMPARE(e.archivos, QStringList({"", "", "", ""}));
    }
  }

  // OT2 extends the type OT. The chooser is asked for OT-A, and the extra 2 goes before each
  // extension: /p/OT-A.rpt becomes /p/OT-A2.rpt and /p/OT-A-1.rpt becomes /p/OT-A-12.rpt. AutOt
  // copies the main file into all four copies instead.
  void ot2_y_autot_cambian_los_archivos() {
    EleccionFamilia e = corre(QStringLiteral("OT"), QString(), false, false, QStringLiteral("OT2"));
    QCOMPARE(e.archivoReporte, QStringLiteral("/p/OT-A2.rpt"));
    QCOMPARE(e.archivos, QStringList({"/p/OT-A-12.rpt", "/p/OT-A-22.rpt", "/p/OT-A-32.rpt", "/p/OT-A-42.rpt"}));
    e = corre(QStringLiteral("AutOt"), QString(), false);
    QCOMPARE(e.archivos, QStringList(4, QStringLiteral("/p/AutOT.rpt")));
  }

  void certificados_de_retencion() {
    // OPG with a certificate key keeps it and chooses no report; PG chooses the certificate's own.
    EleccionFamilia e = corre(QStringLiteral("OPG"), QString(), false, false, QStringLiteral("RETIVA"));
    QCOMPARE(e.archivoReporte, QStringLiteral("RETIVA"));
    // No station condition is appended here, unlike the OPG row in familias.
    QCOMPARE(e.seleccion, QStringLiteral("{V_MV_CPTE.TC} = 'OPG ' AND  {V_MV_CPTE.IDCOMPROBANTE} = '000100000042A'"));
    QCOMPARE(pedido, QString());
    e = corre(QStringLiteral("PG"), QString(), false, false, QStringLiteral("RETIGAN"));
    QCOMPARE(pedido, QStringLiteral("RETIGAN//;"));
    // STK5 with a key of its own asks for no report.
    e = corre(QStringLiteral("STK5"), QString(), false, false, QStringLiteral("STK5CLIENTE"));
    QCOMPARE(pedido, QString());
  }

  // Only type, id and default destination are set. "impresora" sets destino and destinoRunner to
  // 1, while "Pantalla" leaves a destino of -1 as it was and sets destinoRunner to 0.
  void comanda_fija_el_destino() {
    EleccionFamilia e;
    e.tc = QStringLiteral("PEC");
    e.idComprobante = QStringLiteral("0001000000011X");
    e.destinoDefault = QStringLiteral("impresora");
    EligePorFamilia(e, [](const QString&, const QString&, QStringList&, const QString&) { return QString(); });
    QCOMPARE(e.destino, 1);
    QCOMPARE(e.destinoRunner, 1);
    e.destino = -1;
    e.destinoDefault = QStringLiteral("Pantalla");
    EligePorFamilia(e, [](const QString&, const QString&, QStringList&, const QString&) { return QString(); });
    QCOMPARE(e.destino, -1);
    QCOMPARE(e.destinoRunner, 0);
  }

  void valores_citados_y_complemento_entero() {
    // A quote in the id cannot end the formula's text; a complement that is no whole number is not inserted.
    EleccionFamilia e;
    e.tc = QStringLiteral("FC");
    e.idComprobante = QStringLiteral("0001'OR'1'='");
    e.idComplemento = QStringLiteral("0 OR 1=1");
    e.claveEquipo = QStringLiteral("o'pc|u");
    EligePorFamilia(e, [](const QString&, const QString&, QStringList&, const QString&) { return QString(); });
    // Every single quote is doubled, so the id stays one quoted literal.
    QVERIFY(e.seleccion.contains(QStringLiteral("'0001''OR''1''='''")));
    // The complement "0 OR 1=1" is not a whole number, so it is written as 0.
    QVERIFY(e.seleccion.contains(QStringLiteral("{V_MV_CPTE.IDCOMPLEMENTO} = 0 AND")));
    QVERIFY(e.seleccion.contains(QStringLiteral("'o''pc|u'")));
  }
};

// The static member needs this out-of-class definition to link.
QString TestEleccionFamilia::pedido;

QTEST_GUILESS_MAIN(TestEleccionFamilia)
#include "test_eleccion_familia.moc"
