// The booklet reports read as business documents: groups across pages, whole figures, totals under the
// figures they add, and every file format checked on its output (PDF word positions, fonts and text, the
// HTML and workbook cells, the RTF control words).
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "platform/adodb/Connection.h"
#include "platform/reportlib/DocumentPainting.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/Reporte.h"
#include "platform/reportlib/support/BookletFixture.h"
#include "platform/runtime/RegionalSettings.h"
#include "support/TestSupport.h"

using reportlib::Reporte;

namespace {

// Three pages of one account's booklets, its group going on from page to page.
const QString kSomePages = QStringLiteral("{v_mv_bonos.Cuenta} = '300' AND {v_mv_bonos.IdBono} <= 100130");

using Word = testsupport::PdfWord;
using testsupport::pdfWords;

QList<Word> wordsNamed(const QList<Word>& words, const QString& text) {
  QList<Word> out;
  for (const Word& w : words)
    if (w.text == text) out << w;
  return out;
}

// The rows of a workbook: each row's cells as "Type:value" ("" for an empty cell).
QList<QStringList> workbookRows(const QString& file) {
  QFile f(file);
  f.open(QIODevice::ReadOnly);
  QXmlStreamReader xml(&f);
  QList<QStringList> rows;
  const QString ns = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("Row")) rows << QStringList();
    else if (xml.name() == QLatin1String("Cell") && !rows.isEmpty()) rows.last() << QString();
    else if (xml.name() == QLatin1String("Data") && !rows.isEmpty() && !rows.last().isEmpty()) {
      const QString type = xml.attributes().value(ns, QLatin1String("Type")).toString();
      rows.last().last() = type + u':' + xml.readElementText();
    }
  }
  return rows;
}

struct Output {
  QString out, err;
  int code = -1;
};

Output poppler(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(60000);
  return {QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError()), p.exitCode()};
}

// Every word of a PDF with its box in points: "page:word" -> (xMin, yMin, xMax); the printing time left out.
QMultiMap<QString, QList<double>> words(const QString& pdf) {
  static const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
  QMultiMap<QString, QList<double>> out;
  for (const testsupport::PdfWord& w : testsupport::pdfWords(pdf))
    if (!w.text.contains(time)) out.insert(QString::number(w.page) + u':' + w.text, {w.xMin, w.yMin, w.xMax});
  return out;
}

}  // namespace

class ReportOutputTest : public QObject {
  Q_OBJECT
  BookletFixture* fx = nullptr;
  rt::ScopedRegionalSettings* regional = nullptr;
  QTemporaryDir out;

  std::shared_ptr<const reportlib::ReportDocument> run(const QString& report, const QString& selection, const QString& file, int type,
                                                       const QString& company = QStringLiteral("Bonos del Litoral S.A.")) {
    Reporte r;
    r.setRutaAplicacion(fx->folder());
    r.setConnection(&fx->connection());
    r.setDestino(Reporte::DestinoArchivo);
    r.Propiedad(QStringLiteral("PrintFileName"), file);
    r.Propiedad(QStringLiteral("PrintFileType"), type);
    r.EjecutaReporte(report, {QString()}, selection, QString(), QStringLiteral("NombreEmpresa = '%1'").arg(company));
    return r.ultimoDocumento();
  }

 private slots:
  void initTestCase() {
    regional = new rt::ScopedRegionalSettings(rt::RegionalSettings::argentina());
    fx = new BookletFixture;
    QVERIFY2(fx->ok(), qPrintable(fx->error()));
    adodb::Connection& c = fx->connection();
    c.Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('300', 'Cooperativa Escolar')"));
    c.Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('ZZ1', 'Gran Cliente SA')"));
    // 1,200 booklets of one account: its group runs over many pages.
    c.Execute(
        QStringLiteral("INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, Anulado, Recepcionados) "
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
                       "SELECT 100000 + i, '300', '2024-05-02 10:00:00', i * 10, i * 10 + 9, 1000, 0, 1 FROM n"));
    // The largest amount the booklet columns are made for, twice.
    for (int id : {95001, 95002})
      c.Execute(QStringLiteral("INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, Anulado, Recepcionados) "
                               "VALUES (%1, 'ZZ1', '2024-06-01 10:00:00', 1, 2, 99999999999.99, 0, 0)")
                    .arg(id));
    // The same account written in another case and with a trailing blank, as other programs store it.
    c.Execute(
        QStringLiteral("INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, Anulado, Recepcionados) "
                       "VALUES (90009, 'c001 ', '2024-02-29 10:00:00', 226, 250, 37500, 0, 0)"));
  }
  void cleanupTestCase() {
    delete fx;
    delete regional;
  }

