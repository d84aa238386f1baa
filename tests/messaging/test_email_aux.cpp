// Temporary file names, report export, text as HTML and stored colours.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include "data/CarpetaTemporal.h"
#include "messaging/eMailAux.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/SavedReportFile.h"
#include "platform/runtime/Prompt.h"
#include "support/TestSupport.h"

namespace {

// A minimal report definition: a two-field source, a page header showing the NombreEmpresa
// formula, and a detail line with both fields.
const QByteArray kDefinicion = R"({"name": "T", "title": "Prueba",
  "source": {"view": "v_t", "fields": [{"name": "IdBono", "type": "integer"}, {"name": "Cuenta"}]},
  "pageHeader": {"height": 8, "items": [{"text": "{@NombreEmpresa}", "width": 100}]},
  "detail": {"columns": [{"field": "IdBono"}, {"field": "Cuenta"}]}})";

// A saved report of two booklets, as a report run to a file writes it.
void escribeReporte(const QString& ruta) {
  // The values are flat and row by row: each row appends IdBono and then Cuenta, so with two
  // columns the four values make rows (90001, "O'Brien 0") and (90002, "O'Brien 1").
  reportlib::ReportRows filas;
  filas.columns = QStringList{QStringLiteral("IdBono"), QStringLiteral("Cuenta")};
  for (int i = 0; i < 2; ++i) {
    filas.values.append(rt::Value(qint64(90001 + i)));
    filas.values.append(rt::Value(QStringLiteral("O'Brien %1").arg(i)));
  }
  // The row count must agree with the values divided by the columns.
  filas.rowCount = 2;
  reportlib::FormulaValues formulas;
  formulas.set(QStringLiteral("NombreEmpresa"), QStringLiteral("Bonos del Litoral"));
  // A fixed run time keeps the saved file the same from one run to the next.
  reportlib::ReportDocument doc(reportlib::ReportDefinition::fromJson(kDefinicion, QStringLiteral("T")), formulas, std::move(filas),
                                QDateTime(QDate(2024, 4, 1), QTime(9, 0)));
  reportlib::writeSavedReport(doc, ruta);
}

// Returns true only when the file opened and every byte was written.
bool escribe(const QString& ruta, const QByteArray& datos) {
  QFile f(ruta);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
}

}  // namespace

