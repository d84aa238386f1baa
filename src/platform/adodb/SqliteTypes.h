#pragma once
#include <QString>

#include "platform/adodb/ResultSet.h"

struct sqlite3_stmt;
struct sqlite3;

namespace adodb {

// How a column's cells become values, from its declared type.
enum class CellKind { Any, Integer, Boolean, Double, Currency, Date, Text };

// Type number, size and cell kind of a declared SQL type ("varchar(50)", "int", "money", "datetime", ...).
void describeDeclaredType(const QString& declared, ColumnInfo* column, CellKind* kind);
// Type from a value's storage class, for computed columns.
void describeStorageClass(int sqliteType, ColumnInfo* column, CellKind* kind);

// Reads the rows of a stepped statement into rs->values, from the row `rc` says is there (SQLITE_ROW) to the
// end; returns the last step's result.
int fetchRows(sqlite3_stmt* st, int rc, const QVector<CellKind>& kinds, ResultSet* rs);
// Binds one value; dates as "yyyy-MM-dd HH:mm:ss" text, currency as a number.
int bindValue(sqlite3_stmt* st, int index, const rt::Value& v);
// Errors with SQL Server's native numbers and the provider's result numbers.
AdoError sqliteError(sqlite3* db, int rc);

// SQL Server's number, state and provider result for a SQLite message (also as an ODBC driver reports it);
// false when the message is none of the known conditions.
bool classifySqliteMessage(AdoError* e);

// "yyyy-MM-dd[ HH:mm:ss[.zzz]]" / "yyyy-MM-ddTHH:mm:ss" -> local date-time; invalid when not such a text.
QDateTime parseStoredDate(const char* text, int length);

}  // namespace adodb
