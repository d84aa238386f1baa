/*
 * Paints one laid-out page by walking its band placements, finding each band's definition and
 * drawing texts, images and rules onto a PageSurface. Positions in millimetres become device units
 * through m_scale. Fonts are cached per size and weight with their Latin-1 glyph indices and
 * advances precomputed, so most plain text becomes a glyph run. Column sources are cached per
 * part. Detail rows either use a band picked by a kind field or draw their formatted cells column
 * by column; every other band goes through placeBand and resolveBandText. A band cut across pages
 * draws only the lines whose tops fall in this page's slice.
 */
#include "platform/reportlib/PagePainter.h"

#include <QImage>
#include <QRegularExpression>

#include "platform/reportlib/BandGeometry.h"
#include "platform/reportlib/BandText.h"
#include "platform/reportlib/CellFormatter.h"
#include "platform/reportlib/PageSurface.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/TextWrap.h"

namespace reportlib {

namespace {

// A band text that is only a figure (a total, a count, a page number) shrinks rather than loses digits.
bool looksLikeFigure(const QString& text) {
  // An optional sign, opening parenthesis or dollar sign, then a digit followed only by digits,
  // dots, commas and blanks, with an optional closing parenthesis. "(1.234,50)" and "- 12" match;
  // "12 kg" does not.
  static const QRegularExpression re(QStringLiteral("^\\s*[-+(]?\\$?\\s*\\d[\\d.,\\s]*\\)?\\s*$"));
  return re.match(text).hasMatch();
}

// A text drawn on one line: its line breaks (a note of several lines) become blanks.
QString oneLine(const QString& text) {
  if (!text.contains(u'\n') && !text.contains(u'\r')) return text;
  QString out = text;
  // "\r\n" is replaced first, so a two-character break becomes one blank rather than two.
  out.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
  return out;
}

}  // namespace

// Latin-1 glyphs and advances are cached per font: a cell of plain text is measured by table look-ups
// and drawn as a glyph run, without a text layout. Other texts take the painter's full text path.
struct PagePainter::FontEntry {
  QFont font;
  std::unique_ptr<QFontMetricsF> metrics;
  QRawFont raw;
  // Indexed by Latin-1 code. 0 marks a character the raw font has no single glyph for, which sends
  // the whole text to the surface's text path.
  std::array<quint32, 256> glyphs;
  // Advances in device units of the metrics device; textWidth sums them and drawGlyphs places
  // glyphs with them.
  std::array<float, 256> widths;
  // In device units; drawText uses them to centre a line vertically in its box.
  double ascent = 0, height = 0;
};

PagePainter::PagePainter(const ReportDocument& doc, PageSurface& surface, double dotsPerInch)
    : m_doc(doc), m_s(surface), m_scale(dotsPerInch / 25.4) {}

PagePainter::~PagePainter() = default;

PagePainter::FontEntry& PagePainter::font(double pointSize, bool bold) {
  // Tenths of a point, doubled, with bold in the lowest bit: 9.5 pt bold gives 95*2+1 = 191. Sizes
  // that truncate to the same tenth share one entry.
  const quint32 key = quint32(pointSize * 10) * 2 + (bold ? 1 : 0);
  auto it = m_fonts.find(key);
  if (it == m_fonts.end()) {
    // The entry is held through a shared_ptr, so the references font() returns stay valid when the
    // hash grows.
    auto e = std::make_shared<FontEntry>();
    e->font = QFont(QStringLiteral("DejaVu Sans"));
    e->font.setPointSizeF(pointSize);
    e->font.setBold(bold);
    e->metrics = std::make_unique<QFontMetricsF>(e->font, m_s.metricsDevice());
    e->raw = QRawFont::fromFont(e->font);
    // The raw font is sized in pixels of the metrics device, so glyph runs match the measured
    // advances: 10 pt at 300 dpi gives 41.67 px.
    e->raw.setPixelSize(pointSize * m_s.metricsDevice()->logicalDpiY() / 72.0);
    for (int c = 0; c < 256; ++c) {
      const QChar ch(c);
      int count = 1;
      quint32 glyph = 0;
      // A missing raw font, a failed lookup, or anything other than exactly one glyph leaves glyph
      // 0, which marks the character as not cached.
      if (!e->raw.isValid() || !e->raw.glyphIndexesForChars(&ch, 1, &glyph, &count) || count != 1) glyph = 0;
      e->glyphs[c] = glyph;
      e->widths[c] = float(e->metrics->horizontalAdvance(ch));
    }
    e->ascent = e->metrics->ascent();
    e->height = e->metrics->height();
    it = m_fonts.insert(key, e);
  }
  return *it.value();
}

double PagePainter::textWidth(FontEntry& f, const QString& text) {
  double w = 0;
  for (const QChar c : text) {
    // One character beyond Latin-1 sends the whole text to the font metrics, because the table has
    // no entry for it.
    if (c.unicode() > 255) return f.metrics->horizontalAdvance(text);
    w += f.widths[c.unicode()];
  }
  return w;
}

void PagePainter::drawText(FontEntry& f, const QString& text, double xMm, double yMm, double widthMm, double heightMm, Qt::Alignment align,
                           bool shrink) {
  if (text.isEmpty()) return;
  const double width = mm(widthMm);
  QString shown = text;
  double w = textWidth(f, text);
  // The line box is centred in the cell. Example: a 5 mm box at 300 dpi is 59.06 units; with a
  // line height of 40 units the box starts 9.53 units down, and the baseline lies one ascent below
  // that.
  const double baseline = mm(yMm) + (mm(heightMm) - f.height) / 2 + f.ascent;
  // A figure too wide for its box keeps every digit and is squeezed by width/w towards the left
  // edge, so alignment does not apply. A 120-unit text in a 100-unit box is drawn at 0.833.
  if (w > width && shrink && width > 0) {
    if (!drawGlyphs(f, shown, mm(xMm), baseline, width / w))
      m_s.text(f.font, f.raw, *f.metrics, shown, QPointF(mm(xMm), baseline), mm(xMm), width / w);
    return;
  }
  if (w > width) {
    // Other texts are cut with an ellipsis and measured again, so right or centred alignment uses
    // the shortened width.
    shown = f.metrics->elidedText(text, Qt::ElideRight, width);
    w = f.metrics->horizontalAdvance(shown);
  }
  double x = mm(xMm);
  if (align & Qt::AlignRight) x += width - w;
  else if (align & Qt::AlignHCenter) x += (width - w) / 2;
  // Texts the glyph cache cannot cover fall back to the surface's full text path at normal width.
  if (!drawGlyphs(f, shown, x, baseline)) m_s.text(f.font, f.raw, *f.metrics, shown, QPointF(x, baseline), x, 1);
}

bool PagePainter::drawGlyphs(FontEntry& f, const QString& text, double x, double baseline, double xScale) {
  const double origin = x;
  const qsizetype n = text.size();
  // Positions come from the cached advances. The x left after the loop is where the run ends, and
  // the surface receives it as endX.
  QList<quint32> glyphs(n);
  QList<QPointF> positions(n);
  for (qsizetype i = 0; i < n; ++i) {
    const ushort c = text[i].unicode();
    if (c > 255 || f.glyphs[c] == 0) return false;
    glyphs[i] = f.glyphs[c];
    positions[i] = QPointF(x, baseline);
    x += f.widths[c];
  }
  m_s.glyphs(f.raw, text, glyphs, positions, x, origin, xScale);
  return true;
}

// Each part's columns are resolved once per painter: the position of the column's field in that
// part's rows, and the field's type for formatting.
const QVector<PagePainter::ColumnSource>& PagePainter::columnsOf(int part) {
  auto it = m_columns.find(part);
  if (it == m_columns.end()) {
    QVector<ColumnSource> cols;
    const ReportDefinition& d = m_doc.part(part).definition();
    for (const Column& c : d.columns) cols.push_back({m_doc.part(part).rows().columnOf(c.field), d.field(c.field)->type});
    it = m_columns.insert(part, cols);
  }
  return it.value();
}

void PagePainter::drawImage(const QString& hex, double xMm, double yMm, double widthMm, double heightMm) {
  QImage image;
  // A blank string, bytes QImage cannot decode, or a null result leave the box empty.
  if (hex.trimmed().isEmpty() || !image.loadFromData(QByteArray::fromHex(hex.trimmed().toLatin1())) || image.isNull()) return;
  QSizeF box(mm(widthMm), mm(heightMm));
  // The image keeps its proportions and sits at the box's top-left corner: a 200×100 image in a
  // 30×30 mm box is drawn 30×15 mm.
  const QSizeF fitted = QSizeF(image.size()).scaled(box, Qt::KeepAspectRatio);
  m_s.image(QRectF(QPointF(mm(xMm), mm(yMm)), fitted), image);
}

void PagePainter::paintPage(int pageIndex) {
  const ReportLayout& layout = m_doc.layout();
  const PageLayout& page = layout.pages[pageIndex];
  const double left = m_doc.definition().marginLeft;
  const double right = layout.pageWidth - m_doc.definition().marginRight;

  for (qsizetype bandIndex = 0; bandIndex < page.bands.size(); ++bandIndex) {
    const Placement& pl = page.bands[bandIndex];
    // Of a band cut over pages, this page shows the lines whose tops lie in its part, moved up to its place.
    const BandSlice shown = page.sliceOf(bandIndex);
    // top is where the band's own y = 0 falls on this page. A band placed at 20 mm whose slice
    // starts 40 mm into it has top = -20, so its line at 45 mm lands at 25 mm.
    const double from = shown.from, top = pl.y - from;
    // A line is drawn when its top lies in [from, to), within 0.01 mm. from <= 0 means the slice
    // starts at the band's top; a negative to means it runs to the band's end.
    const auto shows = [&](double lineTop) { return (from <= 0 || lineTop >= from - 0.01) && (shown.to < 0 || lineTop < shown.to - 0.01); };
    const ReportDocument& part = m_doc.part(pl.part);
    const ReportDefinition& d = part.definition();
    const Band* band = nullptr;
    switch (pl.kind) {
      case BandKind::ReportHeader: band = &d.reportHeader; break;
      case BandKind::PageHeader: band = &d.pageHeader; break;
      case BandKind::ReportFooter: band = &d.reportFooter; break;
      case BandKind::PageFooter: band = &d.pageFooter; break;
      case BandKind::GroupHeader: band = &d.groups[pl.level].header; break;
      case BandKind::GroupFooter: band = &d.groups[pl.level].footer; break;
      case BandKind::ColumnHeader: {
        // With no height set, nothing is drawn here.
        if (d.columnHeaderHeight <= 0) continue;  // the layout names its columns in a band of its own
        FontEntry& f = font(d.detailFontSize, true);
        double x = left;
        for (const Column& c : d.columns) {
          drawText(f, c.header, x + kCellPadding, pl.y, c.width - 2 * kCellPadding, d.columnHeaderHeight, c.align);
          x += c.width;
        }
        // The rule is one device unit above the header's bottom edge, so it stays inside the band.
        const double lineY = mm(pl.y + d.columnHeaderHeight) - 1;
        m_s.line(QPointF(mm(left), lineY), QPointF(mm(right), lineY));
        continue;
      }
      case BandKind::Detail: {
        const ReportRows& rows = part.rows();
        // When the definition has a kind field, the row's value in that field may pick a band that
        // replaces the cells. That band is then painted like any other, with the row's context.
        band = d.kindField.isEmpty() ? nullptr : d.kindBand(rows.at(pl.index, rows.columnOf(d.kindField)));
        if (band) break;
        FontEntry& f = font(d.detailFontSize, false);
        const QVector<ColumnSource>& cols = columnsOf(pl.part);
        double x = left;
        for (int i = 0; i < d.columns.size(); ++i) {
          const Column& c = d.columns[i];
          const QString text = formatCell(rows.at(pl.index, cols[i].column), cols[i].type, c.format);
          if (c.wrap) {
            // Each line where a one-line cell would stand, one line height further down.
            const QStringList lines = cellLines(d, c, text);
            // Wrapped lines step by one line height from the row's top, and each line is tested
            // separately against the page slice.
            const double step = lineHeightMm(d.detailFontSize, false);
            for (int k = 0; k < lines.size(); ++k)
              if (shows(rowLineTop(d, k)))
                drawText(f, lines[k], x + kCellPadding, top + k * step, c.width - 2 * kCellPadding, d.detailHeight, c.align, true);
          } else if (shows(rowLineTop(d, 0))) {
            // A one-line cell is drawn only on the page where the row's first line falls. Cells
            // that are not text shrink rather than lose digits.
            drawText(f, oneLine(text), x + kCellPadding, top, c.width - 2 * kCellPadding, d.detailHeight, c.align,
                     cols[i].type != FieldType::Text);
          }
          x += c.width;
        }
        continue;
      }
    }
    BandContext ctx = bandContext(m_doc, pl);
    ctx.page = pageIndex + 1;
    ctx.pages = int(layout.pages.size());
    // The rule above a group or report footer is drawn only on the page where the footer begins,
    // not on pages that continue it.
    if ((pl.kind == BandKind::GroupFooter || pl.kind == BandKind::ReportFooter) && from <= 0) {
      const double lineY = mm(pl.y) + 1;
      m_s.line(QPointF(mm(left), lineY), QPointF(mm(right), lineY));
    }
    // A continued band gets " (continuación)" once, on the last line of its first item whose text
    // is not blank.
    bool marked = !pl.continued;
    // Only a page header is limited in height; -1 lets other bands take what they need.
    const BandPlaces places = placeBand(*band, ctx, pl.kind == BandKind::PageHeader ? layout.pageHeaderLimit : -1);
    for (qsizetype i = 0; i < band->items.size(); ++i) {
      const TextItem& t = band->items[i];
      const ItemPlace& place = places.items[i];
      if (!place.shown) continue;
      const double y = top + t.y + place.dy;
      if (!t.image.isEmpty()) {
        if (shows(t.y + place.dy))
          drawImage(resolveBandText(QLatin1Char('{') + t.image + QLatin1Char('}'), ctx), left + t.x, y, t.width, t.height);
        continue;
      }
      FontEntry& f = font(t.fontSize, t.bold);
      // The font's line height is converted back to millimetres, because drawText takes its box in
      // millimetres.
      const double h = f.height / m_scale;
      QStringList lines = t.wrap ? place.lines : QStringList{oneLine(resolveBandText(t.text, ctx))};
      if (!marked && !lines.join(QString()).trimmed().isEmpty()) {
        lines.last() += QStringLiteral(" (continuación)");
        marked = true;
      }
      // An item tied to one of the definition's columns shrinks like a cell, as do wrapped items
      // and texts that look like figures.
      const bool inColumn = !t.column.isEmpty() && d.columnIndex(t.column) >= 0;
      const double x = left + itemX(t, d), width = itemWidth(t, d), step = lineHeightMm(t.fontSize, t.bold);
      for (int k = 0; k < lines.size(); ++k)
        if (shows(t.y + place.dy + k * step))
          drawText(f, lines[k], x, y + k * step, width, h, t.align, inColumn || t.wrap || looksLikeFigure(lines[k]));
    }
  }
}

}  // namespace reportlib