class TestEMailAux : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  // Set once in initTestCase, so each test builds its expected paths from this folder.
  QString carpeta;  // the private temporary folder

 private slots:
  // TEMP is set to "1" and TMP to the test's own folder. The check then proves that the private
  // temporary folder is made inside that folder.
  void initTestCase() {
    qputenv("TEMP", "1");
    qputenv("TMP", QFile::encodeName(dir.path()));
    carpeta = CarpetaTemporal();
    QVERIFY(carpeta.startsWith(dir.path() + QLatin1Char('/')));
    // A fixed clock of 09:05:07, so a file named from the time is always "090507"; cleanupTestCase
    // removes it with an empty function.
    eMailAux::setReloj([] { return QTime(9, 5, 7); });
  }
  void cleanupTestCase() { eMailAux::setReloj({}); }

  // The extension is passed by reference and changed in place. "PDF" gains a leading dot, ".RPT"
  // keeps its single dot, and "" becomes ".".
  void archivoTemporal_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("extensionDespues");
    QTest::newRow("time name") << ""
                               << "PDF"
                               << "090507.PDF"
                               << ".PDF";
    QTest::newRow("given name, dot not doubled") << "INFORME"
                                                 << ".RPT"
                                                 << "INFORME.RPT"
                                                 << ".RPT";
    QTest::newRow("empty extension") << ""
                                     << ""
                                     << "090507."
                                     << ".";
  }
  // The returned path is the private folder plus the file name, with the time used when no name is
  // given.
  void archivoTemporal() {
    QFETCH(QString, nombre);
    QFETCH(QString, extension);
    QFETCH(QString, archivo);
    QCOMPARE(eMailAux::ArchivoTemporal(nombre, extension), carpeta + archivo);
    // Checks the extension argument as it stands after the call, not the return value.
    QTEST(extension, "extensionDespues");
  }

  // Whatever stands at the path is gone on return; a link goes without touching what it points to.
  void archivoTemporalQuitaLoQueHabia() {
    // This path is the same one the fixed clock gives for an empty name with "PDF".
    const QString ruta = carpeta + QStringLiteral("090507.PDF");
    QVERIFY(escribe(ruta, "viejo"));
    QCOMPARE(eMailAux::ArchivoTemporal(QString(), QStringLiteral("PDF")), ruta);
    QVERIFY(!QFile::exists(ruta));

    const QString ajeno = dir.filePath(QStringLiteral("ajeno.txt"));
    QVERIFY(escribe(ajeno, "no tocar"));
    // A link at the path that points to a file outside the folder.
    QVERIFY(QFile::link(ajeno, ruta));
    // ".PDF" with its dot gives the same path as "PDF".
    QCOMPARE(eMailAux::ArchivoTemporal(QString(), QStringLiteral(".PDF")), ruta);
    // The link itself is removed, while the file it pointed to keeps its contents.
    QVERIFY(!QFileInfo(ruta).isSymLink() && !QFile::exists(ruta));
    QCOMPARE(testsupport::readFile(ajeno), QByteArray("no tocar"));

    // A dangling link too (a writer would otherwise follow it).
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("nada")), ruta));
    // The return value is not needed here; only the removal of the link is checked.
    eMailAux::ArchivoTemporal(QString(), QStringLiteral("PDF"));
    QVERIFY(!QFileInfo(ruta).isSymLink());
  }

  // Exporting a readable saved report shows no prompt. The PDF text holds the first row's id and
  // the second row's account, so both rows came through.
  void exportaReporteAPdf() {
    const QString rpt = carpeta + QStringLiteral("bonos.rpt");
    escribeReporte(rpt);
    const QString pdf = eMailAux::ArchivoTemporal(QStringLiteral("bonos"), QStringLiteral("PDF"));
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    eMailAux::ExportaReporte(rpt, pdf, 31);
    QVERIFY(p.shown.isEmpty());
    const QString texto = testsupport::pdfTexto(pdf);
    QVERIFY2(texto.contains(QStringLiteral("90001")) && texto.contains(QStringLiteral("O'Brien 1")), qPrintable(texto));
  }

  void reporteAusenteOIlegible() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    const QString destino = carpeta + QStringLiteral("salida.pdf");
    const QString ausente = carpeta + QStringLiteral("no-existe.rpt");
    // A missing report gives exactly one informational prompt with the path on its own line, and
    // no output file.
    eMailAux::ExportaReporte(ausente, destino, 31);
    QCOMPARE(p.shown.size(), 1);
    QCOMPARE(p.shown[0].text, QStringLiteral("No se encontró el Reporte: \r\n") + ausente);
    QCOMPARE(p.shown[0].title, QStringLiteral("Aviso al Operador!!!"));
    QCOMPARE(p.shown[0].style, int(rt::vbInformation));
    QVERIFY(!QFile::exists(destino));

    // The quiet export says nothing about a damaged file and writes nothing.
    const QString roto = carpeta + QStringLiteral("roto.rpt");
    QVERIFY(escribe(roto, "ZENRPT basura"));
    // A damaged report adds no prompt (the count stays at 1) and leaves no output.
    eMailAux::ExportaReporte(roto, destino, 31);
    QCOMPARE(p.shown.size(), 1);
    QVERIFY(!QFile::exists(destino));
  }

  // The asking export: Retry runs the failing step again, Abort leaves.
  void exportarArchivoPregunta() {
    const QString roto = carpeta + QStringLiteral("roto.rpt");
    QVERIFY(escribe(roto, "no es un reporte"));
    const QString destino = carpeta + QStringLiteral("salida.pdf");
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    // Answers are used in order: Retry repeats the failing step and shows the prompt again, then
    // Abort ends the export, which makes two prompts.
    p.answer(rt::vbRetry);
    p.answer(rt::vbAbort);
    eMailAux::ExportarArchivo(roto, destino, 31);
    QCOMPARE(p.shown.size(), 2);
    QVERIFY(p.shown[0].text.startsWith(QStringLiteral("Ha ocurrido el siguiente error al intentar exportar el Archivo ")));
    QCOMPARE(p.shown[0].title, QStringLiteral("ExportarArchivo"));
    QCOMPARE(p.shown[0].style, int(rt::vbAbortRetryIgnore + rt::vbQuestion));
    QVERIFY(!QFile::exists(destino));

    // Ignore goes on; the steps after a report that did not open fail too, and nothing crashes.
    rt::ScriptedPrompt q;
    rt::ScopedPrompt scope2(q);
    // Five Ignore answers give five prompts, one for each step that fails after the report could
    // not be opened; none of them writes the destination.
    for (int i = 0; i < 5; ++i) q.answer(rt::vbIgnore);
    eMailAux::ExportarArchivo(roto, destino, 31);
    QCOMPARE(q.shown.size(), 5);
    QVERIFY(!QFile::exists(destino));
  }

  void textoAHTML_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("html");
    // Each CR becomes "<BR>" and each LF is kept, so CR LF gives "<BR>\n", a lone LF stays, and a
    // lone CR gives "<BR>".
    QTest::newRow("CR LF") << "a\r\nb"
                           << "<HTML><BODY>a<BR>\nb</BODY></HTML>";
    QTest::newRow("empty") << ""
                           << "<HTML><BODY></BODY></HTML>";
    QTest::newRow("LF alone stays") << "a\nb\r"
                                    << "<HTML><BODY>a\nb<BR></BODY></HTML>";
  }
  void textoAHTML() {
    QFETCH(QString, texto);
    QTEST(eMailAux::TextoAHTML(rt::Value(texto)), "html");
  }
  // A null value gives the same empty body as an empty string.
  void textoAHTMLDeNull() { QCOMPARE(eMailAux::TextoAHTML(rt::Value::null()), QStringLiteral("<HTML><BODY></BODY></HTML>")); }

  // The stored number holds red in its low byte, then green, then blue. 1193046 is 0x123456, so
  // red 0x56, green 0x34 and blue 0x12 give #563412, and 16711680 (0xFF0000) gives blue.
  void colorHTML_data() {
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("html");
    QTest::newRow("red") << "255"
                         << "#FF0000";
    QTest::newRow("black") << "0"
                           << "#000000";
    QTest::newRow("-1") << "-1"
                        << "#FFFFFF";
    QTest::newRow("123456") << "1193046"
                            << "#563412";
    // -16777216 has only its top byte set; that byte is not part of the colour, so the result is
    // black. For -1, all the low three bytes are 0xFF, which gives white.
    QTest::newRow("high byte ignored") << "-16777216"
                                       << "#000000";
    QTest::newRow("blue") << "16711680"
                          << "#0000FF";
  }
  void colorHTML() {
    QFETCH(QString, color);
    QTEST(eMailAux::ColorHTML(color), "html");
  }
  // Text that is not a number raises error 13. A number too large for the colour raises error 6.
  void colorNoNumerico() {
    QCOMPARE(testsupport::errorOf([] { eMailAux::ColorHTML(QStringLiteral("rojo")); }), 13);
    QCOMPARE(testsupport::errorOf([] { eMailAux::ColorHTML(QStringLiteral("99999999999")); }), 6);
  }
};

QTEST_MAIN(TestEMailAux)
#include "test_email_aux.moc"
