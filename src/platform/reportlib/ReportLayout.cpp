#include "platform/reportlib/ReportLayout.h"

#include <cstring>

#include "platform/reportlib/BandGeometry.h"
#include "platform/reportlib/BandText.h"
#include "platform/reportlib/ReportDocument.h"

namespace reportlib {

void pageSizeMm(const ReportDefinition& d, double* width, double* height) {
  const QString n = d.pageSize.toLower();
  double w = 210, h = 297;
  if (n == QLatin1String("a5")) {
    w = 148;
    h = 210;
  } else if (n == QLatin1String("letter")) {
    w = 215.9;
    h = 279.4;
  } else if (n == QLatin1String("legal")) {
    w = 215.9;
    h = 355.6;
  }
  if (d.landscape) std::swap(w, h);
  if (d.pageWidth > 0) w = d.pageWidth;
  if (d.pageHeight > 0) h = d.pageHeight;
  *width = w;
  *height = h;
}

namespace {

// Group keys compare as the database compares text: letter case and trailing blanks do not count.
bool sameGroupKey(const rt::Value& a, const rt::Value& b) {
  if (a.isText() && b.isText()) {
    auto trimmed = [](QString t) {
      qsizetype n = t.size();
      while (n > 0 && t[n - 1] == u' ') --n;
      t.truncate(n);
      return t;
    };
    return trimmed(a.asText()).compare(trimmed(b.asText()), Qt::CaseInsensitive) == 0;
  }
  return a == b;
}

// The same key in a column of two rows; texts of equal bytes (most rows of a group) without making values.
bool sameGroupKey(const ReportRows& rows, qint64 a, qint64 b, int column) {
  const auto x = rows.textBytes(a, column), y = rows.textBytes(b, column);
  if (x && y && x->size() == y->size() && std::memcmp(x->data(), y->data(), size_t(x->size())) == 0) return true;
  return sameGroupKey(rows.at(a, column), rows.at(b, column));
}

class Builder {
 public:
  Builder(const ReportDocument& doc, ReportLayout& out) : m_doc(doc), m_out(out) {
    const ReportDefinition& d = doc.definition();
    pageSizeMm(d, &out.pageWidth, &out.pageHeight);
    m_top = d.marginTop;
    m_pageHeaderHeight = bandHeight(d.pageHeader, whole(0));
    m_pageFooterHeight = bandHeight(d.pageFooter, whole(0));
    // A growing page ends where its content ends; only a content beyond the longest page goes on to another.
    m_footerTop = (d.growingPage ? kMaxGrowingPage : out.pageHeight) - d.marginBottom - m_pageFooterHeight;
  }

  void run() {
    openPage(/*first=*/true);
    body(0);
    for (int k = 0; k < m_doc.subreports().size(); ++k) body(k + 1);
    const ReportDefinition& d = m_doc.definition();
    m_columnPart = -1;
    if (!d.reportFooter.empty()) {
      const double h = bandHeight(d.reportFooter, whole(0));
      fit(h);
      place(BandKind::ReportFooter, 0, 0, m_out.partRange[0], h);
    }
    closePage();
    if (!m_out.pages.isEmpty()) m_out.pageHeight = m_out.pages.first().height;
  }

 private:
  // The context of a band that belongs to the whole part (report and page headers and footers).
  BandContext whole(int part) const {
    const ReportDocument& doc = m_doc.part(part);
    BandContext ctx;
    ctx.doc = &doc;
    ctx.root = &m_doc;
    ctx.row = doc.rows().rowCount > 0 ? 0 : -1;
    ctx.range = {0, qint32(doc.rows().rowCount) - 1};
    return ctx;
  }
  BandContext atRow(int part, qint32 row) const {
    BandContext ctx = whole(part);
    ctx.row = row;
    return ctx;
  }

  void openPage(bool first) {
    m_out.pages.push_back({});
    m_y = m_top;
    m_pageBodyTop = m_top;
    const ReportDefinition& d = m_doc.definition();
    if (first && !d.reportHeader.empty()) place(BandKind::ReportHeader, 0, 0, -1, bandHeight(d.reportHeader, whole(0)));
    if (!d.pageHeader.empty()) place(BandKind::PageHeader, 0, 0, -1, m_pageHeaderHeight);
    if (m_columnPart >= 0) columnHeader(m_columnPart);
    // The groups that go on from the page before show their headers again, marked as continued.
    if (!first && m_columnPart >= 0) {
      const ReportDefinition& pd = m_doc.part(m_columnPart).definition();
      for (int l = 0; l < m_openLevels; ++l) {
        const Band& h = pd.groups[l].header;
        if (h.empty()) continue;
        m_out.pages.back().bands.push_back({BandKind::GroupHeader, quint8(l), true, quint16(m_columnPart), m_groupStart[l], float(m_y)});
        m_y += bandHeight(h, atRow(m_columnPart, m_groupStart[l]));
        m_pageBodyTop = m_y;
      }
    }
  }

  void closePage() {
    const ReportDefinition& d = m_doc.definition();
    PageLayout& page = m_out.pages.back();
    const double footerTop = d.growingPage ? m_y : m_footerTop;
    if (!d.pageFooter.empty()) page.bands.push_back({BandKind::PageFooter, 0, false, 0, -1, float(footerTop)});
    page.height = d.growingPage ? footerTop + m_pageFooterHeight + d.marginBottom : m_out.pageHeight;
  }

  void fit(double height) {
    if (m_y + height > m_footerTop + 1e-6 && m_y > m_pageBodyTop + 1e-6) {
      closePage();
      openPage(false);
    }
  }