  // Whatever the number of rows, no page opens with a group footer, and a page that continues a group
  // opens with that group's header marked as continued.
  void groupsAcrossPages() {
    for (int rows = 40; rows <= 60; ++rows) {
      const auto doc = run(QStringLiteral("RP_V_MV_BONOS"),
                           QStringLiteral("{v_mv_bonos.Cuenta} = '300' AND {v_mv_bonos.IdBono} <= %1").arg(100000 + rows),
                           out.filePath(QStringLiteral("g.rpt")), 7);
      const reportlib::ReportLayout& layout = doc->layout();
      for (int p = 1; p < layout.pages.size(); ++p) {
        const auto& bands = layout.pages[p].bands;
        int k = 0;
        while (k < bands.size() && (bands[k].kind == reportlib::BandKind::PageHeader || bands[k].kind == reportlib::BandKind::ColumnHeader))
          ++k;
        QVERIFY2(k < bands.size(), "an empty page");
        QVERIFY2(bands[k].kind != reportlib::BandKind::GroupFooter,
                 qPrintable(QStringLiteral("%1 rows: page %2 opens with the footer").arg(rows).arg(p + 1)));
        if (bands[k].kind == reportlib::BandKind::GroupHeader && bands[k].continued) ++k;
        else if (bands[k].kind == reportlib::BandKind::Detail)
          QFAIL(qPrintable(QStringLiteral("%1 rows: page %2 continues the group without its header").arg(rows).arg(p + 1)));
      }
    }
    const QString pdf = out.filePath(QStringLiteral("big.pdf"));
    run(QStringLiteral("RP_V_MV_BONOS"), QStringLiteral("{v_mv_bonos.Cuenta} = '300'"), pdf, 31);
    const QStringList pages = testsupport::pdfTexto(pdf).split(u'\f');
    QVERIFY(pages.size() > 20);
    QVERIFY(!pages[0].contains(QStringLiteral("continuación")));
    QVERIFY(pages[1].contains(QRegularExpression(QStringLiteral("Cuenta: 300 +Cooperativa Escolar \\(continuación\\)"))));
    QVERIFY(pages.join(QString()).contains(QStringLiteral("Chequeras de la cuenta: 1.200")));
  }

  // A group heading never ends a page alone: whatever the rows before it, a one-booklet account's heading
  // stands on the page of its booklet (and of its footer, which that booklet keeps with it).
  void headingKeepsItsFirstRow() {
    for (int rows = 40; rows <= 60; ++rows) {
      const auto doc = run(
          QStringLiteral("RP_V_MV_BONOS"),
          QStringLiteral("({v_mv_bonos.Cuenta} = '300' AND {v_mv_bonos.IdBono} <= %1) OR {v_mv_bonos.IdBono} = 95001").arg(100000 + rows),
          out.filePath(QStringLiteral("h.rpt")), 7);
      for (const reportlib::PageLayout& page : doc->layout().pages) {
        const auto& bands = page.bands;
        for (qsizetype k = 0; k < bands.size(); ++k) {
          if (bands[k].kind != reportlib::BandKind::GroupHeader || bands[k].continued) continue;
          QVERIFY2(k + 1 < bands.size() && bands[k + 1].kind == reportlib::BandKind::Detail,
                   qPrintable(QStringLiteral("%1 rows: a heading ends its page").arg(rows)));
        }
      }
    }
  }

