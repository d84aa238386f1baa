#include "platform/reportlib/ReportFlow.h"

#include <algorithm>

#include "platform/reportlib/BandText.h"
#include "platform/reportlib/CellFormatter.h"
#include "platform/reportlib/ReportDocument.h"

namespace reportlib {
namespace {

// Items whose tops lie within 2.5 mm of a line's first item share that line.
void emitBand(const Band& band, const BandContext& ctx, const std::function<void(const FlowLine&)>& sink) {
  QList<const TextItem*> items;
  for (const TextItem& t : band.items) items << &t;
  std::stable_sort(items.begin(), items.end(), [](const TextItem* a, const TextItem* b) { return a->y < b->y; });
  for (qsizetype i = 0; i < items.size();) {
    qsizetype j = i;
    while (j < items.size() && items[j]->y - items[i]->y < 2.5) ++j;
    QList<const TextItem*> line(items.begin() + i, items.begin() + j);
    std::stable_sort(line.begin(), line.end(), [](const TextItem* a, const TextItem* b) { return a->x < b->x; });
    FlowLine out;
    for (const TextItem* t : line) {
      const QString s = resolveBandText(t->text, ctx).trimmed();
      if (!s.isEmpty()) out.texts << s;
      out.bold = out.bold || t->bold;
      out.large = out.large || t->fontSize >= 12;
    }
    if (!out.texts.isEmpty()) sink(out);
    i = j;
  }
}

}  // namespace

void walkFlow(const ReportDocument& doc, const std::function<void(const FlowLine&)>& sink) {
  const ReportLayout& layout = doc.layout();
  QVector<bool> headerDone(doc.subreports().size() + 1, false);
  bool pageHeaderDone = false;
  for (const PageLayout& page : layout.pages) {
    for (const Placement& pl : page.bands) {
      const ReportDocument& part = doc.part(pl.part);
      const ReportDefinition& d = part.definition();
      BandContext ctx = bandContext(doc, pl);
      ctx.page = 1;
      ctx.pages = 1;
      switch (pl.kind) {
        case BandKind::PageFooter: break;
        case BandKind::PageHeader:
          if (!pageHeaderDone) emitBand(d.pageHeader, ctx, sink);
          pageHeaderDone = true;
          break;
        case BandKind::ReportHeader: emitBand(d.reportHeader, ctx, sink); break;
        case BandKind::ReportFooter: emitBand(d.reportFooter, ctx, sink); break;
        case BandKind::GroupHeader: emitBand(d.groups[pl.level].header, ctx, sink); break;
        case BandKind::GroupFooter: emitBand(d.groups[pl.level].footer, ctx, sink); break;
        case BandKind::ColumnHeader: {
          if (headerDone[pl.part]) break;
          headerDone[pl.part] = true;
          FlowLine line;
          line.kind = FlowLine::ColumnHeader;
          line.bold = true;
          for (const Column& c : d.columns) {
            line.texts << c.header;
            line.columns << &c;
          }
          sink(line);
          break;
        }
        case BandKind::Detail: {
          FlowLine line;
          line.kind = FlowLine::Detail;
          const ReportRows& rows = part.rows();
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
