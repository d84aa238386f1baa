/*
 * Checks ImprimirComprobante against a real database that BaseArranque builds. EjecutorGrabador
 * records every call the print makes to the report runner: each run's file, label slots, printer,
 * port and selection, plus the header formulas and waits. Each slot fills the configuration tables
 * through base(), creates the recorder (and, where dialogs matter, a scripted prompt), and then
 * prints through imprime(). Afterwards it compares what was recorded and which dialogs were shown.
 * The prompt answers in the order answers were queued, and ScopedPrompt keeps it active only for
 * the slot's scope.
 */
#include <QtTest>

#include "platform/reportlib/ReportErrors.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/Equipo.h"
#include "printing/ImprimeCopias.h"
#include "printing/ImprimirComprobante.h"
#include "printing/NombreReporte.h"
#include "printing/support/EjecutorGrabador.h"
#include "startup/support/BaseArranque.h"

// Voucher printing call by call through a recording runner, on a real database: copies and labels,
// destinations, printers, the special default destinations, the entry path and the article-group prints.
class TestImprimirComprobante : public QObject {
  Q_OBJECT

  struct Salida {
    // Starts at -1, meaning the caller chose none; the print writes back the destination it used:
    // 0 for a preview, 1 for the printer, 3 for mail, or the caller's own value.
    int destino = -1;
    // Written back as true when the voucher type takes the accounting-entry path (type AS, whose
    // SISTEMA is CONTABLE); a caller can also set it beforehand to force that path.
    bool contable = false;
    // Filled by the print with the record selection formula, which is then handed to every voucher
    // run unchanged.
    QString seleccion;
  };

  // Wraps the long ImprimirComprobante signature: the type goes in twice, the order list holds one
  // empty element, and one extra header formula "Extra = 'x'" is always added so tests can find it
  // among the formulas. The destination and the accounting flag are passed as fields of the
  // returned Salida so their written-back values reach the test.
  static Salida imprime(const QString& tc, const QString& id, int destino = -1, const QString& formulario = QString(),
                        bool unaCopia = false, const QString& fecha = QString()) {
    Salida s;
    s.destino = destino;
    QStringList orden{QString()};
    ImprimirComprobante(tc, id, QStringLiteral("0"), tc, orden, s.seleccion, {QStringLiteral("Extra = 'x'")}, s.destino, false, fecha,
                        formulario, s.contable, unaCopia);
    return s;
  }