  // The largest amounts print whole, a total that is wider than its column is narrowed, and totals end
  // where the amounts above them end.
  void figuresWholeAndAligned() {
    const QString pdf = out.filePath(QStringLiteral("amounts.pdf"));
    run(QStringLiteral("RP_V_MV_BONOS"), QStringLiteral("{v_mv_bonos.Cuenta} = 'ZZ1' OR {v_mv_bonos.Cuenta} = 'C001'"), pdf, 31);
    const QString text = testsupport::pdfTexto(pdf);
    QVERIFY(!text.contains(QStringLiteral("…")));
    const QList<Word> words = pdfWords(pdf);
    const QList<Word> amounts = wordsNamed(words, QStringLiteral("99.999.999.999,99"));
    QCOMPARE(amounts.size(), 2);
    const QList<Word> groupTotal = wordsNamed(words, QStringLiteral("199.999.999.999,98"));
    QCOMPARE(groupTotal.size(), 1);
    QVERIFY2(qAbs(groupTotal[0].xMax - amounts[0].xMax) < 1.0,
             qPrintable(QStringLiteral("%1 vs %2").arg(groupTotal[0].xMax).arg(amounts[0].xMax)));
    // One account, whatever its case and trailing blanks: one group of two booklets.
    QCOMPARE(text.count(QStringLiteral("Cuenta: C001")) + text.count(QStringLiteral("Cuenta: c001")), 1);
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Chequeras de la cuenta: 2 +75.000,00"))));
    const QList<Word> total = wordsNamed(words, QStringLiteral("200.000.074.999,98"));
    QCOMPARE(total.size(), 1);
    QVERIFY(qAbs(total[0].xMax - amounts[0].xMax) < 1.0);
  }

  // The receptions report: whole headers, four-digit years, the received vouchers under their column
  // and their grand total.
  void receptionsReport() {
    const QString pdf = out.filePath(QStringLiteral("recep.pdf"));
    run(QStringLiteral("rp_v_mv_bonos_recepcionados"),
        QStringLiteral("{v_bonos_recepcion.IdBono} >= 90001 AND {v_bonos_recepcion.IdBono} <= 90009"), pdf, 31);
    const QString text = testsupport::pdfTexto(pdf);
    for (const char* header : {"Número", "Fecha carga", "Desde", "Hasta", "Importe", "Factura", "Recibidos", "Pendientes", "Recepción"})
      QVERIFY2(text.contains(QString::fromUtf8(header)), header);
    QVERIFY(!text.contains(QStringLiteral("…")));
    QVERIFY(text.contains(QStringLiteral("02/04/2024")));
    const QList<Word> words = pdfWords(pdf);
    const QList<Word> received = wordsNamed(words, QStringLiteral("12"));
    QVERIFY2(received.size() >= 3, "the row, its account's total and the grand total");
    for (const Word& w : received) QVERIFY(qAbs(w.xMax - received[0].xMax) < 1.0);
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Total de chequeras: 9 .*12"))));
  }

