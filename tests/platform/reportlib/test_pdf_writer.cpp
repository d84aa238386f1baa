// The report's own PDF writer read back by poppler: fonts embedded as subsets with their text, nothing a
// reader complains of, texts beyond Latin-1, and every word where Qt's PDF engine (the printer's
// print-to-file) puts it.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/adodb/Connection.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/Reporte.h"
#include "platform/reportlib/support/BookletFixture.h"
#include "platform/runtime/RegionalSettings.h"

using reportlib::Reporte;

namespace {

// One run of an external tool: its standard output and error, each decoded as UTF-8, and its exit
// code.
struct Output {
  QString out, err;
  int code = -1;
};

// Starts the tool and waits at most 60 seconds; the wait's result is not checked, so the caller's
// assertions judge whatever output and exit code there are.
Output poppler(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(60000);
  return {QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError()), p.exitCode()};
}

// Every word of a PDF with its box in points: "page:word" -> (xMin, yMin, xMax); the printing time left out.
QMultiMap<QString, QList<double>> words(const QString& pdf) {
  // Captures xMin, yMin, xMax and the word's text; yMax is matched but not kept. Matching goes
  // line by line, with one word element to a line as pdftotext -bbox writes them.
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
  QMultiMap<QString, QList<double>> out;
  // Counts the page elements seen so far, so words on the first page get keys such as "1:Cuenta".
  int page = 0;
  for (const QString& line : poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}).out.split(u'\n')) {
    if (line.contains(QLatin1String("<page "))) ++page;
    const auto m = word.match(line);
    // Words shaped like 10:15:42 are skipped, since each run prints its own clock time and the two
    // files would otherwise differ.
    if (m.hasMatch() && !m.captured(4).contains(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))))
      out.insert(QString::number(page) + u':' + m.captured(4), {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
  }
  // The map is sorted by key, which lets the maps of two files be walked side by side in
  // wordsWhereQtPutsThem.
  return out;
}

}  // namespace

// One fixture and one regional setting serve every slot: they are made in initTestCase and deleted
// in cleanupTestCase. dir keeps each slot's PDF apart by name.
class TestPdfWriter : public QObject {
  Q_OBJECT
  BookletFixture* fx = nullptr;
  rt::ScopedRegionalSettings* regional = nullptr;
  QTemporaryDir dir;

  // With printer set, the report goes to the printer destination with file as its print-to-file
  // target; otherwise it goes to the file destination with an explicit file name and type. The
  // built document is returned so its page count can be checked against the file.
  std::shared_ptr<const reportlib::ReportDocument> run(const QString& file, bool printer, const QString& company) {
    Reporte r;
    r.setRutaAplicacion(fx->folder());
    r.setConnection(&fx->connection());
    if (printer) {
      r.setDestino(Reporte::DestinoImpresora);
      r.setImpresoraArchivo(file);
    } else {
      r.setDestino(Reporte::DestinoArchivo);
      r.Propiedad(QStringLiteral("PrintFileName"), file);
      r.Propiedad(QStringLiteral("PrintFileType"), 31);
    }
    r.EjecutaReporte(QStringLiteral("RP_V_MV_BONOS"), {QString()}, QString(), QString(), QStringLiteral("NombreEmpresa = '%1'").arg(company),
                     QStringLiteral("Telefono = '0341 4123456'"));
    return r.ultimoDocumento();
  }

 private slots:
  void initTestCase() {
    // Argentine settings give the dd/mm/yyyy dates and the 1.234,50-style amounts that the
    // expected strings below hold.
    regional = new rt::ScopedRegionalSettings(rt::RegionalSettings::argentina());
    fx = new BookletFixture;
    QVERIFY2(fx->ok(), qPrintable(fx->error()));
    // Enough booklets for several pages, a group going on from one page to the next.
    fx->connection().Execute(QStringLiteral(
        "INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, Anulado, Recepcionados) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 130) "
        "SELECT 100000 + i, '100', '2024-05-02 10:00:00', i * 10, i * 10 + 9, 1234.5 * i, 0, i % 3 FROM n"));
  }
  // Deleted in reverse order of creation, the fixture before the settings it was built under.
  void cleanupTestCase() {
    delete fx;
    delete regional;
  }

