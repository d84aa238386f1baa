/*
 * Runs statements and catalog reads through ODBC. open() allocates the environment and connection
 * handles, connects through an OdbcText fitted to the driver's text width, and picks a dialect
 * from the DBMS name. Each statement gets a handle of its own. Parameters are bound from rt::Value
 * into buffers that outlive execution, and every result of a batch is read into ResultSets, with
 * failures collected as AdoError lists. A transaction switches autocommit off and ends through
 * SQLEndTran, after which autocommit is turned back on. SQLite gets its dates as text, declared
 * column types and classified messages.
 */
#include "platform/adodb/OdbcBackend.h"

#include <QDateTime>
#include <functional>
#include <vector>

#include "platform/adodb/OdbcSupport.h"
#include "platform/adodb/SqliteCollation.h"
#include "platform/adodb/SqliteTypes.h"

namespace adodb {

namespace {

// Ensures a failure always carries an error: the driver's first diagnostic, else a generic HY000
// error with the given text.
AdoError firstOr(const QList<AdoError>& list, const QString& fallback) {
  if (!list.isEmpty()) return list.first();
  return AdoError{E_FAIL_, fallback, QStringLiteral("ODBC"), QStringLiteral("HY000"), 0};
}

// A failed read or a non-text value gives "", so a null catalog column reads as empty.
QString columnText(SQLHSTMT st, SQLUSMALLINT col) {
  bool ok = false;
  const rt::Value v = readOdbcCell(st, col, OdbcCell::Text, &ok);
  return ok && v.isText() ? v.asText() : QString();
}

// Anything but an integer reads as 0; a null ordinal position, for example, gives 0.
qint64 columnInt(SQLHSTMT st, SQLUSMALLINT col) {
  bool ok = false;
  const rt::Value v = readOdbcCell(st, col, OdbcCell::Integer, &ok);
  return ok && v.type() == rt::Value::Type::Int ? v.asInt() : 0;
}

// Parameter storage that lives until the statement ran.
struct BoundParams {
  // The driver keeps the addresses of each buffer and indicator until execution. Both vectors are
  // therefore sized once, before any binding, so no element moves after its address has been
  // handed over.
  std::vector<std::vector<char>> buffers;
  std::vector<SQLLEN> indicators;
};

// Binds the values as parameters 1..n and stops at the first binding the driver refuses.
bool bindParams(const OdbcText& text, SQLHSTMT st, const QVector<rt::Value>& params, bool datesAsText, BoundParams* b,
                QList<AdoError>* errors) {
  b->buffers.resize(static_cast<size_t>(params.size()));
  b->indicators.resize(static_cast<size_t>(params.size()));
  for (int i = 0; i < params.size(); ++i) {
    const rt::Value& v = params[i];
    std::vector<char>& buf = b->buffers[static_cast<size_t>(i)];
    SQLLEN& ind = b->indicators[static_cast<size_t>(i)];
    // Defaults for text; the other cases overwrite what they need.
    SQLSMALLINT ctype = SQL_C_WCHAR, sqltype = SQL_WVARCHAR;
    SQLULEN column = 1;
    SQLSMALLINT digits = 0;
    // Copies the UTF-16 text with its terminator, but reports its length without it. For "abc": 8
    // buffer bytes, indicator 6, column size 3. The empty text still declares size 1.
    auto putText = [&](const QString& s) {
      buf.assign(reinterpret_cast<const char*>(s.utf16()), reinterpret_cast<const char*>(s.utf16()) + (s.size() + 1) * 2);
      ind = static_cast<SQLLEN>(s.size() * 2);
      column = static_cast<SQLULEN>(qMax<qsizetype>(1, s.size()));
    };
    switch (v.type()) {
      case rt::Value::Type::Empty:
      case rt::Value::Type::Null:
        // A null is sent as SQL_NULL_DATA with a 2-byte dummy buffer, typed as VARCHAR.
        buf.assign(2, 0);
        ind = SQL_NULL_DATA;
        sqltype = SQL_VARCHAR;
        ctype = SQL_C_CHAR;
        break;
      case rt::Value::Type::Bool:
        buf.assign(1, v.asBool() ? 1 : 0);
        ind = 1;
        ctype = SQL_C_BIT;
        sqltype = SQL_BIT;
        break;
      case rt::Value::Type::Int: {
        const SQLBIGINT x = v.asInt();
        buf.assign(reinterpret_cast<const char*>(&x), reinterpret_cast<const char*>(&x) + sizeof x);
        ind = sizeof x;
        ctype = SQL_C_SBIGINT;
        sqltype = SQL_BIGINT;
        column = 19;
        break;
      }
      case rt::Value::Type::Double: {
        const double x = v.asDouble();
        buf.assign(reinterpret_cast<const char*>(&x), reinterpret_cast<const char*>(&x) + sizeof x);
        ind = sizeof x;
        ctype = SQL_C_DOUBLE;
        sqltype = SQL_DOUBLE;
        column = 15;
        break;
      }
      case rt::Value::Type::Currency:
        // Currency goes as invariant text declared DECIMAL(19,4), leaving the conversion to the
        // driver.
        putText(v.asCurrency().toInvariantString());
        sqltype = SQL_DECIMAL;
        column = 19;
        digits = 4;
        break;
      case rt::Value::Type::Text: putText(v.asText()); break;
      case rt::Value::Type::Date: {
        const QDateTime dt = v.asDate();
        // datesAsText is set for the SQLite dialect, which gets "yyyy-MM-dd HH:mm:ss". Other
        // engines get a timestamp struct whose fraction stays zero, so milliseconds are dropped.
        if (datesAsText) {
          putText(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        } else {
          SQL_TIMESTAMP_STRUCT ts{};
          ts.year = static_cast<SQLSMALLINT>(dt.date().year());
          ts.month = static_cast<SQLUSMALLINT>(dt.date().month());
          ts.day = static_cast<SQLUSMALLINT>(dt.date().day());
          ts.hour = static_cast<SQLUSMALLINT>(dt.time().hour());
          ts.minute = static_cast<SQLUSMALLINT>(dt.time().minute());
          ts.second = static_cast<SQLUSMALLINT>(dt.time().second());
          buf.assign(reinterpret_cast<const char*>(&ts), reinterpret_cast<const char*>(&ts) + sizeof ts);
          ind = sizeof ts;
          ctype = SQL_C_TYPE_TIMESTAMP;
          sqltype = SQL_TYPE_TIMESTAMP;
          column = 23;
          digits = 3;
        }
        break;
      }
    }
    const SQLRETURN rc = SQLBindParameter(st, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, ctype, sqltype, column, digits, buf.data(),
                                          static_cast<SQLLEN>(buf.size()), &ind);
    if (!SQL_SUCCEEDED(rc)) {
      errors->append(firstOr(odbcDiagnostics(text, SQL_HANDLE_STMT, st), QStringLiteral("Parameter binding failed")));
      return false;
    }
  }
  return true;
}

// `declaredTypes`: the columns are typed by the types the database declares (a SQLite database).
bool fetchResult(const OdbcText& text, SQLHSTMT st, SQLSMALLINT cols, bool declaredTypes, ResultSet* rs, QList<AdoError>* errors) {
  // Describes every column first, fixing each column's cell kind, then fetches rows until
  // SQL_NO_DATA.
  std::vector<OdbcCell> cells(static_cast<size_t>(cols));
  rs->columns.resize(cols);
  for (SQLSMALLINT c = 1; c <= cols; ++c) {
    const auto col = static_cast<SQLUSMALLINT>(c);
    SQLSMALLINT type = 0, decimals = 0;
    SQLULEN size = 0;
    ColumnInfo& info = rs->columns[c - 1];
    text.describeColumn(st, col, &info.name, &type, &size, &decimals);
    QString declared;
    // The declared type name is asked for only when the caller sets declaredTypes.
    if (declaredTypes) text.columnAttribute(st, col, SQL_DESC_TYPE_NAME, &declared);
    describeOdbcType(type, size, decimals, declared, &info, &cells[static_cast<size_t>(c - 1)]);
    text.columnAttribute(st, col, SQL_DESC_BASE_TABLE_NAME, &info.baseTable);
    text.columnAttribute(st, col, SQL_DESC_BASE_COLUMN_NAME, &info.baseColumn);
  }
  rs->values.shareRepeatsDown(cols);
  for (;;) {
    const SQLRETURN rc = SQLFetch(st);
    if (rc == SQL_NO_DATA) return true;
    if (!SQL_SUCCEEDED(rc)) {
      errors->append(firstOr(odbcDiagnostics(text, SQL_HANDLE_STMT, st), QStringLiteral("Fetch failed")));
      return false;
    }
    for (SQLSMALLINT c = 1; c <= cols; ++c) {
      // A failed cell abandons the result with the rows stored so far; rowCount counts only
      // complete rows.
      if (!storeOdbcCell(st, static_cast<SQLUSMALLINT>(c), cells[static_cast<size_t>(c - 1)], &rs->values)) {
        errors->append(firstOr(odbcDiagnostics(text, SQL_HANDLE_STMT, st), QStringLiteral("Reading a column failed")));
        return false;
      }
    }
    ++rs->rowCount;
  }
}

}  // namespace

// Destruction closes, so an open transaction is rolled back and the handles are freed.
OdbcBackend::~OdbcBackend() { close(); }

bool OdbcBackend::open(const ConnectionTarget& target, int loginTimeout, AdoError* error) {
  // Closing first lets a reopen release the previous handles.
  close();
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
    *error = AdoError{E_FAIL_, QStringLiteral("The ODBC driver manager could not be initialised"), QStringLiteral("ODBC"),
                      QStringLiteral("HY000"), 0};
    return false;
  }
  // ODBC 3 behaviour must be set on the environment before the connection handle is allocated.
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
  m_env = env;
  m_dbc = dbc;
  // Only a positive time-out is set; otherwise the driver's own applies.
  if (loginTimeout > 0) SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(loginTimeout)), 0);
  bool driverKnown = false;
  // When the driver is not known in advance, its text width is probed after connecting.
  const OdbcText connecting = OdbcText::forDriverOf(target, &driverKnown);
  const SQLRETURN rc = connecting.connect(dbc, target);
  if (!SQL_SUCCEEDED(rc)) {
    *error = firstOr(odbcDiagnostics(connecting, SQL_HANDLE_DBC, dbc), QStringLiteral("The connection could not be opened"));
    // Keeps the driver's state and message but reports the failure under E_FAIL_.
    error->Number = E_FAIL_;
    // The handles are freed here and the members nulled, so a later close() does not touch them.
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    m_env = m_dbc = nullptr;
    return false;
  }
  const OdbcText text = driverKnown ? connecting : OdbcText::probed(dbc);
  m_wideText = text.isWide();
  const QString dbms = text.info(dbc, SQL_DBMS_NAME);
  // Chosen by substrings of the reported DBMS name, tested in this order; an unmatched name gives
  // Other.
  if (dbms.contains(QLatin1String("SQLite"), Qt::CaseInsensitive)) m_dialect = Dialect::Sqlite;
  else if (dbms.contains(QLatin1String("SQL Server"), Qt::CaseInsensitive)) m_dialect = Dialect::SqlServer;
  else if (dbms.contains(QLatin1String("Oracle"), Qt::CaseInsensitive)) m_dialect = Dialect::Oracle;
  else m_dialect = Dialect::Other;
  m_database = target.database;
  resetTransactions();
  // Only a SQLite database is checked for its text collation; if that fails, the handles are
  // closed and open() fails with the check's error.
  if (m_dialect == Dialect::Sqlite && !comparesTexts(target.database, error)) {
    close();
    return false;
  }
  return true;
}

