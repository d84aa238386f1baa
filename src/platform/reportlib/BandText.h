#pragma once
#include <QString>

#include "platform/reportlib/ReportDefinition.h"
#include "platform/reportlib/ReportLayout.h"
#include "platform/runtime/Value.h"

namespace reportlib {

class ReportDocument;

// What a band's text templates can refer to at the place they print.
struct BandContext {
  const ReportDocument* doc = nullptr;   // the part (report or subreport) the band belongs to
  const ReportDocument* root = nullptr;  // the report (formulas, print time)
  qint32 row = -1;                       // row for {Field}; -1: none
  RowRange range{0, -1};                 // rows for {#count} and {#sum:Field}
  int page = 0, pages = 0;               // 1-based page number and count (0 outside paged output)
};

// Resolves a template: {@Formula}, {Field}, {#page}, {#pages}, {#date}, {#time}, {#count}, {#sum:Field}.
// A name that is neither a formula nor a field prints as empty text. "{Field|format}" and
// "{@Formula|format}" print with a date pattern, a number mask or a text mask ("@" = the next character).
QString resolveBandText(const QString& templ, const BandContext& ctx);

// Whether an item prints anything at that place: its condition holds, and it is an image with data or a
// text that is not blank and, for a `hideIfEmpty` item, not made only of empty or zero placeholders.
bool itemPrints(const TextItem& item, const BandContext& ctx);
// Whether an item takes its place there: false for a conditional or `hideIfEmpty` item that prints nothing.
bool itemShown(const TextItem& item, const BandContext& ctx);
// Whether a band prints anything: a band without items (a spacer) always does.
bool bandPrints(const Band& band, const BandContext& ctx);

// The typed value of a template that is one total, "{#count}" or "{#sum:Field}" (its type in *type);
// Empty for any other template. The file formats write totals as numbers with it.
rt::Value bandValue(const QString& templ, const BandContext& ctx, FieldType* type);
// The printed text of a total, as resolveBandText writes it.
QString totalText(const rt::Value& v, FieldType type);

// The context of a placed band (row, range) without page numbers.
BandContext bandContext(const ReportDocument& root, const Placement& p);

}  // namespace reportlib
