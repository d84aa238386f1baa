/*
 * Builds the TABLES and COLUMNS schema rowsets as plain `ResultSet`s from the backend's table and
 * column lists. Each row is kept only when every restriction matches, and each row's cells are
 * appended row-major in the order of the declared columns.
 */
#include "platform/adodb/SchemaRowsets.h"

namespace adodb {

namespace {

QString restriction(const QVector<rt::Value>& r, int i) {
  // A missing, Empty or Null restriction gives "", which `matches` treats as any. Other values are
  // trimmed.
  if (i >= r.size() || r[i].isEmpty() || r[i].isNull()) return {};
  return r[i].toString().trimmed();
}

bool matches(const QString& wanted, const QString& actual) {
  // "orders" matches "Orders " because the actual value is trimmed and case is ignored.
  return wanted.isEmpty() || wanted.compare(actual.trimmed(), Qt::CaseInsensitive) == 0;
}

ColumnInfo textColumn(const char* name, int size = 128) {
  ColumnInfo c;
  c.name = QString::fromLatin1(name);
  c.type = adVarWChar;
  c.definedSize = size;
  return c;
}

ColumnInfo numberColumn(const char* name, int type) {
  ColumnInfo c;
  c.name = QString::fromLatin1(name);
  c.type = type;
  // Booleans are declared 2 bytes wide, other numbers 4.
  c.definedSize = type == adBoolean ? 2 : 4;
  return c;
}

// Empty catalog and schema names are reported as Null.
rt::Value textOrNull(const QString& s) { return s.isEmpty() ? rt::Value::null() : rt::Value(s); }

}  // namespace

bool tablesRowset(Backend& backend, const QVector<rt::Value>& r, ResultSet* out, AdoError* error) {
  QVector<TableInfo> tables;
  if (!backend.tables(&tables, error)) return false;
  const bool sqlite = backend.dialect() == Dialect::Sqlite;
  out->columns = {textColumn("TABLE_CATALOG"), textColumn("TABLE_SCHEMA"), textColumn("TABLE_NAME"), textColumn("TABLE_TYPE")};
  for (const TableInfo& t : tables) {
    // On SQLite the catalog restriction is skipped.
    if ((!sqlite && !matches(restriction(r, 0), t.catalog)) || !matches(restriction(r, 1), t.schema) ||
        !matches(restriction(r, 2), t.name) || !matches(restriction(r, 3), t.type))
      continue;
    // Four cells per row, matching the four columns.
    for (const rt::Value& v : {textOrNull(t.catalog), textOrNull(t.schema), rt::Value(t.name), rt::Value(t.type)}) out->values.append(v);
    ++out->rowCount;
  }
  return true;
}

bool columnsRowset(Backend& backend, const QVector<rt::Value>& r, ResultSet* out, AdoError* error) {
  QVector<ColumnSchema> cols;
  // The table restriction also narrows the backend query, where empty means every table. Rows are
  // still filtered on it below.
  if (!backend.columns(restriction(r, 2), &cols, error)) return false;
  const bool sqlite = backend.dialect() == Dialect::Sqlite;
  out->columns = {textColumn("TABLE_CATALOG"),
                  textColumn("TABLE_SCHEMA"),
                  textColumn("TABLE_NAME"),
                  textColumn("COLUMN_NAME"),
                  numberColumn("ORDINAL_POSITION", adInteger),
                  numberColumn("IS_NULLABLE", adBoolean),
                  numberColumn("DATA_TYPE", adInteger),
                  numberColumn("CHARACTER_MAXIMUM_LENGTH", adInteger),
                  textColumn("COLUMN_DEFAULT", 4000)};
  for (const ColumnSchema& c : cols) {
    if ((!sqlite && !matches(restriction(r, 0), c.catalog)) || !matches(restriction(r, 1), c.schema) ||
        !matches(restriction(r, 2), c.table) || !matches(restriction(r, 3), c.column))
      continue;
    // Nine cells per row in column order. A length of zero or less and an empty default become
    // Null.
    for (const rt::Value& v : {textOrNull(c.catalog), textOrNull(c.schema), rt::Value(c.table), rt::Value(c.column), rt::Value(c.ordinal),
                               rt::Value(c.nullable), rt::Value(c.type), c.maxLength > 0 ? rt::Value(c.maxLength) : rt::Value::null(),
                               c.defaultValue.isEmpty() ? rt::Value::null() : rt::Value(c.defaultValue)})
      out->values.append(v);
    ++out->rowCount;
  }
  return true;
}

}  // namespace adodb
