#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include "data/DB_Dll.h"
#include "platform/reportlib/Reporte.h"
#include "printdata/GeneraAuxiliarComprobantes.h"
#include "platform/suite/Equipo.h"
#include "printing/EjecutorReporte.h"
#include "startup/Globales.h"
#include "printing/ImprimirComprobante.h"
#include "../printdata/support/BaseDemo.h"

namespace {

// The program-wide runner, each run into its own PDF (copia1.pdf, copia2.pdf, ...), so every copy of a print
// can be read back.
class EjecutorAPdf : public EjecutorReporte {
 public:
  explicit EjecutorAPdf(const QString& carpeta) : m_carpeta(carpeta) { setEjecutorReporte(this); }
  ~EjecutorAPdf() override { setEjecutorReporte(nullptr); }
  QStringList archivos;
  int Destino() const override { return r().Destino(); }
  void setDestino(int d) override { r().setDestino(d); }
  void setImpresora(const QString& n, const QString& d, const QString& p) override {
    r().setImpresoraNombre(n);
    r().setImpresoraDispositivo(d);
    r().setImpresoraPuerto(p);
  }
  void Formulas(const QStringList& f, int n) override { r().Formulas(f, n); }
  void setIndicador(bool on) override { r().setIndicador(on); }
  void EjecutaReporte(const QString& rep, const QStringList& o, const QString& s, const QString& l, const QStringList& f,
                      const QStringList& sub) override {
    archivos << m_carpeta + QStringLiteral("/copia%1.pdf").arg(archivos.size() + 1);
    r().Propiedad(QStringLiteral("PrintFileName"), rt::Value(archivos.last()));
    r().Propiedad(QStringLiteral("PrintFileType"), rt::Value(31));
    r().EjecutaReporte(rep, o, s, l, f.value(0), f.value(1), f.value(2), f.value(3), f.value(4), sub.value(0), sub.value(1),
                       sub.value(2));
  }
  void Espera(int s) override { r().Espera(s); }
  bool ExisteReporte(const QString& rep) const override { return r().ExisteReporte(rep); }

 private:
  static reportlib::Reporte& r() { return reportlib::gReporte(); }
  QString m_carpeta;
};

QString texto(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString qr(const QString& pdf, const QString& carpeta) {
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"), QStringLiteral("-f"),
                                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, carpeta + QStringLiteral("/pagina")});
  p.waitForFinished(60000);
  const QStringList png = QDir(carpeta).entryList({QStringLiteral("pagina*.png")});
  if (png.isEmpty()) return {};
  p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), carpeta + QLatin1Char('/') + png.first()});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void guarda(const QString& prefijo, const QStringList& pdfs) {
  const QString destino = qEnvironmentVariable("ZEN_PRINT_REVIEW");
  if (destino.isEmpty()) return;
  for (const QString& f : pdfs) QFile::copy(f, destino + QLatin1Char('/') + prefijo + QFileInfo(f).fileName());
}

}  // namespace

// Voucher and entry printing through the real runner into PDF files, read back as text and as a QR image.
class TestImpresionPdf : public QObject {
  Q_OBJECT

