#pragma once
#include <sql.h>
#include <sqlext.h>

#include <QString>

#include "platform/adodb/AdoError.h"
#include "platform/adodb/OdbcText.h"
#include "platform/adodb/ResultSet.h"

namespace adodb {

inline QString fromWide(const SQLWCHAR* p, qsizetype chars) { return QString::fromUtf16(reinterpret_cast<const char16_t*>(p), chars); }

// Diagnostics of a failed call as error entries (informational records of the failure included unless
// `withInfo` is false: a driver manager may file the real reason under 01000).
QList<AdoError> odbcDiagnostics(const OdbcText& text, SQLSMALLINT handleType, SQLHANDLE handle, bool withInfo = true);
// Provider result number for a SQLSTATE.
qint32 adoNumberForState(const QString& state, bool connecting);

// How a result column is read.
enum class OdbcCell { Integer, Boolean, Double, Currency, Numeric, Timestamp, Date, Text, Binary };
// By the SQL type the driver reports; a column whose declared type is given (SQL_DESC_TYPE_NAME of a SQLite
// database) is typed by it where the embedded backend knows it: the SQLite driver reports the types it does
// not know (money, decimal, image) as text, and hands their values over as text.
void describeOdbcType(SQLSMALLINT sqlType, SQLULEN size, SQLSMALLINT decimals, const QString& declaredType, ColumnInfo* c, OdbcCell* cell);
// Reads column `col` (1-based) of the current row.
rt::Value readOdbcCell(SQLHSTMT st, SQLUSMALLINT col, OdbcCell cell, bool* ok);
// The same, straight into the cell store (numbers, dates and texts without an rt::Value on the way); false
// when the driver failed.
bool storeOdbcCell(SQLHSTMT st, SQLUSMALLINT col, OdbcCell cell, CellStore* out);

}  // namespace adodb
