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
    m_pageFooterHeight = bandHeight(d.pageFooter, whole(0));
    // A growing page ends where its content ends; only a content beyond the longest page goes on to another.
    m_footerTop = (d.growingPage ? kMaxGrowingPage : out.pageHeight) - d.marginBottom - m_pageFooterHeight;
    // The page header leaves the body at least half the page: a text that would grow it beyond is cut.
    out.pageHeaderLimit = qMax(d.pageHeader.height, (m_footerTop - m_top) / 2);
    m_pageHeaderHeight = bandHeight(d.pageHeader, whole(0), out.pageHeaderLimit);
  }

  void run() {
    openPage(/*first=*/true);
    body(0);
    for (int k = 0; k < m_doc.subreports().size(); ++k) body(k + 1);
    const ReportDefinition& d = m_doc.definition();
    m_columnPart = -1;
    if (!d.reportFooter.empty()) put(BandKind::ReportFooter, 0, 0, m_out.partRange[0], bandHeight(d.reportFooter, whole(0)));
    closePage();
    if (!m_out.pages.isEmpty()) m_out.pageHeight = m_out.pages.first().height;
  }

 private:
  static constexpr double kEps = 1e-6;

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

  // The headings of the open groups a new page repeats, marked as continued, from `y` down: those that leave
  // at least half the body below them (a heading taller than that would crowd out what it heads).
  template <class Each>
  double repeatedHeadings(double y, Each each) const {
    if (m_columnPart < 0) return y;
    const ReportDefinition& pd = m_doc.part(m_columnPart).definition();
    const double half = (y + m_footerTop) / 2;
    for (int l = 0; l < m_openLevels; ++l) {
      const Band& h = pd.groups[l].header;
      if (h.empty()) continue;
      const double height = bandHeight(h, atRow(m_columnPart, m_groupStart[l]));
      if (y + height > half + kEps) continue;
      each(l, y);
      y += height;
    }
    return y;
  }

  // Where the body of a page after this one begins: under its page header, column titles and repeated headings.
  double nextBodyTop() const {
    double y = m_top + (m_doc.definition().pageHeader.empty() ? 0 : m_pageHeaderHeight);
    if (m_columnPart >= 0) y += m_doc.part(m_columnPart).definition().columnHeaderHeight;
    return repeatedHeadings(y, [](int, double) {});
  }

  void openPage(bool first) {
    m_out.pages.push_back({});
    m_y = m_top;
    m_pageBodyTop = m_top;
    const ReportDefinition& d = m_doc.definition();
    if (!d.pageHeader.empty()) place(BandKind::PageHeader, 0, 0, -1, m_pageHeaderHeight);
    // The report header opens the body of the first page, under its page header, so a text of the report's
    // own (a voucher's note) can go on over the pages after it as a page header cannot.
    if (first && !d.reportHeader.empty()) {
      put(BandKind::ReportHeader, 0, 0, -1, bandHeight(d.reportHeader, whole(0)));
      return;
    }
    if (m_columnPart >= 0) columnHeader(m_columnPart);
    // The groups that go on from the page before show their headers again, marked as continued.
    if (!first)
      m_pageBodyTop = m_y = repeatedHeadings(m_y, [&](int l, double y) {
        m_out.pages.back().bands.push_back({BandKind::GroupHeader, quint8(l), true, quint16(m_columnPart), m_groupStart[l], float(y)});
      });
  }

  void closePage() {
    const ReportDefinition& d = m_doc.definition();
    PageLayout& page = m_out.pages.back();
    const double footerTop = d.growingPage ? m_y : m_footerTop;
    if (!d.pageFooter.empty()) page.bands.push_back({BandKind::PageFooter, 0, false, 0, -1, float(footerTop)});
    page.height = d.growingPage ? footerTop + m_pageFooterHeight + d.marginBottom : m_out.pageHeight;
  }

  void newPage() {
    closePage();
    openPage(false);
  }

  // Whether a new page gives more room than is left on this one: a page with something in its body does,
  // and the first page does under a report header taller than the headings of the pages after it.
  bool roomAhead() const { return m_y > m_pageBodyTop + kEps || nextBodyTop() < m_y - kEps; }

  void fit(double height) {
    if (m_y + height > m_footerTop + kEps && roomAhead()) newPage();
  }

  void place(BandKind kind, quint8 level, quint16 part, qint32 index, double height) {
    m_out.pages.back().bands.push_back({kind, level, false, part, index, float(m_y)});
    m_y += height;
    if (kind == BandKind::PageHeader || kind == BandKind::ReportHeader || kind == BandKind::ColumnHeader) m_pageBodyTop = m_y;
  }

  // Places a band `height` tall with `keep` mm below it on its page (the footers its last row closes). A
  // band that fits on a page moves whole to the next one when it does not fit on this one; a taller one
  // starts here and goes on over the pages it needs, cut between its lines, its last part with what it keeps.
  void put(BandKind kind, quint8 level, quint16 part, qint32 index, double height, double keep = 0) {
    if (m_y + height + keep <= m_footerTop + kEps || height + keep <= m_footerTop - nextBodyTop() + kEps) {
      fit(height + keep);
      place(kind, level, part, index, height);
      return;
    }
    const QVector<Cut> cuts = cutsOf(kind, level, part, index);
    // The last cut after `from` whose part ends by `limit`, or the first after `from`.
    auto lastCut = [&](double from, double limit) {
      const Cut* found = nullptr;
      for (const Cut& c : cuts)
        if (c.at > from + kEps && c.at <= limit + kEps) found = &c;
      return found;
    };
    auto firstCut = [&](double from) -> const Cut* {
      for (const Cut& c : cuts)
        if (c.at > from + kEps) return &c;
      return nullptr;
    };
    const Cut* at = nullptr;  // where the part to place begins (none: the band's top)
    for (;;) {
      const double start = at ? at->at - at->lead : 0, room = m_footerTop - m_y, rest = height - start;
      if (rest + keep <= room + kEps) break;
      const Cut* cut;
      if (rest <= room + kEps) {
        // The rest fits, but not with what it keeps: its last lines go on with that to the next page.
        cut = lastCut(at ? at->at : 0, start + room - keep);
        if (!cut) break;
      } else {
        cut = lastCut(at ? at->at : 0, start + room);
        if (!cut && roomAhead()) {
          newPage();
          continue;
        }
        if (!cut) cut = firstCut(at ? at->at : 0);  // one line taller than a whole page: it runs over the foot
        if (!cut) break;
      }
      slice(kind, level, part, index, start, cut->at);
      newPage();
      at = cut;
    }
    slice(kind, level, part, index, at ? at->at - at->lead : 0, -1, height);
  }

  // The part of a band from `from` to `to` (-1: its end, `height`) placed here.
  void slice(BandKind kind, quint8 level, quint16 part, qint32 index, double from, double to, double height = 0) {
    PageLayout& page = m_out.pages.back();
    if (from > 0 || to >= 0) page.slices.push_back({qint32(page.bands.size()), float(from), float(to)});
    place(kind, level, part, index, (to < 0 ? height : to) - from);
  }

  // Where a band placed so may be cut.
  QVector<Cut> cutsOf(BandKind kind, quint8 level, quint16 part, qint32 index) {
    const ReportDocument& doc = m_doc.part(part);
    const ReportDefinition& d = doc.definition();
    const Band* band = nullptr;
    BandContext ctx = index >= 0 ? atRow(part, index) : whole(part);
    switch (kind) {
      case BandKind::ReportHeader: band = &d.reportHeader; break;
      case BandKind::ReportFooter: band = &d.reportFooter; break;
      case BandKind::GroupHeader: band = &d.groups[level].header; break;
      case BandKind::GroupFooter:
        band = &d.groups[level].footer;
        ctx.range = m_out.ranges[index];
        ctx.row = ctx.range.first;
        break;
      case BandKind::Detail: {
        const int kindColumn = d.kindField.isEmpty() ? -1 : doc.rows().columnOf(d.kindField);
        band = kindColumn >= 0 ? d.kindBand(doc.rows().at(index, kindColumn)) : nullptr;
        if (!band) return cutsBetween(rowInk(doc, index));
        break;
      }
      default: return {};
    }
    if (kind == BandKind::ReportFooter || kind == BandKind::ReportHeader) ctx = whole(part);
    return cutsBetween(bandInk(*band, placeBand(*band, ctx)));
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
      fit(qMin(h + d.columnHeaderHeight + d.detailHeight, m_footerTop - nextBodyTop()));
      put(BandKind::ReportHeader, 0, quint16(part), -1, h);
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
    // The footers that close after row r, at the height they print with (a wrapped text grows them): the
    // last row of a group keeps them with it.
    auto footersAfter = [&](qint32 r) {
      double footers = 0;
      for (int l = breakAt(r + 1); l < levels; ++l) {
        const Band& f = d.groups[l].footer;
        if (f.empty()) continue;
        BandContext ctx = atRow(part, m_groupStart[l]);
        ctx.range = {m_groupStart[l], r};
        footers += bandHeight(f, ctx);
      }
      return footers;
    };
    // What must stand below the headers of the groups opening at row r: their first row that prints,
    // with the footers it closes (a heading never ends a page alone); of a row taller than a page, its
    // first line.
    auto firstRowBlock = [&](qint32 r) {
      for (;; ++r) {
        const double h = rowPlace(part, r, kindColumn);
        if (h < 0) {
          if (r + 1 >= n || breakAt(r + 1) < levels) return footersAfter(r);
          continue;
        }
        const double block = h + footersAfter(r);
        return m_y + block > m_footerTop + kEps && block > m_footerTop - nextBodyTop() + kEps ? d.detailHeight : block;
      }
    };

    for (qint32 r = 0; r < n; ++r) {
      const int breakLevel = breakAt(r);
      if (r > 0) groupFooters(d, part, breakLevel, r - 1);
      for (int l = breakLevel; l < levels; ++l) m_groupStart[l] = r;
      double headers = 0;
      for (int l = breakLevel; l < levels; ++l)
        if (!d.groups[l].header.empty()) headers += bandHeight(d.groups[l].header, atRow(part, r));
      if (headers > 0) fit(headers + firstRowBlock(r));
      for (int l = breakLevel; l < levels; ++l) {
        m_openLevels = l;
        const Band& h = d.groups[l].header;
        if (!h.empty()) put(BandKind::GroupHeader, quint8(l), quint16(part), r, bandHeight(h, atRow(part, r)));
        m_openLevels = l + 1;
      }
      // A row of a kind with its own band takes that band's height, or no place when it prints nothing.
      const double height = rowPlace(part, r, kindColumn);
      if (height < 0) continue;
      put(BandKind::Detail, 0, quint16(part), r, height, footersAfter(r));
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
      put(BandKind::GroupFooter, quint8(l), quint16(part), qint32(m_out.ranges.size() - 1), bandHeight(f, ctx));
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
