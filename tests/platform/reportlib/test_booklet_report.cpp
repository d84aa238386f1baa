// The booklet reports run end to end: a real SQLite file through the program's connection, the report
// definitions of reports/, real PDFs read back with pdftotext.
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <sys/resource.h>
#include <csignal>

#include "platform/adodb/Connection.h"
#include "platform/reportlib/ReportEngine.h"
#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/Reporte.h"
#include "platform/reportlib/support/BookletFixture.h"
#include "platform/runtime/RegionalSettings.h"
#include "support/TestSupport.h"

using reportlib::Reporte;

namespace {

// The logon string carries a password, so tests can check that it reaches neither the output nor
// an error text.
const QString kLogon = QStringLiteral("DSN=empresa; UID=sa; PWD=Secreto123");
const QString kEmpresa = QStringLiteral("NombreEmpresa = 'Bonos del Litoral S.A.'");
const QString kTelefono = QStringLiteral("Telefono = '0341 4123456'");
// The address keeps an unescaped apostrophe and a trailing blank inside the quotes; the reports
// are still expected to print "O'Higgins 1234".
const QString kDireccion = QStringLiteral("Direccion = 'O'Higgins 1234 '");
const QString kLocalidad = QStringLiteral("Localidad = 'Rosario'");

// Shorthand for the expected sets of booklet numbers.
QSet<int> set(std::initializer_list<int> v) { return QSet<int>(v); }

}  // namespace

// Runs the booklet reports against one shared BookletFixture under Argentine regional settings,
// writing outputs into out. By file type: 31 gives PDFs for pdftotext, 22 HTML, 15 RTF, 25 an XML
// spreadsheet, and 7 a saved report the engine can reopen.
class BookletReportTest : public QObject {
  Q_OBJECT

 private:
  // Created in initTestCase and deleted in cleanupTestCase.
  BookletFixture* fx = nullptr;
  QTemporaryDir out;
  // Kept for the whole run, so amounts print with Argentine separators, as in 9.999.999,99.
  rt::ScopedRegionalSettings* regional = nullptr;

  // One run as the report window makes it, to a file of `type`.
  void run(Reporte& r, const QString& report, const QString& selection, const QString& file, int type,
           const QStringList& order = {QString()}) {
    // The program folder is the fixture's folder, where initTestCase writes the broken definition.
    r.setRutaAplicacion(fx->folder());
    r.setConnection(&fx->connection());
    // Sets the parametros text that the header prints; the tests look for it with its blanks
    // collapsed.
    r.Formulas({QStringLiteral("parametros= 'Fecha: 01/03/2024 - 31/03/2024  Cuenta: - Numero:  - '"), {}, {}, {}, {}}, 5);
    r.setDestino(Reporte::DestinoArchivo);
    r.Propiedad(QStringLiteral("PrintFileName"), file);
    r.Propiedad(QStringLiteral("PrintFileType"), type);
    // The company, phone, address and locality assignments fill the report header.
    r.EjecutaReporte(report, order, selection, kLogon, kEmpresa, kTelefono, kDireccion, kLocalidad, {}, {}, {}, {});
  }

