#pragma once
#include <QStringList>
#include <QVector>

#include "platform/reportlib/BandText.h"
#include "platform/reportlib/ReportDefinition.h"

namespace reportlib {

class ReportDocument;

constexpr double kCellPadding = 1.2;  // mm inside each side of a column

// Where the items of a band print at one place. The layout reserves `height` and the painter draws at the
// same places, so what grows on the page has its room.
struct ItemPlace {
  bool shown = true;  // false: a conditional item that does not apply, or a `hideIfEmpty` item with nothing
  double dy = 0;      // mm added to the item's y: down by the wrapped lines above it, up by hidden lines
  QStringList lines;  // a wrapped text's lines; empty for every other item
};
struct BandPlaces {
  QVector<ItemPlace> items;
  double height = 0;
};

// A hidden item alone on its line gives that line up, so the lines below close ranks (no gap where "IVA
// 27 %" would be) and the band closes up; a text wrapped over n lines pushes what stands below it down by
// n - 1 of its lines, and the band grows.
// With `maxHeight` (>= 0) a band that would grow beyond it gives up the last lines of its longest wrapped
// text, whose last line kept ends in "…".
BandPlaces placeBand(const Band& band, const BandContext& ctx, double maxHeight = -1);
// The band's height at that place; its declared height unless something in it wraps or is hidden.
double bandHeight(const Band& band, const BandContext& ctx, double maxHeight = -1);

// What a band or row draws, as spans from its top (mm): a line of text, an image. A band too tall for its
// page is cut only where no span is crossed.
struct Ink {
  double top, bottom;
};
// A place a band may be cut: the top of a span that nothing above it reaches past. The part after it starts
// `lead` mm higher, so that its first line stands as far from the part's top as the band's first line does
// from the band's (no span above the cut starts in that room).
struct Cut {
  double at, lead;
};
QVector<Cut> cutsBetween(QVector<Ink> inks);
QVector<Ink> bandInk(const Band& band, const BandPlaces& places);
QVector<Ink> rowInk(const ReportDocument& part, qint32 row);
// The top of a detail row's n-th line of text: its line box is the detail height, centred, one line
// height below the one before.
double rowLineTop(const ReportDefinition& definition, qsizetype line);

// An item's left edge (mm from the left margin) and width: its own, or those of the column it stands in.
double itemX(const TextItem& item, const ReportDefinition& definition);
double itemWidth(const TextItem& item, const ReportDefinition& definition);

// A detail row's height: its tallest wrapped cell, at least the detail height; and its lines of text.
double rowHeight(const ReportDocument& part, qint32 row);
qsizetype rowLines(const ReportDocument& part, qint32 row);
// The lines of a wrapped column's cell.
QStringList cellLines(const ReportDefinition& definition, const Column& column, const QString& text);

}  // namespace reportlib