 private slots:
  void factura_con_tres_copias() {
    BaseDemo b;
    reportlib::gReporte().setConnection(&gDB().gCnn);
    reportlib::gReporte().setRutaAplicacion(b.carpeta());
    QTemporaryDir dir;
    EjecutorAPdf r(dir.path());
    // Start-up's station key: the QR rows carry it.
    gEstacion = (gEquipo().NombreEquipo() + QLatin1Char('|') + gEquipo().NombreUsuario()).toUpper().left(50);
    QString tc = QStringLiteral("FC");
    QVERIFY(GeneraAuxiliarComprobantes(tc, QStringLiteral("0001"), QStringLiteral("00001234"), QStringLiteral("A"),
                                       QStringLiteral("0"), 3).ok());
    QStringList orden{QString()};
    QString seleccion;
    int destino = reportlib::Reporte::DestinoArchivo;
    bool contable = false;
    ImprimirComprobante(QStringLiteral("FC  "), QStringLiteral("000100001234A"), QStringLiteral("0"), QStringLiteral("FC  "), orden,
                        seleccion, {}, destino, false, QString(), QStringLiteral("Todos"), contable, false);
    guarda(QStringLiteral("factura-"), r.archivos);
    QCOMPARE(r.archivos.size(), 3);
    const QStringList rotulos{"ORIGINAL", "DUPLICADO", "TRIPLICADO"};
    for (int i = 0; i < 3; ++i) {
      const QString t = texto(r.archivos[i]);
      QVERIFY2(t.contains(rotulos[i]), qPrintable(t));
      for (const QString& otro : rotulos)
        if (otro != rotulos[i]) QVERIFY(!t.contains(otro));
      QVERIFY(t.contains(QStringLiteral("FACTURA A")));
      QVERIFY(t.contains(QStringLiteral("Distribuidora Río Paraná S.R.L.")));
      QVERIFY(t.contains(QStringLiteral("Tornillo 6x40 cabeza Phillips")));  // the print data drops apostrophes
      QVERIFY(t.contains(QStringLiteral("Su pago: Caja en pesos 710,5 Tarjeta Cabal 500")));
      QVERIFY(t.contains(QStringLiteral("Son pesos:")));
      QVERIFY2(t.contains(QStringLiteral("MIL DOSCIENTOS DIEZ"), Qt::CaseInsensitive), qPrintable(t));
      QVERIFY(t.contains(QStringLiteral("74191234567890")));
    }
    const QString enlace = qr(r.archivos[0], dir.path());
    QVERIFY2(enlace.startsWith(QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=")), qPrintable(enlace));
    const QJsonObject datos =
        QJsonDocument::fromJson(QByteArray::fromBase64(enlace.section(QStringLiteral("?p="), 1).toLatin1())).object();
    QCOMPARE(datos.value(QStringLiteral("nroCmp")).toInteger(), 1234);
    QCOMPARE(datos.value(QStringLiteral("ptoVta")).toInteger(), 1);
  }

  void nota_de_credito_y_recibo() {
    BaseDemo b;
    reportlib::gReporte().setConnection(&gDB().gCnn);
    reportlib::gReporte().setRutaAplicacion(b.carpeta());
    gEstacion = (gEquipo().NombreEquipo() + QLatin1Char('|') + gEquipo().NombreUsuario()).toUpper().left(50);
    QTemporaryDir dir;
    EjecutorAPdf r(dir.path());
    QString tc = QStringLiteral("NC");
    QVERIFY(GeneraAuxiliarComprobantes(tc, QStringLiteral("0001"), QStringLiteral("00000045"), QStringLiteral("A"),
                                       QStringLiteral("0"), 3).ok());
    QStringList orden{QString()};
    QString seleccion;
    int destino = reportlib::Reporte::DestinoArchivo;
    bool contable = false;
    // The mailing's call: one copy.
    ImprimirComprobante(QStringLiteral("NC"), QStringLiteral("000100000045A"), QStringLiteral("0"), QStringLiteral("NC"), orden,
                        seleccion, {}, destino, false, QString(), QString(), contable, true);
    guarda(QStringLiteral("nc-"), r.archivos);
    QCOMPARE(r.archivos.size(), 1);
    const QString nc = texto(r.archivos[0]);
    QVERIFY2(nc.contains(QStringLiteral("NOTA DE CRÉDITO A")), qPrintable(nc));
    QVERIFY(nc.contains(QStringLiteral("ORIGINAL")));
    QVERIFY(!nc.contains(QStringLiteral("Su pago")));

    // Receipt rows as the receipt print data writes them (station key, kind "1"): applied vouchers on the
    // left, means of payment on the right; its totals come as report parameters.
    BaseArranque::ejecuta(b.empresa(), QStringLiteral(
        "INSERT INTO AUX_MV_CPTE (TC, Usuario, Tipo, IdComprobante, IdComplemento, Columna1, Columna2, Columna9, Columna3, "
        "Columna11, Columna4, Columna5, Columna6, Columna8, Columna10) VALUES "
        "('CBCT','%1','1','000200000501X',0,'10/05/2024','FC-000100001234A','1210,50','1210,50','0','Caja en pesos',NULL,NULL,'710,50','   1'),"
        "('CBCT','%1','1','000200000501X',0,NULL,NULL,NULL,NULL,NULL,'Tarjeta Cabal','44812','Socio: 7781','500,00','   1'),"
        "('CBCT','OTRA|PC','1','000200000501X',0,'01/01/2024','FC-000100009999A','1','1','0','Otra estación',NULL,NULL,'1','   1')")
        .arg(gEstacion));
    r.archivos.clear();
    orden = QStringList{QString()};
    seleccion.clear();
    destino = reportlib::Reporte::DestinoArchivo;
    const QStringList parametros{QStringLiteral("Prm_ImporteCpte = '1.210,50'"), QStringLiteral("Prm_ImporteAplicado = '1210.50'"),
                                 QStringLiteral("Prm_ImporteSaldo = '0,00'"),
                                 QStringLiteral("Prm_ImporteEnLetras = 'Mil Doscientos Diez Pesos Con 50/100'"),
                                 QStringLiteral("Prm_ImporteMP = '1.210,50'"), QStringLiteral("Prm_Concepto = 'Cobranza de mayo'")};
    ImprimirComprobante(QStringLiteral("CBCT"), QStringLiteral("000200000501X"), QStringLiteral("0"), QStringLiteral("CBCT"), orden,
                        seleccion, parametros, destino, false, QString(), QString(), contable, true);
    guarda(QStringLiteral("recibo-"), r.archivos);
    QCOMPARE(r.archivos.size(), 1);
    const QString recibo = texto(r.archivos[0]);
    QVERIFY2(recibo.contains(QStringLiteral("RECIBO")), qPrintable(recibo));
    QVERIFY(recibo.contains(QStringLiteral("FC-000100001234A")));
    QVERIFY(recibo.contains(QStringLiteral("Tarjeta Cabal")));
    QVERIFY(recibo.contains(QStringLiteral("Mil Doscientos Diez Pesos Con 50/100")));
    QVERIFY(recibo.contains(QStringLiteral("Concepto: Cobranza de mayo")));
    QVERIFY(!recibo.contains(QStringLiteral("Otra estación")));
  }

  void asientos_de_un_comprobante() {
    BaseDemo b;
    reportlib::gReporte().setConnection(&gDB().gCnn);
    reportlib::gReporte().setRutaAplicacion(b.carpeta());
    QTemporaryDir dir;
    EjecutorAPdf r(dir.path());
    QStringList orden{QString()};
    QString seleccion;
    int destino = reportlib::Reporte::DestinoArchivo;
    bool contable = false;
    reportlib::gReporte().setDestino(reportlib::Reporte::DestinoArchivo);
    ImprimirComprobante(QStringLiteral("AS"), QStringLiteral("000100000099X"), QStringLiteral("0"), QStringLiteral("AS"), orden,
                        seleccion, {}, destino, false, QStringLiteral("31/05/2024"), QString(), contable, false);
    guarda(QStringLiteral("asiento-"), r.archivos);
    QVERIFY(contable);
    QCOMPARE(r.archivos.size(), 2);
    const QString primero = texto(r.archivos[0]), segundo = texto(r.archivos[1]);
    QVERIFY2(primero.contains(QStringLiteral("Asiento Nº 3120")), qPrintable(primero));
    QVERIFY(primero.contains(QStringLiteral("Venta mayorista mayo")));
    QVERIFY(primero.contains(QStringLiteral("12.100,00")));
    QVERIFY(!primero.contains(QStringLiteral("Depósito de cierre")));
    QVERIFY(segundo.contains(QStringLiteral("Asiento Nº 3121")));
    QVERIFY(segundo.contains(QStringLiteral("15.000,75")));
  }
};

QTEST_MAIN(TestImpresionPdf)
#include "test_impresion_pdf.moc"