// A SQLite file of the program compares its texts through the program's extension, which the data source loads
// (LoadExt): without it every statement on a text column would fail, each with a message of its own.
bool OdbcBackend::comparesTexts(const QString& source, AdoError* error) {
  QVector<ResultSet> results;
  QList<AdoError> errors;
  if (runStatement(QStringLiteral("SELECT 'a' = 'A' COLLATE ") + QLatin1String(kTextCollation), {}, 0, &results, &errors)) return true;
  // Another failure is no sign of a missing extension; the statements that follow report it themselves.
  if (errors.isEmpty() || errors.first().NativeError != nativeInvalidCollation) return true;
  *error = errors.first();
  error->Number = E_FAIL_;
  error->Description = QStringLiteral(
                           "La fuente de datos %1 no tiene la extensión del programa (zen_sqlite_ext.so), con la que la base de datos "
                           "compara y ordena sus textos (%2): agréguela a la fuente con LoadExt, como dice docs/configuration.md en "
                           "\"Connecting through an ODBC data source\". Si la fuente ya la nombra, no se pudo cargar: el controlador "
                           "escribe el motivo en la salida de errores.")
                           .arg(source, QLatin1String(kTextCollation));
  return false;
}

void OdbcBackend::close() {
  if (m_dbc) {
    // Rolls back a pending transaction before disconnecting, so nothing half-done is left
    // committed by the disconnect.
    if (transactionLevel() > 0) SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
    SQLDisconnect(m_dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
  }
  if (m_env) SQLFreeHandle(SQL_HANDLE_ENV, m_env);
  m_env = m_dbc = nullptr;
  // Back to wide text until the next open decides again.
  m_wideText = true;
  resetTransactions();
}

BatchResult OdbcBackend::execute(const QString& sql, const QVector<rt::Value>& params, int timeoutSeconds) {
  // SQLite statements without parameters take the translated path.
  if (m_dialect == Dialect::Sqlite && params.isEmpty()) return runTranslated(sql, timeoutSeconds);
  BatchResult r;
  r.failed = !runStatement(sql, params, timeoutSeconds, &r.results, &r.errors);
  for (const ResultSet& one : r.results)
    if (!one.hasColumns() && one.recordsAffected >= 0) r.recordsAffected = qMax<qint64>(0, r.recordsAffected) + one.recordsAffected;
  return r;
}

bool OdbcBackend::runStatement(const QString& sql, const QVector<rt::Value>& params, int timeoutSeconds, QVector<ResultSet>* results,
                               QList<AdoError>* errors) {
  // Uses the text width decided at open.
  const OdbcText text(m_wideText);
  SQLHSTMT st = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &st))) {
    errors->append(firstOr(odbcDiagnostics(text, SQL_HANDLE_DBC, m_dbc), QStringLiteral("Communication link failure")));
    return false;
  }
  if (timeoutSeconds > 0) SQLSetStmtAttr(st, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(timeoutSeconds)), 0);
  BoundParams bound;
  // Remembers where this call's errors begin, so only those are classified below.
  const qsizetype firstError = errors->size();
  bool ok = bindParams(text, st, params, m_dialect == Dialect::Sqlite, &bound, errors);
  if (ok) {
    SQLRETURN rc = text.execDirect(st, sql);
    // An immediate SQL_NO_DATA records one result with 0 rows affected, and the loop below does
    // not run.
    if (rc == SQL_NO_DATA) {  // a searched UPDATE / DELETE that found no row
      ResultSet none;
      none.recordsAffected = 0;
      results->append(std::move(none));
    }
    // Every result of the batch is read, so errors of later statements reach the list.
    for (int guard = 0; rc != SQL_NO_DATA && guard < 100000; ++guard) {
      if (rc == SQL_ERROR) {
        // all records of a failure, the server's "statement has been terminated" notice included
        const QList<AdoError> diag = odbcDiagnostics(text, SQL_HANDLE_STMT, st, true);
        // An error with no diagnostic records still adds one generic error.
        if (diag.isEmpty()) errors->append(firstOr(diag, QStringLiteral("The statement failed")));
        for (const AdoError& e : diag) errors->append(e);
        ok = false;
        // a broken link (or a driver with nothing more to say) has no further results
        if (diag.isEmpty() || diag.first().SQLState.startsWith(QLatin1String("08"))) break;
      } else if (rc == SQL_INVALID_HANDLE || rc == SQL_NEED_DATA) {
        ok = false;
        break;
      } else {
        SQLSMALLINT cols = 0;
        SQLNumResultCols(st, &cols);
        ResultSet rs;
        if (cols > 0) {
          // A failed fetch marks the batch as failed but still moves on to the next result, so
          // later errors are collected too.
          if (!fetchResult(text, st, cols, m_dialect == Dialect::Sqlite, &rs, errors)) ok = false;
        } else {
          // A row count stays -1 when the driver reports none.
          SQLLEN count = -1;
          SQLRowCount(st, &count);
          rs.recordsAffected = count;
        }
        results->append(std::move(rs));
      }
      rc = SQLMoreResults(st);
    }
  }
  // The handle is freed only after all results are read. The bound buffers live until this
  // function returns.
  SQLFreeHandle(SQL_HANDLE_STMT, st);
  // A SQLite database behind the driver: its messages get the numbers the program checks for.
  if (m_dialect == Dialect::Sqlite)
    for (qsizetype i = firstError; i < errors->size(); ++i) classifySqliteMessage(&(*errors)[i]);
  return ok;
}