  // Totals are typed numbers in the column of the field they add; widths and date forms come from the
  // definition.
  void workbookAndPage() {
    const QString selection = QStringLiteral(" {v_mv_bonos.anulado}=true");
    const QString xls = out.filePath(QStringLiteral("r.xls"));
    run(QStringLiteral("RP_V_MV_BONOS"), selection, xls, 25);
    const QList<QStringList> rows = workbookRows(xls);
    QList<QStringList> totals;
    for (const QStringList& r : rows)
      if (r.join(u'|').contains(QRegularExpression(QStringLiteral("String:(Chequeras de la cuenta|Total de chequeras)")))) totals << r;
    QCOMPARE(totals.size(), 3);
    QCOMPARE(totals[0][4], QStringLiteral("Number:37500"));
    QCOMPARE(totals[1][4], QStringLiteral("Number:75000"));
    QCOMPARE(totals[2][4], QStringLiteral("Number:112500"));
    QCOMPARE(totals[2][0], QStringLiteral("String:Total de chequeras: 2"));
    QCOMPARE(totals[0][1], QStringLiteral("String:Chequeras de la cuenta: 1"));
    const QString book = QString::fromUtf8(testsupport::readFile(xls));
    QCOMPARE(book.count(QStringLiteral("<Column ss:Width=")), 8);
    QVERIFY(book.contains(QStringLiteral("<Column ss:Width=\"51.0\"/>")));  // 18 mm
    QVERIFY(book.contains(QStringLiteral("<NumberFormat ss:Format=\"dd/mm/yyyy\"/>")));

    const QString html = out.filePath(QStringLiteral("r.html"));
    run(QStringLiteral("RP_V_MV_BONOS"), selection, html, 22);
    const QString page = QString::fromUtf8(testsupport::readFile(html));
    // Total rows, their cells placed by column (a label spans the empty cells after it).
    static const QRegularExpression totalRow(QStringLiteral("<tr class=\"tot\">(.*)</tr>"));
    static const QRegularExpression td(QStringLiteral("<td( colspan=\"(\\d+)\")?[^>]*>([^<]*)</td>"));
    QStringList fifth;
    for (auto it = totalRow.globalMatch(page); it.hasNext();) {
      QStringList cells;
      for (auto c = td.globalMatch(it.next().captured(1)); c.hasNext();) {
        const auto m = c.next();
        cells << m.captured(3);
        for (int k = 1; k < qMax(1, m.captured(2).toInt()); ++k) cells << QString();
      }
      QCOMPARE(cells.size(), 8);
      fifth << cells[4];
    }
    QCOMPARE(fifth, (QStringList{"37.500,00", "75.000,00", "112.500,00"}));
    QVERIFY(page.contains(QStringLiteral("<col style=\"width:30mm\" width=\"113\">")));
    QVERIFY(page.contains(QStringLiteral("15/03/2024")));
    QVERIFY(!page.contains(QStringLiteral("continuación")));
  }

  void richTextPage() {
    const QString rtf = out.filePath(QStringLiteral("r.rtf"));
    run(QStringLiteral("RP_V_MV_BONOS"), QStringLiteral(" {v_mv_bonos.anulado}=true"), rtf, 15);
    const QByteArray doc = testsupport::readFile(rtf);
    // A4 and the definition's margins (12, 10, 12, 10 mm) in twips.
    for (const char* word : {"\\paperw11906", "\\paperh16838", "\\margl680", "\\margt567", "\\margr680", "\\margb567", "\\trhdr",
                             "{\\footer", "\\fldinst PAGE", "\\fldinst NUMPAGES"})
      QVERIFY2(doc.contains(word), word);
    QCOMPARE(doc.count("\\trhdr"), 1);
    // One table: every row from the header on has the same cell edges (texts and totals merge cells).
    static const QRegularExpression edges(QStringLiteral("\\\\cellx(\\d+)"));
    QSet<QString> layouts;
    for (const QString& row : QString::fromLatin1(doc).split(QStringLiteral("\\trowd")).mid(1)) {
      QStringList e;
      for (auto it = edges.globalMatch(row.section(u'\n', 0, 0)); it.hasNext();) e << it.next().captured(1);
      layouts.insert(e.join(u','));
    }
    QCOMPARE(layouts.size(), 1);
    QVERIFY(doc.contains("\\clmgf") && doc.contains("\\clmrg"));
    QVERIFY(doc.contains("\\b 112.500,00\\cell"));
  }

  // The report's own PDF writer read back by poppler: fonts embedded as subsets with their text, nothing a
  // reader complains of, texts beyond Latin-1, and every word where Qt's PDF engine puts it.
  void fontsEmbeddedAsSubsetsWithTheirText() {
    const QString pdf = out.filePath(QStringLiteral("fonts.pdf"));
    const auto doc = run(QStringLiteral("RP_V_MV_BONOS"), kSomePages, pdf, 31);
    const Output info = poppler(QStringLiteral("pdfinfo"), {pdf});
    QCOMPARE(info.code, 0);
    QVERIFY(info.out.contains(QRegularExpression(QStringLiteral("Pages: +%1\\n").arg(doc->pageCount()))));
    QVERIFY(doc->pageCount() >= 3);
    QVERIFY(info.out.contains(QStringLiteral("Title:           Reporte de Chequeras de Bonos")));
    const QStringList fonts = poppler(QStringLiteral("pdffonts"), {pdf}).out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(fonts.size() > 2);
    const qsizetype emb = fonts[0].indexOf(QLatin1String("emb"));
    for (const QString& f : fonts.mid(2))
      QVERIFY2(f.mid(emb, 11) == QLatin1String("yes yes yes"), qPrintable(f));  // embedded, subset, ToUnicode
    const Output text = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY2(text.err.isEmpty(), qPrintable(text.err));
    QVERIFY(text.out.contains(QStringLiteral("Página %1 de %1").arg(doc->pageCount())));
    QVERIFY(text.out.contains(QRegularExpression(QStringLiteral("Cuenta: 300 +Cooperativa Escolar \\(continuación\\)"))));
    QVERIFY(text.out.contains(QRegularExpression(QStringLiteral("100130 +02/05/2024 +1300 +1309 +1.000,00"))));
  }

