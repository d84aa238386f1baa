// Texts longer than a page: a wrapped row or band goes on over the pages it needs, between the page header
// and the page footer, every word once and in order; a page header that would leave the body no room is cut
// with a mark; a roll is cut into pages no longer than the longest PDF page; a group footer that grows stays
// with its last row. Read back from the PDF (words, their places, page sizes).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <numeric>

#include "platform/adodb/Connection.h"
#include "platform/reportlib/Reporte.h"
#include "platform/reportlib/support/BookletFixture.h"
#include "platform/runtime/RegionalSettings.h"
#include "support/TestSupport.h"

using reportlib::Reporte;
using testsupport::PdfWord;

namespace {

// The booklets, with a long text in the place each case chooses: the page header (`{@Nota}`), the report
// header (`{@Portada}`), the account's name in a wrapped column, a group footer (`{@Recibo}`). Written with `
// for its quotes. %1 the page, %2 the width of a full line, %3 the wrapped column's width.
const char* kLargo =
    "{\n"
    "  `name`: `Largo`, `title`: `Largo`, `page`: %1,\n"
    "  `source`: {`view`: `v_mv_bonos`, `fields`: [{`name`: `IdBono`, `type`: `integer`}, {`name`: `Cuenta`},\n"
    "             {`name`: `NombreCuenta`}, {`name`: `Importe`, `type`: `money`}], `orderBy`: [`IdBono`]},\n"
    "  `reportHeader`: {`height`: 6, `items`: [{`text`: `{@Portada}`, `x`: 0, `y`: 0, `width`: %2, `size`: 8, `wrap`: true}]},\n"
    "  `pageHeader`: {`height`: 7, `items`: [{`text`: `ENCABEZADO {@Nota}`, `x`: 0, `y`: 0, `width`: %2, `size`: 8, `wrap`: true}]},\n"
    "  `detail`: {`height`: 5, `size`: 8, `columns`: [{`field`: `IdBono`, `width`: 16},\n"
    "             {`field`: `NombreCuenta`, `width`: %3, `wrap`: true}, {`field`: `Importe`, `width`: 22, `align`: `right`}]},\n"
    "  `groups`: [{`field`: `Cuenta`, `footer`: {`height`: 5, `items`: [\n"
    "    {`text`: `Cierre-{Cuenta} {@Recibo}`, `x`: 0, `y`: 0.5, `width`: %2, `size`: 8, `wrap`: true}]}}],\n"
    "  `pageFooter`: {`height`: 6, `items`: [{`text`: `PIE {#page}`, `x`: 0, `y`: 1, `width`: 40, `size`: 8}]}\n"
    "}\n";

const QString kA4 = QStringLiteral("{`size`: `A4`, `margins`: [10, 10, 10, 10]}");
const QString kRollo = QStringLiteral("{`width`: 80, `grow`: true, `margins`: [4, 4, 4, 4]}");

// `count` numbered words ("w00001 w00002 ..."), each one its own word in the extracted text.
QString numberedWords(const QString& prefix, int count) {
  QStringList words;
  for (int i = 1; i <= count; ++i) words << prefix + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
  return words.join(u' ');
}

// The numbers of the words with `prefix`, in reading order (page, line, left to right).
QList<int> wordNumbers(QList<PdfWord> words, const QString& prefix) {
  std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
    if (a.page != b.page) return a.page < b.page;
    if (qAbs(a.yMin - b.yMin) > 1) return a.yMin < b.yMin;
    return a.xMin < b.xMin;
  });
  const QRegularExpression re(QStringLiteral("^") + prefix + QStringLiteral("(\\d{5})$"));
  QList<int> out;
  for (const PdfWord& w : words)
    if (const auto m = re.match(w.text); m.hasMatch()) out << m.captured(1).toInt();
  return out;
}

// Top of a page's footer and bottom of its header (points), by their words.
struct Frame {
  double headerBottom = 0, footerTop = 1e9;
};
QMap<int, Frame> frames(const QList<PdfWord>& words) {
  QMap<int, Frame> out;
  for (const PdfWord& w : words) {
    if (w.text == QLatin1String("ENCABEZADO")) out[w.page].headerBottom = w.yMax;
    if (w.text == QLatin1String("PIE")) out[w.page].footerTop = w.yMin;
  }
  return out;
}

// Each page's height in millimetres, as pdfinfo gives them.
QList<double> pageHeightsMm(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("100000"), pdf});
  p.waitForFinished(60000);
  static const QRegularExpression size(QStringLiteral("Page +\\d+ size: +[\\d.]+ x ([\\d.]+) pts"));
  QList<double> out;
  for (auto it = size.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();)
    out << it.next().captured(1).toDouble() * 25.4 / 72;
  return out;
}

}  // namespace

class LongTextsTest : public QObject {
  Q_OBJECT
  BookletFixture* fx = nullptr;
  rt::ScopedRegionalSettings* regional = nullptr;