bool OdbcBackend::engineBegin(AdoError* error) {
  // Turning autocommit off is what begins the transaction in ODBC.
  if (SQL_SUCCEEDED(SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0))) return true;
  *error = firstOr(odbcDiagnostics(OdbcText(m_wideText), SQL_HANDLE_DBC, m_dbc), QStringLiteral("The transaction could not be started"));
  return false;
}

bool OdbcBackend::endTransaction(short completion, AdoError* error) {
  const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_dbc, completion);
  // Diagnostics are read before autocommit is reset, so the later call cannot replace the
  // failure's records.
  const QList<AdoError> diag = SQL_SUCCEEDED(rc) ? QList<AdoError>() : odbcDiagnostics(OdbcText(m_wideText), SQL_HANDLE_DBC, m_dbc);
  // Autocommit is turned back on whether or not the commit or rollback succeeded.
  SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  if (SQL_SUCCEEDED(rc)) return true;
  *error = firstOr(diag, QStringLiteral("The transaction could not be ended"));
  return false;
}

bool OdbcBackend::engineCommit(AdoError* error) { return endTransaction(SQL_COMMIT, error); }
bool OdbcBackend::engineRollback(AdoError* error) { return endTransaction(SQL_ROLLBACK, error); }

void OdbcBackend::setIsolationLevel(int adoLevel) {
  // The ADO levels 256, 65536 and 1048576 map to read uncommitted, repeatable read and
  // serializable; any other level gives read committed.
  SQLULEN level = SQL_TXN_READ_COMMITTED;
  if (adoLevel == 256) level = SQL_TXN_READ_UNCOMMITTED;
  else if (adoLevel == 65536) level = SQL_TXN_REPEATABLE_READ;
  else if (adoLevel == 1048576) level = SQL_TXN_SERIALIZABLE;
  // A driver without the level keeps its own; reads still work.
  SQLSetConnectAttr(m_dbc, SQL_ATTR_TXN_ISOLATION, reinterpret_cast<SQLPOINTER>(level), 0);
}

