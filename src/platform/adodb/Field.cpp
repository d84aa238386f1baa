/*
 * Field and Fields are views on a shared RecordsetData, holding only a pointer and, for a field, a
 * column index. Column facts come from the data's column list, values from its rows or pending
 * edit, and the Field objects handed out are those the data owns.
 */
#include "platform/adodb/Field.h"

#include "platform/adodb/AdoError.h"
#include "platform/adodb/RecordsetData.h"

namespace adodb {

QString Field::Name() const { return m_data->columns[m_index].name; }
int Field::Type() const { return m_data->columns[m_index].type; }
qint32 Field::DefinedSize() const { return m_data->columns[m_index].definedSize; }
int Field::Precision() const { return m_data->columns[m_index].precision; }
int Field::NumericScale() const { return m_data->columns[m_index].scale; }
// On that path the stored cell is read directly; any other state goes through current(), which
// supplies the pending edit or raises.
rt::Value Field::Value() const {
  const RecordsetData& d = *m_data;
  // The usual read: an open recordset on a live row with no edit pending.
  if (d.state == adStateOpen && d.editMode == adEditNone && d.pos >= 0 && d.pos < d.rows && !d.deleted[static_cast<qsizetype>(d.pos)])
    return d.cell(d.pos, m_index);
  return d.current(m_index);
}
void Field::setValue(const rt::Value& v) { m_data->setValue(m_index, v); }

// While a row is being added there is no stored row yet, so the original value is Null; otherwise
// it is the stored cell, ignoring any pending edit.
rt::Value Field::OriginalValue() const {
  m_data->requireCurrent();
  if (m_data->editMode == adEditAdd) return rt::Value::null();
  return m_data->cell(m_data->pos, m_index);
}

int Fields::Count() const {
  m_data->requireOpen();
  return static_cast<int>(m_data->columns.size());
}

// Returns the first match in column order from two passes. For example, asking for "id" on a
// column named "ID" misses the exact pass and is found by the case-blind one.
int Fields::indexOf(const QString& name) const {
  const QStringView wanted = QStringView(name).trimmed();
  // Callers mostly write a name as the query does: a plain comparison finds it without folding case.
  for (int i = 0; i < m_data->columns.size(); ++i)
    if (m_data->firstOfName[i] && m_data->columns[i].name == wanted) return i;
  // The second pass folds case and checks every column, whether or not it is flagged in
  // firstOfName.
  for (int i = 0; i < m_data->columns.size(); ++i)
    if (m_data->columns[i].name.compare(wanted, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Raises adErrItemNotFound for a negative index or one at or past the column count.
Field& Fields::Item(int index) {
  m_data->requireOpen();
  if (index < 0 || index >= m_data->columns.size()) raiseAdo(adErrItemNotFound);
  return *m_data->fieldObjects[static_cast<size_t>(index)];
}

Field& Fields::Item(const QString& name) {
  m_data->requireOpen();
  const int i = indexOf(name);
  if (i < 0) raiseAdo(adErrItemNotFound);
  return *m_data->fieldObjects[static_cast<size_t>(i)];
}

}  // namespace adodb
