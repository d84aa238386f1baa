#pragma once
#include <QString>
#include <QVector>
#include <QtGlobal>

namespace reportlib {

class ReportDocument;
struct ReportDefinition;

enum class BandKind : quint8 { ReportHeader, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, ReportFooter, PageFooter };

// One band placed on a page. `part` is 0 for the report, k for its k-th subreport; `index` is the row of a
// detail or group header, the range of a group footer (ReportLayout::ranges), -1 otherwise.
// Twelve bytes: a report of a million rows holds a million of them.
struct Placement {
  BandKind kind;
  quint8 level : 7;          // group level
  quint8 continued : 1 = 0;  // a group header repeated at the top of a page its group goes on to
  quint16 part;
  qint32 index;
  float y;  // mm from the page's top edge
};
static_assert(sizeof(Placement) == 12);

struct RowRange {
  qint32 first;
  qint32 last;
};

// A band too tall for the room left on its page goes on over the next pages: each page shows the part of it
// from `from` to `to` (mm from the band's top; `to` < 0: to its end), cut between lines of text.
struct BandSlice {
  qint32 band;  // index into PageLayout::bands
  float from, to;
};

struct PageLayout {
  QVector<Placement> bands;
  QVector<BandSlice> slices;  // the bands of the page that are only part shown (few: kept apart)
  double height = 297;        // mm: the paper's, or a growing page's own
  // The part of bands[i] the page shows: {i, 0, -1} for the whole band.
  BandSlice sliceOf(qsizetype band) const {
    for (const BandSlice& s : slices)
      if (s.band == band) return s;
    return {qint32(band), 0, -1};
  }
};

// The result of the one layout pass: bands per page. Light enough for 100,000 rows (cells are formatted
// when a page is painted or exported).
struct ReportLayout {
  double pageWidth = 210, pageHeight = 297;  // mm; pageHeight is the first page's (pages[i].height each one's)
  double pageHeaderLimit = -1;               // mm the page header may grow to: its wrapped texts are cut beyond
  QVector<PageLayout> pages;
  QVector<RowRange> ranges;   // group footer ranges; report footer ranges follow per part
  QVector<qint32> partRange;  // per part: index into ranges of its whole-report range

  static ReportLayout build(const ReportDocument& doc);
};

// Paper size in mm of a definition: its own width and height, else its "size" name (A4, A5, Letter, Legal;
// A4 when unknown) in its orientation. A growing page's height here is only the paper's nominal one.
void pageSizeMm(const ReportDefinition& definition, double* width, double* height);

}  // namespace reportlib
