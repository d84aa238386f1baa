/*
 * Works out where band items and detail rows print and where a tall band may be cut. `placeBand`
 * decides which items show and wraps their texts; `arrange` then moves items down under wrapped
 * lines and up past hidden lines, which yields the band's height. Under a limit, `placeBand` trims
 * the longest wrapped text and arranges again until the band fits. `bandInk` and `rowInk` turn the
 * places into vertical spans, from which `cutsBetween` picks the break points. Row heights come
 * from the tallest wrapped cell, formatted as it prints.
 */
#include "platform/reportlib/BandGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/reportlib/CellFormatter.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/TextWrap.h"

namespace reportlib {

double itemX(const TextItem& item, const ReportDefinition& definition) {
  // An empty or unknown column name (index below 0) falls back to the item's own x.
  const int column = item.column.isEmpty() ? -1 : definition.columnIndex(item.column);
  return column >= 0 ? definition.columnX(column) + kCellPadding : item.x;
}

double itemWidth(const TextItem& item, const ReportDefinition& definition) {
  const int column = item.column.isEmpty() ? -1 : definition.columnIndex(item.column);
  // A 30 mm column leaves 30 - 2 * 1.2 = 27.6 mm.
  return column >= 0 ? definition.columns[column].width - 2 * kCellPadding : item.width;
}

namespace {

// Where the items stand, given their lines: a wrapped text's lines beyond its first push down what stands
// below it across its width, and the whole line that stands there (a line of column titles moves as one);
// items beside it stay. A hidden item alone on its line gives that line up.
void arrange(const Band& band, const ReportDefinition& d, BandPlaces& out) {
  const qsizetype n = band.items.size();
  out.height = band.height;
  // Items whose y differ by less than 0.01 mm stand on one line.
  auto sameLine = [](double a, double b) { return qAbs(a - b) < 0.01; };
  QVector<double> extra(n, 0), down(n, 0);
  // Three lines at 4 mm line height give an extra of 8 mm.
  for (qsizetype i = 0; i < n; ++i)
    if (out.items[i].lines.size() > 1)
      extra[i] = (out.items[i].lines.size() - 1) * lineHeightMm(band.items[i].fontSize, band.items[i].bold);
  QVector<qsizetype> order(n);
  for (qsizetype i = 0; i < n; ++i) order[i] = i;
  // The stable sort keeps declaration order among items with equal y, so each line's items are
  // contiguous.
  std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return band.items[a].y < band.items[b].y; });
  double grow = 0;
  for (qsizetype first = 0; first < n;) {
    const double y = band.items[order[first]].y;
    qsizetype last = first;
    while (last < n && sameLine(band.items[order[last]].y, y)) ++last;
    double push = 0;
    for (qsizetype k = first; k < last; ++k) {
      const qsizetype i = order[k];
      const double left = itemX(band.items[i], d), right = left + itemWidth(band.items[i], d);
      // Each shown item on an earlier line that overlaps this item by more than 0.01 mm across
      // pushes it by its own push plus its extra. The line takes the largest push, so the whole
      // line moves as one.
      for (qsizetype above = 0; above < first; ++above) {
        const qsizetype j = order[above];
        const double l = itemX(band.items[j], d), r = l + itemWidth(band.items[j], d);
        if (out.items[j].shown && l < right - 0.01 && left < r - 0.01) push = qMax(push, down[j] + extra[j]);
      }
    }
    for (qsizetype k = first; k < last; ++k) {
      const qsizetype i = order[k];
      down[i] = push;
      out.items[i].dy = push;
      // Hidden items still move, but only shown ones make the band grow.
      if (out.items[i].shown) grow = qMax(grow, push + extra[i]);
    }
    first = last;
  }
  out.height += grow;
  QVector<double> lift(n, 0);
  // A hidden item whose line has no shown item lifts every item below it by the gap to the next
  // line. For example, hidden at y 10 with the next line at 14 lifts the lower items by 4.
  for (qsizetype h = 0; h < n; ++h) {
    if (out.items[h].shown) continue;
    const double y = band.items[h].y;
    double next = -1;
    bool shared = false;
    for (qsizetype i = 0; i < n; ++i) {
      const double yi = band.items[i].y;
      if (out.items[i].shown && sameLine(yi, y)) shared = true;
      if (yi > y + 0.01 && (next < 0 || yi < next)) next = yi;
    }
    if (shared || next < 0) continue;
    for (qsizetype i = 0; i < n; ++i)
      if (band.items[i].y > y + 0.01) lift[i] += next - y;
  }
  // The band closes up as far as its lowest content moved up (or went away).
  double before = 0, after = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const TextItem& t = band.items[i];
    // Text counts one line height and an image its own height.
    const double height = t.image.isEmpty() ? lineHeightMm(t.fontSize, t.bold) : t.height;
    before = qMax(before, t.y + height);
    out.items[i].dy -= lift[i];
    if (out.items[i].shown) after = qMax(after, t.y - lift[i] + height);
  }
  // The band shrinks by the distance between the lowest declared bottom and the lowest shown
  // bottom after lifting: 20 and 16 take off 4 mm, never below zero.
  out.height = qMax(0.0, out.height - qMax(0.0, before - after));
}

}  // namespace