QString OdbcBackend::currentDatabase() const {
  QString name;
  // For engines other than SQLite the driver's current catalog is asked first; the remembered name
  // is the fallback.
  if (m_dialect != Dialect::Sqlite && OdbcText(m_wideText).currentCatalog(m_dbc, &name)) return name;
  return m_database;
}

bool OdbcBackend::setCurrentDatabase(const QString& name, AdoError* error) {
  // For SQLite the name is only recorded; nothing is sent to the driver.
  if (m_dialect == Dialect::Sqlite) {
    m_database = name;
    return true;
  }
  const OdbcText text(m_wideText);
  if (SQL_SUCCEEDED(text.setCurrentCatalog(m_dbc, name))) {
    m_database = name;
    return true;
  }
  *error = firstOr(odbcDiagnostics(text, SQL_HANDLE_DBC, m_dbc), QStringLiteral("The database could not be selected"));
  return false;
}

// Runs one catalog call on a fresh statement handle, then calls perRow for each fetched row. The
// handle is freed on every path, and a failed fetch stops with its error.
bool OdbcBackend::catalogQuery(const std::function<short(void*)>& call, const std::function<void(void*)>& perRow, AdoError* error) {
  const OdbcText text(m_wideText);
  SQLHSTMT st = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &st))) {
    *error = firstOr(odbcDiagnostics(text, SQL_HANDLE_DBC, m_dbc), QStringLiteral("Communication link failure"));
    return false;
  }
  SQLRETURN rc = call(st);
  if (!SQL_SUCCEEDED(rc)) {
    *error = firstOr(odbcDiagnostics(text, SQL_HANDLE_STMT, st), QStringLiteral("The schema could not be read"));
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return false;
  }
  while ((rc = SQLFetch(st)) != SQL_NO_DATA) {
    if (!SQL_SUCCEEDED(rc)) {
      *error = firstOr(odbcDiagnostics(text, SQL_HANDLE_STMT, st), QStringLiteral("The schema could not be read"));
      SQLFreeHandle(SQL_HANDLE_STMT, st);
      return false;
    }
    perRow(st);
  }
  SQLFreeHandle(SQL_HANDLE_STMT, st);
  return true;
}

