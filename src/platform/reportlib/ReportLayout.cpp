#include "platform/reportlib/ReportLayout.h"

#include "platform/reportlib/ReportDocument.h"

namespace reportlib {

void pageSizeMm(const QString& name, bool landscape, double* width, double* height) {
  const QString n = name.toLower();
  double w = 210, h = 297;
  if (n == QLatin1String("a5")) { w = 148; h = 210; }
  else if (n == QLatin1String("letter")) { w = 215.9; h = 279.4; }
  else if (n == QLatin1String("legal")) { w = 215.9; h = 355.6; }
  if (landscape) std::swap(w, h);
  *width = w;
  *height = h;
}

namespace {

class Builder {
 public:
  Builder(const ReportDocument& doc, ReportLayout& out) : m_doc(doc), m_out(out) {
    const ReportDefinition& d = doc.definition();
    pageSizeMm(d.pageSize, d.landscape, &out.pageWidth, &out.pageHeight);
    m_top = d.marginTop;
    m_footerTop = out.pageHeight - d.marginBottom - d.pageFooter.height;
  }

  void run() {
    openPage(/*first=*/true);
    body(0);
    for (int k = 0; k < m_doc.subreports().size(); ++k) body(k + 1);
    const ReportDefinition& d = m_doc.definition();
    m_columnPart = -1;
    if (!d.reportFooter.empty()) {
      fit(d.reportFooter.height);
      place(BandKind::ReportFooter, 0, 0, m_out.partRange[0], d.reportFooter.height);
    }
    closePage();
  }

 private:
  void openPage(bool first) {
    m_out.pages.push_back({});
    m_y = m_top;
    m_pageBodyTop = m_top;
    const ReportDefinition& d = m_doc.definition();
    if (first && !d.reportHeader.empty()) place(BandKind::ReportHeader, 0, 0, -1, d.reportHeader.height);
    if (!d.pageHeader.empty()) place(BandKind::PageHeader, 0, 0, -1, d.pageHeader.height);
    if (m_columnPart >= 0) columnHeader(m_columnPart);
  }

  void closePage() {
    const ReportDefinition& d = m_doc.definition();
    if (!d.pageFooter.empty()) m_out.pages.back().bands.push_back({BandKind::PageFooter, 0, 0, -1, float(m_footerTop)});
  }

  void fit(double height) {
    if (m_y + height > m_footerTop + 1e-6 && m_y > m_pageBodyTop + 1e-6) {
      closePage();
      openPage(false);
    }
  }

  void place(BandKind kind, quint8 level, quint16 part, qint32 index, double height) {
    m_out.pages.back().bands.push_back({kind, level, part, index, float(m_y)});
    m_y += height;
    if (kind == BandKind::PageHeader || kind == BandKind::ReportHeader || kind == BandKind::ColumnHeader)
      m_pageBodyTop = m_y;
  }

  void columnHeader(int part) {
    const ReportDefinition& d = m_doc.part(part).definition();
    place(BandKind::ColumnHeader, 0, quint16(part), -1, d.columnHeaderHeight);
  }

  void body(int part) {
    const ReportDocument& doc = m_doc.part(part);
    const ReportDefinition& d = doc.definition();
    const ReportRows& rows = doc.rows();
    const qint32 n = qint32(rows.rowCount);
    m_out.partRange.push_back(qint32(m_out.ranges.size()));
    m_out.ranges.push_back({0, n - 1});

    if (part > 0 && !d.reportHeader.empty()) {
      fit(d.reportHeader.height + d.columnHeaderHeight + d.detailHeight);
      place(BandKind::ReportHeader, 0, quint16(part), -1, d.reportHeader.height);
    }
    fit(d.columnHeaderHeight + d.detailHeight);
    m_columnPart = part;
    columnHeader(part);

    QVector<int> groupColumn;
    for (const Group& g : d.groups) groupColumn << rows.columnOf(g.field);
    const int levels = int(d.groups.size());
    QVector<qint32> groupStart(levels, 0);

    for (qint32 r = 0; r < n; ++r) {
      int breakLevel = levels;
      if (r == 0) breakLevel = 0;
      else
        for (int l = 0; l < levels; ++l)
          if (groupColumn[l] >= 0 && !(rows.at(r, groupColumn[l]) == rows.at(r - 1, groupColumn[l]))) { breakLevel = l; break; }
      if (r > 0) groupFooters(d, part, breakLevel, r - 1, groupStart);
      for (int l = breakLevel; l < levels; ++l) {
        groupStart[l] = r;
        const Band& h = d.groups[l].header;
        if (h.empty()) continue;
        fit(h.height + d.detailHeight);
        place(BandKind::GroupHeader, quint8(l), quint16(part), r, h.height);
      }
      fit(d.detailHeight);
      place(BandKind::Detail, 0, quint16(part), r, d.detailHeight);
    }
    if (n > 0) groupFooters(d, part, 0, n - 1, groupStart);
  }

  void groupFooters(const ReportDefinition& d, int part, int downTo, qint32 lastRow, const QVector<qint32>& start) {
    for (int l = int(d.groups.size()) - 1; l >= downTo; --l) {
      const Band& f = d.groups[l].footer;
      if (f.empty()) continue;
      m_out.ranges.push_back({start[l], lastRow});
      fit(f.height);
      place(BandKind::GroupFooter, quint8(l), quint16(part), qint32(m_out.ranges.size() - 1), f.height);
    }
  }

  const ReportDocument& m_doc;
  ReportLayout& m_out;
  double m_top = 0, m_footerTop = 0, m_y = 0, m_pageBodyTop = 0;
  int m_columnPart = -1;
};

}  // namespace

ReportLayout ReportLayout::build(const ReportDocument& doc) {
  ReportLayout out;
  Builder(doc, out).run();
  return out;
}

}  // namespace reportlib
