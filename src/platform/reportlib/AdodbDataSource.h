#pragma once
#include "platform/reportlib/ReportRows.h"

namespace adodb {
class Connection;
}

namespace reportlib {

// Rows read through the program's open connection, with the values bound to the "?" markers.
class AdodbDataSource : public ReportDataSource {
 public:
  explicit AdodbDataSource(adodb::Connection& connection) : m_connection(connection) {}
  ReportRows select(const ReportQuery& query) override;

 private:
  adodb::Connection& m_connection;
};

}  // namespace reportlib
