#include <QtTest>

#include "data/ContextoPrograma.h"
#include "platform/runtime/RegionalSettings.h"
#include "printdata/GeneraAuxiliarComprobantes.h"
#include "printdata/support/BaseDemoImpresion.h"

namespace {

ResultadoImpresion genera(QString tc, const QString& id) {
  return GeneraAuxiliarComprobantes(tc, id.left(4), id.mid(4, 8), id.mid(12, 1), QStringLiteral("0"), 3);
}

}  // namespace

// The image row of a document: its QR code as the authority's format wants it, the logos and their position.
class TestPasoQR : public QObject {
  Q_OBJECT

 private slots:
  void separadores_data() {
    QTest::addColumn<bool>("coma");
    QTest::newRow(",") << true;
    QTest::newRow(".") << false;
  }

  void facturaEnPesos_data() { separadores_data(); }
  void facturaEnPesos() {
    QFETCH(bool, coma);
    rt::ScopedRegionalSettings rs(coma ? rt::RegionalSettings::argentina() : rt::RegionalSettings::pointDecimal());
    BaseDemoImpresion base;
    gPrograma().gEstacion = QStringLiteral("PC'1|ANA");
    QVERIFY(genera(QStringLiteral("FC"), QStringLiteral("000100001234A")).ok());
    const QList<FilaQR> filas = base.filasQR();
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas[0].usuario, QStringLiteral("PC'1|ANA"));
    QCOMPARE(filas[0].tc, QStringLiteral("FC  "));
    QCOMPARE(filas[0].id, QStringLiteral("000100001234A"));
    QCOMPARE(filas[0].logo, QStringLiteral("NO"));  // logo wanted, but there is no logo file
    QVERIFY(filas[0].logoEmpresa.isEmpty());
    const QJsonObject o = decodificaQR(filas[0].qr);
    QCOMPARE(o["ver"].toInt(), 1);
    QCOMPARE(o["fecha"].toString(), QStringLiteral("2024-05-10"));
    QCOMPARE(o["cuit"].toInteger(), 30714823651LL);
    QCOMPARE(o["ptoVta"].toInt(), 1);
    QCOMPARE(o["tipoCmp"].toInt(), 1);
    QCOMPARE(o["nroCmp"].toInt(), 1234);
    QCOMPARE(o["importe"].toDouble(), 1522.65);
    QCOMPARE(o["moneda"].toString(), QStringLiteral("PES"));
    QCOMPARE(o["ctz"].toInt(), 1);
    QCOMPARE(o["tipoDocRec"].toInt(), 80);
    QCOMPARE(o["nroDocRec"].toInteger(), 30710820852LL);  // the customer's CUIT, as its account gives it
    QCOMPARE(o["tipoCodAut"].toString(), QStringLiteral("E"));
    QCOMPARE(o["codAut"].toInteger(), 74191234567890LL);
  }

  // A foreign currency takes the day's latest rate; settings map currencies, document types and the
  // authorisation type; a currency without a rate column has none.
  void facturaEnDolares() {
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
    BaseDemoImpresion base;
    // Sold to a person: the identity document is a DNI written with thousands dots.
    base.ejecuta(QStringLiteral(
        "UPDATE MV_CPTE SET documentotipo = 'DNI', documentonumero = '28.456.789' WHERE TC = 'FC' AND IdComprobante = '000100001235B'"));
    QVERIFY(genera(QStringLiteral("FC"), QStringLiteral("000100001235B")).ok());
    QJsonObject o = decodificaQR(base.filasQR().value(0).qr);
    QCOMPARE(o["moneda"].toString(), QStringLiteral("DOL"));
    QCOMPARE(o["ctz"].toDouble(), 882.75);
    QCOMPARE(o["importe"].toDouble(), 350.0);
    QCOMPARE(o["tipoCmp"].toInt(), 6);
    QCOMPARE(o["tipoDocRec"].toInt(), 96);
    QCOMPARE(o["nroDocRec"].toInteger(), 28456789LL);

    base.ejecuta(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('QR_Monedas', '2=XXX; 3=060'), "
                       "('QR_TiposDocumento', 'dni=91'), ('QR_TipoCodAut', 'A')"));
    base.ejecuta(QStringLiteral("DELETE FROM TA_COTIZACION WHERE FECHA_HORA LIKE '2024-05-13%'"));
    QVERIFY(genera(QStringLiteral("FC"), QStringLiteral("000100001235B")).ok());
    const QList<FilaQR> filas = base.filasQR();
    QCOMPARE(filas.size(), 1);  // the document's earlier image row is replaced
    o = decodificaQR(filas[0].qr);
    QCOMPARE(o["moneda"].toString(), QStringLiteral("XXX"));
    QCOMPARE(o["ctz"].toInt(), 1);  // no rate that day
    QCOMPARE(o["tipoDocRec"].toInt(), 91);
    QCOMPARE(o["tipoCodAut"].toString(), QStringLiteral("A"));

    // A currency the rate table has no column for: no rate, and the document builds.
    base.ejecuta(QStringLiteral("UPDATE MV_CPTE SET Moneda = '5' WHERE TC = 'FC' AND IdComprobante = '000100001235B'"));
    const ResultadoImpresion r = genera(QStringLiteral("FC"), QStringLiteral("000100001235B"));
    QVERIFY2(r.ok(), qPrintable(r.fallas.join(QLatin1Char('\n'))));
    o = decodificaQR(base.filasQR().value(0).qr);
    QCOMPARE(o["moneda"].toString(), QStringLiteral("DOL"));
    QCOMPARE(o["ctz"].toInt(), 1);
  }

  // The QR names the issuer the paper prints: the business unit's CUIT for a unit that has one. A document
  // without an authorisation code keeps its image row but gets no QR: one with an empty code is no valid QR.
  void emisorYSinAutorizacion() {
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
    BaseDemoImpresion base;
    QVERIFY(genera(QStringLiteral("FC"), QStringLiteral("000200000088A")).ok());
    QCOMPARE(decodificaQR(base.filasQR().value(0).qr)["cuit"].toInteger(), 30716559234LL);

    base.ejecuta(QStringLiteral("DELETE FROM AUX_MV_CPTEQR; DELETE FROM MV_CPTE_ELECTRONICOS WHERE IdComprobante = '000100001234A'"));
    QVERIFY(genera(QStringLiteral("FC"), QStringLiteral("000100001234A")).ok());
    const QList<FilaQR> filas = base.filasQR();
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas[0].id, QStringLiteral("000100001234A"));
    QVERIFY(filas[0].qr.isEmpty());
  }

  // The company logo is loaded where the settings show it and the file exists; the authority's logo beside
  // the program.
  void logos() {
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
    BaseDemoImpresion base;
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(QDir(base.carpeta()).mkpath(QStringLiteral("imagenes")));
    QVERIFY(img.save(base.carpeta() + QStringLiteral("/imagenes/logo.jpg"), "JPG"));
    QVERIFY(img.save(base.carpeta() + QStringLiteral("/afip.png"), "PNG"));
    QVERIFY(genera(QStringLiteral("FC"), QStringLiteral("000100001234A")).ok());
    FilaQR f = base.filasQR().value(0);
    QCOMPARE(f.logo, QStringLiteral("CE"));
    QCOMPARE(QImage::fromData(f.logoEmpresa).size(), QSize(8, 8));
    QCOMPARE(QImage::fromData(f.imgAfip).size(), QSize(8, 8));

    base.ejecuta(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'si' WHERE CLAVE = 'FORMULARIOS_LOGO_IZQUIERDA'"));
    QVERIFY(genera(QStringLiteral("FC"), QStringLiteral("000100001234A")).ok());
    QCOMPARE(base.filasQR().value(0).logo, QStringLiteral("IZ"));

    // A credit note with the logo switched off: "NO" and no logo, though the file is there.
    base.ejecuta(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = 'PrintLogo_FC_NC_ND'"));
    QVERIFY(genera(QStringLiteral("NC"), QStringLiteral("000100000045A")).ok());
    f = base.filasQR().value(1);
    QCOMPARE(f.tc, QStringLiteral("NC  "));
    QCOMPARE(f.logo, QStringLiteral("NO"));
    QVERIFY(f.logoEmpresa.isEmpty());
    QVERIFY(!f.qrNulo);
  }
};

QTEST_GUILESS_MAIN(TestPasoQR)
#include "test_paso_qr.moc"