BandPlaces placeBand(const Band& band, const BandContext& ctx, double maxHeight) {
  const qsizetype n = band.items.size();
  BandPlaces out;
  out.items.resize(n);
  out.height = band.height;
  // A band with nothing variable keeps its declared height, and every item keeps its defaults:
  // shown, no shift and no lines.
  if (!band.variable()) return out;
  const ReportDefinition& d = ctx.doc->definition();
  for (qsizetype i = 0; i < n; ++i) {
    const TextItem& t = band.items[i];
    ItemPlace& p = out.items[i];
    p.shown = itemShown(t, ctx);
    // Only shown, wrapping text items get lines; images and non-wrapping texts keep an empty list.
    if (p.shown && t.wrap && t.image.isEmpty()) p.lines = wrapLines(resolveBandText(t.text, ctx), t.fontSize, t.bold, itemWidth(t, d));
  }
  arrange(band, d, out);
  // Beyond its limit the band gives up the last lines of its longest wrapped text, which ends in "…" to say
  // that it was cut.
  while (maxHeight >= 0 && out.height > maxHeight + 1e-6) {
    qsizetype longest = -1;
    for (qsizetype i = 0; i < n; ++i)
      if (out.items[i].lines.size() > 1 && (longest < 0 || out.items[i].lines.size() > out.items[longest].lines.size())) longest = i;
    // With no text of two or more lines left, the loop stops even if the band still exceeds the
    // limit.
    if (longest < 0) break;
    QStringList& lines = out.items[longest].lines;
    const double step = lineHeightMm(band.items[longest].fontSize, band.items[longest].bold);
    // Drops the lines that cover the excess, at least one, keeping at least one line. An excess of
    // 7 mm at 4 mm lines gives ceil(1.75) = 2; the 1e-6 keeps an exact multiple from rounding up.
    const qsizetype drop = qBound(qsizetype(1), qsizetype(std::ceil((out.height - maxHeight) / step - 1e-6)), lines.size() - 1);
    lines.resize(lines.size() - drop);
    if (!lines.last().endsWith(QStringLiteral("…"))) lines.last() += QStringLiteral(" …");
    arrange(band, d, out);
  }
  return out;
}

double bandHeight(const Band& band, const BandContext& ctx, double maxHeight) {
  // A band with nothing variable skips the placement work.
  return band.variable() ? placeBand(band, ctx, maxHeight).height : band.height;
}

QVector<Cut> cutsBetween(QVector<Ink> inks) {
  std::sort(inks.begin(), inks.end(), [](const Ink& a, const Ink& b) { return a.top < b.top; });
  QVector<Cut> cuts;
  // The first span's top, never below 0, caps every lead.
  const double first = inks.isEmpty() ? 0 : qMax(0.0, inks.first().top);
  double reach = -1e9, lastTop = -1e9;  // the lowest bottom and top of everything above
  for (const Ink& i : inks) {
    // A cut needs a span above it, every earlier span ending at or before this top (within 1e-4),
    // and a top past the last cut, so spans sharing a top give one cut.
    if (reach > -1e8 && reach <= i.top + 1e-4 && (cuts.isEmpty() || i.top > cuts.last().at + 1e-4))
      cuts.push_back({i.top, qBound(0.0, qMin(i.top - lastTop - 0.02, i.top - 0.05), first)});
    reach = qMax(reach, i.bottom);
    lastTop = qMax(lastTop, i.top);
  }
  return cuts;
}

QVector<Ink> bandInk(const Band& band, const BandPlaces& places) {
  QVector<Ink> out;
  for (qsizetype i = 0; i < band.items.size(); ++i) {
    const TextItem& t = band.items[i];
    const ItemPlace& p = places.items[i];
    if (!p.shown) continue;
    const double top = t.y + p.dy;
    if (!t.image.isEmpty()) {
      out.push_back({top, top + t.height});
      continue;
    }
    const double step = lineHeightMm(t.fontSize, t.bold);
    // A wrapped text gives one span per line, at least one; a non-wrapping text gives a single
    // span.
    const qsizetype lines = t.wrap ? qMax(qsizetype(1), p.lines.size()) : 1;
    for (qsizetype k = 0; k < lines; ++k) out.push_back({top + k * step, top + (k + 1) * step});
  }
  return out;
}

double rowLineTop(const ReportDefinition& d, qsizetype line) {
  const double step = lineHeightMm(d.detailFontSize, false);
  return line * step + (d.detailHeight - step) / 2;
}

QVector<Ink> rowInk(const ReportDocument& part, qint32 row) {
  const ReportDefinition& d = part.definition();
  const double step = lineHeightMm(d.detailFontSize, false);
  QVector<Ink> out;
  for (qsizetype k = 0, n = rowLines(part, row); k < n; ++k) out.push_back({rowLineTop(d, k), rowLineTop(d, k) + step});
  return out;
}

QStringList cellLines(const ReportDefinition& definition, const Column& column, const QString& text) {
  return wrapLines(text, definition.detailFontSize, false, column.width - 2 * kCellPadding);
}

qsizetype rowLines(const ReportDocument& part, qint32 row) {
  const ReportDefinition& d = part.definition();
  // Without wrapping columns every row is one line, and no cell is formatted.
  if (!d.wrapsColumns()) return 1;
  const ReportRows& rows = part.rows();
  qsizetype most = 1;
  for (const Column& c : d.columns) {
    if (!c.wrap) continue;
    // The cell is formatted as it prints, so the counted lines match the painted ones.
    const QString text = formatCell(rows.at(row, rows.columnOf(c.field)), d.field(c.field)->type, c.format);
    most = qMax(most, cellLines(d, c, text).size());
  }
  return most;
}

double rowHeight(const ReportDocument& part, qint32 row) {
  const ReportDefinition& d = part.definition();
  const qsizetype lines = rowLines(part, row);
  // Three lines at detail height 5 and 4 mm lines give 5 + 2 * 4 = 13.
  return lines > 1 ? d.detailHeight + (lines - 1) * lineHeightMm(d.detailFontSize, false) : d.detailHeight;
}

}  // namespace reportlib
