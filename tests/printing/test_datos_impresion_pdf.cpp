#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "platform/reportlib/Reporte.h"
#include "platform/runtime/Prompt.h"
#include "printdata/support/BaseDemoImpresion.h"
#include "printing/support/ImpresionPdf.h"
#include "receipts/GeneraAuxiliarRecibo.h"

namespace {

QString digitos(const QString& t) { return QString(t).remove(QRegularExpression(QStringLiteral("[^0-9]"))); }

// The data of a tax QR link ("...?p=" + base64 JSON).
QJsonObject datosQR(const QString& enlace) {
  return QJsonDocument::fromJson(QByteArray::fromBase64(enlace.section(QStringLiteral("?p="), 1).toLatin1())).object();
}

// Makes a table of the demo company as an existing company database has it: without the ID column this
// project's schema adds (columns, types, data and the views over it kept).
void sinColumnaID(const BaseDemoImpresion& b, const QString& tabla) {
  const QString ddl =
      BaseDatos::consulta(b.empresa(), QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(tabla))
          .value(0)
          .value(0);
  QString nueva = ddl;
  nueva.replace(
      QRegularExpression(QStringLiteral("\\bID\\s+INTEGER PRIMARY KEY AUTOINCREMENT\\s*,"), QRegularExpression::CaseInsensitiveOption),
      QString());
  QVERIFY2(nueva != ddl, qPrintable(ddl));
  nueva.replace(
      QRegularExpression(QStringLiteral("^CREATE TABLE\\s+\"?") + tabla + QStringLiteral("\"?"), QRegularExpression::CaseInsensitiveOption),
      QStringLiteral("CREATE TABLE ") + tabla + QStringLiteral("_SIN_ID"));
  QStringList columnas;
  for (const QStringList& c : BaseDatos::consulta(b.empresa(), QStringLiteral("PRAGMA table_info(%1)").arg(tabla)))
    if (c.value(1).compare(QStringLiteral("ID"), Qt::CaseInsensitive) != 0) columnas << QLatin1Char('"') + c.value(1) + QLatin1Char('"');
  BaseDatos::ejecuta(b.empresa(), QStringLiteral("PRAGMA legacy_alter_table = ON; ") + nueva + QStringLiteral("; INSERT INTO ") + tabla +
                                      QStringLiteral("_SIN_ID (") + columnas.join(QLatin1Char(',')) + QStringLiteral(") SELECT ") +
                                      columnas.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + tabla + QStringLiteral("; DROP TABLE ") +
                                      tabla + QStringLiteral("; ALTER TABLE ") + tabla + QStringLiteral("_SIN_ID RENAME TO ") + tabla);
  QVERIFY(
      BaseDatos::consulta(b.empresa(), QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE name = 'ID'").arg(tabla)).isEmpty());
}

}  // namespace

// What a voucher's paper says against its data: the tax QR names what the paper prints, an invoice without
// its authorisation row keeps its layout's slots, the payment footer hides restricted accounts, and every
// road reads an existing company database whose tables lack this project's ID columns.
class TestDatosImpresionPdf : public QObject {
  Q_OBJECT

 private slots:
  // Every sales document of the demo with an authorisation code and a layout: the QR decoded from the paper
  // names the issuer, number, point of sale and total the paper prints, and the voucher's currency; the
  // business unit with a CUIT of its own issues under it.
  void qr_de_cada_documento() {
    BaseDemoImpresion b;
    preparaImpresion(b);
    int documentos = 0;
    const auto electronicos = BaseDatos::consulta(
        b.empresa(), QStringLiteral("SELECT e.TC, e.IdComprobante, e.CAE, c.Moneda FROM MV_CPTE_ELECTRONICOS e JOIN MV_CPTE c "
                                    "ON c.TC = e.TC AND c.IdComprobante = e.IdComprobante ORDER BY e.IdComprobante"));
    for (const QStringList& e : electronicos) {
      const QString tc = e[0].trimmed(), id = e[1];
      if (!reportlib::gReporte().ExisteReporte(tc + QLatin1Char('-') + id.right(1)) &&
          !reportlib::gReporte().ExisteReporte(QLatin1Char('e') + tc + QLatin1Char('-') + id.right(1)))
        continue;  // a document type without a layout is not printed here
      QTemporaryDir dir;
      const QStringList pdfs = documentoPdf(dir.path(), tc, id);
      QVERIFY2(pdfs.size() == 1, qPrintable(tc + QLatin1Char(' ') + id));
      const QString papel = plano(textoPdf(pdfs[0]));
      const QJsonObject qr = datosQR(qrPdf(pdfs[0], dir.path()));
      QVERIFY2(!qr.isEmpty(), qPrintable(tc + QLatin1Char(' ') + id));
      const QString cuitPapel = papel.section(QStringLiteral("CUIT:"), 1).section(QLatin1Char(' '), 0, 0).trimmed();
      QVERIFY2(!digitos(cuitPapel).isEmpty(), qPrintable(papel));
      QCOMPARE(QString::number(qr.value(QStringLiteral("cuit")).toInteger()), digitos(cuitPapel));
      // The Córdoba unit has a CUIT of its own: paper and QR name it, not the head office.
      if (id == QLatin1String("000200000088A")) QCOMPARE(digitos(cuitPapel), QStringLiteral("30716559234"));
      QVERIFY2(papel.contains(QStringLiteral("Nº %1-%2").arg(id.left(4), id.mid(4, 8))), qPrintable(papel));
      QCOMPARE(qr.value(QStringLiteral("ptoVta")).toInteger(), id.left(4).toLongLong());
      QCOMPARE(qr.value(QStringLiteral("nroCmp")).toInteger(), id.mid(4, 8).toLongLong());
      QCOMPARE(rt::Currency::parseInvariant(QString::number(qr.value(QStringLiteral("importe")).toDouble(), 'f', 2))->toInvariantString(),
               importeEn(papel, QStringLiteral("TOTAL")).toInvariantString());
      QCOMPARE(qr.value(QStringLiteral("codAut")).toInteger(), e[2].toLongLong());
      const bool local = e[3].trimmed().isEmpty() || e[3].trimmed() == QLatin1String("1");
      QCOMPARE(qr.value(QStringLiteral("moneda")).toString(), local ? QStringLiteral("PES") : QStringLiteral("DOL"));
      ++documentos;
    }
    // The head office's invoice and credit note and the Córdoba unit's invoice at least.
    QVERIFY(documentos >= 3);
  }

  // The demo invoice A without its authorisation row still prints on the electronic layout the report table
  // names: its slots are that layout's (copy label, gross income number, start date, address line with the
  // phone), and no QR is drawn.
  void factura_sin_su_fila_de_autorizacion() {
    BaseDemoImpresion b;
    preparaImpresion(b);
    b.ejecuta(QStringLiteral("DELETE FROM MV_CPTE_ELECTRONICOS WHERE TC = 'FC' AND IdComprobante = '000100001234A'"));
    QTemporaryDir dir;
    const QStringList pdfs = documentoPdf(dir.path(), QStringLiteral("FC"), QStringLiteral("000100001234A"));
    QCOMPARE(pdfs.size(), 1);
    const QString papel = plano(textoPdf(pdfs[0]));
    for (const char* esperado : {"ORIGINAL", "Ingresos Brutos: 021-334455-6", "Inicio de Actividades: 01/04/2009", "(S2000) Rosario",
                                 "Tel:(0341) 440-5521", "FACTURA A", "Nº 0001-00001234"})
      QVERIFY2(papel.contains(QString::fromUtf8(esperado)), qPrintable(esperado + QStringLiteral("\n") + papel));
    // The postcode only inside the address line, never alone where the copy label goes.
    QVERIFY2(!papel.contains(QRegularExpression(QStringLiteral("(^|\\n) *S2000 *(\\n|$)"))), qPrintable(papel));
    QVERIFY(!papel.contains(QStringLiteral("CAE:")));
    QCOMPARE(qrPdf(pdfs[0], dir.path()), QString());
  }

  // "Su pago" of a user without the administrator flag, confidentiality on, leaves out a cash line on a
  // restricted account, as the receipt itself does; an administrator sees it.
  void pie_de_pago_de_un_usuario_restringido_data() {
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QString>("pie");
    QTest::newRow("administrator") << true << "Su pago: EFECTIVO 262,15 Tarjeta Cabal 100";
    QTest::newRow("restricted user") << false << "Su pago: Caja en pesos 212,15 Tarjeta Cabal 100";
  }
  void pie_de_pago_de_un_usuario_restringido() {
    QFETCH(bool, admin);
    QFETCH(QString, pie);
    BaseDemoImpresion b;
    preparaImpresion(b);
    b.ejecuta(
        QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, MedioDePago, Restringida) VALUES ('111009','Caja de gerencia','EF',1);"
                       "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, FECHA, Cuenta, Importe, MedioDePago, \"DEBE-HABER\") VALUES "
                       "('CBCT','0002','00000501','X','2024-05-10','111009',50,'EF','D')"));
    gDB().gEsAdmin = admin;
    gPrograma().gSSConfidencialidad = true;
    QTemporaryDir dir;
    const QStringList pdfs = documentoPdf(dir.path(), QStringLiteral("FC"), QStringLiteral("000100001234A"));
    gDB().gEsAdmin = false;
    gPrograma().gSSConfidencialidad = false;
    QCOMPARE(pdfs.size(), 1);
    const QString papel = plano(textoPdf(pdfs[0]));
    QVERIFY2(papel.contains(pie), qPrintable(papel));
  }

