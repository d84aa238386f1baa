/*
 * Maps ODBC diagnostics and column metadata onto the provider's error numbers and column types,
 * and reads result cells into runtime values. describeOdbcType picks an OdbcCell for each column,
 * trying the declared type through the embedded backend's typing first and the driver's SQL type
 * code second. readOdbcCell and storeOdbcCell then use that choice to select the C type passed to
 * SQLGetData for each cell of the current row. Texts arrive in chunks of up to 511 UTF-16 units
 * until the driver stops reporting more. storeOdbcCell has a one-call path for short texts and
 * hands booleans, currency, numeric and binary cells to readOdbcCell.
 */
#include "platform/adodb/OdbcSupport.h"

#include <QDateTime>
#include <cmath>

#include "platform/adodb/AdoConstants.h"
#include "platform/adodb/SqliteTypes.h"

namespace adodb {

// Any failure while connecting, and any state of class 08 (connection) or 28 (authorization), maps
// to E_FAIL_ before the other checks. For example "23000" gives DB_E_INTEGRITYVIOLATION and
// "HYT00" gives the abort-limit number. Only the exact states 42S02 and 22001 get their own
// numbers, and any unmatched state such as "42000" falls back to DB_E_ERRORSINCOMMAND.
qint32 adoNumberForState(const QString& s, bool connecting) {
  if (connecting || s.startsWith(QLatin1String("08")) || s.startsWith(QLatin1String("28"))) return E_FAIL_;
  if (s.startsWith(QLatin1String("23"))) return DB_E_INTEGRITYVIOLATION;
  if (s == QLatin1String("42S02")) return DB_E_NOTABLE;
  if (s == QLatin1String("22001")) return DB_E_DATAOVERFLOW;
  if (s.startsWith(QLatin1String("HYT"))) return DB_E_ABORTLIMITREACHED;
  return DB_E_ERRORSINCOMMAND;
}

QList<AdoError> odbcDiagnostics(const OdbcText& text, SQLSMALLINT handleType, SQLHANDLE handle, bool withInfo) {
  QList<AdoError> out;
  // Records are numbered from 1 and fetched until diagRecord fails, with at most 99 records read.
  for (SQLSMALLINT i = 1; i < 100; ++i) {
    QString state, message;
    SQLINTEGER native = 0;
    if (!text.diagRecord(handleType, handle, i, &state, &native, &message)) break;
    AdoError e;
    e.SQLState = state;
    e.Description = message;
    e.NativeError = native;
    e.Source = QStringLiteral("ODBC");
    // Every entry gets the number of the first record kept, so one failure carries one provider
    // number even when its later records have other states. A connection handle is treated as a
    // failure while connecting.
    e.Number = out.isEmpty() ? adoNumberForState(e.SQLState, handleType == SQL_HANDLE_DBC) : out.first().Number;
    // The number is computed before this skip. Because a skipped 01 record is never appended, it
    // never sets the number for the records after it.
    if (!withInfo && e.SQLState.startsWith(QLatin1String("01"))) continue;
    out.append(e);
  }
  return out;
}

namespace {

// The embedded backend's typing of a declared type; false for a type it does not know.
bool describeDeclared(const QString& declared, ColumnInfo* c, OdbcCell* cell) {
  // Typing goes into a scratch ColumnInfo, and c is written only when the declared type is
  // accepted. A rejected type therefore leaves c untouched for the SQL-type path.
  ColumnInfo d;
  CellKind kind = CellKind::Any;
  describeDeclaredType(declared, &d, &kind);
  switch (kind) {
    case CellKind::Integer: *cell = OdbcCell::Integer; break;
    case CellKind::Boolean: *cell = OdbcCell::Boolean; break;
    case CellKind::Double: *cell = OdbcCell::Double; break;
    case CellKind::Currency: *cell = OdbcCell::Currency; break;
    // Only a declared type typed as adDBDate reads as a date; every other date kind reads as a
    // timestamp.
    case CellKind::Date: *cell = d.type == adDBDate ? OdbcCell::Date : OdbcCell::Timestamp; break;
    case CellKind::Text: *cell = OdbcCell::Text; break;
    case CellKind::Any:
      // Among the types the embedded typing leaves untyped, only long binary is accepted; anything
      // else is rejected.
      if (d.type != adLongVarBinary) return false;
      *cell = OdbcCell::Binary;
      break;
  }
  c->type = d.type;
  c->definedSize = d.definedSize;
  c->precision = d.precision;
  c->scale = d.scale;
  return true;
}

}  // namespace

void describeOdbcType(SQLSMALLINT t, SQLULEN size, SQLSMALLINT decimals, const QString& declaredType, ColumnInfo* c, OdbcCell* cell) {
  // A known declared type wins outright, and the size clamping below happens only on the SQL-type
  // path.
  if (!declaredType.isEmpty() && describeDeclared(declaredType, c, cell)) return;
  // The driver's size is clamped into each field's range: definedSize at 2147483647 and precision
  // at 255. A size of 1000 gives definedSize 1000 and precision 255. Most cases below then replace
  // definedSize with a fixed width.
  c->definedSize = static_cast<qint32>(qMin<SQLULEN>(size, 2147483647));
  c->precision = static_cast<int>(qMin<SQLULEN>(size, 255));
  c->scale = decimals;
  switch (t) {
    case SQL_INTEGER:
      c->type = adInteger;
      c->definedSize = 4;
      *cell = OdbcCell::Integer;
      break;
    case SQL_SMALLINT:
      c->type = adSmallInt;
      c->definedSize = 2;
      *cell = OdbcCell::Integer;
      break;
    case SQL_TINYINT:
      c->type = adUnsignedTinyInt;
      c->definedSize = 1;
      *cell = OdbcCell::Integer;
      break;
    case SQL_BIGINT:
      c->type = adBigInt;
      c->definedSize = 8;
      *cell = OdbcCell::Integer;
      break;
    case SQL_BIT:
      c->type = adBoolean;
      c->definedSize = 2;
      *cell = OdbcCell::Boolean;
      break;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
      // Scale 4 with precision 19 or 10 is read as currency. DECIMAL(19,4) becomes adCurrency with
      // size 8, while DECIMAL(18,2) becomes adNumeric with definedSize 19.
      if (decimals == 4 && (size == 19 || size == 10)) {
        c->type = adCurrency;
        c->definedSize = 8;
        *cell = OdbcCell::Currency;
      } else {
        c->type = adNumeric;
        c->definedSize = 19;
        *cell = OdbcCell::Numeric;
      }
      break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
      c->type = adDouble;
      c->definedSize = 8;
      *cell = OdbcCell::Double;
      break;
    case SQL_REAL:
      c->type = adSingle;
      c->definedSize = 4;
      *cell = OdbcCell::Double;
      break;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
      c->type = adDBTimeStamp;
      c->definedSize = 16;
      *cell = OdbcCell::Timestamp;
      break;
    case SQL_TYPE_DATE:
    case SQL_DATE:
      c->type = adDBDate;
      c->definedSize = 6;
      *cell = OdbcCell::Date;
      break;
    // Text types keep the driver's clamped size as their definedSize.
    case SQL_CHAR:
      c->type = adChar;
      *cell = OdbcCell::Text;
      break;
    case SQL_WCHAR:
      c->type = adWChar;
      *cell = OdbcCell::Text;
      break;
    case SQL_VARCHAR:
      c->type = adVarChar;
      *cell = OdbcCell::Text;
      break;
    case SQL_WVARCHAR:
      c->type = adVarWChar;
      *cell = OdbcCell::Text;
      break;
    case SQL_LONGVARCHAR:
      c->type = adLongVarChar;
      *cell = OdbcCell::Text;
      break;
    case SQL_WLONGVARCHAR:
      c->type = adLongVarWChar;
      *cell = OdbcCell::Text;
      break;
    case SQL_BINARY:
    case SQL_VARBINARY:
      c->type = adVarBinary;
      *cell = OdbcCell::Binary;
      break;
    case SQL_LONGVARBINARY:
      c->type = adLongVarBinary;
      *cell = OdbcCell::Binary;
      break;
    // Any SQL type not listed is read as text and reported as adVarWChar.
    default:
      c->type = adVarWChar;
      *cell = OdbcCell::Text;
      break;
  }
}

namespace {

// isNull is only ever set, never cleared, so callers start it at false. A column already read out
// (SQL_NO_DATA) returns true with an empty text.
bool readText(SQLHSTMT st, SQLUSMALLINT col, QString* out, bool* isNull) {
  SQLWCHAR buf[512];
  SQLLEN ind = 0;
  out->clear();
  for (;;) {
    const SQLRETURN rc = SQLGetData(st, col, SQL_C_WCHAR, buf, sizeof buf, &ind);
    if (rc == SQL_NO_DATA) return true;
    if (!SQL_SUCCEEDED(rc)) return false;
    if (ind == SQL_NULL_DATA) {
      *isNull = true;
      return true;
    }
    const qsizetype capacity = static_cast<qsizetype>(sizeof buf / sizeof(SQLWCHAR)) - 1;
    // ind is the byte count still left, including this chunk. When it is unknown or larger than
    // the buffer, the chunk is full: 2000 remaining bytes give 511 characters now, while 300 bytes
    // give 150.
    qsizetype chars = (ind == SQL_NO_TOTAL || ind / static_cast<SQLLEN>(sizeof(SQLWCHAR)) > capacity)
                          ? capacity
                          : static_cast<qsizetype>(ind / static_cast<SQLLEN>(sizeof(SQLWCHAR)));
    out->append(fromWide(buf, chars));
    if (rc == SQL_SUCCESS) return true;  // SQL_SUCCESS_WITH_INFO: more to come
  }
}

// A currency column's text as the embedded backend reads the number stored: exact where a currency holds it,
// else the whole or floating-point number it is (a residue the driver writes as "1.4210854715202e-14" too).
rt::Value currencyFromText(const QString& text) {
  // Exact currency text wins, then a whole number kept as an integer. Next comes a double, turned
  // into currency only below 9.2e14 in magnitude and kept as a double above that. Text that parses
  // as none of these is returned unchanged.
  if (auto c = rt::Currency::parseInvariant(text)) return rt::Value(*c);
  bool ok = false;
  const qint64 whole = text.toLongLong(&ok);
  if (ok) return rt::Value(whole);
  const double d = text.toDouble(&ok);
  if (!ok) return rt::Value(text);
  return std::fabs(d) < 9.2e14 ? rt::Value(rt::Currency::fromDouble(d)) : rt::Value(d);
}

}  // namespace

rt::Value readOdbcCell(SQLHSTMT st, SQLUSMALLINT col, OdbcCell cell, bool* ok) {
  SQLLEN ind = 0;
  SQLRETURN rc = SQL_SUCCESS;
  *ok = true;
  switch (cell) {
    case OdbcCell::Integer: {
      SQLBIGINT v = 0;
      rc = SQLGetData(st, col, SQL_C_SBIGINT, &v, 0, &ind);
      // A failed fixed-size read leaves the switch and reaches the ok=false exit at the end.
      if (!SQL_SUCCEEDED(rc)) break;
      return ind == SQL_NULL_DATA ? rt::Value::null() : rt::Value(static_cast<qint64>(v));
    }
    case OdbcCell::Boolean: {
      unsigned char v = 0;
      rc = SQLGetData(st, col, SQL_C_BIT, &v, 0, &ind);
      if (!SQL_SUCCEEDED(rc)) break;
      return ind == SQL_NULL_DATA ? rt::Value::null() : rt::Value(v != 0);
    }
    case OdbcCell::Double: {
      double v = 0;
      rc = SQLGetData(st, col, SQL_C_DOUBLE, &v, 0, &ind);
      if (!SQL_SUCCEEDED(rc)) break;
      return ind == SQL_NULL_DATA ? rt::Value::null() : rt::Value(v);
    }
    case OdbcCell::Timestamp:
    case OdbcCell::Date: {
      SQL_TIMESTAMP_STRUCT ts{};
      rc = SQLGetData(st, col, SQL_C_TYPE_TIMESTAMP, &ts, 0, &ind);
      if (!SQL_SUCCEEDED(rc)) break;
      if (ind == SQL_NULL_DATA) return rt::Value::null();
      return rt::Value(
          QDateTime(QDate(ts.year, ts.month, ts.day), QTime(ts.hour, ts.minute, ts.second, static_cast<int>(ts.fraction / 1000000))));
    }
    case OdbcCell::Currency:
    case OdbcCell::Numeric:
    case OdbcCell::Text:
    case OdbcCell::Binary: {
      QString text;
      bool isNull = false;
      if (cell == OdbcCell::Binary) {
        QByteArray bytes;
        char buf[4096];
        for (;;) {
          rc = SQLGetData(st, col, SQL_C_BINARY, buf, sizeof buf, &ind);
          if (rc == SQL_NO_DATA) break;
          if (!SQL_SUCCEEDED(rc)) {
            *ok = false;
            return {};
          }
          if (ind == SQL_NULL_DATA) return rt::Value::null();
          // Each chunk is at most 4096 bytes. When the total is unknown or beyond the buffer, the
          // whole buffer was filled.
          const SQLLEN got = (ind == SQL_NO_TOTAL || ind > static_cast<SQLLEN>(sizeof buf)) ? static_cast<SQLLEN>(sizeof buf) : ind;
          bytes.append(buf, static_cast<qsizetype>(got));
          if (rc == SQL_SUCCESS) break;
        }
        // Each byte becomes one character with the same code, 0 to 255.
        return rt::Value(QString::fromLatin1(bytes));
      }
      if (!readText(st, col, &text, &isNull)) {
        *ok = false;
        return {};
      }
      if (isNull) return rt::Value::null();
      // Currency and numeric texts are trimmed before parsing. A numeric text that fails to parse
      // as a double falls through and is returned as text.
      if (cell == OdbcCell::Currency) return currencyFromText(text.trimmed());
      if (cell == OdbcCell::Numeric) {
        bool good = false;
        const double d = text.trimmed().toDouble(&good);
        if (good) return rt::Value(d);
      }
      return rt::Value(text);
    }
  }
  *ok = false;
  return {};
}

bool storeOdbcCell(SQLHSTMT st, SQLUSMALLINT col, OdbcCell cell, CellStore* out) {
  SQLLEN ind = 0;
  switch (cell) {
    case OdbcCell::Integer: {
      SQLBIGINT v = 0;
      if (!SQL_SUCCEEDED(SQLGetData(st, col, SQL_C_SBIGINT, &v, 0, &ind))) return false;
      if (ind == SQL_NULL_DATA) out->appendNull();
      else out->appendInt(static_cast<qint64>(v));
      return true;
    }
    case OdbcCell::Double: {
      double v = 0;
      if (!SQL_SUCCEEDED(SQLGetData(st, col, SQL_C_DOUBLE, &v, 0, &ind))) return false;
      if (ind == SQL_NULL_DATA) out->appendNull();
      else out->appendDouble(v);
      return true;
    }
    case OdbcCell::Timestamp:
    case OdbcCell::Date: {
      SQL_TIMESTAMP_STRUCT ts{};
      if (!SQL_SUCCEEDED(SQLGetData(st, col, SQL_C_TYPE_TIMESTAMP, &ts, 0, &ind))) return false;
      if (ind == SQL_NULL_DATA) out->appendNull();
      else out->appendTimestamp(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second, static_cast<int>(ts.fraction / 1000000));
      return true;
    }
    case OdbcCell::Text: {
      SQLWCHAR buf[512];
      const SQLRETURN rc = SQLGetData(st, col, SQL_C_WCHAR, buf, sizeof buf, &ind);
      // One unit is kept for the terminator: 1022 bytes, or 511 characters.
      const auto capacity = static_cast<SQLLEN>(sizeof buf - sizeof(SQLWCHAR));
      // The whole text at once; one that starts with a byte-order mark takes the long way, which drops it.
      if (rc == SQL_SUCCESS && ind != SQL_NULL_DATA && ind >= 0 && ind <= capacity &&
          (ind == 0 || (buf[0] != 0xfeff && buf[0] != 0xfffe))) {
        // ind counts bytes, so it is divided by two to give UTF-16 units.
        out->appendText(reinterpret_cast<const char16_t*>(buf), static_cast<qsizetype>(ind / static_cast<SQLLEN>(sizeof(SQLWCHAR))));
        return true;
      }
      // SQL_NO_DATA passes through and is stored below as an empty text, since ind then stays 0
      // and isNull stays false.
      if (rc != SQL_NO_DATA && !SQL_SUCCEEDED(rc)) return false;
      // A long text, or a driver that said something unusual: read it as before, from the chunk already read.
      QString text;
      bool isNull = ind == SQL_NULL_DATA;
      if (rc != SQL_NO_DATA && !isNull) {
        const qsizetype chars = static_cast<qsizetype>(sizeof buf / sizeof(SQLWCHAR)) - 1;
        const qsizetype got =
            (ind == SQL_NO_TOTAL || ind > capacity) ? chars : static_cast<qsizetype>(ind / static_cast<SQLLEN>(sizeof(SQLWCHAR)));
        text = fromWide(buf, got);
        // Only a truncated first chunk needs the rest. readText continues from where this read
        // stopped, because SQLGetData resumes within the same column.
        if (rc == SQL_SUCCESS_WITH_INFO) {
          QString rest;
          if (!readText(st, col, &rest, &isNull)) return false;
          text += rest;
        }
      }
      if (isNull) out->appendNull();
      else out->append(rt::Value(text));
      return true;
    }
    // Booleans, currency, numeric and binary have no direct store and go through a runtime value.
    // A failed read appends nothing to the store.
    default: {
      bool ok = false;
      const rt::Value v = readOdbcCell(st, col, cell, &ok);
      if (ok) out->append(v);
      return ok;
    }
  }
}

}  // namespace adodb
