#pragma once
#include <QString>
#include <QVector>
#include <memory>

#include "platform/runtime/Value.h"

namespace adodb {

struct RecordsetData;

// One column of a recordset, seen on the current row.
class Field {
 public:
  Field(RecordsetData* data, int index) : m_data(data), m_index(index) {}

  QString Name() const;
  int Type() const;            // DataType number (adInteger, adVarChar, adDBTimeStamp, ...)
  qint32 DefinedSize() const;  // characters for texts, bytes for numbers
  int Precision() const;
  int NumericScale() const;
  // Value on the current row (the pending edit when one is in progress). Raises 3021 at BOF/EOF.
  rt::Value Value() const;
  // Starts an edit of the current row (or changes the row being added). Raises 3251 on a read-only recordset.
  void setValue(const rt::Value& v);
  Field& operator=(const rt::Value& v) {
    setValue(v);
    return *this;
  }
  rt::Value OriginalValue() const;
  int index() const { return m_index; }

 private:
  RecordsetData* m_data;
  int m_index;
};

// The columns of a recordset; names are found without regard to case.
class Fields {
 public:
  explicit Fields(RecordsetData* data) : m_data(data) {}
  int Count() const;
  Field& Item(int index);            // raises 3265 when out of range
  Field& Item(const QString& name);  // raises 3265 when there is no such column
  Field& operator[](int index) { return Item(index); }
  Field& operator[](const QString& name) { return Item(name); }
  int indexOf(const QString& name) const;  // -1 when missing

 private:
  RecordsetData* m_data;
};

}  // namespace adodb