  void textsBeyondLatin1() {
    const QString pdf = out.filePath(QStringLiteral("names.pdf"));
    const QString company = QStringLiteral("Łódź € Ωmega — Київ");
    run(QStringLiteral("RP_V_MV_BONOS"), QStringLiteral("{v_mv_bonos.Cuenta} = 'ZZ1'"), pdf, 31, company);
    const Output text = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    QVERIFY2(text.err.isEmpty(), qPrintable(text.err));
    QVERIFY2(text.out.contains(company), qPrintable(text.out.left(200)));
  }

  // Characters DejaVu Sans lacks print in a font that has them, embedded as a subset beside it, where Qt's
  // engine puts them, and read back as themselves.
  void textsDejaVuLacks() {
    const QString ours = out.filePath(QStringLiteral("cjk.pdf")), qt = out.filePath(QStringLiteral("cjk-qt.pdf"));
    const QString company = QStringLiteral("東京商事 Łódź");
    const auto doc = run(QStringLiteral("RP_V_MV_BONOS"), QStringLiteral("{v_mv_bonos.Cuenta} = 'ZZ1'"), ours, 31, company);
    const QStringList fonts = poppler(QStringLiteral("pdffonts"), {ours}).out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(fonts.size() > 2);
    const qsizetype emb = fonts[0].indexOf(QLatin1String("emb"));
    QStringList others;
    for (const QString& f : fonts.mid(2)) {
      QVERIFY2(f.mid(emb, 11) == QLatin1String("yes yes yes"), qPrintable(f));
      if (!f.contains(QLatin1String("DejaVu"))) others << f;
    }
    QVERIFY2(!others.isEmpty(), qPrintable(fonts.join(u'\n')));
    const Output text = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-l"), QStringLiteral("1"), ours, QStringLiteral("-")});
    QVERIFY2(text.err.isEmpty(), qPrintable(text.err));
    QVERIFY2(text.out.contains(company), qPrintable(text.out.left(200)));
    {
      QPdfWriter writer(qt);
      writer.setResolution(600);
      QVERIFY(reportlib::paintDocument(*doc, writer, 600));
    }
    const QList<Word> a = wordsNamed(pdfWords(ours), QStringLiteral("東京商事")), b = wordsNamed(pdfWords(qt), QStringLiteral("東京商事"));
    QCOMPARE(a.size(), 1);
    QCOMPARE(b.size(), 1);
    QVERIFY2(qAbs(a[0].xMin - b[0].xMin) < 0.3 && qAbs(a[0].xMax - b[0].xMax) < 0.3 && qAbs(a[0].yMin - b[0].yMin) < 0.3,
             qPrintable(QStringLiteral("%1-%2 here, %3-%4 through Qt").arg(a[0].xMin).arg(a[0].xMax).arg(b[0].xMin).arg(b[0].xMax)));
  }

  // The same document through Qt's PDF engine at the same resolution and through the report's writer: the
  // same words at the same places.
  void wordsWhereQtPutsThem() {
    const QString ours = out.filePath(QStringLiteral("ours.pdf")), qt = out.filePath(QStringLiteral("qt.pdf"));
    const auto doc = run(QStringLiteral("RP_V_MV_BONOS"), kSomePages, ours, 31);
    {
      QPdfWriter writer(qt);
      writer.setResolution(600);
      QVERIFY(reportlib::paintDocument(*doc, writer, 600));
    }
    const auto a = words(ours), b = words(qt);
    QCOMPARE(a.size(), b.size());
    QVERIFY(a.size() > 500);
    for (auto it = a.cbegin(), jt = b.cbegin(); it != a.cend(); ++it, ++jt) {
      QCOMPARE(it.key(), jt.key());
      for (int k = 0; k < 3; ++k)
        QVERIFY2(qAbs(it.value()[k] - jt.value()[k]) < 0.3,
                 qPrintable(QStringLiteral("%1: %2 here, %3 through Qt").arg(it.key()).arg(it.value()[k]).arg(jt.value()[k])));
    }
  }

