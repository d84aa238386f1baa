#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "platform/reportlib/ReportDefinition.h"
#include "platform/runtime/Value.h"

namespace reportlib {

class ReportDocument;

// One line of the report as a continuous (unpaged) flow, for the file formats without pages.
struct FlowLine {
  enum Kind { Text, ColumnHeader, Detail, Totals };
  Kind kind = Text;
  QStringList texts;               // Text: the band's texts of one line, left to right; others: one per column
  QVector<const Column*> columns;  // ColumnHeader / Detail / Totals
  int part = 0;                    // ColumnHeader: the report part (0 the main report, then its subreports)
  // Detail: the raw values (typed cells of the spreadsheet). Totals: the total standing in a column, typed
  // (Empty where the cell holds a label or nothing).
  QVector<rt::Value> values;
  QVector<FieldType> types;  // Detail / Totals
  // Text: per text, how its item prints (a line may hold a title beside a small date).
  enum Style : quint8 { Plain = 0, Bold = 1, Large = 2 };
  QVector<quint8> textStyles;
  // Totals: the columns each cell covers; a label runs on over the empty cells after it (they get 0).
  QVector<int> spans;
};

// Walks the laid-out report once as a flow: the first page header, the report header, one column header per
// part, group headers and footers, detail rows and the report footer; page footers and repeated page and
// group headers are left out (page numbers do not apply). A band line with items placed in detail columns
// comes as a Totals line: one cell per column, each label in the column it starts in.
void walkFlow(const ReportDocument& doc, const std::function<void(const FlowLine&)>& sink);

}  // namespace reportlib
