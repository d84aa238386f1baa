#pragma once
#include <QString>
#include <QVector>
#include <memory>

#include "platform/adodb/AdoConstants.h"
#include "platform/adodb/CellStore.h"
#include "platform/adodb/Field.h"
#include "platform/adodb/ResultSet.h"

namespace adodb {

struct ConnectionCore;

struct RecordsetData {
  RecordsetData() : fields(this) {}

  int state = adStateClosed;
  QString source;
  int cursorType = adOpenForwardOnly;
  int lockType = adLockReadOnly;
  std::weak_ptr<ConnectionCore> connection;

  QVector<ColumnInfo> columns;
  QVector<char> firstOfName;  // per column: no earlier column has its name, letter case aside
  CellStore values;           // row-major
  QVector<char> deleted;      // per row
  qint64 rows = 0;
  qint64 live = 0;  // rows not deleted
  qint64 pos = 0;   // -1 = BOF, rows = EOF

  int editMode = adEditNone;
  QVector<rt::Value> buffer;  // the row being added or edited
  QVector<char> changed;

  Fields fields;
  std::vector<std::unique_ptr<Field>> fieldObjects;

  void requireOpen() const;
  void requireCurrent() const;  // 3021 at BOF / EOF / on a deleted row
  rt::Value cell(qint64 row, int col) const { return values.at(row * columns.size() + col); }
  void setCell(qint64 row, int col, const rt::Value& v) { values.set(row * columns.size() + col, v); }
  rt::Value current(int col) const;
  void setValue(int col, const rt::Value& v);
  void reset();
};

}  // namespace adodb