  // Names holding what no file may carry: an RTF value whose \uN stand for NUL, U+FFFF and a lone surrogate
  // (beside a pair that makes one character), and raw control characters. Every file format drops them (a
  // lone surrogate becomes U+FFFD) and keeps the rest of the text.
  void controlCharactersReachNoFile_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("file");
    QTest::newRow("HTML") << 22 << "c.html";
    QTest::newRow("RTF") << 15 << "c.rtf";
    QTest::newRow("workbook") << 25 << "c.xls";
    QTest::newRow("PDF") << 31 << "c.pdf";
  }
  void controlCharactersReachNoFile() {
    QFETCH(int, type);
    QFETCH(QString, file);
    adodb::Connection& c = fx->connection();
    c.Execute(
        QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = '{\\rtf1\\ansi Alfa\\u0?Beta\\u-1?Gama\\u-2147483648?Delta\\u55296?Eco "
                       "Risa\\u-10179?\\u-8704?}' WHERE Codigo = '050'"));
    c.Execute(
        QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = 'Uno' || char(0) || 'Dos' || char(7) || 'Tres' || char(127) || "
                       "'Cuatro' || char(65535) || 'Cinco' WHERE Codigo = '100'"));
    const QString path = out.filePath(file);
    run(QStringLiteral("RP_V_MV_BONOS"), QStringLiteral("{v_mv_bonos.IdBono} <= 90003"), path, type);
    c.Execute(QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = 'Almacén Don Pepe' WHERE Codigo = '050'"));
    c.Execute(QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = 'Ferretería Rosario SRL' WHERE Codigo = '100'"));
    const QByteArray bytes = type == 31 ? testsupport::pdfTexto(path).toUtf8() : testsupport::readFile(path);
    QVERIFY(!bytes.isEmpty());
    for (const char b : bytes)
      QVERIFY2(uchar(b) >= 0x20 || b == '\n' || b == '\r' || b == '\t' || b == '\f', qPrintable(QString::number(uchar(b))));
    const QString text = QString::fromUtf8(bytes);
    for (const QChar ch : text) QVERIFY2(ch.unicode() < 0x7F || ch.unicode() > 0x9F, qPrintable(QString::number(ch.unicode())));
    QVERIFY(!text.contains(QChar(0xFFFF)));
    if (type == 15) {  // ASCII, every other character as \uN?
      for (const char* gone : {"\\u0?", "\\u-1?", "\\u-10240?", "\\u127?"}) QVERIFY2(!bytes.contains(gone), gone);
      QVERIFY(bytes.contains("Alfa"));
      QVERIFY(bytes.contains("Risa\\u-10179?\\u-8704?") && bytes.contains("Delta\\u-3?Eco") && bytes.contains("UnoDosTresCuatroCinco"));
      return;
    }
    if (type == 25) {
      QXmlStreamReader xml(bytes);
      while (!xml.atEnd()) xml.readNext();
      QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }
    // The PDF's fonts may lack the face and the replacement mark: its text is read for the letters.
    const QStringList kept =
        type == 31 ? QStringList{"AlfaBetaGamaDelta", "Risa", "UnoDosTresCuatroCinco"}
                   : QStringList{QStringLiteral("AlfaBetaGamaDelta\uFFFDEco"), QStringLiteral("Risa\U0001F600"), "UnoDosTresCuatroCinco"};
    for (const QString& k : kept) QVERIFY2(text.contains(k), qPrintable(k + u'\n' + text.left(3000)));
  }
};

QTEST_MAIN(ReportOutputTest)
#include "test_report_output.moc"
