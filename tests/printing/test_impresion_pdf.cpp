#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <numeric>

#include "data/ContextoPrograma.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/RegionalSettings.h"
#include "printdata/support/BaseDemoImpresion.h"
#include "printing/ImprimirAsientos.h"
#include "printing/support/ImpresionPdf.h"
#include "receipts/GeneraAuxiliarRecibo.h"
#include "startup/support/FuenteOdbc.h"
#include "support/TestSupport.h"

// Vouchers and entries printed through the real builders and the real runner into PDF files, read back as
// text (and as a QR image): what the builders wrote must print whole, and the amounts must add up.
class TestImpresionPdf : public QObject {
  Q_OBJECT

  // The receipt or payment order built by the receipt builder and printed; every value it wrote must be
  // in the PDF whole (not cut to "…").
  QString recibo(BaseDemoImpresion& b, const QString& dir, const QString& tc, const QString& id, const QString& cuenta,
                 int copiasPorPagina = 1) {
    QStringList parametros;
    const ResultadoImpresion hecho =
        GeneraAuxiliarRecibo_PagoCobranza(tc, id.left(4), id.mid(4, 8), id.mid(12, 1), cuenta, parametros, copiasPorPagina, -1);
    if (!hecho.ok()) qWarning() << hecho.fallas;
    const QStringList pdfs = imprimePdf(dir, tc, id, parametros);
    if (pdfs.size() != 1) return {};
    const QString t = plano(textoPdf(pdfs[0]));
    if (!nadaSeSuperpone(pdfs[0])) return {};
    int valores = 0;
    for (const auto& fila : b.filas(gPrograma().gEstacion)) {
      for (int c = 1; c <= 11; ++c) {
        const QString v = plano(fila.value(QStringLiteral("COLUMNA%1").arg(c))).trimmed();
        if (c == 10 || v.isEmpty() || v == QLatin1String("<null>")) continue;
        ++valores;
        if (!t.contains(v)) {
          qWarning() << "not printed whole:" << v;
          return {};
        }
      }
    }
    return valores > 0 ? t : QString();
  }