  // The demo's counter receipt applies what it was paid (cash and card, 312,15) to its invoice, whose rest the
  // July receipt collects: the paper shows that amount applied and the invoice settled.
  void recibo_de_mostrador() {
    BaseDemoImpresion b;
    preparaImpresion(b);
    QStringList parametros;
    const ResultadoImpresion hecho = GeneraAuxiliarRecibo_PagoCobranza(
        QStringLiteral("CBCT"), QStringLiteral("0002"), QStringLiteral("00000501"), QStringLiteral("X"), QString(), parametros, 1, -1);
    QVERIFY2(hecho.ok(), qPrintable(hecho.fallas.join(QLatin1Char('\n'))));
    QTemporaryDir dir;
    const QStringList pdfs = imprimePdf(dir.path(), QStringLiteral("CBCT"), QStringLiteral("000200000501X"), parametros);
    QCOMPARE(pdfs.size(), 1);
    const QString papel = plano(textoPdf(pdfs[0]));
    for (const char* esperado :
         {"Aplicado: 312,15", "FC-000100001234A 1522,65 312,15 0,00 Caja en pesos 212,15", "Tarjeta Cabal(Propio) 44812", "Nº Cuotas 1"})
      QVERIFY2(papel.contains(QString::fromUtf8(esperado)), qPrintable(esperado + QStringLiteral("\n") + papel));
  }

