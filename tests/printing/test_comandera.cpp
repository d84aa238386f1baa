/*
 * Drives the order-printer code end to end and in pieces: ImprimeEnComandera reads this station's
 * records from Comanderas.cfg and writes tickets to a serial device, ExisteComandera reports
 * whether a printer is set up, and TicketComanda and FormateaLineaImporte build the bytes
 * directly. The printer is a socat pseudo-terminal pair that a serial_comN setting points at. A
 * scripted prompt records every box shown and returns preset answers. The hand-built DatosComanda
 * in the layout test copies the rows base() seeds, so the two must change together.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QtTest>

#include "platform/runtime/Prompt.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/suite/Equipo.h"
#include "platform/suite/ProgramConfig.h"
#include "printing/Comandera.h"
#include "printing/NombreReporte.h"
#include "printing/support/RegistroComandera.h"
#include "startup/support/BaseArranque.h"

namespace {

// Builds the seven-byte prefix that the expected output puts before each block of text: two fixed
// bytes, n, three fixed bytes, then m.
QByteArray modo(char n, char m) { return QByteArray("\x1b\x21", 2) + n + QByteArray("\r\x1b\x61", 3) + m; }

}  // namespace

// Order tickets over a pseudo-terminal pair: the bytes a kitchen printer would receive, the order-printer
// file's records, and the failures the operator is told about.
class TestComandera : public QObject {
  Q_OBJECT

  QString estacion() const { return gEquipo().NombreEquipo() + QLatin1Char('|') + gEquipo().NombreUsuario(); }

  // The talle of each line routes it. A C in either case sends it to the kitchen and a B to the
  // bar, so Milanesa and Queso go to the kitchen, Cerveza to the bar, the wine to both and Pan to
  // neither. The printed total is Importe 12345.5, not the lines' sum of 18600.5.
  static void base(BaseArranque& b) {
    b.conecta();
    BaseArranque::ejecuta(
        b.empresa(), QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('NOMBRE','Bonos del Litoral');"
                                    "INSERT INTO TA_VENDEDORES (IdVendedor, Nombre) VALUES ('V1','Ana');"
                                    "INSERT INTO MV_CPTE (TC, IdComprobante, transporte, IdVendedor, Nombre, Importe) VALUES "
                                    "('PE','000100000042X',' 12 ','V1','Juan Perez',12345.5);"
                                    "INSERT INTO MA_ARTICULOS (IdArticulo, talledefault, Pesable) VALUES "
                                    "('M','C',0),('C','b',0),('V','CB',0),('Q','c',1),('P','',0);"
                                    "INSERT INTO MV_CPTEINSUMOS (TC, IdComprobante, IdArticulo, Descripcion, Cantidad, Cantidadpreparada, "
                                    "CANTIDADAFACTURAR, Importe) VALUES "
                                    "('PE','000100000042X','M','Milanesa',2,1,0,1500),('PE','000100000042X','C','Cerveza',3,0,1,800),"
                                    "('PE','000100000042X','V','Vino de la casa reserva especial',1,0,0,12500.5),"
                                    "('PE','000100000042X','Q','Queso pesable',0.35,0,0,2000),('PE','000100000042X','P','Pan',0,0,0,100)"));
  }

  // Overwrites the whole file. A failed open fails the test but only returns from this helper.
  void escribeCfg(const BaseArranque& b, const QByteArray& contenido) {
    QFile f(b.carpeta() + QStringLiteral("/Comanderas.cfg"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenido);
  }

 private slots:
  void dos_tickets_byte_a_byte() {
    BaseArranque b;
    base(b);
    // Both tickets below carry the third record's address and footer. So station names compare
    // without case, and another station's record and the blank-named one are not taken.
    escribeCfg(b, registroComandera(QStringLiteral("OTRA|PC"), QStringLiteral("COCINA"), QStringLiteral("COM7"), QStringLiteral("SSSSSN")) +
                      registroComandera(estacion(), QString(), QStringLiteral("COM7"), QStringLiteral("SSSSSN")) +
                      registroComandera(estacion().toUpper(), QStringLiteral("COCINA"), QStringLiteral("com3"), QStringLiteral("sSSSSN"),
                                        QString(), QStringLiteral("Av. Siempre Viva 742"), QStringLiteral("Gracias")));
    QProcess socat;
    const QString imp = b.carpeta() + QStringLiteral("/imp"), lec = b.carpeta() + QStringLiteral("/lec");
    // ignoreeof keeps socat reading the printer side after the program closes it, so one socat run
    // carries both prints to lec.
    socat.start(QStringLiteral("socat"),
                {QStringLiteral("pty,raw,echo=0,ignoreeof,link=") + imp, QStringLiteral("pty,raw,echo=0,link=") + lec});
    QVERIFY(socat.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(imp) && QFile::exists(lec), 10000);
    // The record's port com3 is looked up as the setting serial_com3, which is aimed here at the
    // pseudo-terminal.
    QVERIFY(suite::ProgramConfig::setValue(QStringLiteral("serial_com3"), imp));
    QSerialPort lector;
    lector.setPortName(lec);
    QVERIFY(lector.open(QIODevice::ReadOnly));
    rt::ScriptedPrompt p;
    rt::ScopedPrompt sp(p);

    // The table comes from transporte, trimmed from ' 12 ' to 12. The seller name Ana is found
    // through IdVendedor V1.
    const QByteArray cabecera = modo(0x20, 0x01) + "Bonos del Litoral\n" + modo(0, 1) + "Av. Siempre Viva 742\n" + modo(0, 2) +
                                "\n<FECHA>\nMESA:12  Mozo:Ana\n" + modo(0, 2) + "PE 000100000042X\n" + modo(0, 0) + "Juan Perez\n\n\n";
    // Each line is 33 columns: 24 for the bracket and description, then at least nine for the
    // amount. "[2,00 X $ 1500,00] " takes 19, so Milanesa is cut to "Milan". The wine's wider
    // bracket leaves "Vino", and its amount pushes the line to 34.
    const QByteArray completo = cabecera +
                                "[2,00 X $ 1500,00] Milan$ 3000,00\n"
                                "[3,00 X $ 800,00] Cervez$ 2400,00\n"
                                "[1,00 X $ 12500,50] Vino$ 12500,50\n"
                                "[0,35 X $ 2000,00] Queso$  700,00\n"
                                "[0,00 X $ 100,00] Pan   $    0,00\n"
                                "\n\n" +
                                modo(0x20, 2) + "TOTAL $ 12345,50\n\n\n\n" + modo(0, 1) + "Gracias\n\n\n\n" + QByteArray("\x1d\x56\x00", 3);
    // Quantities still to prepare: Milanesa 2 ordered less 1 prepared gives 1,00. Six quantity
    // columns leave 27 for the description, so the wine wraps after "esp" with the rest indented.
    const QByteArray cocina = cabecera +
                              "1,00  Milanesa\n"
                              "1,00  Vino de la casa reserva esp\n"
                              "      ecial\n"
                              "0,35  Queso pesable\n"
                              "\n\n" +
                              modo(0x20, 2) + "\n\n** COCINA **\n\n\n\n\n\n" + QByteArray("\x1d\x56\x00", 3);

    // The blank name gives the full ticket. The second call uses a prefixed lower-case name with
    // the first flag true and gives the kitchen ticket. No box may appear for either.
    ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000042X"), QString(), false, false);
    ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000042X"), QStringLiteral("Comandera : cocina"), true, false);
    QCOMPARE(p.shown.size(), 0);
    // Stops once both tickets' bytes are in, or after ten quiet seconds, so short output fails the
    // comparison instead of hanging.
    QByteArray recibido;
    while (recibido.size() < completo.size() + cocina.size() && lector.waitForReadyRead(10000)) recibido += lector.readAll();
    // Each ticket carries the time it was printed.
    recibido = QString::fromLatin1(recibido)
                   .replace(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d")), QStringLiteral("<FECHA>"))
                   .toLatin1();
    QCOMPARE(recibido, completo + cocina);
    socat.kill();
    socat.waitForFinished();
  }

  void registros_y_fallas() {
    BaseArranque b;
    base(b);
    rt::ScriptedPrompt p;
    rt::ScopedPrompt sp(p);
    // Missing file: false, and nothing is created.
    QVERIFY(!ExisteComandera(QString()));
    QVERIFY(!QFile::exists(b.carpeta() + QStringLiteral("/Comanderas.cfg")));
    escribeCfg(b, QByteArray());
    QVERIFY(!ExisteComandera(QString()));
    // Two records and five bytes: two records; the blank-named one is passed over.
    escribeCfg(b, registroComandera(estacion(), QString(), QStringLiteral("COM1"), QStringLiteral("NNNNNN")) +
                      registroComandera(estacion().toLower(), QStringLiteral("Barra"), QStringLiteral("COM9"), QStringLiteral("NNNNNN")) +
                      "12345");
    QVERIFY(ExisteComandera(QString()));
    // The printer name also compares without case: the record stores Barra under the lower-cased
    // station.
    QVERIFY(ExisteComandera(QStringLiteral("BARRA")));
    QVERIFY(!ExisteComandera(QStringLiteral("Cocina")));
    // No record for the printer: the message, nothing sent.
    ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000042X"), QStringLiteral("Comandera : Cocina"), true, false);
    QCOMPARE(p.shown.size(), 1);
    QCOMPARE(p.shown[0].text, QStringLiteral("No se ha configurado una comandera en este equipo, verifiquelo y vuelva a intentarlo!!!"));
    QCOMPARE(p.shown[0].title, QStringLiteral("Aviso al operador!!! - 7"));
    // A device that is not there: the port message with the field as stored.
    QVERIFY(suite::ProgramConfig::setValue(QStringLiteral("serial_com9"), b.carpeta() + QStringLiteral("/no-existe")));
    ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000042X"), QStringLiteral("barra"), false, true);
    QCOMPARE(p.shown.size(), 2);
    QCOMPARE(p.shown[1].text, QStringLiteral("Error de Comunicacion con el Puerto seleccionado (COM9 ) verifiquelo y vuelva a "
                                             "intentarlo. EL COMPROBANTE NO SE HA IMPRESO"));
    QCOMPARE(p.shown[1].title, QStringLiteral("Aviso al operador!!"));
    // A port that is no COM number goes to the error dialog.
    escribeCfg(b, registroComandera(estacion(), QStringLiteral("Barra"), QStringLiteral("LPT1"), QStringLiteral("NNNNNN")));
    // With Abort answered, the error dialog is the only new box and the print stops.
    p.answer(rt::vbAbort);
    ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000042X"), QStringLiteral("Barra"), false, true);
    QCOMPARE(p.shown.size(), 3);
    QVERIFY(p.shown[2].text.contains(QStringLiteral("LPT1")));
    QVERIFY(p.shown[2].title.contains(QStringLiteral("ImprimeEnComandera")));
    // Ignore goes on with the next step: the port the last print named does not open either.
    p.answer(rt::vbIgnore);
    ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000042X"), QStringLiteral("Barra"), false, true);
    // Index 3 is the error dialog and index 4 the port message.
    QCOMPARE(p.shown.size(), 5);
    QVERIFY(p.shown[4].text.startsWith(QStringLiteral("Error de Comunicacion con el Puerto seleccionado (LPT1")));
  }

  // The bar ticket and the extended line layout, byte by byte: the bar takes the lines marked "B" less
  // what is already invoiced; the extended layout puts the quantity and price on a line of their own.
  void barra_y_detalle_extendido_data() {
    QTest::addColumn<QString>("extendido");
    QTest::addColumn<bool>("barra");
    QTest::addColumn<QByteArray>("cuerpo");
    // Cerveza is 3 ordered less 1 to invoice, giving 2,00. Milanesa and Queso carry no B and are
    // left out.
    QTest::newRow("bar") << "N" << true
                         << QByteArray(
                                "2,00  Cerveza\n"
                                "1,00  Vino de la casa reserva esp\n"
                                "      ecial\n"
                                "\n\n") +
                                modo(0x20, 2) + "\n\n** BARRA **\n\n\n\n\n\n" + QByteArray("\x1d\x56\x00", 3);
    // Each line opens with the modo(0, 0) prefix, and the bracket stands alone. The description is
    // padded or cut to 24 columns, so the wine reads "Vino de la casa reserva " with its trailing
    // space.
    QTest::newRow("extended") << "S" << false
                              << modo(0, 0) +
                                     "[2,00 X $ 1500,00]\n"
                                     "Milanesa                $ 3000,00\n" +
                                     modo(0, 0) +
                                     "[3,00 X $ 800,00]\n"
                                     "Cerveza                 $ 2400,00\n" +
                                     modo(0, 0) +
                                     "[1,00 X $ 12500,50]\n"
                                     "Vino de la casa reserva $ 12500,50\n" +
                                     modo(0, 0) +
                                     "[0,35 X $ 2000,00]\n"
                                     "Queso pesable           $  700,00\n" +
                                     modo(0, 0) +
                                     "[0,00 X $ 100,00]\n"
                                     "Pan                     $    0,00\n" +
                                     "\n\n" + modo(0x20, 2) + "TOTAL $ 12345,50\n\n\n\n" + modo(0, 1) + "Gracias\n\n\n\n" +
                                     QByteArray("\x1d\x56\x00", 3);
  }
  void barra_y_detalle_extendido() {
    QFETCH(QString, extendido);
    QFETCH(bool, barra);
    QFETCH(QByteArray, cuerpo);
    // Argentine settings give the comma decimals every expected amount uses.
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
    // Parses the same bytes registroComandera writes to the file. The row supplies the sixth flag,
    // which picks the layout.
    const RegistroComandera r = RegistroComandera::desdeBytes(
        registroComandera(QStringLiteral("PC|ana"), QStringLiteral("BARRA"), QStringLiteral("COM3"), QStringLiteral("SSSSS") + extendido,
                          QString(), QStringLiteral("Av. Siempre Viva 742"), QStringLiteral("Gracias")));
    DatosComanda d;
    d.tc = QStringLiteral("PE");
    d.idComprobante = QStringLiteral("000100000042X");
    d.mesa = QStringLiteral(" 12 ");
    d.mozo = QStringLiteral("Ana");
    d.cliente = QStringLiteral("Juan Perez");
    d.total = rt::Currency::fromDouble(12345.5);
    d.nombreCfg = QStringLiteral("Bonos del Litoral");
    auto l = [](const char* desc, double importe, double cant, double prep, double fact, const char* talle) {
      LineaComanda x;
      x.descripcion = QString::fromLatin1(desc);
      x.importe = rt::Currency::fromDouble(importe);
      x.cantidad = cant;
      x.preparada = prep;
      x.aFacturar = fact;
      x.talle = QString::fromLatin1(talle);
      return x;
    };
    d.lineas = {l("Milanesa", 1500, 2, 1, 0, "C"), l("Cerveza", 800, 3, 0, 1, "b"),
                l("Vino de la casa reserva especial", 12500.5, 1, 0, 0, "CB"), l("Queso pesable", 2000, 0.35, 0, 0, "c"),
                l("Pan", 100, 0, 0, 0, "")};
    // The time is passed to TicketComanda, so the header holds a fixed 13/12/26 05:40 instead of a
    // masked date.
    const QByteArray cabecera = modo(0x20, 0x01) + "Bonos del Litoral\n" + modo(0, 1) + "Av. Siempre Viva 742\n" + modo(0, 2) +
                                "\n13/12/26 05:40\nMESA:12  Mozo:Ana\n" + modo(0, 2) + "PE 000100000042X\n" + modo(0, 0) +
                                "Juan Perez\n\n\n";
    const QByteArray ticket = TicketComanda(r, d, false, barra, QDateTime(QDate(2026, 12, 13), QTime(5, 40))).join();
    QCOMPARE(ticket, cabecera + cuerpo);
  }

  void linea_de_importe() {
    // Width 33 leaves 24 columns for "Agua" and its padding and nine for "$   12,50". 123456.785
    // prints as 123456,78, takes eleven columns and grows the line to 35.
    QCOMPARE(FormateaLineaImporte(QStringLiteral("Agua"), rt::Currency::fromDouble(12.5), 33),
             QStringLiteral("Agua                    $   12,50"));
    // Wide amounts are not cut.
    QCOMPARE(FormateaLineaImporte(QStringLiteral("Agua"), rt::Currency::fromDouble(123456.785), 33),
             QStringLiteral("Agua                    $ 123456,78"));
  }
};

QTEST_GUILESS_MAIN(TestComandera)
#include "test_comandera.moc"