  // Connects first, then adds the company data the header formulas read. The street is written as
  // 'O''Higgins' with a doubled quote, as SQL needs. It also sets two e-voucher copies and the FC,
  // AS and IR types. It adds report rows: FC-A with four distinct files, FC-B with the same file
  // four times, and NP-X with only the first column. The caller's SQL is appended to the same
  // batch; it may be empty.
  static void base(BaseArranque& b, const QString& ajustes) {
    b.conecta();
    BaseArranque::ejecuta(
        b.empresa(),
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('NOMBRE','Bonos del Litoral'),('CALLE','O''Higgins'),"
                       "('NUMERO','1234'),('CONDIVA','RI'),('cuit','30-71234567-1'),('copias_efactura','2');"
                       "INSERT INTO TA_CONDIVA (Codigo, DESCRIPCION) VALUES ('RI','Responsable Inscripto');"
                       "INSERT INTO TA_CPTE (Codigo, SISTEMA) VALUES ('FC','VENTAS'),('AS','CONTABLE'),('IR','STOCK');"
                       "INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES "
                       "('FC-A','F1.rpt','F2.rpt','F3.rpt','F4.rpt'),('FC-B','F1.rpt','F1.rpt','F1.rpt','F1.rpt'),"
                       "('NP-X','NP.rpt',NULL,NULL,NULL);") +
            ajustes);
  }

 private slots:
  // The type is padded to "FC  " and the id ends in letter A, so the FC-A row of both the printer
  // and report tables applies: three copies on printer "Laser" at port "LPT1", which come from
  // splitting "Laser | LPT1" on the bar and trimming.
  void factura_tres_copias_a_la_impresora() {
    BaseArranque b;
    base(b, QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, DestinoDefault) VALUES "
                           "('FC','A',NULL,'Laser | LPT1','3','Impresora')"));
    EjecutorGrabador r;
    // Only the base names listed here count as existing files; any other report file the print
    // looks up is treated as missing.
    r.existe({"F1", "F2", "F3", "F4"});
    const Salida s = imprime(QStringLiteral("FC  "), QStringLiteral("000100000042A"));
    QCOMPARE(s.destino, 1);
    QCOMPARE(r.corridas.size(), 3);
    const QStringList rotulos{"ORIGINAL", "DUPLICADO", "TRIPLICADO"};
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(r.corridas[i].reporte, QStringLiteral("F%1.rpt").arg(i + 1));
      // Slot 3 of each run carries the copy label, in copy order: ORIGINAL, DUPLICADO, TRIPLICADO.
      QCOMPARE(r.corridas[i].ranuras.value(3), QStringLiteral("Encabezado = '") + rotulos[i] + QLatin1Char('\''));
      QCOMPARE(r.corridas[i].impresora, QStringLiteral("Laser"));
      QCOMPARE(r.corridas[i].puerto, QStringLiteral("LPT1"));
      QCOMPARE(r.corridas[i].seleccion, s.seleccion);
    }
    // The selection keeps the type exactly as passed, blanks included.
    QVERIFY(s.seleccion.contains(QStringLiteral("{V_MV_CPTE.TC} = 'FC  '")));
    // Header formulas: quotes doubled, the caller's extras, the payment footer, one empty element at the end.
    QCOMPARE(r.formulas.value(0), QStringLiteral("NombreEmpresa = 'Bonos del Litoral'"));
    // Street and number are joined, the quote is doubled again for the report formula, and
    // trailing blanks pad the value.
    QCOMPARE(r.formulas.value(1), QStringLiteral("Direccion = 'O''Higgins 1234     '"));
    QVERIFY(r.formulas.contains(QStringLiteral("Condicion IVA= 'IVA:Responsable Inscripto'")));
    QVERIFY(r.formulas.contains(QStringLiteral("CUIT= 'CUIT:30-71234567-1'")));
    QVERIFY(r.formulas.contains(QStringLiteral("Extra = 'x'")));
    QCOMPARE(r.formulas.value(r.formulas.size() - 2), QStringLiteral("PieDePagina = 'Su pago:  0  '"));
    QCOMPARE(r.formulas.last(), QString());
    // The voucher path ends by waiting on the runner with the value 30.
    QCOMPARE(r.llamadas.last(), QStringLiteral("Espera=30"));
  }

  // A failing step of the print asks the central dialog: Retry runs it again, Ignore goes on with the next,
  // anything else leaves the print (and the runner is not waited for).
  void falla_de_un_paso_data() {
    QTest::addColumn<QString>("falla");          // "corrida": the first copy's run; "formulas": handing the formulas over
    QTest::addColumn<QList<int>>("respuestas");  // the step fails once per answer
    QTest::addColumn<QString>("corridas");
    QTest::addColumn<bool>("espera");
    // Retry repeats the failed run of F1, which then succeeds; a failing run is never recorded, so
    // F1 still appears once.
    QTest::newRow("run: retry runs the copy again") << "corrida" << QList<int>{rt::vbRetry} << "F1 F2 F3" << true;
    QTest::newRow("run: ignore skips the copy") << "corrida" << QList<int>{rt::vbIgnore} << "F2 F3" << true;
    QTest::newRow("run: abort leaves the print") << "corrida" << QList<int>{rt::vbAbort} << "" << false;
    QTest::newRow("formulas: ignore goes on") << "formulas" << QList<int>{rt::vbIgnore} << "F1 F2 F3" << true;
    QTest::newRow("formulas: retry, abort leaves") << "formulas" << QList<int>{rt::vbRetry, rt::vbAbort} << "" << false;
  }
  // The subclass throws a report-data error at the chosen step before recording anything, once per
  // scripted answer, so each answer is used by exactly one failure.
  void falla_de_un_paso() {
    QFETCH(QString, falla);
    QFETCH(QList<int>, respuestas);
    QFETCH(QString, corridas);
    QFETCH(bool, espera);
    struct EjecutorQueFalla : EjecutorGrabador {
      QString donde;
      int fallas = 0;
      void falla(const QString& paso) {
        // Post-decrement: with fallas at 1 the first matching call throws and leaves 0, so every
        // later call goes through.
        if (paso == donde && fallas-- > 0) reportlib::fail(reportlib::errReportData, QStringLiteral("Sin conexion"));
      }
      void Formulas(const QStringList& f, int i) override {
        falla(QStringLiteral("formulas"));
        EjecutorGrabador::Formulas(f, i);
      }
      void EjecutaReporte(const QString& r, const QStringList& o, const QString& s, const QString& c, const QStringList& f,
                          const QStringList& sub) override {
        falla(QStringLiteral("corrida"));
        EjecutorGrabador::EjecutaReporte(r, o, s, c, f, sub);
      }
    };
    BaseArranque b;
    base(b, QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, DestinoDefault) VALUES "
                           "('FC','A',NULL,'Laser | LPT1','3','Impresora')"));
    EjecutorQueFalla r;
    r.existe({"F1", "F2", "F3", "F4"});
    r.donde = falla;
    // One failure per answer; for "retry, abort" the formulas fail twice, so the retried attempt
    // hits the second failure.
    r.fallas = int(respuestas.size());
    rt::ScriptedPrompt p;
    rt::ScopedPrompt sp(p);
    for (int a : respuestas) p.answer(a);
    imprime(QStringLiteral("FC"), QStringLiteral("000100000042A"));
    QStringList hechas;
    // Drops ".rpt", so "F1.rpt" becomes "F1" and matches the expected list.
    for (const auto& c : r.corridas) hechas << c.reporte.chopped(4);
    QCOMPARE(hechas.join(QLatin1Char(' ')), corridas);
    QCOMPARE(p.shown.size(), respuestas.size());
    for (const auto& s : p.shown) QVERIFY2(s.title.contains(QStringLiteral("ImprimirComprobante")), qPrintable(s.title));
    // Only the abort rows leave before the final wait, which is why the wait of 30 is missing
    // there.
    QCOMPARE(r.llamadas.contains(QStringLiteral("Espera=30")), espera);
  }

  void copias_destinos_y_archivos_data() {
    // Holds the tail of the VALUES row: printer, copy count and default destination, quoted as
    // SQL.
    QTest::addColumn<QString>("ajuste");  // impresora, copias, destino por omisión (letter A unless given)
    QTest::addColumn<QString>("letra");
    QTest::addColumn<int>("destino");
    QTest::addColumn<bool>("unaCopia");
    QTest::addColumn<QString>("corridas");  // report|label slot, one per run
    QTest::addColumn<int>("destinoFinal");
    QTest::addColumn<int>("mensajes");
    // Copies beyond the four report columns reuse the fourth file and keep the TRIPLICADO label.
    QTest::newRow("five copies, four files") << "'L|P','5','Impresora'"
                                             << "A" << -1 << false
                                             << "F1.rpt|ORIGINAL F2.rpt|DUPLICADO F3.rpt|TRIPLICADO F4.rpt|TRIPLICADO F4.rpt|TRIPLICADO"
                                             << 1 << 0;
    // Letter B uses FC-B, whose columns all name F1.rpt, so a preview shows a single run although
    // three copies are configured.
    QTest::newRow("one preview of the same file") << "'','3','Pantalla'"
                                                  << "B" << -1 << false << "F1.rpt|ORIGINAL" << 0 << 0;
    QTest::newRow("same file on paper prints every copy") << "'','2','Impresora'"
                                                          << "B" << -1 << false << "F1.rpt|ORIGINAL F1.rpt|DUPLICADO" << 1 << 0;
    QTest::newRow("Ninguno previews") << "'','0','Ninguno'"
                                      << "A" << -1 << false << "F1.rpt|ORIGINAL" << 0 << 0;
    // A default destination that is not recognised gives destination 0 and a single run.
    QTest::newRow("unknown default: destination 0") << "'','1','Cualquiera'"
                                                    << "A" << -1 << false << "F1.rpt|ORIGINAL" << 0 << 0;
    QTest::newRow("the caller's destination wins") << "'','2','Impresora'"
                                                   << "A" << 2 << false << "F1.rpt|ORIGINAL F2.rpt|DUPLICADO" << 2 << 0;
    // With unaCopia set, only the first copy runs even though three are configured.
    QTest::newRow("one copy asked") << "'','3','Impresora'"
                                    << "A" << 2 << true << "F1.rpt|ORIGINAL" << 2 << 0;
    QTest::newRow("mail destination") << "'','1','E-M@ail'"
                                      << "A" << -1 << false << "F1.rpt|ORIGINAL" << 3 << 0;
    QTest::newRow("Selectivo prints nothing") << "'','1','Selectivo'"
                                              << "A" << -1 << false << "" << 0 << 0;
    QTest::newRow("fiscal printer: its own program prints") << "'','1','Controlador Fiscal:'"
                                                            << "A" << -1 << false << "" << 0 << 0;
    // The one message here is the box saying this station has no order printer.
    QTest::newRow("order printer: a ticket, no report") << "'','1','Comandera : Cocina'"
                                                        << "A" << -1 << false << "" << 0 << 1;
    // With no printer row, the print falls back to a single ORIGINAL preview at destination 0.
    QTest::newRow("no printer settings: one copy") << ""
                                                   << "A" << -1 << false << "F1.rpt|ORIGINAL" << 0 << 0;
  }
  void copias_destinos_y_archivos() {
    QFETCH(QString, ajuste);
    QFETCH(QString, letra);
    QFETCH(int, destino);
    QFETCH(bool, unaCopia);
    QFETCH(QString, corridas);
    QFETCH(int, destinoFinal);
    QFETCH(int, mensajes);
    BaseArranque b;
    // An empty ajuste adds no TA_CONFIG_IMP_CPTE row at all, which is what the last data row
    // tests.
    base(b, ajuste.isEmpty() ? QString()
                             : QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, "
                                              "DestinoDefault) VALUES ('FC','%1',NULL,%2)")
                                   .arg(letra, ajuste));
    EjecutorGrabador r;
    r.existe({"F1", "F2", "F3", "F4"});
    rt::ScriptedPrompt p;
    rt::ScopedPrompt sp(p);
    const Salida s =
        imprime(QStringLiteral("FC"), QStringLiteral("00010000004") + QStringLiteral("2") + letra, destino, QString(), unaCopia);
    QStringList hechas;
    // Takes the text between the first pair of quotes: "Encabezado = 'ORIGINAL'" gives ORIGINAL.
    for (const auto& c : r.corridas) hechas << c.reporte + QLatin1Char('|') + c.ranuras.value(3).section(QLatin1Char('\''), 1, 1);
    QCOMPARE(hechas.join(QLatin1Char(' ')), corridas);
    QCOMPARE(s.destino, destinoFinal);
    QCOMPARE(p.shown.size(), mensajes);
    // Even rows with no run end with the wait of 30.
    QCOMPARE(r.llamadas.last(), QStringLiteral("Espera=30"));
  }

  // A voucher whose default destination is the order printer needs no report file: no report file is looked
  // up, so none is reported missing, and the ticket reaches the order printer (here the box that says this
  // station has none, once per ticket).
  void ticket_sin_formularios() {
    BaseArranque b;
    base(b, QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, DestinoDefault) VALUES "
                           "('PE','X',NULL,'','1','Comandera : Cocina'),('PECO','X',NULL,'','1','Comandera'),"
                           "('PEBA','X',NULL,'','1','Comandera : Barra')"));
    EjecutorGrabador r;
    rt::ScriptedPrompt p;
    rt::ScopedPrompt sp(p);
    // PEC has no row of its own yet still reaches the order printer; no file is marked existing,
    // so any file lookup would have shown extra boxes.
    for (const char* tc : {"PE", "PEC", "PECO", "PEBA"}) imprime(QString::fromLatin1(tc), QStringLiteral("000100000042X"));
    QCOMPARE(r.corridas.size(), 0);
    QCOMPARE(p.shown.size(), 4);
    for (const auto& m : p.shown)
      QVERIFY2(m.text.startsWith(QStringLiteral("No se ha configurado una comandera en este equipo")), qPrintable(m.text));
  }

  void formulario_faltante_y_formulario_unico() {
    BaseArranque b;
    base(b, QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, DestinoDefault) VALUES "
                           "('FC','A',NULL,'Laser','2','Impresora')"));
    EjecutorGrabador r;
    // F2 is left missing on purpose; OTRO exists for the explicit form used later.
    r.existe({"F1", "F3", "F4", "OTRO"});
    rt::ScriptedPrompt p;
    rt::ScopedPrompt sp(p);
    imprime(QStringLiteral("FC"), QStringLiteral("000100000042A"));
    // The missing second file is reported and the first copy still prints; a printer without "|" has no port.
    QCOMPARE(r.corridas.size(), 1);
    QCOMPARE(r.corridas[0].impresora, QStringLiteral("Laser"));
    QCOMPARE(r.corridas[0].puerto, QString());
    // The choice warns about the configured file and puts the key's file in its place, which is missing too.
    QCOMPARE(p.shown.size(), 2);
    // Accepts the missing file named with or without the program folder in front.
    QVERIFY(p.shown[0].text.startsWith(QStringLiteral("No se encuentra el Archivo ") + CarpetaPrograma() + QStringLiteral("F2.rpt")) ||
            p.shown[0].text.startsWith(QStringLiteral("No se encuentra el Archivo F2.rpt")));
    QCOMPARE(p.shown[1].text, QStringLiteral("No se encuentra el Formulario ") + CarpetaPrograma() + QStringLiteral("FC-A.rpt"));
    QCOMPARE(p.shown[1].title, QStringLiteral("Atención"));
    r.corridas.clear();
    // An explicit form path is run as given, with every label slot left empty.
    imprime(QStringLiteral("FC"), QStringLiteral("000100000042A"), -1, QStringLiteral("/x/OTRO.rpt"));
    QCOMPARE(r.corridas.size(), 1);
    QCOMPARE(r.corridas[0].reporte, QStringLiteral("/x/OTRO.rpt"));
    QCOMPARE(r.corridas[0].ranuras.join(QString()), QString());
  }

  void comprobante_electronico() {
    BaseArranque b;
    // The voucher is electronic and has no printer row, so the copy count comes from
    // copias_efactura.
    base(b, QStringLiteral("INSERT INTO MV_CPTE_ELECTRONICOS (TC, IdComprobante) VALUES ('FC','000100000042A');"
                           "INSERT INTO MV_CPTE (TC, IdComprobante, Fecha) VALUES ('FC','000100000042A','2024-05-02')"));
    EjecutorGrabador r;
    r.existe({"F1", "F2", "F3", "F4"});
    imprime(QStringLiteral("FC"), QStringLiteral("000100000042A"));
    // "copias_efactura" 2; the label goes in the slot named CodigoPostal, the address line in Encabezado.
    QCOMPARE(r.corridas.size(), 2);
    // This path writes slot formulas with no blanks around the equals sign, unlike the voucher
    // path.
    QCOMPARE(r.corridas[1].ranuras.value(0), QStringLiteral("NombreEmpresa='Bonos del Litoral'"));
    QVERIFY(r.corridas[1].ranuras.value(3).startsWith(QStringLiteral("Encabezado='O''Higgins 1234 (")));
    QCOMPARE(r.corridas[1].ranuras.value(4), QStringLiteral("CodigoPostal='DUPLICADO'"));
  }

  void asientos_en_lugar_del_comprobante() {
    BaseArranque b;
    // Entry 7 is stored twice on 2024-03-05, once with a time. Entry 8 has no period, entry 9
    // falls on another day, and the FC row belongs to another type.
    base(b,
         QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, \"NUMERO ASIENTO\", MES_OPERATIVO, PERIODO, FECHA) VALUES "
                        "('AS','0001','00000042','A',7,3,2024,'2024-03-05 00:00:00'),('AS','0001','00000042','A',7,3,2024,'2024-03-05'),"
                        "('AS','0001','00000042','A',8,3,NULL,'2024-03-05'),('AS','0001','00000042','A',9,3,2024,'2024-03-06'),"
                        "('FC','0001','00000042','A',1,3,0,'2024-03-05')"));
    EjecutorGrabador r;
    r.setDestino(2);  // the mailing's file destination
    // The form name picks the cost-centre entry report and its subreport. The date is given as
    // day/month/year.
    Salida s = imprime(QStringLiteral("AS"), QStringLiteral("000100000042A"), -1, QStringLiteral("asientos con centro de costo"), false,
                       QStringLiteral("05/03/2024"));
    QVERIFY(s.contable);
    // One run per entry of that date, each followed by the wait of 10; no voucher formulas, no wait of 30.
    QCOMPARE(r.corridas.size(), 2);
    QCOMPARE(r.corridas[0].reporte, QStringLiteral("AsientoCCosto"));
    QCOMPARE(r.corridas[0].subreportes.value(0), QStringLiteral("AsientoSueldosCC"));
    QCOMPARE(r.corridas[0].destino, 2);
    QCOMPARE(r.corridas[0].ranuras.value(0), QStringLiteral("EMPRESA = 'Bonos del Litoral'"));
    QCOMPARE(r.formulas, QStringList{QString()});  // the voucher's header formulas never reach an entry
    QVERIFY(!r.llamadas.contains(QStringLiteral("Espera=30")));
    QCOMPARE(r.llamadas.count(QStringLiteral("Espera=10")), 2);
    QStringList selecciones{r.corridas[0].seleccion, r.corridas[1].seleccion};
    // Sorted so the check does not depend on the order of the runs.
    selecciones.sort();
    QCOMPARE(selecciones[0],
             QStringLiteral("{MV_ASIENTOS.PERIODO} = '2024' AND {MV_ASIENTOS.TC} = 'AS' AND {MV_ASIENTOS.SUCURSAL} = '0001' "
                            "AND {MV_ASIENTOS.NUMERO} = '00000042' AND {MV_ASIENTOS.LETRA} = 'A' AND "
                            "{MV_ASIENTOS.MES_OPERATIVO} = 3 AND {MV_ASIENTOS.NUMERO ASIENTO} = 7"));
    QCOMPARE(selecciones[1], QStringLiteral("{MV_ASIENTOS.TC} = 'AS' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = "
                                            "'00000042' AND {MV_ASIENTOS.LETRA} = 'A'"));
    // A caller that forces the path gets entries for any type; a date that is no date finds none.
    r.corridas.clear();
    QStringList orden{QString()};
    // Set to true before the call to force the entry path for FC, which is not an accounting type.
    s.contable = true;
    // With no form name the report is "Asientos"; the ISO date matches the single FC entry row.
    ImprimirComprobante(QStringLiteral("FC"), QStringLiteral("000100000042A"), QStringLiteral("0"), QStringLiteral("FC"), orden,
                        s.seleccion, {}, s.destino, false, QStringLiteral("2024-03-05"), QString(), s.contable, false);
    QCOMPARE(r.corridas.size(), 1);
    QCOMPARE(r.corridas[0].reporte, QStringLiteral("Asientos"));
    // Covers text that is no date, an impossible day, and a real day that has no FC entry.
    for (const QString& fecha : {QStringLiteral("no es fecha"), QStringLiteral("31/02/2024"), QStringLiteral("06/03/2024")}) {
      r.corridas.clear();
      s.contable = true;
      ImprimirComprobante(QStringLiteral("FC"), QStringLiteral("000100000042A"), QStringLiteral("0"), QStringLiteral("FC"), orden,
                          s.seleccion, {}, s.destino, false, fecha, QString(), s.contable, false);
      QCOMPARE(r.corridas.size(), 0);
    }
  }

  void impresiones_por_rubro() {
    // Both the base selection and each group condition are trimmed. The base is wrapped in
    // parentheses and ANDed with the IN-type filter, and the group conditions are ORed inside it.
    QCOMPARE(
        SeleccionRubros(QStringLiteral(" {V.A} = 'x' "),
                        {QStringLiteral(" {AUX_MV_CPTE.COLUMNA1}='A1' "), QStringLiteral(" {AUX_MV_CPTE.COLUMNA1}='B2' ")}),
        QStringLiteral("({V.A} = 'x') AND ({AUX_MV_CPTE.TIPO} = 'IN' AND ({AUX_MV_CPTE.COLUMNA1}='A1' OR {AUX_MV_CPTE.COLUMNA1}='B2'))"));
    BaseArranque b;
    base(b, QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, DestinoDefault) VALUES "
                           "('NP','X',NULL,'L|P','1','Impresora');"
                           "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX) VALUES ('NPS_IMPRESION_1','Cocina|COM1','BEB, COM |'),"
                           "('NPS_IMPRESION_2','Barra','|  9'),('NPS_IMPRESION_3','x','sin barra'),('NPSXIMPRESION_4','x','BEB|');"
                           "INSERT INTO MA_ARTICULOS (IdArticulo, idrubro) VALUES ('A1','BEB '),('B2','COM '),('C3','OTRO');"
                           "INSERT INTO MV_CPTE (TC, IdComprobante, UNegocio) VALUES ('NP','000100000042X','1');"
                           "INSERT INTO MV_CPTEINSUMOS (TC, IdComprobante, IdArticulo) VALUES ('NP','000100000042X','A1'),"
                           "('NP','000100000042X','B2'),('NP','000100000042X','C3')"));
    EjecutorGrabador r;
    // Only NP exists, the first column of the NP-X report row, for the order note itself.
    r.existe({"NP"});
    imprime(QStringLiteral("NP"), QStringLiteral("000100000042X"));
    // The order note, then one run for the groups of the first row on its own printer; the second row's
    // unit matches no line.
    QCOMPARE(r.corridas.size(), 2);
    QCOMPARE(r.corridas[1].impresora, QStringLiteral("Cocina"));
    QCOMPARE(r.corridas[1].puerto, QStringLiteral("COM1"));
    QVERIFY(r.corridas[1].seleccion.endsWith(
        QStringLiteral(") AND ({AUX_MV_CPTE.TIPO} = 'IN' AND ({AUX_MV_CPTE.COLUMNA1}='A1' OR {AUX_MV_CPTE.COLUMNA1}='B2'))")));
    // The group run starts from the voucher selection, with the type padded to "NP  ".
    QVERIFY(r.corridas[1].seleccion.startsWith(QStringLiteral("({V_MV_CPTE.TC} = 'NP  ' AND")));
    QCOMPARE(r.corridas[1].ranuras.value(3), QStringLiteral("Encabezado = 'ORIGINAL'"));
  }
};

QTEST_GUILESS_MAIN(TestImprimirComprobante)
#include "test_imprimir_comprobante.moc"