 private slots:
  // The demo invoice: three copies, each with its label; notes, section titles, batch list and customs note
  // print; other-concept lines show description and amount only; the lines add up to the net amount and the
  // net amount and the IVA by rate to the total.
  void factura_con_tres_copias() {
    BaseDemoImpresion b;
    preparaImpresion(b);
    QTemporaryDir dir;
    const QStringList pdfs = documentoPdf(dir.path(), QStringLiteral("FC  "), QStringLiteral("000100001234A"), true);
    QCOMPARE(pdfs.size(), 3);
    const QStringList rotulos{"ORIGINAL", "DUPLICADO", "TRIPLICADO"};
    for (int i = 0; i < 3; ++i) {
      const QString t = textoPdf(pdfs[i]);
      QVERIFY2(t.contains(rotulos[i]), qPrintable(t));
      for (const QString& otro : rotulos)
        if (otro != rotulos[i]) QVERIFY(!t.contains(otro));
    }
    const QString t = textoPdf(pdfs[0]), p = plano(t);
    for (const char* esperado :
         {"FACTURA A", "Distribuidora Río Paraná S.R.L.", "Nº 0001-00001234", "Entrega en depósito de O'Higgins 1230",
          "Gracias por su compra", "Insumos - Materiales Utilizados - Productos", "Otros Conceptos - Observaciones - Comentarios",
          "Tornillo 6x40 cabeza Phillips", "Lotes: L-2024-01 L-2024-02 DESP-77", "Despacho: L-77 - ZF-9981 Orig.Paraguay",
          "Su pago: Caja en pesos 212,15 Tarjeta Cabal 100", "mil quinientos veintidos Pesos con 65/100", "74191234567890"})
      QVERIFY2(p.contains(QString::fromUtf8(esperado)), qPrintable(esperado + QStringLiteral("\n") + t));
    QVERIFY(!p.contains(QStringLiteral("000100001234A")));
    QVERIFY(!p.contains(QStringLiteral("IVA 27 %")));
    // The delivery note stands under the customer and above the column titles.
    const qsizetype nota = p.indexOf(QStringLiteral("Entrega en depósito"));
    QVERIFY2(p.indexOf(QStringLiteral("Cliente: C00001")) < nota && nota < p.indexOf(QStringLiteral("Código")), qPrintable(t));
    // Other-concept lines: description and amount, nothing under quantity, unit and unit price.
    QStringList otros;
    for (const QString& l : t.split(QLatin1Char('\n')))
      if (l.contains(QStringLiteral("Flete a obra")) || l.contains(QStringLiteral("Descarga"))) otros << plano(l).trimmed();
    QCOMPARE(otros, (QStringList{QStringLiteral("Flete a obra Los Álamos 100,00"), QStringLiteral("Descarga 0,00")}));

    rt::Currency lineas;
    for (const char* d : {"Tornillo 6x40", "Cable 2x1,5", "Caja de paso", "Flete a obra", "Descarga"}) {
      const rt::Currency c = importeEn(t, QString::fromUtf8(d));
      QVERIFY2(c >= rt::Currency(), d);
      lineas += c;
    }
    const rt::Currency neto = importeEn(t, QStringLiteral("Neto gravado")), iva21 = importeEn(t, QStringLiteral("IVA 21 %")),
                       iva105 = importeEn(t, QStringLiteral("IVA 10,5 %")), total = importeEn(t, QStringLiteral("TOTAL $"));
    QCOMPARE(lineas.toInvariantString(), neto.toInvariantString());
    QCOMPARE(neto.toInvariantString(), QStringLiteral("1310.5"));
    QCOMPARE((neto + iva21 + iva105).toInvariantString(), total.toInvariantString());
    QCOMPARE(total.toInvariantString(), QStringLiteral("1522.65"));

    const QString enlace = qrPdf(pdfs[0], dir.path());
    QVERIFY2(enlace.startsWith(QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=")), qPrintable(enlace));
    const QJsonObject datos = QJsonDocument::fromJson(QByteArray::fromBase64(enlace.section(QStringLiteral("?p="), 1).toLatin1())).object();
    QCOMPARE(datos.value(QStringLiteral("nroCmp")).toInteger(), 1234);
    QCOMPARE(datos.value(QStringLiteral("ptoVta")).toInteger(), 1);
    QCOMPARE(datos.value(QStringLiteral("importe")).toDouble(), 1522.65);
  }

  // Through an ODBC data source (the SQLite ODBC driver over the same file) the invoices and the order note
  // print as through the embedded database, word for word and figure for figure, the QR too.
  void por_una_fuente_odbc_data() {
    QTest::addColumn<bool>("coma");
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("id");
    for (const bool coma : {true, false})
      for (const auto& [tc, id] : {std::pair{"FC", "000100001234A"}, {"FC", "000100001235B"}, {"NP", "000100000077X"}})
        QTest::addRow("%s %s %s", tc, id, coma ? "," : ".") << coma << tc << id;
  }
  void por_una_fuente_odbc() {
    QFETCH(bool, coma);
    QFETCH(QString, tc);
    QFETCH(QString, id);
    rt::ScopedRegionalSettings rs(coma ? rt::RegionalSettings::argentina() : rt::RegionalSettings::pointDecimal());
    BaseDemoImpresion b;
    preparaImpresion(b);
    QTemporaryDir dir;
    const auto imprime = [&](const QString& carpeta) {
      QDir(dir.path()).mkdir(carpeta);
      const QString pdf = unaCopiaPdf(dir.filePath(carpeta), tc, id);
      guardaParaRevisar(carpeta + u'-' + tc + u'-' + id + u'-', {pdf});
      return pdf.isEmpty() ? QStringList() : QStringList{textoPdf(pdf), qrPdf(pdf, dir.filePath(carpeta))};
    };
    const QStringList incorporada = imprime(QStringLiteral("incorporada"));
    QVERIFY(!incorporada.isEmpty());
    const FuenteOdbc odbc(b.empresa());
    QVERIFY2(odbc.error().isEmpty(), qPrintable(odbc.error()));
    QVERIFY(odbc.conecta());
    rt::ScriptedPrompt p;
    rt::ScopedPrompt sp(p);
    const QStringList porOdbc = imprime(QStringLiteral("odbc"));
    QVERIFY2(p.shown.isEmpty(), qPrintable(p.shown.value(0).text));
    QCOMPARE(porOdbc, incorporada);
  }

  // An invoice of the Córdoba unit names that unit's company beside that unit's CUIT, on every copy.
  void factura_de_una_unidad_de_negocio() {
    BaseDemoImpresion b;
    preparaImpresion(b);
    QTemporaryDir dir;
    const QStringList pdfs = documentoPdf(dir.path(), QStringLiteral("FC"), QStringLiteral("000200000088A"), true);
    QCOMPARE(pdfs.size(), 3);
    for (const QString& pdf : pdfs) {
      const QString t = plano(textoPdf(pdf));
      QVERIFY2(t.contains(QStringLiteral("Río Paraná Córdoba S.A.")), qPrintable(t));
      QVERIFY(t.contains(QStringLiteral("CUIT:30-71655923-4")));
      QVERIFY(!t.contains(QStringLiteral("Distribuidora Río Paraná")));
      QVERIFY(t.contains(QStringLiteral("Nº 0002-00000088")));
      QVERIFY(t.contains(QStringLiteral("TOTAL $ 1.331,00")));
    }
  }

  void nota_de_credito() {
    BaseDemoImpresion b;
    preparaImpresion(b);
    QTemporaryDir dir;
    const QStringList pdfs = documentoPdf(dir.path(), QStringLiteral("NC"), QStringLiteral("000100000045A"));
    QCOMPARE(pdfs.size(), 1);
    const QString t = textoPdf(pdfs[0]), p = plano(t);
    for (const char* esperado : {"NOTA DE CRÉDITO A", "ORIGINAL", "Nº 0001-00000045", "Tornillo 6x40 cabeza Phillips",
                                 "Neto gravado: 50,00", "IVA 21 %: 10,50", "TOTAL $ 60,50", "sesenta Pesos con 50/100"})
      QVERIFY2(p.contains(QString::fromUtf8(esperado)), qPrintable(esperado + QStringLiteral("\n") + t));
    QVERIFY(!p.contains(QStringLiteral("Su pago")));
    // A document without a header note shows none (its rows carry the builder's ".").
    QVERIFY(!t.split(QLatin1Char('\n')).contains(QStringLiteral(".")));
    QCOMPARE(importeEn(t, QStringLiteral("Tornillo 6x40")).toInvariantString(),
             importeEn(t, QStringLiteral("Neto gravado")).toInvariantString());

    // Without its net the note prints its total alone: no net of zero, no IVA that adds up to nothing.
    b.ejecuta(QStringLiteral("UPDATE MV_CPTE SET ImporteNeto = NULL WHERE TC = 'NC' AND IdComprobante = '000100000045A'"));
    const QString sinNeto = plano(textoPdf(unaCopiaPdf(dir.path(), QStringLiteral("NC"), QStringLiteral("000100000045A"))));
    QVERIFY2(sinNeto.contains(QStringLiteral("TOTAL $ 60,50")), qPrintable(sinNeto));
    QVERIFY2(!sinNeto.contains(QStringLiteral("Neto gravado")) && !sinNeto.contains(QStringLiteral("IVA 21 %")), qPrintable(sinNeto));
  }

  // The demo collection, payment order and counter receipt through the receipt builder: dates, media, banks,
  // numbers, due dates and instalments whole; the applied total in the regional form like every other
  // amount; the voucher's day and its party with the party's CUIT.
  void recibos_y_ordenes_de_pago_data() {
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("cuenta");
    QTest::addColumn<QStringList>("esperados");
    QTest::newRow("cobranza") << "CB"
                              << "000100000501X" << QString()
                              << QStringList{"RECIBO",
                                             "Nº 0001-00000501",
                                             "Aplicado: 3121,00",
                                             "Valores a Depositar",
                                             "A123 (20/4711/3)",
                                             "011-Banco de la Nación Argentina",
                                             "007-Banco de Galicia y Buenos Aires",
                                             "15/07/2024",
                                             "30/07/2024",
                                             "Nº Cuotas 3",
                                             "Socio: 4455",
                                             "NC 000100000045A",
                                             "Fecha: 01/07/2024",
                                             "Recibimos de: C00001 Domínguez Hnos. S.R.L."};
    QTest::newRow("orden de pago") << "PG"
                                   << "000100000077X"
                                   << "P00001" << QStringList{"ORDEN DE PAGO",      "Nº 0001-00000077",  "88776655",         "01/08/2024",
                                                              "Pagamos la suma de", "Fecha: 02/07/2024", "Pagamos a: P00001"};
    QTest::newRow("mostrador") << "CBCT"
                               << "000200000501X" << QString()
                               << QStringList{"RECIBO", "Nº 0002-00000501", "Fecha: 10/05/2024",
                                              "Recibimos de: C00001 Domínguez Hnos. S.R.L."};
  }
  void recibos_y_ordenes_de_pago() {
    QFETCH(QString, tc);
    QFETCH(QString, id);
    QFETCH(QString, cuenta);
    QFETCH(QStringList, esperados);
    BaseDemoImpresion b;
    preparaImpresion(b);
    QTemporaryDir dir;
    const QString t = recibo(b, dir.path(), tc, id, cuenta);
    QVERIFY(!t.isEmpty());
    for (const QString& esperado : esperados) QVERIFY2(t.contains(esperado), qPrintable(esperado + QStringLiteral("\n") + t));
    QVERIFY2(t.contains(QRegularExpression(QStringLiteral("CUIT: \\d\\d-\\d{8}-\\d"))), qPrintable(t));
    QVERIFY(!t.contains(QStringLiteral("3121.00")));
  }

  // Two copies on one page: each with its own company, title, number, day, party and label.
  void dos_copias_por_pagina() {
    BaseDemoImpresion b;
    preparaImpresion(b);
    QTemporaryDir dir;
    const QString t = recibo(b, dir.path(), QStringLiteral("CB"), QStringLiteral("000100000501X"), QString(), 2);
    QVERIFY(!t.isEmpty());
    for (const char* dos : {"Distribuidora Río Paraná S.R.L.", "RECIBO", "Nº 0001-00000501", "Fecha: 01/07/2024", "Recibimos de: C00001",
                            "Recibimos la suma de"})
      QVERIFY2(t.count(QString::fromUtf8(dos)) == 2, qPrintable(dos + QStringLiteral("\n") + t));
    QCOMPARE(t.count(QStringLiteral("ORIGINAL")), 1);
    QCOMPARE(t.count(QStringLiteral("DUPLICADO")), 1);
    QVERIFY(t.indexOf(QStringLiteral("ORIGINAL")) < t.indexOf(QStringLiteral("DUPLICADO")));
  }

  // A dollar invoice prints in dollars, with the day's rate, and its words carry no label in pesos.
  void factura_en_dolares() {
    BaseDemoImpresion b;
    preparaImpresion(b);
    QTemporaryDir dir;
    const QString t = plano(textoPdf(unaCopiaPdf(dir.path(), QStringLiteral("FC"), QStringLiteral("000100001235B"))));
    for (const char* esperado : {"FACTURA B", "TOTAL Dólares 350,00", "Moneda: Dólares", "Cotización: 882,75",
                                 "Son: trescientos cincuenta Dólares con 00/100", "Instalación de tablero"})
      QVERIFY2(t.contains(QString::fromUtf8(esperado)), qPrintable(esperado + QStringLiteral("\n") + t));
    QVERIFY2(!t.contains(QStringLiteral("pesos"), Qt::CaseInsensitive) && !t.contains(QStringLiteral("$")), qPrintable(t));
    QVERIFY(!t.contains(QStringLiteral("rtf")));
    // An invoice in pesos shows neither a currency line nor a rate.
    const QString pesos = plano(textoPdf(unaCopiaPdf(dir.path(), QStringLiteral("FC"), QStringLiteral("000100001234A"))));
    QVERIFY(pesos.contains(QStringLiteral("TOTAL $ 1.522,65")));
    QVERIFY(!pesos.contains(QStringLiteral("Moneda:")) && !pesos.contains(QStringLiteral("Cotización")));
  }

  // A long street keeps the phone on the invoice, a long company or customer name and a long receipt concept
  // print whole over further lines, and nothing prints over anything else.
  void textos_largos_enteros() {
    BaseDemoImpresion b;
    preparaImpresion(b);
    const QString empresa = QStringLiteral("Distribuidora Río Paraná de Materiales Eléctricos, Sanitarios y Ferretería Industrial S.R.L.");
    const QString cliente = QStringLiteral("Domínguez Hermanos Sociedad de Responsabilidad Limitada Construcciones y Servicios Integrales");
    const QString concepto = QStringLiteral(
        "Cancelación de las facturas de mayo y junio de O'Brien y Cía. según el acuerdo de pago firmado "
        "el primero de julio, con retenciones de Ganancias e Ingresos Brutos y el saldo a cuenta");
    b.ejecuta(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'Av. O''Higgins & 25 de Mayo' WHERE CLAVE = 'CALLE';"
                             "UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE = 'NOMBRE';"
                             "UPDATE MA_CUENTAS SET Descripcion = '%2' WHERE Codigo = 'C00001';"
                             "UPDATE MV_ASIENTOS SET Detalle = '%3' WHERE TC = 'CB' AND Cuenta = 'C00001'")
                  .arg(empresa, cliente, QString(concepto).replace(QStringLiteral("'"), QStringLiteral("''"))));
    QTemporaryDir dir;
    const QString pdf = unaCopiaPdf(dir.path(), QStringLiteral("FC"), QStringLiteral("000100001234A"));
    const QString factura = textoPdf(pdf).simplified();
    QVERIFY2(factura.contains(QStringLiteral("Av. O'Higgins & 25 de Mayo")), qPrintable(factura));
    // The phone goes on at the start of the address's next line when the street is long.
    QVERIFY2(factura.contains(QStringLiteral("Tel:(0341)")) && factura.contains(QStringLiteral("440-5521")), qPrintable(factura));
    QVERIFY(nadaSeSuperpone(pdf));
    const QString t = recibo(b, dir.path(), QStringLiteral("CB"), QStringLiteral("000100000501X"), QString());
    QVERIFY(!t.isEmpty());
    for (const QString& largo : {empresa, cliente, concepto}) {
      for (const QString& texto : {factura, t.simplified()}) {
        if (largo == concepto && texto == factura) continue;
        for (const QString& palabra : largo.split(u' ')) QVERIFY2(texto.contains(palabra), qPrintable(palabra + u'\n' + texto));
      }
    }
    QVERIFY(!factura.contains(QStringLiteral("…")) && !t.contains(QStringLiteral("…")));
  }

  // A work order whose task is described in 8,000 characters (160 numbered steps) prints every step, in
  // order, over the pages it needs, and the task after it and its totals; an invoice whose delivery note is
  // as long prints every word of the note once, in order, uncut, and every item line, total, the amount in
  // words, the QR and the CAE. No word runs past a page's bottom margin or over another.
  void textos_de_mas_de_una_pagina() {
    BaseDemoImpresion b;
    preparaImpresion(b);
    QStringList pasos, nota;
    for (int i = 1; i <= 160; ++i) {
      pasos << QStringLiteral("Paso-%1 revisar los bornes y ajustar el tablero principal.").arg(i, 3, 10, QLatin1Char('0'));
      nota << QStringLiteral("Nota-%1 entregar en el portón del depósito norte de la planta").arg(i, 3, 10, QLatin1Char('0'));
    }
    b.ejecuta(QStringLiteral("UPDATE MV_CPTETAREAS SET descripcionadicional = '%1' WHERE TC = 'OT  ' AND IDTAREA = 'T01';"
                             "UPDATE MV_CPTE_OBSERV SET Observacion = '%2' WHERE TC = 'FC  ' AND IdComprobante = '000100001234A' "
                             "AND Tipo_Obs = 'EN'")
                  .arg(pasos.join(u' '), nota.join(u' ')));
    QVERIFY(pasos.join(u' ').size() >= 8000 && nota.join(u' ').size() >= 8000);
    const auto dentro = [](const QString& pdf) {
      for (const testsupport::PdfWord& w : testsupport::pdfWords(pdf))
        if (w.yMax > (297 - 10) * 72 / 25.4) return false;
      return nadaSeSuperpone(pdf);
    };
    static const QRegularExpression numerado(QStringLiteral("(Paso|Nota)-(\\d{3})"));
    const auto numeros = [](const QString& t, const QString& que) {
      QList<int> out;
      for (auto it = numerado.globalMatch(t); it.hasNext();)
        if (const auto m = it.next(); m.captured(1) == que) out << m.captured(2).toInt();
      return out;
    };
    QTemporaryDir dir;
    const QString ot = unaCopiaPdf(dir.path(), QStringLiteral("OT"), QStringLiteral("000100000012X"));
    const QString t = textoPdf(ot), p = plano(t);
    QList<int> todos(160);
    std::iota(todos.begin(), todos.end(), 1);
    QCOMPARE(numeros(t, QStringLiteral("Paso")), todos);
    QVERIFY2(t.count(u'\f') > 1, "more than one page");
    for (const char* esperado : {"Puesta a tierra", "Son:", "Página 1 de", "ORDEN DE TRABAJO"})
      QVERIFY2(p.contains(QString::fromUtf8(esperado)), qPrintable(esperado + QStringLiteral("\n") + t));
    QCOMPARE(importeEn(t, QStringLiteral("TOTAL $")).toInvariantString(), QStringLiteral("45000"));
    QVERIFY(dentro(ot));

    const QString fc = unaCopiaPdf(dir.path(), QStringLiteral("FC"), QStringLiteral("000100001234A"));
    const QString f = textoPdf(fc), q = plano(f);
    QCOMPARE(numeros(f, QStringLiteral("Nota")), todos);
    QVERIFY2(f.count(u'\f') > 1 && !f.contains(QStringLiteral("…")), qPrintable(f.left(3000)));
    // Every word of the note is on the paper as often as the note has it.
    QMap<QString, int> faltan;
    for (const QString& palabra : nota.join(u' ').split(u' ')) ++faltan[palabra];
    for (const testsupport::PdfWord& w : testsupport::pdfWords(fc))
      if (faltan.contains(w.text)) --faltan[w.text];
    for (auto it = faltan.cbegin(); it != faltan.cend(); ++it) QVERIFY2(it.value() <= 0, qPrintable(it.key()));
    for (const char* esperado : {"Tornillo 6x40 cabeza Phillips", "Flete a obra", "Gracias por su compra",
                                 "mil quinientos veintidos Pesos con 65/100", "Su pago: Caja en pesos", "74191234567890"})
      QVERIFY2(q.contains(QString::fromUtf8(esperado)), qPrintable(esperado + QStringLiteral("\n") + f));
    const rt::Currency neto = importeEn(f, QStringLiteral("Neto gravado")), total = importeEn(f, QStringLiteral("TOTAL $"));
    QCOMPARE(neto.toInvariantString(), QStringLiteral("1310.5"));
    QCOMPARE((neto + importeEn(f, QStringLiteral("IVA 21 %")) + importeEn(f, QStringLiteral("IVA 10,5 %"))).toInvariantString(),
             total.toInvariantString());
    QCOMPARE(total.toInvariantString(), QStringLiteral("1522.65"));
    QVERIFY(qrPdf(fc, dir.path(), int(f.count(u'\f'))).startsWith(QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=")));
    QVERIFY(dentro(fc));
    guardaParaRevisar(QStringLiteral("textos-largos-ot-"), {ot});
    guardaParaRevisar(QStringLiteral("textos-largos-fc-"), {fc});
  }

  // The narrow entry layout is a roll 80 mm wide, as long as what it prints.
  void asiento_en_80_mm() {
    BaseDemoImpresion b;
    preparaImpresion(b);
    QTemporaryDir dir;
    EjecutorAPdf r(dir.path());
    ImprimirAsiento(QStringLiteral("AS"), QStringLiteral("0001"), QStringLiteral("00000099"), QStringLiteral("X"), QStringLiteral("5"),
                    QStringLiteral("3120"), rt::Value(2024), false, true, true);
    QCOMPARE(r.reportes, QStringList{QStringLiteral("Asientos_80mm")});
    const QSizeF pagina = testsupport::pdfPageSizeMm(r.archivos.value(0));
    QVERIFY(!pagina.isEmpty());
    QCOMPARE(qRound(pagina.width()), 80);
    const double alto = pagina.height();
    QVERIFY2(alto > 40 && alto < 120, qPrintable(QString::number(alto)));
    const QString t = plano(textoPdf(r.archivos.value(0)));
    for (const char* esperado : {"Asiento Nº 3120", "Deudores por", "IVA débito fiscal", "Totales 12.100,00 12.100,00"})
      QVERIFY2(t.contains(QString::fromUtf8(esperado)), qPrintable(esperado + QStringLiteral("\n") + t));
    for (const auto& w : testsupport::pdfWords(r.archivos.value(0))) QVERIFY2(w.xMax <= 80 * 72 / 25.4, qPrintable(w.text));
    QVERIFY(nadaSeSuperpone(r.archivos.value(0)));
  }

  void asientos_de_un_comprobante() {
    BaseDemoImpresion b;
    preparaImpresion(b);
    QTemporaryDir dir;
    bool contable = false;
    const QStringList pdfs = imprimePdf(dir.path(), QStringLiteral("AS"), QStringLiteral("000100000099X"), {}, QStringLiteral("31/05/2024"),
                                        QString(), false, &contable);
    QVERIFY(contable);
    QCOMPARE(pdfs.size(), 2);
    const QString primero = textoPdf(pdfs[0]), segundo = textoPdf(pdfs[1]);
    QVERIFY2(primero.contains(QStringLiteral("Asiento Nº 3120")), qPrintable(primero));
    QVERIFY(primero.contains(QStringLiteral("Venta mayorista mayo")));
    QVERIFY(primero.contains(QStringLiteral("12.100,00")));
    QVERIFY(!primero.contains(QStringLiteral("Depósito de cierre")));
    QVERIFY(segundo.contains(QStringLiteral("Asiento Nº 3121")));
    QVERIFY(segundo.contains(QStringLiteral("15.000,75")));
  }

  // The payroll entry in the cost-centre layout: lines grouped by cost centre with their debit and credit,
  // then the summary by cost centre.
  void asiento_por_centro_de_costo() {
    BaseDemoImpresion b;
    preparaImpresion(b);
    QTemporaryDir dir;
    const QStringList pdfs = imprimePdf(dir.path(), QStringLiteral("AS"), QStringLiteral("000100000100X"), {}, QStringLiteral("30/06/2024"),
                                        QStringLiteral("Asientos con Centro de Costo"), false);
    QCOMPARE(pdfs.size(), 1);
    const QString t = plano(textoPdf(pdfs[0]));
    for (const char* esperado :
         {"Asiento Nº 3130", "Centro de costo: ADM Administración", "Centro de costo: VTA Ventas", "Centro de costo: DEP Depósito",
          "Total Administración 1.037.000,00 0,00", "Total Ventas 1.512.800,61 0,00", "Total Depósito 610.000,00 0,00",
          "Total Sin centro de costo 0,00 3.159.800,61", "VTA Ventas 1.512.800,61", "Resumen por centro de costo",
          "Totales 3.159.800,61 3.159.800,61"})
      QVERIFY2(t.contains(QString::fromUtf8(esperado)), qPrintable(esperado + QStringLiteral("\n") + t));
  }
};

QTEST_MAIN(TestImpresionPdf)
#include "test_impresion_pdf.moc"