  QString print(const QString& page, double lineWidth, double columnWidth, const QStringList& formulas,
                const QString& selection = QString()) {
    QFile def(fx->folder() + QStringLiteral("/reports/Largo.json"));
    if (!def.open(QIODevice::WriteOnly)) return {};
    def.write(QString::fromLatin1(kLargo).arg(page).arg(lineWidth).arg(columnWidth).toUtf8().replace('`', '"'));
    def.close();
    const QString pdf = fx->folder() + QStringLiteral("/largo.pdf");
    QFile::remove(pdf);
    Reporte r;
    r.setRutaAplicacion(fx->folder());
    r.setConnection(&fx->connection());
    r.setDestino(Reporte::DestinoArchivo);
    r.Propiedad(QStringLiteral("PrintFileName"), pdf);
    r.Propiedad(QStringLiteral("PrintFileType"), 31);
    r.EjecutaReporte(QStringLiteral("Largo"), {QString()}, selection, QString(), formulas.value(0), formulas.value(1), formulas.value(2));
    return pdf;
  }

  void setName(const QString& account, const QString& name) {
    fx->connection().Execute(QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = '%1' WHERE Codigo = '%2'").arg(name, account));
  }

 private slots:
  void initTestCase() {
    regional = new rt::ScopedRegionalSettings(rt::RegionalSettings::argentina());
    fx = new BookletFixture;
    QVERIFY2(fx->ok(), qPrintable(fx->error()));
    QVERIFY(QDir(fx->folder()).mkpath(QStringLiteral("reports")));
  }
  void cleanupTestCase() {
    delete fx;
    delete regional;
  }

  // A text many pages long goes on from page to page: every word once, in order, each page's part between
  // its page header and its page footer; the row's other cells and the group's footer print.
  void longTextGoesOnOverPages_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("words");
    QTest::newRow("100 kB in a 100 mm wrapped column") << "column" << 14286;
    QTest::newRow("report header") << "reportHeader" << 3000;
    QTest::newRow("group footer") << "groupFooter" << 3000;
  }
  void longTextGoesOnOverPages() {
    QFETCH(QString, where);
    QFETCH(int, words);
    const QString text = numberedWords(QStringLiteral("w"), words);
    setName(QStringLiteral("200"), where == QLatin1String("column") ? text : QStringLiteral("Club Atlético Funes"));
    const QString pdf = print(kA4, 190, 100,
                              {where == QLatin1String("reportHeader") ? QStringLiteral("Portada = '%1'").arg(text) : QString(),
                               where == QLatin1String("groupFooter") ? QStringLiteral("Recibo = '%1'").arg(text) : QString()},
                              QStringLiteral("{v_mv_bonos.IdBono} = 90004"));
    const QList<PdfWord> all = testsupport::pdfWords(pdf);
    QList<int> expected(words);
    std::iota(expected.begin(), expected.end(), 1);
    const QList<int> got = wordNumbers(all, QStringLiteral("w"));
    QVERIFY2(got == expected, qPrintable(QStringLiteral("%1 words of %2, first %3, last %4")
                                             .arg(got.size())
                                             .arg(words)
                                             .arg(got.value(0))
                                             .arg(got.value(got.size() - 1))));
    const QMap<int, Frame> frame = frames(all);
    QVERIFY2(frame.size() > 2, qPrintable(QString::number(frame.size())));
    for (const PdfWord& w : all) {
      if (!w.text.startsWith(u'w') && !w.text.startsWith(QLatin1String("9000")) && !w.text.startsWith(QLatin1String("Cierre"))) continue;
      QVERIFY2(w.yMax <= frame[w.page].footerTop && w.yMin >= frame[w.page].headerBottom,
               qPrintable(QStringLiteral("%1 on page %2 at %3").arg(w.text).arg(w.page).arg(w.yMin)));
    }
    const QString flat = testsupport::pdfTexto(pdf).simplified();
    QVERIFY(flat.contains(QStringLiteral("90004")) && flat.contains(QStringLiteral("75.000,00")) &&
            flat.contains(QStringLiteral("Cierre-200")));
  }

