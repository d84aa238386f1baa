#pragma once
#include <QString>
#include <QVector>

#include "platform/adodb/AdoError.h"
#include "platform/adodb/CellStore.h"
#include "platform/runtime/Value.h"

namespace adodb {

struct ColumnInfo {
  QString name;
  int type = 200;  // DataType number
  qint32 definedSize = 0;
  int precision = 0;
  int scale = 0;
  QString baseTable;  // "" when unknown or computed
  QString baseColumn;
};

// One fully fetched result: cells row-major (row r, column c at r * columns + c).
struct ResultSet {
  QVector<ColumnInfo> columns;
  CellStore values;
  qint64 rowCount = 0;
  qint64 recordsAffected = -1;  // for statements without columns
  bool hasColumns() const { return !columns.isEmpty(); }
};

// Everything a statement or batch produced.
struct BatchResult {
  QVector<ResultSet> results;
  QList<AdoError> errors;       // errors and informational messages, in order
  bool failed = false;          // at least one real error
  qint64 recordsAffected = -1;  // sum over statements that change rows
};

}  // namespace adodb
