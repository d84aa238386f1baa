/*
 * Stores a report's definition, data and print time, and lays it out into pages on demand.
 */
#include "platform/reportlib/ReportDocument.h"

namespace reportlib {

ReportDocument::ReportDocument(ReportDefinition definition, FormulaValues formulas, ReportRows rows, QDateTime printed)
    : m_definition(std::move(definition)), m_formulas(std::move(formulas)), m_rows(std::move(rows)), m_printed(std::move(printed)) {}

const ReportLayout& ReportDocument::layout() const {
  // Built once; addSubreport clears it so the next call rebuilds.
  if (!m_layout) m_layout = std::make_unique<ReportLayout>(ReportLayout::build(*this));
  return *m_layout;
}

}  // namespace reportlib
