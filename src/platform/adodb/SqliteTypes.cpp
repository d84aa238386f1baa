/*
 * Describes result columns to the ADO layer and moves values between SQLite and rt::Value. A
 * column's declared type, or failing that the storage class of a value, gives its ColumnInfo and a
 * CellKind. fetchRows reads each row cell by cell into the ResultSet's CellStore, converting each
 * cell by its column's kind. bindValue goes the other way for statement parameters. sqliteError
 * turns a failed call's result code, and failing that its message, into an AdoError with an ADO
 * number, SQLSTATE and native code.
 */
#include "platform/adodb/SqliteTypes.h"

#include <sqlite3.h>

#include <cmath>

#include <QDateTime>

#include "platform/adodb/AdoConstants.h"

namespace adodb {

// Lower-cases the type and splits it at '(' into a base name and up to two numbers, so
// "NVARCHAR(50)" gives adVarWChar with definedSize 50 and "decimal(10,2)" gives precision 10,
// scale 2. Exact names are tried first, then any name containing "char", "clob" or "text", then
// any containing "int". Anything else, an empty type included, is adVarChar 8000 with
// CellKind::Any.
void describeDeclaredType(const QString& declared, ColumnInfo* c, CellKind* kind) {
  const QString d = declared.trimmed().toLower();
  const int paren = d.indexOf(QLatin1Char('('));
  const QString base = (paren < 0 ? d : d.left(paren)).trimmed();
  int size = 0, scale = 0;
  if (paren >= 0) {
    // Only the text up to the first ')' is split; a missing argument is an empty string, whose
    // toInt() is 0, so the defaults below apply.
    const QStringList args = d.mid(paren + 1).section(QLatin1Char(')'), 0, 0).split(QLatin1Char(','));
    size = args.value(0).trimmed().toInt();
    scale = args.value(1).trimmed().toInt();
  }
  // Fills every field the branches set; precision and scale default to 0 for types that give none.
  auto set = [&](int type, qint32 defined, CellKind k, int precision = 0, int sc = 0) {
    c->type = type;
    c->definedSize = defined;
    c->precision = precision;
    c->scale = sc;
    *kind = k;
  };
  if (base == QLatin1String("int") || base == QLatin1String("integer")) set(adInteger, 4, CellKind::Integer, 10);
  else if (base == QLatin1String("smallint")) set(adSmallInt, 2, CellKind::Integer, 5);
  else if (base == QLatin1String("tinyint")) set(adUnsignedTinyInt, 1, CellKind::Integer, 3);
  else if (base == QLatin1String("bigint")) set(adBigInt, 8, CellKind::Integer, 19);
  else if (base == QLatin1String("bit") || base == QLatin1String("boolean")) set(adBoolean, 2, CellKind::Boolean);
  else if (base == QLatin1String("money")) set(adCurrency, 8, CellKind::Currency, 19, 4);
  else if (base == QLatin1String("smallmoney")) set(adCurrency, 8, CellKind::Currency, 10, 4);
  else if (base == QLatin1String("decimal") || base == QLatin1String("numeric"))
    set(adNumeric, 19, CellKind::Double, size > 0 ? size : 18, scale);
  else if (base == QLatin1String("float") || base == QLatin1String("double") || base == QLatin1String("double precision"))
    set(adDouble, 8, CellKind::Double, 15);
  else if (base == QLatin1String("real")) set(adSingle, 4, CellKind::Double, 7);
  else if (base == QLatin1String("datetime") || base == QLatin1String("smalldatetime") || base == QLatin1String("datetime2") ||
           base == QLatin1String("timestamp"))
    set(adDBTimeStamp, 16, CellKind::Date);
  else if (base == QLatin1String("date")) set(adDBDate, 6, CellKind::Date);
  else if (base == QLatin1String("varchar")) set(adVarChar, size > 0 ? size : 8000, CellKind::Text);
  else if (base == QLatin1String("char")) set(adChar, size > 0 ? size : 1, CellKind::Text);
  else if (base == QLatin1String("nvarchar")) set(adVarWChar, size > 0 ? size : 4000, CellKind::Text);
  else if (base == QLatin1String("nchar")) set(adWChar, size > 0 ? size : 1, CellKind::Text);
  else if (base == QLatin1String("text")) set(adLongVarChar, 2147483647, CellKind::Text);
  else if (base == QLatin1String("ntext")) set(adLongVarWChar, 1073741823, CellKind::Text);
  else if (base == QLatin1String("blob") || base == QLatin1String("image") || base == QLatin1String("varbinary"))
    set(adLongVarBinary, 2147483647, CellKind::Any);
  else if (base.contains(QLatin1String("char")) || base.contains(QLatin1String("clob")) || base.contains(QLatin1String("text")))
    set(adVarChar, size > 0 ? size : 8000, CellKind::Text);
  else if (base.contains(QLatin1String("int"))) set(adInteger, 4, CellKind::Integer, 10);
  else set(adVarChar, 8000, CellKind::Any);
}

// Text, null and any other class fall to the default: adVarChar 8000, CellKind::Any.
void describeStorageClass(int t, ColumnInfo* c, CellKind* kind) {
  switch (t) {
    case SQLITE_INTEGER:
      c->type = adInteger;
      c->definedSize = 4;
      *kind = CellKind::Integer;
      break;
    case SQLITE_FLOAT:
      c->type = adDouble;
      c->definedSize = 8;
      *kind = CellKind::Double;
      break;
    case SQLITE_BLOB:
      c->type = adLongVarBinary;
      c->definedSize = 2147483647;
      *kind = CellKind::Any;
      break;
    default:
      c->type = adVarChar;
      c->definedSize = 8000;
      *kind = CellKind::Any;
      break;
  }
}

namespace {

// Returns -1 on any byte that is not a digit. Callers read at most four digits, so v stays under
// 10000.
int digits(const char* p, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return -1;
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

}  // namespace

// Accepts "YYYY-MM-DD" alone, or followed by a space or 'T' and "HH:MM", optional ":SS" and
// optional ".mmm". Shorter time parts leave seconds and milliseconds at 0. Any non-digit in a read
// field, or an impossible month, day or hour, gives a null QDateTime.
QDateTime parseStoredDate(const char* s, int n) {
  if (n < 10 || s[4] != '-' || s[7] != '-') return {};
  const int y = digits(s, 4), mo = digits(s + 5, 2), d = digits(s + 8, 2);
  if (y < 0 || mo < 0 || d < 0) return {};
  int h = 0, mi = 0, se = 0, ms = 0;
  if (n >= 16 && (s[10] == ' ' || s[10] == 'T')) {
    h = digits(s + 11, 2);
    mi = digits(s + 14, 2);
    if (n >= 19) se = digits(s + 17, 2);
    // Milliseconds are read only when '.' follows the seconds, and as exactly three digits;
    // further digits are ignored.
    if (n >= 23 && s[19] == '.') ms = digits(s + 20, 3);
    if (h < 0 || mi < 0 || se < 0 || ms < 0) return {};
  }
  const QDate date(y, mo, d);
  const QTime time(h, mi, se, ms);
  if (!date.isValid() || !time.isValid()) return {};
  return QDateTime(date, time);
}

namespace {

// sqlite3_column_value and the sqlite3_value_* calls, rather than sqlite3_column_*: one column look-up a cell
// instead of two. The backend's connection has no mutex (one thread), where protected and unprotected values
// are one and the same.
inline void readCell(sqlite3_value* v, CellKind kind, CellStore* out) {
  // The cell's own storage class chooses the branch; the column's kind only decides how that value
  // is converted.
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: out->appendNull(); return;
    case SQLITE_INTEGER: {
      const sqlite3_int64 i = sqlite3_value_int64(v);
      // An integer in a Currency column becomes currency only strictly inside ±922337203685477;
      // outside that range it is appended as a plain integer.
      if (kind == CellKind::Boolean) out->appendBool(i != 0);
      else if (kind == CellKind::Currency && i > -922337203685477LL && i < 922337203685477LL)
        out->appendCurrencyRaw(rt::Currency::fromInt(i).raw());
      else if (kind == CellKind::Double) out->appendDouble(static_cast<double>(i));
      else out->appendInt(i);
      return;
    }
    case SQLITE_FLOAT: {
      const double d = sqlite3_value_double(v);
      // A whole double such as 3.0 in an Integer column becomes the integer 3, while 3.5 stays a
      // double.
      if (kind == CellKind::Currency && std::fabs(d) < 9.2e14) out->appendCurrencyRaw(rt::Currency::fromDouble(d).raw());
      else if (kind == CellKind::Integer && d == static_cast<double>(static_cast<qint64>(d))) out->appendInt(static_cast<qint64>(d));
      else if (kind == CellKind::Boolean) out->appendBool(d != 0);
      else out->appendDouble(d);
      return;
    }
    case SQLITE_TEXT: {
      const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
      // A null text pointer is read as empty text of length 0.
      const int n = p ? sqlite3_value_bytes(v) : 0;
      if (!p) p = "";
      if (kind == CellKind::Date) {
        out->appendDateText(p, n);
      } else if (kind == CellKind::Currency) {
        // Currency text that parseInvariant rejects is kept as text rather than dropped.
        if (auto c = rt::Currency::parseInvariant(QString::fromUtf8(p, n))) out->appendCurrencyRaw(c->raw());
        else out->appendText(p, n);
      } else {
        out->appendText(p, n);
      }
      return;
    }
    default: {  // blob: bytes kept one to one in a text
      const char* p = static_cast<const char*>(sqlite3_value_blob(v));
      // sqlite3_value_bytes is called after sqlite3_value_blob, the order SQLite needs for the
      // length to match the returned pointer.
      out->append(rt::Value(QString::fromLatin1(p, sqlite3_value_bytes(v))));
      return;
    }
  }
}

}  // namespace

// `rc` is the result of the statement's first sqlite3_step. Cells are appended row after row, one
// per entry of `kinds`. The return is whatever ended the loop: SQLITE_DONE when every row was
// read, otherwise the failing step's code.
int fetchRows(sqlite3_stmt* st, int rc, const QVector<CellKind>& kinds, ResultSet* rs) {
  const int cols = static_cast<int>(kinds.size());
  const CellKind* kind = kinds.constData();
  CellStore& out = rs->values;
  // Gives the store the row width before the first cell is appended.
  out.shareRepeatsDown(cols);
  while (rc == SQLITE_ROW) {
    for (int c = 0; c < cols; ++c) readCell(sqlite3_column_value(st, c), kind[c], &out);
    ++rs->rowCount;
    rc = sqlite3_step(st);
  }
  return rc;
}

// `i` is SQLite's 1-based parameter index. The return is the bind call's result code.
int bindValue(sqlite3_stmt* st, int i, const rt::Value& v) {
  switch (v.type()) {
    case rt::Value::Type::Empty:
    case rt::Value::Type::Null: return sqlite3_bind_null(st, i);
    case rt::Value::Type::Bool: return sqlite3_bind_int(st, i, v.asBool() ? 1 : 0);
    case rt::Value::Type::Int: return sqlite3_bind_int64(st, i, v.asInt());
    case rt::Value::Type::Double: return sqlite3_bind_double(st, i, v.asDouble());
    case rt::Value::Type::Currency: {
      const rt::Currency c = v.asCurrency();
      // A whole amount, one whose raw value divides by kScale, binds as an integer; any fraction
      // binds as a double.
      if (c.raw() % rt::Currency::kScale == 0) return sqlite3_bind_int64(st, i, c.raw() / rt::Currency::kScale);
      return sqlite3_bind_double(st, i, c.toDouble());
    }
    case rt::Value::Type::Text: {
      const QByteArray b = v.asText().toUtf8();
      // SQLITE_TRANSIENT makes SQLite copy the bytes, since `b` is destroyed when this returns.
      return sqlite3_bind_text(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
    case rt::Value::Type::Date: {
      // Milliseconds are dropped; parseStoredDate reads this form back.
      const QByteArray b = v.asDate().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
      return sqlite3_bind_text(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
  }
  return SQLITE_MISUSE;
}

namespace {

// Returns the same error, so a classification can end a return statement.
AdoError& withKind(AdoError& e, qint32 number, const char* state, qint32 native) {
  e.Number = number;
  e.SQLState = QString::fromLatin1(state);
  e.NativeError = native;
  return e;
}

}  // namespace

// Classifies by the message text alone; the first phrase found wins. A CHECK failure naming
// "length(" is treated as truncation, and any other CHECK failure as an integrity violation. On no
// match it returns false and leaves `err` as it was.
bool classifySqliteMessage(AdoError* err) {
  AdoError& e = *err;
  const QString& m = e.Description;
  auto set = [&](qint32 number, const char* state, qint32 native) {
    withKind(e, number, state, native);
    return true;
  };
  if (m.contains(QLatin1String("UNIQUE constraint failed")) || m.contains(QLatin1String("PRIMARY KEY must be unique")))
    return set(DB_E_INTEGRITYVIOLATION, "23000", nativeUniqueKey);
  if (m.contains(QLatin1String("FOREIGN KEY constraint failed"))) return set(DB_E_INTEGRITYVIOLATION, "23000", nativeForeignKey);
  if (m.contains(QLatin1String("NOT NULL constraint failed"))) return set(DB_E_INTEGRITYVIOLATION, "23000", nativeNotNull);
  if (m.contains(QLatin1String("CHECK constraint failed"))) {
    if (m.contains(QLatin1String("length("), Qt::CaseInsensitive)) return set(DB_E_DATAOVERFLOW, "22001", nativeTruncation);
    return set(DB_E_INTEGRITYVIOLATION, "23000", nativeForeignKey);
  }
  if (m.contains(QLatin1String("no such table")) || m.contains(QLatin1String("no such view")))
    return set(DB_E_NOTABLE, "42S02", nativeNoSuchObject);
  if (m.contains(QLatin1String("no such column"))) return set(DB_E_ERRORSINCOMMAND, "42S22", nativeNoSuchColumn);
  if (m.contains(QLatin1String("no such collation sequence"))) return set(DB_E_ERRORSINCOMMAND, "42000", nativeInvalidCollation);
  if (m.contains(QLatin1String("syntax error")) || m.contains(QLatin1String("no such function")) ||
      m.contains(QLatin1String("incomplete input")))
    return set(DB_E_ERRORSINCOMMAND, "42000", nativeSyntax);
  return false;
}

// Without a connection, only SQLite's text for `rc` is available as the description.
AdoError sqliteError(sqlite3* db, int rc) {
  AdoError e;
  e.Source = QStringLiteral("SQLite");
  e.Description = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
  int ext = db ? sqlite3_extended_errcode(db) : rc;
  // The connection's extended code is used only when its primary byte matches `rc`. For example,
  // rc 19 (SQLITE_CONSTRAINT) with extended code 2067 (2067 & 0xff = 19) is read as a unique key
  // violation. A mismatch means the extended code belongs to another call.
  if ((ext & 0xff) != (rc & 0xff)) ext = rc;
  switch (ext) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: return withKind(e, DB_E_INTEGRITYVIOLATION, "23000", nativeUniqueKey);
    case SQLITE_CONSTRAINT_CHECK:
      if (e.Description.contains(QLatin1String("length("), Qt::CaseInsensitive)) {
        e.Description = QStringLiteral("String or binary data would be truncated. (") + e.Description + QLatin1Char(')');
        return withKind(e, DB_E_DATAOVERFLOW, "22001", nativeTruncation);
      }
      return withKind(e, DB_E_INTEGRITYVIOLATION, "23000", nativeForeignKey);
    case SQLITE_CONSTRAINT_FOREIGNKEY: return withKind(e, DB_E_INTEGRITYVIOLATION, "23000", nativeForeignKey);
    case SQLITE_CONSTRAINT_NOTNULL: return withKind(e, DB_E_INTEGRITYVIOLATION, "23000", nativeNotNull);
    default: break;
  }
  // Any extended code not handled above is classified by its primary code.
  switch (ext & 0xff) {
    case SQLITE_CONSTRAINT: return withKind(e, DB_E_INTEGRITYVIOLATION, "23000", nativeForeignKey);
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return withKind(e, DB_E_ABORTLIMITREACHED, "HYT00", nativeLockTimeout);
    // An interrupted statement is reported as a query timeout, with the engine's message replaced.
    case SQLITE_INTERRUPT: e.Description = QStringLiteral("Query timeout expired"); return withKind(e, DB_E_ABORTLIMITREACHED, "HYT00", 0);
    case SQLITE_IOERR:  // the file's storage went away (a network share): like a lost link, reopen helps
      return withKind(e, E_FAIL_, "08S01", nativeLinkFailure);
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB: return withKind(e, E_FAIL_, "42000", nativeCannotOpenDatabase);
    case SQLITE_TOOBIG: return withKind(e, DB_E_DATAOVERFLOW, "22001", nativeTruncation);
    default: break;
  }
  // When neither code nor message is recognized, the native error is 50000 plus the primary code,
  // so SQLITE_FULL (13) gives 50013.
  if (!classifySqliteMessage(&e)) withKind(e, DB_E_ERRORSINCOMMAND, "HY000", 50000 + (ext & 0xff));
  return e;
}

}  // namespace adodb