 private slots:
  void initTestCase() {
    regional = new rt::ScopedRegionalSettings(rt::RegionalSettings::argentina());
    fx = new BookletFixture;
    QVERIFY2(fx->ok(), qPrintable(fx->error()));
    // A definition cut short, beside the program.
    QVERIFY(QDir(fx->folder()).mkpath(QStringLiteral("reports")));
    QFile broken(fx->folder() + QStringLiteral("/reports/RP_ROTO.json"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Only the first 900 bytes of a real definition are written, so RP_ROTO.json is malformed JSON
    // for the failure test.
    broken.write(testsupport::readFile(testsupport::sourceDir() + QStringLiteral("/reports/RP_V_MV_BONOS.json")).left(900));
  }
  void cleanupTestCase() {
    delete fx;
    delete regional;
  }

  // The selections the report request builds (with its spacing), each giving exactly its booklets.
  void selectionChoosesExactlyTheBooklets_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QSet<int>>("expected");
    const QString bonos = QStringLiteral("RP_V_MV_BONOS");
    // An empty selection gives all eight booklets.
    QTest::newRow("all empty, Todos") << bonos << QString() << set({90001, 90002, 90003, 90004, 90005, 90006, 90007, 90008});
    // "<= '100'" takes accounts "050" and "100". Of their booklets only 90003 is cancelled; 90004
    // belongs to "200".
    QTest::newRow("only to-account 100, Anulados")
        << bonos << QStringLiteral(" {v_mv_bonos.Cuenta} <= '100' AND  {v_mv_bonos.anulado}=true") << set({90003});
    // Pending means no voucher and not cancelled. 90003 also has no voucher but is cancelled.
    QTest::newRow("Pendientes") << bonos << QStringLiteral(" isnull({v_mv_bonos.idcomprobante}) AND  {v_mv_bonos.anulado}=false")
                                << set({90001, 90006, 90008});
    QTest::newRow("Facturados") << bonos << QStringLiteral(" not isnull({v_mv_bonos.idcomprobante}) AND  {v_mv_bonos.anulado}=false")
                                << set({90002, 90005, 90007});
    QTest::newRow("Anulados") << bonos << QStringLiteral(" {v_mv_bonos.anulado}=true") << set({90003, 90004});
    // Date(2024,3,31) as an upper bound must include 90006 at 18:45 that day. 90007 at April 1
    // 00:00 and 90008 in February stay out.
    QTest::newRow("load dates: the to-date keeps its whole day")
        << bonos << QStringLiteral(" {v_mv_bonos.FechaCarga} >= Date(2024,3,1) AND  {v_mv_bonos.FechaCarga} <= Date(2024,3,31)")
        << set({90001, 90002, 90003, 90004, 90005, 90006});
    QTest::newRow("one day") << bonos
                             << QStringLiteral(
                                    " {v_mv_bonos.FechaCarga} >= Date(2024,3,31) AND  {v_mv_bonos.FechaCarga} <= Date(2024,3,31)")
                             << set({90006});
    QTest::newRow("account O'Brien, quote doubled")
        << bonos << QStringLiteral(" {v_mv_bonos.Cuenta} >= 'O''Brien' AND  {v_mv_bonos.Cuenta} <= 'O''Brien'") << set({90006, 90007});
    // The lowercase 'o''brien' matches the stored "O'Brien", so account comparisons ignore case.
    QTest::newRow("account compares without case") << bonos << QStringLiteral(" {v_mv_bonos.Cuenta} = 'o''brien'") << set({90006, 90007});
    // Of 90002 to 90006 only 90006 is pending. 90003 and 90004 are cancelled; 90002 and 90005 have
    // vouchers.
    QTest::newRow("number range and state") << bonos
                                            << QStringLiteral(
                                                   " {v_mv_bonos.IdBono} >= 90002 AND  {v_mv_bonos.IdBono} <= 90006 AND  "
                                                   "isnull({v_mv_bonos.idcomprobante}) AND  {v_mv_bonos.anulado}=false")
                                            << set({90006});
    // The received report reads its own view; only 90005 has recepcionados above zero.
    QTest::newRow("Recepcionados, its own view and report")
        << QStringLiteral("rp_v_mv_bonos_recepcionados") << QStringLiteral(" {v_bonos_recepcion.recepcionados}>0") << set({90005});
    QTest::newRow("nothing matches: an empty report, not an error")
        << bonos << QStringLiteral(" {v_mv_bonos.IdBono} >= 1 AND  {v_mv_bonos.IdBono} <= 2") << QSet<int>();
    // A Windows path with a .RPT extension in mixed case still finds RP_V_MV_BONOS.
    QTest::newRow("report name as a .rpt path in another case")
        << QStringLiteral("C:\\Reportes\\rp_V_mv_Bonos.RPT") << QStringLiteral("{v_mv_bonos.IdBono} = 90004") << set({90004});
  }
  void selectionChoosesExactlyTheBooklets() {
    QFETCH(QString, report);
    QFETCH(QString, selection);
    QFETCH(QSet<int>, expected);
    Reporte r;
    // The data tag names the PDF, with blanks turned into underscores.
    const QString pdf = out.filePath(QStringLiteral("sel-%1.pdf").arg(QTest::currentDataTag()).replace(u' ', u'_'));
    run(r, report, selection, pdf, 31);
    const QString text = testsupport::pdfTexto(pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    QCOMPARE(BookletFixture::bookletNumbers(text), expected);
    const QString flat = text.simplified();
    for (const QString& header :
         {QStringLiteral("Bonos del Litoral S.A."), QStringLiteral("O'Higgins 1234"), QStringLiteral("Rosario"),
          QStringLiteral("Tel.: 0341 4123456"), QStringLiteral("Fecha: 01/03/2024 - 31/03/2024 Cuenta: - Numero: -")})
      QVERIFY2(flat.contains(header), qPrintable(header));
    // The total counts the booklets printed, zero included.
    QVERIFY(flat.contains(QStringLiteral("Total de chequeras: %1").arg(expected.size())));
    // The logon password must not appear in the output.
    QVERIFY(!text.contains(QStringLiteral("Secreto123")));
  }

  // The widest values a booklet holds print whole in both reports: a voucher number of 20 characters,
  // the longest state, a large amount, many vouchers.
  void longValuesPrintWhole_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("view");
    QTest::newRow("booklets") << "RP_V_MV_BONOS"
                              << "v_mv_bonos";
    QTest::newRow("received booklets") << "rp_v_mv_bonos_recepcionados"
                                       << "v_bonos_recepcion";
  }
  void longValuesPrintWhole() {
    QFETCH(QString, report);
    QFETCH(QString, view);
    // The longest voucher numbers: the second and third are 20 characters, the first 18.
    const QStringList vouchers{QStringLiteral("FC-A-0001-00004716"), QStringLiteral("FCE-M-00001-00004716"),
                               QStringLiteral("NDE-B-99999-99999999")};
    // Three extra booklets in account "100" with extreme values. The first is cancelled with a
    // voucher; the others were received with 49 and 12 returned.
    fx->connection().Execute(QStringLiteral("INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, "
                                            "IdComprobante, Anulado, Recepcionados, FechaRecepcion) VALUES "
                                            "(9910001, '100', '2024-03-02 10:00:00', 9999951, 9999999, 9999999.99, '%1', 1, 0, NULL),"
                                            "(9910002, '100', '2024-03-03 10:00:00', 1, 50, 75000, '%2', 0, 49, '2024-12-31 10:00:00'),"
                                            "(9910003, '100', '2024-03-04 10:00:00', 51, 100, 75000, '%3', 0, 12, '2024-12-31 10:00:00')")
                                 .arg(vouchers[0], vouchers[1], vouchers[2]));
    Reporte r;
    const QString pdf = out.filePath(QStringLiteral("long-%1.pdf").arg(report));
    run(r, report, QStringLiteral("{%1.IdBono} >= 9910001").arg(view), pdf, 31);
    // The rows are deleted right after the run, before any check can fail, so later tests see only
    // the fixture's eight booklets.
    fx->connection().Execute(QStringLiteral("DELETE FROM MV_BONOS WHERE IdBono >= 9910001"));
    const QString text = testsupport::pdfTexto(pdf);
    QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));  // nothing cut with "…"
    QStringList whole = vouchers;
    whole << QStringLiteral("9910001") << QStringLiteral("9999951") << QStringLiteral("9999999") << QStringLiteral("9.999.999,99")
          << QStringLiteral("Ferretería Rosario SRL");
    // Only the booklet report shows the state text; the received report shows the reception date
    // instead.
    if (view == QLatin1String("v_mv_bonos")) whole << QStringLiteral("Anulado facturado");
    else whole << QStringLiteral("31/12/2024");
    for (const QString& v : std::as_const(whole)) QVERIFY2(text.contains(v), qPrintable(v + QStringLiteral(" in:\n") + text));
  }

  void sortFieldsOrderTheRows() {
    Reporte r;
    const QString pdf = out.filePath(QStringLiteral("sorted.pdf"));
    // A leading "-" sorts by IdBono descending, so 90007 prints before 90006.
    run(r, QStringLiteral("RP_V_MV_BONOS"), QStringLiteral("{v_mv_bonos.Cuenta} = 'O''Brien'"), pdf, 31,
        {QStringLiteral("-{v_mv_bonos.IdBono}")});
    const QString text = testsupport::pdfTexto(pdf);
    QVERIFY(text.indexOf(QStringLiteral("90007")) >= 0);
    QVERIFY(text.indexOf(QStringLiteral("90007")) < text.indexOf(QStringLiteral("90006")));
  }

  // A run that cannot print what was asked writes nothing and says why; an older file stays as it was.
  void failedRunWritesNoFile_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("says");
    const QString bonos = QStringLiteral("RP_V_MV_BONOS");
    const int formula = reportlib::errSelectionFormula;
    QTest::newRow("number field holding text") << bonos << QStringLiteral(" {v_mv_bonos.IdBono} >= abc") << QStringList() << formula
                                               << "abc";
    // The undoubled quote ends the string early; the message reports where.
    QTest::newRow("apostrophe not doubled") << bonos << QStringLiteral(" {v_mv_bonos.Cuenta} >= 'O'Brien'") << QStringList() << formula
                                            << "posición";
    QTest::newRow("unknown field") << bonos << QStringLiteral(" {v_mv_bonos.Nada} = 1") << QStringList() << formula << "Nada";
    // The booklet report only knows its own view's fields.
    QTest::newRow("field of another view") << bonos << QStringLiteral(" {v_bonos_recepcion.recepcionados}>0") << QStringList() << formula
                                           << "v_bonos_recepcion";
    QTest::newRow("unbalanced parenthesis") << bonos << QStringLiteral("({v_mv_bonos.IdBono} = 1") << QStringList() << formula << "\")\"";
    QTest::newRow("dangling AND") << bonos << QStringLiteral(" {v_mv_bonos.anulado}=true AND ") << QStringList() << formula << "posición";
    QTest::newRow("unknown sort field") << bonos << QString() << QStringList{QStringLiteral("+{v_mv_bonos.Otro}")} << formula << "Otro";
    // The lowercase name finds RP_ROTO.json, written in initTestCase.
    QTest::newRow("malformed definition") << QStringLiteral("rp_roto") << QString() << QStringList() << int(reportlib::errReportDefinition)
                                          << "RP_ROTO.json): JSON mal formado";
    QTest::newRow("missing definition") << QStringLiteral("RP_NO_EXISTE") << QString() << QStringList() << int(reportlib::errReportNotFound)
                                        << "RP_NO_EXISTE";
  }
  void failedRunWritesNoFile() {
    QFETCH(QString, report);
    QFETCH(QString, selection);
    QFETCH(QStringList, order);
    QFETCH(int, error);
    QFETCH(QString, says);
    for (int type : {31, 7}) {
      // fresh must not exist before the run; older holds known bytes that must survive.
      const QString fresh = out.filePath(QStringLiteral("fail-%1.out").arg(type));
      const QString older = out.filePath(QStringLiteral("older-%1.out").arg(type));
      QFile::remove(fresh);
      {
        QFile f(older);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("older report");
      }
      // Each failing run aims once at a file that does not exist and once at one that does.
      for (const QString& file : {fresh, older}) {
        Reporte r;
        try {
          run(r, report, selection, file, type, order);
          // Reached only when no VbError was thrown.
          QFAIL("the run did not fail");
        } catch (const rt::VbError& e) {
          QCOMPARE(e.record().number, error);
          QVERIFY2(e.record().description.contains(says), qPrintable(e.record().description));
          // The error text must not leak the logon password.
          QVERIFY(!e.record().description.contains(QStringLiteral("Secreto123")));
        }
      }
      QVERIFY(!QFile::exists(fresh));
      QFile f(older);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), QByteArray("older report"));
    }
  }

  // The disk fills up half-way through the new copy (a file-size limit, which binds root too): every type
  // reports the failure, the older file stays as it was and no half copy is left beside it.
  void fullDiskWritesNothing_data() {
    QTest::addColumn<int>("type");
    // Every file type, plus the printer-to-file road marked by -1.
    for (int type : {31, 22, 15, 25, 7}) QTest::newRow(qPrintable(QString::number(type))) << type;
    QTest::newRow("printer to a PDF file") << -1;
  }
  void fullDiskWritesNothing() {
    QFETCH(int, type);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("INFORME.OUT"));
    // The older file is 4096 bytes and is written before the limit is lowered.
    const QByteArray older(4096, 'x');
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      QCOMPARE(f.write(older), older.size());
    }
    Reporte r;
    r.setRutaAplicacion(testsupport::sourceDir());
    r.setConnection(&fx->connection());
    if (type < 0) {
      r.setDestino(Reporte::DestinoImpresora);
      r.setImpresoraArchivo(file);
    }
    int error = 0;
    {
      // Restores the previous limit on scope exit, even when a QCOMPARE returns early, so later
      // tests can write large files again.
      struct Limit {
        struct rlimit previous {};
        bool set = false;
        ~Limit() {
          if (set) ::setrlimit(RLIMIT_FSIZE, &previous);
        }
      } limit;
      QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit.previous), 0);
      ::signal(SIGXFSZ, SIG_IGN);
      struct rlimit small = limit.previous;
      // With SIGXFSZ ignored, a write that would grow a file past 700 bytes fails with an error
      // instead of killing the process.
      small.rlim_cur = 700;
      QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
      limit.set = true;
      try {
        // The printer road passes only the report name, logon and company, with empty order and
        // selection.
        if (type < 0) r.EjecutaReporte(QStringLiteral("RP_V_MV_BONOS"), {}, {}, kLogon, kEmpresa);
        else run(r, QStringLiteral("RP_V_MV_BONOS"), {}, file, type);
      } catch (const rt::VbError& e) {
        error = e.record().number;
      }
    }
    // Every road must report the export error code.
    QCOMPARE(error, int(reportlib::errReportExport));
    QCOMPARE(testsupport::readFile(file), older);
    // Listing hidden files too shows that no partial or temporary copy was left beside the older
    // file.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("INFORME.OUT")});
  }

  void savedReportExportsWithoutTheDatabase() {
    // Its own fixture, so its database file can be deleted without touching fx.
    BookletFixture own;
    QVERIFY2(own.ok(), qPrintable(own.error()));
    Reporte r;
    r.setRutaAplicacion(own.folder());
    r.setConnection(&own.connection());
    r.Formulas({QStringLiteral("parametros= 'Fecha: 01/03/2024 - 31/03/2024  Cuenta: - Numero:  - '")}, 5);
    r.setDestino(Reporte::DestinoArchivo);
    const QString saved = out.filePath(QStringLiteral("INFORME.RPT"));
    r.Propiedad(QStringLiteral("PrintFileName"), saved);
    // The type is given as the string "7"; Propiedad accepts it like the integers used elsewhere.
    r.Propiedad(QStringLiteral("PrintFileType"), QStringLiteral("7"));
    r.EjecutaReporte(QStringLiteral("RP_V_MV_BONOS"), {QString()},
                     QStringLiteral(" isnull({v_mv_bonos.idcomprobante}) AND  {v_mv_bonos.anulado}=false"), kLogon, kEmpresa, kTelefono,
                     kDireccion, kLocalidad);
    QVERIFY(QFile::exists(saved));
    // The connection is detached and closed and the database removed, so the export below can only
    // use data stored in INFORME.RPT.
    r.setConnection(nullptr);
    own.close();
    QVERIFY(QFile::remove(own.databasePath()));

    reportlib::ReportEngine engine;
    auto report = engine.OpenReport(saved, 1);
    const QString pdf = out.filePath(QStringLiteral("from-saved.pdf"));
    const QString html = out.filePath(QStringLiteral("from-saved.html"));
    report->exportOptions() = {31, pdf, 1};
    report->Export(false);
    report->exportOptions() = {22, html, 1};
    report->Export(false);

    const QString text = testsupport::pdfTexto(pdf);
    // The saved copy keeps the pending selection: 90001, 90006 and 90008.
    QCOMPARE(BookletFixture::bookletNumbers(text), set({90001, 90006, 90008}));
    QVERIFY(text.contains(QStringLiteral("Bonos del Litoral S.A.")));
    QFile h(html);
    QVERIFY(h.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(h.readAll());
    QCOMPARE(BookletFixture::bookletNumbers(page), set({90001, 90006, 90008}));
    // Either the plain apostrophe or its HTML numeric escape is accepted.
    QVERIFY(page.contains(QStringLiteral("O&#x27;Higgins 1234")) || page.contains(QStringLiteral("O'Higgins 1234")));
    QVERIFY(page.contains(QStringLiteral("O&#x27;Brien, Patricio")) || page.contains(QStringLiteral("O'Brien, Patricio")));
  }

  void engineRefusesWhatItCannotOpen() {
    reportlib::ReportEngine engine;
    QVERIFY_THROWS_EXCEPTION(rt::VbError, engine.OpenReport(out.filePath(QStringLiteral("none.rpt"))));
    const QString notSaved = out.filePath(QStringLiteral("plain.rpt"));
    QFile f(notSaved);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Fifteen bytes that do not form a saved report. The explicit length writes past the embedded
    // NUL.
    f.write("ZENRPT\x00\x01garbage", 15);
    f.close();
    QVERIFY_THROWS_EXCEPTION(rt::VbError, engine.OpenReport(notSaved));
  }

  void richTextAndSpreadsheet() {
    Reporte r;
    const QString rtf = out.filePath(QStringLiteral("r.rtf"));
    const QString xls = out.filePath(QStringLiteral("r.xls"));
    const QString selection = QStringLiteral(" {v_mv_bonos.anulado}=true");
    run(r, QStringLiteral("RP_V_MV_BONOS"), selection, rtf, 15);
    run(r, QStringLiteral("RP_V_MV_BONOS"), selection, xls, 25);
    QFile a(rtf);
    QVERIFY(a.open(QIODevice::ReadOnly));
    const QByteArray rtfBytes = a.readAll();
    QVERIFY(rtfBytes.startsWith("{\\rtf1"));
    QCOMPARE(BookletFixture::bookletNumbers(QString::fromLatin1(rtfBytes)), set({90003, 90004}));
    QVERIFY(rtfBytes.contains("Ferreter\\u237?a Rosario SRL"));

    QFile b(xls);
    QVERIFY(b.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&b);
    QStringList numbers;
    while (!xml.atEnd()) {
      // Only Data cells whose Type attribute, in the spreadsheet namespace, is Number are
      // collected.
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Data") &&
          xml.attributes().value(QLatin1String("urn:schemas-microsoft-com:office:spreadsheet"), QLatin1String("Type")) ==
              QLatin1String("Number")) {
        numbers << xml.readElementText();
      }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(numbers.contains(QStringLiteral("90003")));
    QVERIFY(numbers.contains(QStringLiteral("90004")));
    // Only cancelled booklets are selected, so 90001 must not appear as a number cell.
    QVERIFY(!numbers.contains(QStringLiteral("90001")));
  }

  // The printer road through Qt's PDF printer output (no CUPS queue is run here).
  void printerDestinationPrints() {
    Reporte r;
    r.setRutaAplicacion(fx->folder());
    r.setConnection(&fx->connection());
    r.setDestino(Reporte::DestinoImpresora);
    const QString pdf = out.filePath(QStringLiteral("printed.pdf"));
    // Printer output goes to a PDF file instead of a print queue.
    r.setImpresoraArchivo(pdf);
    r.EjecutaReporte(QStringLiteral("RP_V_MV_BONOS"), {}, QStringLiteral(" {v_mv_bonos.anulado}=true"), kLogon, kEmpresa);
    const QString text = testsupport::pdfTexto(pdf);
    QCOMPARE(BookletFixture::bookletNumbers(text), set({90003, 90004}));
    QVERIFY(text.contains(QStringLiteral("Bonos del Litoral S.A.")));

    // With no file and a printer name that does not exist, the run must throw.
    r.setImpresoraArchivo({});
    r.setImpresoraNombre(QStringLiteral("NoHayTalImpresora"));
    QVERIFY_THROWS_EXCEPTION(rt::VbError, r.EjecutaReporte(QStringLiteral("RP_V_MV_BONOS"), {}, {}, kLogon));
  }

  void mailDestinationWritesAPdf() {
    Reporte r;
    r.setRutaAplicacion(fx->folder());
    r.setConnection(&fx->connection());
    r.setDestino(Reporte::DestinoEMail);
    r.EjecutaReporte(QStringLiteral("RP_V_MV_BONOS"), {}, QStringLiteral("{v_mv_bonos.IdBono} = 90005"), kLogon);
    // The e-mail destination writes a PDF and ArchivoGenerado returns its path; the test removes
    // the file afterwards.
    const QString file = r.ArchivoGenerado();
    QVERIFY(file.endsWith(QStringLiteral(".pdf")));
    QCOMPARE(BookletFixture::bookletNumbers(testsupport::pdfTexto(file)), set({90005}));
    QFile::remove(file);
  }

  // Definitions beside the program come first; a declared subreport prints the rows linked to the
  // report's first row, and a name the report does not declare is left out.
  void subreportsFromTheProgramFolder() {
    QTemporaryDir app;
    QVERIFY(QDir(app.path()).mkpath(QStringLiteral("reports")));
    auto write = [&](const QString& name, const QByteArray& json) {
      QFile f(app.filePath(QStringLiteral("reports/") + name));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(json);
    };
    // The file name's case differs from the name asked for, so lookup in the program folder
    // ignores case. The definition declares rp_otros as a subreport linked by Cuenta.
    write(QStringLiteral("Rp_Con_Sub.json"), R"({"name": "RP_CON_SUB", "source": {"view": "v_mv_bonos", "fields": [
        {"name": "IdBono", "type": "integer"}, {"name": "Cuenta"}]},
      "reportHeader": {"height": 8, "items": [{"text": "Principal {Cuenta}", "width": 100}]},
      "detail": {"columns": [{"field": "IdBono"}]},
      "subreports": [{"name": "rp_otros", "links": ["Cuenta"]}]})");
    write(QStringLiteral("RP_OTROS.json"), R"({"name": "RP_OTROS", "source": {"view": "v_bonos_recepcion", "fields": [
        {"name": "IdBono", "type": "integer"}, {"name": "Cuenta"}], "orderBy": ["IdBono"]},
      "reportHeader": {"height": 8, "items": [{"text": "Otros de la cuenta", "width": 100}]},
      "detail": {"columns": [{"field": "IdBono", "header": "Otro"}]}})");
    Reporte r;
    // The program path ends in "/", as the definitions folder is appended to it.
    r.setRutaAplicacion(app.path() + QStringLiteral("/"));
    r.setConnection(&fx->connection());
    r.setDestino(Reporte::DestinoArchivo);
    const QString pdf = out.filePath(QStringLiteral("sub.pdf"));
    r.Propiedad(QStringLiteral("PrintFileName"), pdf);
    r.Propiedad(QStringLiteral("PrintFileType"), 31);
    // RP_OTROS is asked for as a subreport; NoDeclarado is not declared by the definition and is
    // left out.
    r.EjecutaReporte(QStringLiteral("rp_con_sub"), {}, QStringLiteral("{v_mv_bonos.IdBono} = 90006"), kLogon, {}, {}, {}, {}, {},
                     QStringLiteral("RP_OTROS"), QStringLiteral("NoDeclarado"), {});
    const QString text = testsupport::pdfTexto(pdf);
    QVERIFY(text.contains(QStringLiteral("Principal O'Brien")));
    QVERIFY(text.contains(QStringLiteral("Otros de la cuenta")));
    // The subreport, linked to account O'Brien, adds 90007 after the main row 90006.
    QCOMPARE(BookletFixture::bookletNumbers(text), set({90006, 90007}));
    QVERIFY(text.indexOf(QStringLiteral("90006")) < text.indexOf(QStringLiteral("90007")));

    // Without naming the subreport, the same run prints only the main row.
    r.EjecutaReporte(QStringLiteral("rp_con_sub"), {}, QStringLiteral("{v_mv_bonos.IdBono} = 90006"), kLogon);
    QCOMPARE(BookletFixture::bookletNumbers(testsupport::pdfTexto(pdf)), set({90006}));
  }

  void runnerArguments() {
    Reporte r;
    // The four destinations are distinct values.
    QCOMPARE(QSet<int>({Reporte::DestinoPantalla, Reporte::DestinoImpresora, Reporte::DestinoArchivo, Reporte::DestinoEMail}).size(), 4);
    r.setDestino(Reporte::DestinoImpresora);
    QCOMPARE(r.Destino(), Reporte::DestinoImpresora);
    // An out-of-range destination, file type 99 and an unknown property each throw.
    QVERIFY_THROWS_EXCEPTION(rt::VbError, r.setDestino(9));
    QVERIFY_THROWS_EXCEPTION(rt::VbError, r.Propiedad(QStringLiteral("PrintFileType"), 99));
    QVERIFY_THROWS_EXCEPTION(rt::VbError, r.Propiedad(QStringLiteral("Otra"), 1));
    r.setDestino(Reporte::DestinoArchivo);
    // Running a report without a connection throws.
    QVERIFY_THROWS_EXCEPTION(rt::VbError, r.EjecutaReporte(QStringLiteral("RP_V_MV_BONOS"), {}, {}, kLogon));  // no connection
  }
};

QTEST_MAIN(BookletReportTest)
#include "test_booklet_report.moc"
