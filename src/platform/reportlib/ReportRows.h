#pragma once
#include <QStringList>
#include <QVector>

#include "platform/adodb/CellStore.h"
#include "platform/runtime/Value.h"

namespace reportlib {

// The rows a report prints, row-major (row r, column c at r * columnCount + c), in the connection's compact
// cell store: a cell becomes a value when it is read, so 100,000 rows stay small.
struct ReportRows {
  QStringList columns;
  adodb::CellStore values;
  qint64 rowCount = 0;

  int columnCount() const { return int(columns.size()); }
  // Position of a column by name, without regard to case; -1 when the rows lack it.
  int columnOf(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
      if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  rt::Value at(qint64 row, int column) const { return values.at(row * columns.size() + column); }
  // The stored UTF-8 bytes of a text cell, without making a value; nullopt for any other cell.
  std::optional<QByteArrayView> textBytes(qint64 row, int column) const { return values.utf8At(row * columns.size() + column); }
};

struct ReportQuery;

// Where the engine reads its rows: a SELECT with "?" markers and the values bound to them.
class ReportDataSource {
 public:
  virtual ~ReportDataSource() = default;
  // Raises rt::VbError when the statement fails.
  virtual ReportRows select(const ReportQuery& query) = 0;
};

}  // namespace reportlib
