#include <QtTest>

#include "platform/runtime/Prompt.h"
#include "platform/suite/Equipo.h"
#include "printing/NombreReporte.h"
#include "printing/support/EjecutorGrabador.h"
#include "startup/support/BaseArranque.h"

// The report file of a voucher: workstation and general rows, default files named after the key, delivery
// notes of a business unit, electronic vouchers before and after the QR start date.
class TestNombreReporte : public QObject {
  Q_OBJECT

  static QString estacion() { return gEquipo().NombreEquipo() + QLatin1Char('|') + gEquipo().NombreUsuario(); }

 private slots:
  void filas_de_estacion_y_generales() {
    BaseArranque b;
    b.conecta();
    EjecutorGrabador r;
    rt::ScriptedPrompt p;
    rt::ScopedPrompt sp(p);
    r.existe({"FC-A-EST", "FC-A-GRAL", "FC-A-C2", "OPGX", "FC-A"});
    const QString carpeta = CarpetaPrograma();
    BaseArranque::ejecuta(
        b.empresa(), QStringLiteral("INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES "
                                    "('%1|FC-A','C:\\Reportes\\FC-A-EST.rpt',NULL,'',NULL),"
                                    "('FC-A','FC-A-GRAL.rpt','FC-A-C2.rpt',NULL,NULL),('FC-B','FC-A-GRAL.rpt','FC-A-C2.rpt',NULL,NULL),"
                                    "('OPG-X','OPGX',NULL,NULL,NULL)")
                         .arg(estacion()));
    // Blank station: this workstation's row, and the key comes back with its prefix; its empty columns are
    // the key's default file, not the previous copy's.
    QString nombre = QStringLiteral("FC-A");
    QStringList archivos;
    QCOMPARE(NombreReporte(nombre, QString(), &archivos, QString()), QStringLiteral("C:\\Reportes\\FC-A-EST.rpt"));
    QCOMPARE(nombre, estacion() + QStringLiteral("|FC-A"));
    QCOMPARE(archivos, QStringList({"C:\\Reportes\\FC-A-EST.rpt", carpeta + "FC-A.rpt", carpeta + "FC-A.rpt", carpeta + "FC-A.rpt"}));
    // A station given: general rows only.
    nombre = QStringLiteral("FC-A");
    // A name with its extension is kept as configured; the runner finds it by its base name.
    QCOMPARE(NombreReporte(nombre, QStringLiteral("PC|X"), &archivos, QString()), QStringLiteral("FC-A-GRAL.rpt"));
    QCOMPARE(nombre, QStringLiteral("FC-A"));
    QCOMPARE(archivos, QStringList({"FC-A-GRAL.rpt", "FC-A-C2.rpt", carpeta + "FC-A.rpt", carpeta + "FC-A.rpt"}));
    // Found as the fallback of a blank station, empty copy columns repeat the previous copy.
    nombre = QStringLiteral("FC-B");
    QCOMPARE(NombreReporte(nombre, QString(), &archivos, QString()), QStringLiteral("FC-A-GRAL.rpt"));
    QCOMPARE(archivos, QStringList({"FC-A-GRAL.rpt", "FC-A-C2.rpt", "FC-A-C2.rpt", "FC-A-C2.rpt"}));
    // The payment settlement falls back to the first OPG-X / PG-X row.
    nombre = QStringLiteral("LiqOPG");
    QCOMPARE(NombreReporte(nombre, QStringLiteral("PC|X"), nullptr, QString()), carpeta + "OPGX.rpt");
    QCOMPARE(p.shown.size(), 0);
  }

  // A look-up that fails asks the central dialog: Abort leaves with nothing chosen, Retry looks again, Ignore
  // goes on with the next look-up and at the end with the files named after the key.
  void falla_de_un_paso_data() {
    QTest::addColumn<QList<int>>("respuestas");
    QTest::addColumn<QString>("archivo");
    QTest::newRow("abort: nothing chosen") << QList<int>{rt::vbAbort} << "";
    QTest::newRow("retry looks again") << QList<int>{rt::vbRetry, rt::vbAbort} << "";
    QTest::newRow("ignore: the key's file") << QList<int>{rt::vbIgnore, rt::vbIgnore} << "FC-A.rpt";
  }
  void falla_de_un_paso() {
    QFETCH(QList<int>, respuestas);
    QFETCH(QString, archivo);
    BaseArranque b;
    b.conecta();
    BaseArranque::ejecuta(b.empresa(), QStringLiteral("DROP TABLE TA_REPORTES"));
    EjecutorGrabador r;
    r.existe({"FC-A"});
    rt::ScriptedPrompt p;
    rt::ScopedPrompt sp(p);
    for (int a : respuestas) p.answer(a);
    QString nombre = QStringLiteral("FC-A");
    QCOMPARE(NombreReporte(nombre, QStringLiteral("X"), nullptr, QString()), archivo.isEmpty() ? QString() : CarpetaPrograma() + archivo);
    QCOMPARE(p.shown.size(), respuestas.size());
    for (const auto& s : p.shown) QVERIFY2(s.title.contains(QStringLiteral("NombreReporte$")), qPrintable(s.title));
  }

