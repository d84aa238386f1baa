/*
 * Draws the booklet report straight from the view into a PDF in two passes. The first pass reads
 * every row in account order with its cells already formatted as text. It then lays the rows out
 * as pages of positioned items, which fixes the page count before anything is drawn. The second
 * pass walks those items and paints each one as glyph runs, using fonts whose glyph indexes and
 * advances are cached for code points 0 to 255. Group and report totals come from one array of
 * running sums, by subtraction.
 */
#include "GlyphFloor.h"

#include <QDateTime>
#include <QFile>
#include <QRawFont>
#include <array>
#include <vector>

#include <sqlite3.h>

#include "platform/adodb/SqliteCollation.h"
#include "platform/reportlib/PdfDocumentWriter.h"

namespace {

// 600 / 25.4 ≈ 23.62 device units per mm. The body has to end above kFooterTop = 297 − 10 − 6 =
// 281 mm.
constexpr double kDpi = 600, kScale = kDpi / 25.4;  // device units per mm
constexpr double kLeft = 12, kTop = 10, kPageHeight = 297, kFooterTop = kPageHeight - 10 - 6;
// Band heights in mm. Each is added to the running y after its item is placed.
constexpr double kPageHeader = 31, kColumnHeader = 6, kDetail = 4.6, kGroupHeader = 6, kGroupFooter = 7, kReportFooter = 9;
constexpr double kPad = 1.2;
// These widths sum to 186 mm, the same span as the full-width bands and the rule from 12 to 198
// mm.
constexpr double kWidths[8] = {18, 24, 16, 16, 28, 40, 14, 30};  // the report definition's columns
constexpr bool kRight[8] = {true, false, true, true, true, false, true, false};
const char* const kHeaders[8] = {"Número", "Fecha carga", "Desde", "Hasta", "Importe", "Factura", "Recep.", "Estado"};

// The pixel size is points × 600 / 72, so 8 pt is about 66.7 device pixels. The glyph index and
// advance for each code point are looked up once here, not per string.
struct Font {
  QRawFont raw;
  std::array<quint32, 256> glyph{};
  std::array<double, 256> advance{};
  double ascent = 0, height = 0;
  Font(double points, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(bold);
    raw = QRawFont::fromFont(f);
    raw.setPixelSize(points * kDpi / 72);
    for (int c = 0; c < 256; ++c) {
      const QChar ch(c);
      int n = 1;
      raw.glyphIndexesForChars(&ch, 1, &glyph[c], &n);
      const QList<QPointF> a = raw.advancesForGlyphIndexes(QList<quint32>{glyph[c]});
      advance[c] = a.isEmpty() ? 0 : a[0].x();
    }
    ascent = raw.ascent();
    // Height is ascent plus descent. Painter::text centres this height in its box.
    height = raw.ascent() + raw.descent();
  }
};

// The cells hold the display texts, and cents holds the raw amount for the running sums.
struct Row {
  QString account, name;
  QString cells[8];
  qint64 cents;
};

// Inserts a dot every three digits from the right. For 1234567, s has size 7: i = 4 gives
// "1234.567" and i = 1 gives "1.234.567". The sign is added back afterwards.
QString grouped(qint64 n) {
  QString s = QString::number(n < 0 ? -n : n);
  for (qsizetype i = s.size() - 3; i > 0; i -= 3) s.insert(i, u'.');
  return n < 0 ? QLatin1Char('-') + s : s;
}

// Splits cents into grouped units and a two-digit remainder. For example, −123456 becomes
// "-1.234,56" and 5 becomes "0,05".
QString money(qint64 cents) {
  const qint64 a = cents < 0 ? -cents : cents;
  return (cents < 0 ? QStringLiteral("-") : QString()) + grouped(a / 100) + QLatin1Char(',') +
         QString::number(a % 100).rightJustified(2, u'0');
}

// A NULL column yields an empty string. The length comes from sqlite3_column_bytes, not from a
// terminator.
QString column(sqlite3_stmt* st, int c) {
  const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
  return t ? QString::fromUtf8(t, sqlite3_column_bytes(st, c)) : QString();
}

std::vector<Row> readRows(const QString& database) {
  sqlite3* h = nullptr;
  sqlite3_open_v2(QFile::encodeName(database).constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  adodb::registerSqliteExtensions(h);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h,
                     "SELECT IdBono, Cuenta, NombreCuenta, FechaCarga, BonoDesde, BonoHasta, Importe, IdComprobante, "
                     "Recepcionados, Estado FROM v_mv_bonos ORDER BY Cuenta, IdBono",
                     -1, &st, nullptr);
  std::vector<Row> rows;
  while (sqlite3_step(st) == SQLITE_ROW) {
    Row r;
    r.account = column(st, 1);
    r.name = column(st, 2);
    const char* d = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
    // The date text is read by position: characters 0–3 are the year, 5–6 the month and 8–9 the
    // day. They are rearranged into day/month/year.
    const char date[] = {d[8], d[9], '/', d[5], d[6], '/', d[0], d[1], d[2], d[3]};
    // Amounts are rounded to whole cents, so every total is an exact integer sum.
    r.cents = qRound64(sqlite3_column_double(st, 6) * 100);
    r.cells[0] = QString::number(sqlite3_column_int64(st, 0));
    r.cells[1] = QString::fromLatin1(date, 10);
    r.cells[2] = QString::number(sqlite3_column_int64(st, 4));
    r.cells[3] = QString::number(sqlite3_column_int64(st, 5));
    r.cells[4] = money(r.cents);
    r.cells[5] = column(st, 7);
    r.cells[6] = QString::number(sqlite3_column_int64(st, 8));
    r.cells[7] = column(st, 9);
    rows.push_back(std::move(r));
  }
  sqlite3_finalize(st);
  sqlite3_close(h);
  return rows;
}

// Trimmed and case-insensitive, so "c00001 " and "C00001" fall in one group. Both group boundaries
// in layout use this test.
bool sameAccount(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// What goes where: a page is a list of these, laid out first because the footer names the page count.
enum class Kind { PageHeader, ColumnHeader, GroupHeader, Continued, Detail, GroupFooter, ReportFooter };
// y is the item's top edge in mm on its page.
struct Item {
  Kind kind;
  double y;
  int row;    // detail, group header: the row; group footer: its last row
  int first;  // group footer: its first row
};

std::vector<std::vector<Item>> layout(const std::vector<Row>& rows) {
  std::vector<std::vector<Item>> pages;
  double y = 0, bodyTop = 0;
  int groupStart = -1;
  // Starts a page with the page header and, if asked, the column header. When a group runs on, a
  // Continued header for groupStart follows. bodyTop marks where the body begins, so fit never
  // breaks a page that has no body yet.
  auto open = [&](bool continued, bool columns) {
    pages.emplace_back();
    y = kTop;
    pages.back().push_back({Kind::PageHeader, y, -1, -1});
    y += kPageHeader;
    if (columns) {
      pages.back().push_back({Kind::ColumnHeader, y, -1, -1});
      y += kColumnHeader;
    }
    if (continued) {
      pages.back().push_back({Kind::Continued, y, groupStart, -1});
      y += kGroupHeader;
    }
    bodyTop = y;
  };
  auto fit = [&](double h, bool continued, bool columns = true) {
    // Breaks only when the item would cross kFooterTop and the page already holds body content.
    // The 1e-6 absorbs rounding. An item taller than the body space stays on its otherwise empty
    // page rather than opening pages forever.
    if (y + h > kFooterTop + 1e-6 && y > bodyTop + 1e-6) open(continued, columns);
  };
  open(false, true);
  const int n = int(rows.size());
  for (int r = 0; r < n; ++r) {
    if (r == 0 || !sameAccount(rows[r].account, rows[r - 1].account)) {
      groupStart = r;
      // The group header is reserved together with one detail, so a header never ends a page
      // alone.
      fit(kGroupHeader + kDetail, false);
      pages.back().push_back({Kind::GroupHeader, y, r, -1});
      y += kGroupHeader;
    }
    const bool last = r + 1 == n || !sameAccount(rows[r + 1].account, rows[r].account);
    // A group's last detail is reserved together with the group footer, so the footer does not
    // start a page on its own. A break here passes continued = true, which repeats the account
    // header on the new page.
    fit(kDetail + (last ? kGroupFooter : 0), true);
    pages.back().push_back({Kind::Detail, y, r, -1});
    y += kDetail;
    if (last) {
      fit(kGroupFooter, false);
      pages.back().push_back({Kind::GroupFooter, y, r, groupStart});
      y += kGroupFooter;
    }
  }
  // The report footer may open a page of its own, without a column header.
  fit(kReportFooter, false, false);
  // Row n − 1 and first 0 make the footer cover every row through the same count and sums formula.
  // With no rows, the count is 0, and size_t(−1) + 1 wraps to 0, so the total is sums[0] − sums[0]
  // = 0.
  pages.back().push_back({Kind::ReportFooter, y, n - 1, 0});
  return pages;
}

class Painter {
 public:
  explicit Painter(reportlib::PdfDocumentWriter& w) : m_w(w) {}

  // A text in its box (mm): centred vertically, aligned, written as one glyph run.
  void text(Font& f, const QString& t, double x, double y, double w, double h, bool right = false, bool centre = false) {
    const qsizetype n = t.size();
    QList<quint32> glyphs(n);
    QList<QPointF> at(n);
    double width = 0;
    // The low byte of each character indexes the cached tables. The summed advances give the run's
    // width for alignment.
    for (qsizetype i = 0; i < n; ++i) width += f.advance[t[i].unicode() & 0xff];
    double gx = x * kScale + (right ? w * kScale - width : centre ? (w * kScale - width) / 2 : 0);
    // The baseline is the box top plus half the spare height plus the ascent, which centres the
    // font's height in the box.
    const double base = y * kScale + (h * kScale - f.height) / 2 + f.ascent;
    for (qsizetype i = 0; i < n; ++i) {
      const ushort c = t[i].unicode() & 0xff;
      glyphs[i] = f.glyph[c];
      at[i] = QPointF(gx, base);
      gx += f.advance[c];
    }
    m_w.glyphs(f.raw, t, glyphs, at, gx, 0, 1);
  }
  // A band item: its box as tall as its font.
  void band(Font& f, const QString& t, double x, double y, double w, bool right = false, bool centre = false) {
    // The box is exactly the font's height, so the text's top sits at y.
    text(f, t, kLeft + x, y, w, f.height / kScale, right, centre);
  }
  // The rule runs from the 12 mm margin to 198 mm, at a y already in device units.
  void line(double yDevice) { m_w.line(QPointF(kLeft * kScale, yDevice), QPointF((210 - 12) * kScale, yDevice)); }

 private:
  reportlib::PdfDocumentWriter& m_w;
};

}  // namespace

// Returns 0 if the PDF cannot be opened or finished; otherwise it returns the page count.
int drawGlyphFloor(const QString& database, const QString& pdf) {
  const std::vector<Row> rows = readRows(database);
  const std::vector<std::vector<Item>> pages = layout(rows);
  const QDateTime printed = QDateTime::currentDateTime();
  const QString date = printed.toString(QStringLiteral("dd/MM/yyyy")), time = printed.toString(QStringLiteral("HH:mm:ss"));
  // sums[i] is the cents of rows before i, so rows first..last total sums[last + 1] − sums[first].
  // For cents 100, 250 and 50, the sums are 0, 100, 350 and 400, and rows 1..2 total 400 − 100 =
  // 350.
  std::vector<qint64> sums(rows.size() + 1, 0);  // running sums of the amounts, for the totals
  for (size_t i = 0; i < rows.size(); ++i) sums[i + 1] = sums[i] + rows[i].cents;

  QFile out(pdf);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  reportlib::PdfDocumentWriter writer(out, kDpi);
  Painter d(writer);
  Font f7(7, false), f8(8, false), f8b(8, true), f85b(8.5, true), f9b(9, true), f12b(12, true), f13b(13, true);
  // The page count is known from layout before page one is drawn, which the "Página n de m" footer
  // needs.
  const QString pages_ = QString::number(pages.size());
  for (size_t pg = 0; pg < pages.size(); ++pg) {
    writer.beginPage(210, kPageHeight);
    for (const Item& it : pages[pg]) {
      switch (it.kind) {
        case Kind::PageHeader:
          d.band(f13b, QStringLiteral("Bonos del Litoral S.A."), 0, it.y, 130);
          d.band(f8, QStringLiteral("Fecha: ") + date, 130, it.y + 1, 56, true);
          d.band(f8, QStringLiteral("San Martín 1234 "), 0, it.y + 6.5, 130);
          d.band(f8, QStringLiteral("Rosario"), 0, it.y + 10.5, 90);
          d.band(f8, QStringLiteral("Tel.: 0341 4123456"), 90, it.y + 10.5, 96);
          d.band(f12b, QStringLiteral("Reporte de Chequeras de Bonos"), 0, it.y + 16.5, 186, false, true);
          d.band(f8, QStringLiteral("Fecha:  -   Cuenta: -  Numero:  - "), 0, it.y + 23.5, 186, false, true);
          break;
        case Kind::ColumnHeader: {
          double x = kLeft;
          for (int c = 0; c < 8; ++c) {
            d.text(f8b, QString::fromUtf8(kHeaders[c]), x + kPad, it.y, kWidths[c] - 2 * kPad, kColumnHeader, kRight[c]);
            x += kWidths[c];
          }
          // The rule sits one device unit above the column header's bottom edge.
          d.line((it.y + kColumnHeader) * kScale - 1);
          break;
        }
        case Kind::GroupHeader:
        case Kind::Continued:
          d.band(f85b,
                 QStringLiteral("Cuenta: ") + rows[it.row].account + QStringLiteral("  ") + rows[it.row].name +
                     (it.kind == Kind::Continued ? QStringLiteral(" (continuación)") : QString()),
                 0, it.y + 1, 186);
          break;
        case Kind::Detail: {
          double x = kLeft;
          for (int c = 0; c < 8; ++c) {
            d.text(f8, rows[it.row].cells[c], x + kPad, it.y, kWidths[c] - 2 * kPad, kDetail, kRight[c]);
            x += kWidths[c];
          }
          break;
        }
        case Kind::GroupFooter:
        case Kind::ReportFooter: {
          const bool report = it.kind == Kind::ReportFooter;
          Font& f = report ? f9b : f8b;
          const double dy = report ? 2.5 : 1.5;
          // The rule sits one device unit below the footer's top, above its texts.
          d.line(it.y * kScale + 1);
          d.band(report ? f9b : f8,
                 (report ? QStringLiteral("Total de chequeras: ") : QStringLiteral("Chequeras de la cuenta: ")) +
                     grouped(it.row - it.first + 1),
                 report ? 0 : 18, it.y + dy, report ? 82 : 64);
          // x is 74 mm (the first four widths) plus the padding, and the width is 28 − 2.4 mm.
          // This right-aligns the total under the detail rows' amount column.
          d.band(f, money(sums[size_t(it.row) + 1] - sums[size_t(it.first)]), kWidths[0] + kWidths[1] + kWidths[2] + kWidths[3] + kPad,
                 it.y + dy, kWidths[4] - 2 * kPad, true);
          break;
        }
      }
    }
    // The page footer is drawn on every page at a fixed height, apart from the laid-out items.
    d.band(f7, QStringLiteral("Impreso el ") + date + QStringLiteral(" a las ") + time, 0, kFooterTop + 1.5, 100);
    d.band(f7, QStringLiteral("Página %1 de ").arg(pg + 1) + pages_, 126, kFooterTop + 1.5, 60, true);
    writer.endPage();
  }
  if (!writer.finish(QStringLiteral("Reporte de Chequeras de Bonos"), QStringLiteral("floor"))) return 0;
  return int(pages.size());
}
