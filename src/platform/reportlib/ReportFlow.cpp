/*
 * Turns a report's paged layout into one continuous sequence of lines for file formats without
 * pages, handing each line to a sink. Bands placed on the pages are visited in order. A band's
 * items are grouped into lines by their top and ordered left to right, giving Text lines, or
 * Totals lines with one cell per detail column when items stand in columns.
 */
#include "platform/reportlib/ReportFlow.h"

#include <algorithm>

#include "platform/reportlib/BandText.h"
#include "platform/reportlib/CellFormatter.h"
#include "platform/reportlib/ReportDocument.h"

namespace reportlib {
namespace {

// A line whose items stand in detail columns: labels go into the column they start in.
FlowLine totalsLine(const QList<const TextItem*>& line, const ReportDefinition& d, const BandContext& ctx) {
  // One empty, untyped cell per detail column, so each text lands at its column's index.
  FlowLine out;
  out.kind = FlowLine::Totals;
  for (const Column& c : d.columns) {
    out.columns << &c;
    out.texts << QString();
    out.values << rt::Value();
    out.types << FieldType::Text;
  }
  for (const TextItem* t : line) {
    if (!itemShown(*t, ctx)) continue;
    int column = d.columnIndex(t->column);
    // An item naming no known column goes in the last column whose left edge lies at or before its
    // x (0.01 mm slack): edges 0, 30, 60 and x = 45 give column 1.
    if (column < 0) {
      column = 0;
      while (column + 1 < d.columns.size() && d.columnX(column + 1) <= t->x + 0.01) ++column;
    }
    FieldType type = FieldType::Text;
    // Only items with a column set yield a typed value; the others print as labels.
    const rt::Value v = t->column.isEmpty() ? rt::Value() : bandValue(t->text, ctx, &type);
    // A total already worked out gives its own text: resolving the template would sum its rows again.
    const QString s = (v.isEmpty() ? resolveBandText(t->text, ctx) : totalText(v, type)).trimmed();
    if (s.isEmpty() || column < 0) continue;
    QString& cell = out.texts[column];
    // Texts sharing a cell are joined by a blank; the cell keeps the first typed value.
    cell += (cell.isEmpty() ? QString() : QStringLiteral(" ")) + s;
    if (!v.isEmpty() && out.values[column].isEmpty()) {
      out.values[column] = v;
      out.types[column] = type;
    }
  }
  out.spans = QVector<int>(out.texts.size(), 1);
  // A label cell without a value spans the empty cells after it, and those get span 0: texts
  // "Total", "", "", "9" give spans 3, 0, 0, 1.
  for (int i = 0; i < out.texts.size(); ++i) {
    if (out.texts[i].isEmpty() || !out.values[i].isEmpty()) continue;
    for (int k = i + 1; k < out.texts.size() && out.texts[k].isEmpty(); ++k) {
      ++out.spans[i];
      out.spans[k] = 0;
    }
    i += out.spans[i] - 1;
  }
  return out;
}

// Items whose tops lie within 2.5 mm of a line's first item share that line.
void emitBand(const Band& band, const ReportDefinition& d, const BandContext& ctx, const std::function<void(const FlowLine&)>& sink) {
  QList<const TextItem*> items;
  for (const TextItem& t : band.items) items << &t;
  // Stable sorts keep the band's order among equal tops and equal x; tops 0, 2 and 3 give the
  // lines {0, 2} and {3}.
  std::stable_sort(items.begin(), items.end(), [](const TextItem* a, const TextItem* b) { return a->y < b->y; });
  for (qsizetype i = 0; i < items.size();) {
    qsizetype j = i;
    while (j < items.size() && items[j]->y - items[i]->y < 2.5) ++j;
    QList<const TextItem*> line(items.begin() + i, items.begin() + j);
    std::stable_sort(line.begin(), line.end(), [](const TextItem* a, const TextItem* b) { return a->x < b->x; });
    i = j;
    const bool inColumns = std::any_of(line.begin(), line.end(), [](const TextItem* t) { return !t->column.isEmpty(); });
    // Totals need columns to fall into; a Totals line with no text is dropped.
    if (inColumns && !d.columns.isEmpty()) {
      const FlowLine out = totalsLine(line, d, ctx);
      if (std::any_of(out.texts.begin(), out.texts.end(), [](const QString& t) { return !t.isEmpty(); })) sink(out);
      continue;
    }
    FlowLine out;
    for (const TextItem* t : line) {
      if (!itemShown(*t, ctx)) continue;
      const QString s = resolveBandText(t->text, ctx).trimmed();
      if (!s.isEmpty()) {
        out.texts << s;
        // Large marks a font of 12 points or more.
        out.textStyles << quint8((t->bold ? FlowLine::Bold : 0) | (t->fontSize >= 12 ? FlowLine::Large : 0));
      }
    }
    if (!out.texts.isEmpty()) sink(out);
  }
}

}  // namespace

void walkFlow(const ReportDocument& doc, const std::function<void(const FlowLine&)>& sink) {
  const ReportLayout& layout = doc.layout();
  // One flag per part, so each part's column header is emitted at its first placement only.
  QVector<bool> headerDone(doc.subreports().size() + 1, false);
  bool pageHeaderDone = false;
  for (const PageLayout& page : layout.pages) {
    for (qsizetype i = 0; i < page.bands.size(); ++i) {
      const Placement& pl = page.bands[i];
      if (page.sliceOf(i).from > 0) continue;  // a band cut over pages goes into the flow once, whole
      const ReportDocument& part = doc.part(pl.part);
      const ReportDefinition& d = part.definition();
      BandContext ctx = bandContext(doc, pl);
      // Page numbers resolve as page 1 of 1, since the flow has no pages.
      ctx.page = 1;
      ctx.pages = 1;
      switch (pl.kind) {
        case BandKind::PageFooter: break;
        case BandKind::PageHeader:
          if (!pageHeaderDone) emitBand(d.pageHeader, d, ctx, sink);
          pageHeaderDone = true;
          break;
        case BandKind::ReportHeader: emitBand(d.reportHeader, d, ctx, sink); break;
        case BandKind::ReportFooter: emitBand(d.reportFooter, d, ctx, sink); break;
        case BandKind::GroupHeader:
          // A continued header repeats one on an earlier page, already emitted.
          if (!pl.continued) emitBand(d.groups[pl.level].header, d, ctx, sink);
          break;
        case BandKind::GroupFooter: emitBand(d.groups[pl.level].footer, d, ctx, sink); break;
        case BandKind::ColumnHeader: {
          if (headerDone[pl.part]) break;
          headerDone[pl.part] = true;
          FlowLine line;
          line.kind = FlowLine::ColumnHeader;
          line.part = pl.part;
          for (const Column& c : d.columns) {
            line.texts << c.header;
            line.columns << &c;
          }
          sink(line);
          break;
        }
        case BandKind::Detail: {
          const ReportRows& rows = part.rows();
          // A row whose kind matches a RowKind emits that band's lines instead of its cells.
          if (const Band* kind = d.kindField.isEmpty() ? nullptr : d.kindBand(rows.at(pl.index, rows.columnOf(d.kindField)))) {
            emitBand(*kind, d, ctx, sink);
            break;
          }
          FlowLine line;
          line.kind = FlowLine::Detail;
          for (const Column& c : d.columns) {
            const rt::Value v = rows.at(pl.index, rows.columnOf(c.field));
            const FieldType type = d.field(c.field)->type;
            line.texts << formatCell(v, type, c.format);
            line.columns << &c;
            line.values << v;
            line.types << type;
          }
          sink(line);
          break;
        }
      }
    }
  }
}

}  // namespace reportlib
