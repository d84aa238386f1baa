/*
 * Checks PyQR, which turns thirteen invoice values into an address carrying base64-encoded JSON
 * and draws it as a QR image into the file made by crearArchivo. One test reads the written image
 * back with an external decoder, compares the text with the returned address, then unpacks the
 * JSON field by field. Another passes odd values straight to PyQR::json. The last shows that a
 * missing file or a short value list returns an empty string and writes nothing.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "platform/qr/PyQR.h"
#include "support/TestSupport.h"

// The QR image read back by a real decoder (zbarimg) gives exactly the address and data object written.
class TestPyQR : public QObject {
  Q_OBJECT

  static QVector<rt::Value> factura() {
    // The thirteen values, in the order of the keys checked below. Amounts are zero-padded strings
    // with implied decimals: "000000000035000" reads as 350.00 and "0000000000882750000" as
    // 882.750000.
    return {rt::Value(1),
            rt::Value("2024-05-13"),
            rt::Value("30714823651"),
            rt::Value(qint64(1)),
            rt::Value(qint64(6)),
            rt::Value(qint64(1235)),
            rt::Value("0000000000350"
                      "00"),
            rt::Value("DOL"),
            rt::Value("0000000000882"
                      "750000"),
            rt::Value(qint64(96)),
            rt::Value("28456789"),
            rt::Value("E"),
            rt::Value("74199876543210")};
  }

 private slots:
  void imagenDecodificada() {
    PyQR qr;
    const QString archivo = qr.crearArchivo();
    QVERIFY(!archivo.isEmpty());
    const QString direccion = qr.GenerarImagen(factura());
    QVERIFY(direccion.startsWith(QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=")));
    QCOMPARE(testsupport::textoQR(archivo), direccion);
    QFile::remove(archivo);

    // The text after "?p=" is base64; decoded, it must be a JSON object of exactly 13 keys.
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromBase64(direccion.section(QStringLiteral("?p="), 1).toLatin1())).object();
    QCOMPARE(o.size(), 13);
    QCOMPARE(o["ver"].toInt(), 1);
    QCOMPARE(o["fecha"].toString(), QStringLiteral("2024-05-13"));
    // Identifiers above the int range, such as 30714823651, are read with toInteger.
    QCOMPARE(o["cuit"].toInteger(), 30714823651LL);
    QCOMPARE(o["ptoVta"].toInt(), 1);
    QCOMPARE(o["tipoCmp"].toInt(), 6);
    QCOMPARE(o["nroCmp"].toInt(), 1235);
    QCOMPARE(o["importe"].toDouble(), 350.0);
    QCOMPARE(o["moneda"].toString(), QStringLiteral("DOL"));
    QCOMPARE(o["ctz"].toDouble(), 882.75);
    QCOMPARE(o["tipoDocRec"].toInt(), 96);
    QCOMPARE(o["nroDocRec"].toInteger(), 28456789LL);
    QCOMPARE(o["tipoCodAut"].toString(), QStringLiteral("E"));
    QCOMPARE(o["codAut"].toInteger(), 74199876543210LL);
  }

  // Values as numbers, negative amounts, texts that are no numbers and quotes all give valid JSON.
  void valoresRaros() {
    QVector<rt::Value> v = factura();
    // A minus sign before the padded digits gives -12.50.
    v[6] = rt::Value(
        "-0000000000012"
        "50");
    // A number where a padded string is expected passes through as a JSON number.
    v[8] = rt::Value(1);
    // The quote and the backslash must be escaped for the result to parse.
    v[10] = rt::Value("AB\"12\\");
    v[12] = rt::Value("");
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(PyQR::json(v), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(o["importe"].toDouble(), -12.5);
    QCOMPARE(o["ctz"].toInt(), 1);
    QCOMPARE(o["nroDocRec"].toString(), QStringLiteral("AB\"12\\"));
    QCOMPARE(o["codAut"].toString(), QString());
  }

  // Without a file or with too few values nothing is written and the failure is reported.
  void fallas() {
    PyQR sinArchivo;
    QCOMPARE(sinArchivo.GenerarImagen(factura()), QString());
    PyQR pocos;
    const QString archivo = pocos.crearArchivo();
    // mid(0, 12) drops the last value, one short of the thirteen needed; the file must then stay
    // empty.
    QCOMPARE(pocos.GenerarImagen(factura().mid(0, 12)), QString());
    QCOMPARE(QFileInfo(archivo).size(), 0);
    QFile::remove(archivo);
  }
};

QTEST_GUILESS_MAIN(TestPyQR)
#include "test_pyqr.moc"