  // An existing company database has no ID column in the printer settings, the applications, the entry
  // lines, the customs notes and the withholding accounts: the invoice (its copies, footer and customs note)
  // and the receipt still print, with no box.
  void tablas_sin_columna_id() {
    BaseDemoImpresion b;
    preparaImpresion(b);
    for (const char* t : {"TA_CONFIG_IMP_CPTE", "MV_APLICACION", "MV_ASIENTOS", "stk_despachos", "TA_CUENTASIVA"}) {
      sinColumnaID(b, QString::fromLatin1(t));
      if (QTest::currentTestFailed()) return;
    }
    rt::ScriptedPrompt p;
    rt::ScopedPrompt sp(p);
    QTemporaryDir dir;
    const QStringList factura = documentoPdf(dir.path(), QStringLiteral("FC"), QStringLiteral("000100001234A"), true);
    QCOMPARE(factura.size(), 3);
    const QString papel = plano(textoPdf(factura[0]));
    for (const char* esperado :
         {"Su pago: Caja en pesos 212,15 Tarjeta Cabal 100", "Despacho: L-77 - ZF-9981 Orig.Paraguay", "Nº 0001-00001234"})
      QVERIFY2(papel.contains(QString::fromUtf8(esperado)), qPrintable(esperado + QStringLiteral("\n") + papel));

    QStringList parametros;
    const ResultadoImpresion recibo = GeneraAuxiliarRecibo_PagoCobranza(
        QStringLiteral("CB"), QStringLiteral("0001"), QStringLiteral("00000501"), QStringLiteral("X"), QString(), parametros, 1, -1);
    QVERIFY2(recibo.ok(), qPrintable(recibo.fallas.join(QLatin1Char('\n'))));
    QCOMPARE(recibo.documentos, 1);
    QTemporaryDir dirRecibo;
    const QStringList pdfs = imprimePdf(dirRecibo.path(), QStringLiteral("CB"), QStringLiteral("000100000501X"), parametros);
    QCOMPARE(pdfs.size(), 1);
    const QString t = plano(textoPdf(pdfs[0]));
    for (const char* esperado : {"Aplicado: 3121,00", "Caja en Pesos", "Nº 0001-00000501", "FC -000100001234A"})
      QVERIFY2(t.contains(QString::fromUtf8(esperado)), qPrintable(esperado + QStringLiteral("\n") + t));
    QStringList cajas;
    for (const auto& m : p.shown) cajas << m.text;
    QVERIFY2(p.shown.isEmpty(), qPrintable(cajas.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(TestDatosImpresionPdf)
#include "test_datos_impresion_pdf.moc"