  void fontsEmbeddedAsSubsetsWithTheirText() {
    const QString pdf = dir.filePath(QStringLiteral("fonts.pdf"));
    const auto doc = run(pdf, false, QStringLiteral("Bonos del Litoral S.A."));
    const Output info = poppler(QStringLiteral("pdfinfo"), {pdf});
    QCOMPARE(info.code, 0);
    QVERIFY(info.out.contains(QRegularExpression(QStringLiteral("Pages: +%1\\n").arg(doc->pageCount()))));
    QVERIFY(doc->pageCount() >= 3);
    QVERIFY(info.out.contains(QStringLiteral("Title:           Reporte de Chequeras de Bonos")));
    const QStringList fonts = poppler(QStringLiteral("pdffonts"), {pdf}).out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(fonts.size() > 2);
    // Column offset of the emb heading in pdffonts output. The first two lines are the heading and
    // its rule, and the 11 characters from that offset cover the emb, sub and uni columns.
    const qsizetype emb = fonts[0].indexOf(QLatin1String("emb"));
    for (const QString& f : fonts.mid(2)) QVERIFY2(f.mid(emb, 11) == QLatin1String("yes yes yes"), qPrintable(f));  // embedded, subset, ToUnicode
    const Output text = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // An empty standard error means pdftotext reported nothing about the file.
    QVERIFY2(text.err.isEmpty(), qPrintable(text.err));
    QVERIFY(text.out.contains(QStringLiteral("Página %1 de %1").arg(doc->pageCount())));
    QVERIFY(text.out.contains(QStringLiteral("Cuenta: 100")));
    QVERIFY(text.out.contains(QStringLiteral("(continuación)")));
    // Row i=130 of the inserted series: IdBono 100000+130, range 1300 to 1309, and amount 1234.5 ×
    // 130 = 160485, printed as 160.485,00.
    QVERIFY(text.out.contains(QRegularExpression(QStringLiteral("100130 +02/05/2024 +1300 +1309 +160.485,00"))));
  }

  void textsBeyondLatin1() {
    const QString pdf = dir.filePath(QStringLiteral("names.pdf"));
    const QString company = QStringLiteral("Łódź € Ωmega — Київ");
    run(pdf, false, company);
    const Output text = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    QVERIFY2(text.err.isEmpty(), qPrintable(text.err));
    QVERIFY2(text.out.contains(company), qPrintable(text.out.left(200)));
  }

  // The same pages through Qt's engine and through the report's writer: the same words at the same places.
  void wordsWhereQtPutsThem() {
    const QString ours = dir.filePath(QStringLiteral("ours.pdf")), qt = dir.filePath(QStringLiteral("qt.pdf"));
    run(ours, false, QStringLiteral("Bonos del Litoral S.A."));
    run(qt, true, QStringLiteral("Bonos del Litoral S.A."));
    const auto a = words(ours), b = words(qt);
    QCOMPARE(a.size(), b.size());
    // More than 500 words keeps the comparison from passing on nearly empty output.
    QVERIFY(a.size() > 500);
    // The sizes were compared first, so jt advances in step with it over the same count. Each
    // coordinate may differ by less than 0.3 point.
    for (auto it = a.cbegin(), jt = b.cbegin(); it != a.cend(); ++it, ++jt) {
      QCOMPARE(it.key(), jt.key());
      for (int k = 0; k < 3; ++k)
        QVERIFY2(qAbs(it.value()[k] - jt.value()[k]) < 0.3,
                 qPrintable(QStringLiteral("%1: %2 here, %3 through Qt").arg(it.key()).arg(it.value()[k]).arg(jt.value()[k])));
    }
  }
};

QTEST_MAIN(TestPdfWriter)
#include "test_pdf_writer.moc"