bool OdbcBackend::tables(QVector<TableInfo>* out, AdoError* error) {
  static const QString types = QStringLiteral("TABLE,VIEW");
  // Asks for tables and views, reading catalog, schema, name and type from columns 1 to 4; the
  // type is upper-cased.
  return catalogQuery([&](void* st) { return OdbcText(m_wideText).tables(st, types); },
                      [&](void* st) {
                        TableInfo t;
                        t.catalog = columnText(st, 1);
                        t.schema = columnText(st, 2);
                        t.name = columnText(st, 3);
                        t.type = columnText(st, 4).toUpper();
                        out->append(t);
                      },
                      error);
}

bool OdbcBackend::columns(const QString& table, QVector<ColumnSchema>* out, AdoError* error) {
  // Reads the standard SQLColumns result by position: 5 data type, 6 type name, 7 column size, 9
  // decimal digits, 11 nullable, 13 default, 17 ordinal.
  return catalogQuery([&](void* st) { return OdbcText(m_wideText).columns(st, table); },
                      [&](void* st) {
                        ColumnSchema c;
                        c.catalog = columnText(st, 1);
                        c.schema = columnText(st, 2);
                        c.table = columnText(st, 3);
                        c.column = columnText(st, 4);
                        const SQLSMALLINT sqlType = static_cast<SQLSMALLINT>(columnInt(st, 5));
                        const qint64 size = columnInt(st, 7);
                        const SQLSMALLINT decimals = static_cast<SQLSMALLINT>(columnInt(st, 9));
                        c.nullable = columnInt(st, 11) != SQL_NO_NULLS;
                        c.defaultValue = columnText(st, 13);
                        c.ordinal = static_cast<int>(columnInt(st, 17));
                        ColumnInfo info;
                        OdbcCell cell;
                        const QString declared = m_dialect == Dialect::Sqlite ? columnText(st, 6) : QString();
                        // A negative size is taken as 0, and the type name counts only for SQLite.
                        describeOdbcType(sqlType, static_cast<SQLULEN>(qMax<qint64>(0, size)), decimals, declared, &info, &cell);
                        c.type = info.type;
                        // A maximum length is given only to columns read as text; all others get
                        // 0.
                        c.maxLength = cell == OdbcCell::Text ? info.definedSize : 0;
                        out->append(c);
                      },
                      error);
}

QStringList OdbcBackend::primaryKey(const QString& table) {
  QStringList keys;
  AdoError ignored;
  // Reads column 4 (the column name) of the primary-key rows. Errors are ignored, so a failure
  // gives an empty or partial list.
  catalogQuery([&](void* st) { return OdbcText(m_wideText).primaryKeys(st, table); }, [&](void* st) { keys << columnText(st, 4); },
               &ignored);
  return keys;
}

}  // namespace adodb