  void place(BandKind kind, quint8 level, quint16 part, qint32 index, double height) {
    m_out.pages.back().bands.push_back({kind, level, false, part, index, float(m_y)});
    m_y += height;
    if (kind == BandKind::PageHeader || kind == BandKind::ReportHeader || kind == BandKind::ColumnHeader) m_pageBodyTop = m_y;
  }

  void columnHeader(int part) {
    const ReportDefinition& d = m_doc.part(part).definition();
    place(BandKind::ColumnHeader, 0, quint16(part), -1, d.columnHeaderHeight);
  }

  // The height a row takes: its kind's band, or its cells; -1 for a row of a kind that prints nothing.
  double rowPlace(int part, qint32 r, int kindColumn) const {
    const ReportDocument& doc = m_doc.part(part);
    if (kindColumn >= 0) {
      if (const Band* b = doc.definition().kindBand(doc.rows().at(r, kindColumn))) {
        const BandContext ctx = atRow(part, r);
        return bandPrints(*b, ctx) ? bandHeight(*b, ctx) : -1;
      }
    }
    return rowHeight(doc, r);
  }

  void body(int part) {
    const ReportDocument& doc = m_doc.part(part);
    const ReportDefinition& d = doc.definition();
    const ReportRows& rows = doc.rows();
    const qint32 n = qint32(rows.rowCount);
    m_out.partRange.push_back(qint32(m_out.ranges.size()));
    m_out.ranges.push_back({0, n - 1});

    if (part > 0 && !d.reportHeader.empty()) {
      const double h = bandHeight(d.reportHeader, whole(part));
      fit(h + d.columnHeaderHeight + d.detailHeight);
      place(BandKind::ReportHeader, 0, quint16(part), -1, h);
    }
    fit(d.columnHeaderHeight + d.detailHeight);
    m_columnPart = part;
    columnHeader(part);

    QVector<int> groupColumn;
    for (const Group& g : d.groups) groupColumn << rows.columnOf(g.field);
    const int levels = int(d.groups.size());
    const int kindColumn = d.kindField.isEmpty() ? -1 : rows.columnOf(d.kindField);
    m_groupStart = QVector<qint32>(levels, 0);
    m_openLevels = 0;
    // The outermost group level that changes between row r - 1 and row r (levels: none changes).
    auto breakAt = [&](qint32 r) {
      if (r == 0 || r >= n) return 0;
      for (int l = 0; l < levels; ++l)
        if (groupColumn[l] >= 0 && !sameGroupKey(rows, r, r - 1, groupColumn[l])) return l;
      return levels;
    };
    // The footers that close after row r: the last row of a group keeps them with it.
    auto footersAfter = [&](qint32 r) {
      double footers = 0;
      for (int l = breakAt(r + 1); l < levels; ++l) footers += d.groups[l].footer.empty() ? 0 : d.groups[l].footer.height;
      return footers;
    };
    // What must stand below the headers of the groups opening at row r: their first row that prints,
    // with the footers it closes (a heading never ends a page alone).
    auto firstRowBlock = [&](qint32 r) {
      for (;; ++r) {
        const double h = rowPlace(part, r, kindColumn);
        if (h >= 0) return h + footersAfter(r);
        if (r + 1 >= n || breakAt(r + 1) < levels) return footersAfter(r);
      }
    };

    for (qint32 r = 0; r < n; ++r) {
      const int breakLevel = breakAt(r);
      if (r > 0) groupFooters(d, part, breakLevel, r - 1);
      double headers = 0;
      for (int l = breakLevel; l < levels; ++l)
        if (!d.groups[l].header.empty()) headers += bandHeight(d.groups[l].header, atRow(part, r));
      if (headers > 0) fit(headers + firstRowBlock(r));
      for (int l = breakLevel; l < levels; ++l) {
        m_groupStart[l] = r;
        m_openLevels = l;
        const Band& h = d.groups[l].header;
        if (!h.empty()) place(BandKind::GroupHeader, quint8(l), quint16(part), r, bandHeight(h, atRow(part, r)));
        m_openLevels = l + 1;
      }
      // A row of a kind with its own band takes that band's height, or no place when it prints nothing.
      const double height = rowPlace(part, r, kindColumn);
      if (height < 0) continue;
      fit(height + footersAfter(r));
      place(BandKind::Detail, 0, quint16(part), r, height);
    }
    if (n > 0) groupFooters(d, part, 0, n - 1);
    m_openLevels = 0;
  }

  void groupFooters(const ReportDefinition& d, int part, int downTo, qint32 lastRow) {
    for (int l = int(d.groups.size()) - 1; l >= downTo; --l) {
      m_openLevels = l;
      const Band& f = d.groups[l].footer;
      if (f.empty()) continue;
      m_out.ranges.push_back({m_groupStart[l], lastRow});
      BandContext ctx = atRow(part, m_groupStart[l]);
      ctx.range = m_out.ranges.last();
      const double h = bandHeight(f, ctx);
      fit(h);
      place(BandKind::GroupFooter, quint8(l), quint16(part), qint32(m_out.ranges.size() - 1), h);
    }
  }

  const ReportDocument& m_doc;
  ReportLayout& m_out;
  double m_top = 0, m_footerTop = 0, m_y = 0, m_pageBodyTop = 0;
  double m_pageHeaderHeight = 0, m_pageFooterHeight = 0;
  int m_columnPart = -1;
  QVector<qint32> m_groupStart;  // first row of each open group level
  int m_openLevels = 0;          // group levels open at the current position
};

}  // namespace

ReportLayout ReportLayout::build(const ReportDocument& doc) {
  ReportLayout out;
  Builder(doc, out).run();
  return out;
}

}  // namespace reportlib
