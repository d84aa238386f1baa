#pragma once
#include <QDateTime>
#include <QVector>
#include <memory>

#include "platform/reportlib/FormulaAssignment.h"
#include "platform/reportlib/ReportDefinition.h"
#include "platform/reportlib/ReportLayout.h"
#include "platform/reportlib/ReportRows.h"

namespace reportlib {

// A report with its data: definition, formula values, rows, print time and subreports, laid out into pages
// once. Every output (preview, printer, PDF, HTML, RTF, spreadsheet, saved report) reads this object.
class ReportDocument {
 public:
  ReportDocument(ReportDefinition definition, FormulaValues formulas, ReportRows rows, QDateTime printed);

  const ReportDefinition& definition() const { return m_definition; }
  const FormulaValues& formulas() const { return m_formulas; }
  const ReportRows& rows() const { return m_rows; }
  const QDateTime& printed() const { return m_printed; }

  void addSubreport(std::shared_ptr<ReportDocument> sub) {
    m_subreports << std::move(sub);
    m_layout.reset();
  }
  const QVector<std::shared_ptr<ReportDocument>>& subreports() const { return m_subreports; }

  // The document itself (index 0) or one of its subreports (1..n).
  const ReportDocument& part(int index) const { return index == 0 ? *this : *m_subreports[index - 1]; }

  // Lays out on first use.
  const ReportLayout& layout() const;
  int pageCount() const { return int(layout().pages.size()); }

 private:
  ReportDefinition m_definition;
  FormulaValues m_formulas;
  ReportRows m_rows;
  QDateTime m_printed;
  QVector<std::shared_ptr<ReportDocument>> m_subreports;
  mutable std::unique_ptr<ReportLayout> m_layout;
};

}  // namespace reportlib