  void archivo_por_omision_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("existen");
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<int>("avisos");
    QTest::newRow("key file") << "FC-A" << QStringList{"FC-A", "FC"} << "FC-A.rpt" << 0;
    QTest::newRow("type file") << "FC-A" << QStringList{"FC"} << "FC.RPT" << 0;
    QTest::newRow("purchase type") << "FCC-A" << QStringList{"CpteCompras"} << "CpteCompras.RPT" << 0;
    QTest::newRow("nothing: warning and key file") << "FC-A" << QStringList{} << "FC-A.rpt" << 1;
    QTest::newRow("a key never leaves the program folder") << "../../etc/x" << QStringList{} << "____etc_x.rpt" << 1;
  }
  void archivo_por_omision() {
    QFETCH(QString, clave);
    QFETCH(QStringList, existen);
    QFETCH(QString, archivo);
    QFETCH(int, avisos);
    BaseArranque b;
    b.conecta();
    BaseArranque::ejecuta(b.empresa(), QStringLiteral("INSERT INTO TA_CPTE (Codigo, SISTEMA) VALUES ('FCC','Compras'),('FC','Ventas')"));
    EjecutorGrabador r;
    r.existe(existen);
    rt::ScriptedPrompt p;
    rt::ScopedPrompt sp(p);
    QString nombre = clave;
    QStringList archivos;
    QCOMPARE(NombreReporte(nombre, QStringLiteral("X"), &archivos, QString()), CarpetaPrograma() + archivo);
    QCOMPARE(archivos, QStringList(4, CarpetaPrograma() + archivo));
    // Main file and four copies each look on their own, so each warns.
    QCOMPARE(p.shown.size(), avisos * 5);
    if (avisos) {
      QCOMPARE(p.shown[0].title, QStringLiteral("Aviso al Operador"));
      QVERIFY(p.shown[0].text.endsWith(QStringLiteral(" Se tomara en su lugar el formulario ") + CarpetaPrograma() + archivo));
    }
  }

  void comprobante_electronico_y_remito() {
    BaseArranque b;
    b.conecta();
    EjecutorGrabador r;
    rt::ScriptedPrompt p;
    rt::ScopedPrompt sp(p);
    r.existe({"eFC-A", "eFC-A_SINQR", "RM-R", "FC-A"});
    BaseArranque::ejecuta(
        b.empresa(),
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('RUTA_FORMULARIOS_EFACTURA','/srv/forms.RPT/e');"
                       "INSERT INTO MV_CPTE (TC, IdComprobante, Fecha, UNegocio) VALUES ('FC','000100000001A','2021-02-28',NULL),"
                       "('FC','000100000002A','2021-03-01',NULL),('RM','000100000003R',NULL,'1'),('RM','000100000004R',NULL,'2');"
                       "INSERT INTO MV_CPTE_ELECTRONICOS (TC, IdComprobante) VALUES ('FC','000100000001A'),('FC','000100000002A');"
                       "INSERT INTO TA_UNIDADNEGOCIO (codigo, ruta_reporte) VALUES ('1   ','/srv/un1'),('   2','/srv/un2')"));
    QString nombre = QStringLiteral("FC-A");
    QStringList archivos;
    // Dated before the QR start: the "_SINQR" form; only the trailing extension changes.
    QCOMPARE(NombreReporte(nombre, QStringLiteral("X"), &archivos, QStringLiteral("000100000001A")),
             QStringLiteral("/srv/forms.RPT/e/eFC-A_SINQR.RPT"));
    QCOMPARE(archivos, QStringList(4, QStringLiteral("/srv/forms.RPT/e/eFC-A_SINQR.RPT")));
    nombre = QStringLiteral("FC-A");
    QCOMPARE(NombreReporte(nombre, QStringLiteral("X"), &archivos, QStringLiteral("000100000002A")),
             QStringLiteral("/srv/forms.RPT/e/eFC-A.RPT"));
    // A unit folder with its delivery-note form gives the copies; the main file stays.
    r.existentes.remove(QStringLiteral("RM-R"));
    r.existe({"RM-R", "RM"});
    nombre = QStringLiteral("RM-R");
    QString principal = NombreReporte(nombre, QStringLiteral("X"), &archivos, QStringLiteral("000100000003R"));
    QCOMPARE(principal, CarpetaPrograma() + QStringLiteral("RM-R.rpt"));
    QCOMPARE(archivos, QStringList(4, QStringLiteral("/srv/un1/RM-R.rpt")));
    // Unit codes compare trimmed, however the unit and the voucher store them.
    nombre = QStringLiteral("RM-R");
    NombreReporte(nombre, QStringLiteral("X"), &archivos, QStringLiteral("000100000004R"));
    QCOMPARE(archivos, QStringList(4, QStringLiteral("/srv/un2/RM-R.rpt")));
    QCOMPARE(p.shown.size(), 0);
  }
};

QTEST_GUILESS_MAIN(TestNombreReporte)
#include "test_nombre_reporte.moc"
