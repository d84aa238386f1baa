#pragma once
#include <QVector>

#include "platform/adodb/Backend.h"

namespace adodb {

// Schema rowsets with the original column names; restrictions (catalog, schema, table, column/type) are
// matched without regard to case, Empty or Null meaning any. The catalog is not checked on SQLite (one file).
bool tablesRowset(Backend& backend, const QVector<rt::Value>& restrictions, ResultSet* out, AdoError* error);
bool columnsRowset(Backend& backend, const QVector<rt::Value>& restrictions, ResultSet* out, AdoError* error);

}  // namespace adodb