  // A page header whose note would leave no room for the body is cut to half the page, its last line kept
  // ending in "…", on every page; the rows print below it, within the page.
  void pageHeaderTooTallIsCutWithAMark() {
    setName(QStringLiteral("200"), QStringLiteral("Club Atlético Funes"));
    const QString pdf =
        print(kA4, 190, 100, {QString(), QString(), QStringLiteral("Nota = '%1'").arg(numberedWords(QStringLiteral("n"), 1200))});
    const QList<PdfWord> all = testsupport::pdfWords(pdf);
    const QMap<int, Frame> frame = frames(all);
    QCOMPARE(frame.size(), 1);
    const QList<int> note = wordNumbers(all, QStringLiteral("n"));
    QVERIFY2(note.size() > 100 && note.size() < 1200, qPrintable(QString::number(note.size())));
    for (int i = 0; i < note.size(); ++i) QCOMPARE(note[i], i + 1);
    const QString text = testsupport::pdfTexto(pdf);
    QVERIFY2(text.contains(QStringLiteral("n%1 …").arg(note.size(), 5, 10, QLatin1Char('0'))), qPrintable(text.right(800)));
    QCOMPARE(BookletFixture::bookletNumbers(text).size(), 8);
    double lowestNote = 0;
    for (const PdfWord& w : all)
      if (w.text.startsWith(u'n')) lowestNote = qMax(lowestNote, w.yMax);
    QVERIFY2(lowestNote < 297 * 72 / 25.4 / 2 + 20, qPrintable(QString::number(lowestNote)));
    for (const PdfWord& w : all)
      if (w.text.startsWith(QLatin1String("9000"))) QVERIFY2(w.yMin > lowestNote && w.yMax < frame[1].footerTop, qPrintable(w.text));
  }

  // On a roll a text longer than the longest PDF page is cut into pages of at most 5,000 mm, every word once.
  void rollPagesStayWithinTheLongestPage_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("words");
    QTest::newRow("report header") << "reportHeader" << 12000;
    QTest::newRow("one 100 kB row") << "column" << 14286;
  }
  void rollPagesStayWithinTheLongestPage() {
    QFETCH(QString, where);
    QFETCH(int, words);
    const QString text = numberedWords(QStringLiteral("w"), words);
    setName(QStringLiteral("200"), where == QLatin1String("column") ? text : QStringLiteral("Club Atlético Funes"));
    const QString pdf =
        print(kRollo, 72, 34, {where == QLatin1String("reportHeader") ? QStringLiteral("Portada = '%1'").arg(text) : QString()},
              QStringLiteral("{v_mv_bonos.IdBono} = 90004"));
    const QList<double> heights = pageHeightsMm(pdf);
    QVERIFY2(heights.size() >= 2, qPrintable(QString::number(heights.size())));
    for (const double h : heights) QVERIFY2(h <= 5000.5, qPrintable(QString::number(h)));
    const QList<PdfWord> all = testsupport::pdfWords(pdf);
    QList<int> expected(words);
    std::iota(expected.begin(), expected.end(), 1);
    QCOMPARE(wordNumbers(all, QStringLiteral("w")), expected);
    const QMap<int, Frame> frame = frames(all);
    for (const PdfWord& w : all)
      if (w.text.startsWith(u'w')) QVERIFY2(w.yMax <= frame[w.page].footerTop, qPrintable(w.text));
  }

  // Groups of 1 to 30 rows whose footers grow to several lines: wherever a group ends on its page, its
  // footer prints on the page of its last row.
  void growingGroupFooterStaysWithItsLastRow() {
    setName(QStringLiteral("200"), QStringLiteral("Club Atlético Funes"));
    adodb::Connection& c = fx->connection();
    for (int g = 1; g <= 30; ++g) {
      c.Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('G%1', 'Grupo %1')").arg(g, 2, 10, QLatin1Char('0')));
      for (int i = 1; i <= g; ++i)
        c.Execute(QStringLiteral("INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, Anulado, Recepcionados) "
                                 "VALUES (%1, 'G%2', '2024-05-02 10:00:00', 1, 2, 1000, 0, 0)")
                      .arg(500000 + g * 100 + i)
                      .arg(g, 2, 10, QLatin1Char('0')));
    }
    const QString recibo = QStringLiteral(
                               "Recibimos la suma de pesos que se detalla por las chequeras de esta cuenta, entregadas en "
                               "conformidad, ")
                               .repeated(3);
    const QString pdf =
        print(kA4, 190, 100, {QString(), QStringLiteral("Recibo = '%1'").arg(recibo)}, QStringLiteral("{v_mv_bonos.IdBono} >= 500000"));
    QMap<QString, int> pageOf;
    for (const PdfWord& w : testsupport::pdfWords(pdf)) pageOf.insert(w.text, w.page);
    QVERIFY2(pageOf.value(QStringLiteral("PIE")) > 5, "several pages");
    for (int g = 1; g <= 30; ++g) {
      const QString footer = QStringLiteral("Cierre-G%1").arg(g, 2, 10, QLatin1Char('0'));
      const QString last = QString::number(500000 + g * 100 + g);
      QVERIFY2(pageOf.contains(footer) && pageOf.value(footer) == pageOf.value(last),
               qPrintable(QStringLiteral("%1 on page %2, its last row %3 on page %4")
                              .arg(footer)
                              .arg(pageOf.value(footer))
                              .arg(last)
                              .arg(pageOf.value(last))));
    }
  }
};

QTEST_MAIN(LongTextsTest)
#include "test_long_texts.moc"
