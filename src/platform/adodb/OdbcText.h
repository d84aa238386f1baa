#pragma once
#include <sql.h>
#include <sqlext.h>

#include <QString>

namespace adodb {

struct ConnectionTarget;

// How text arguments of ODBC calls (statement text, names, messages) reach the driver. A driver with the
// wide API gets UTF-16 untouched. For a driver with only the narrow API the driver manager converts wide
// text itself, through the character set of the process locale (every non-ASCII letter is garbled under
// the C locale) and, for the connection string, into too small a buffer even under UTF-8; such a driver
// gets UTF-8 from us instead, which the driver manager passes on as is. Column data is not concerned: it
// travels as SQL_C_WCHAR and the driver converts it itself.
class OdbcText {
 public:
  explicit OdbcText(bool wide) : m_wide(wide) {}
  // Before connecting, from the driver library the target names (its data source's, or its string's directly
  // or through its DSN): wide when the library has the wide API. `known` is false when the library could not
  // be looked at; the text is then wide only for plain ASCII, which both ways carry alike.
  static OdbcText forDriverOf(const ConnectionTarget& target, bool* known);
  // Once connected: wide when wide text survives the trip to the driver and back.
  static OdbcText probed(SQLHDBC dbc);
  bool isWide() const { return m_wide; }

  // Connects as the target says: to its data source with the user and password beside it, or with its string.
  SQLRETURN connect(SQLHDBC dbc, const ConnectionTarget& target) const;
  SQLRETURN execDirect(SQLHSTMT st, const QString& sql) const;
  SQLRETURN tables(SQLHSTMT st, const QString& types) const;
  // An empty table name means every table.
  SQLRETURN columns(SQLHSTMT st, const QString& table) const;
  SQLRETURN primaryKeys(SQLHSTMT st, const QString& table) const;
  SQLRETURN setCurrentCatalog(SQLHDBC dbc, const QString& name) const;
  bool currentCatalog(SQLHDBC dbc, QString* out) const;
  QString info(SQLHDBC dbc, SQLUSMALLINT infoType) const;
  SQLRETURN describeColumn(SQLHSTMT st, SQLUSMALLINT col, QString* name, SQLSMALLINT* sqlType, SQLULEN* size, SQLSMALLINT* decimals) const;
  bool columnAttribute(SQLHSTMT st, SQLUSMALLINT col, SQLUSMALLINT field, QString* out) const;
  // Diagnostic record `i` (1-based); false once there is none.
  bool diagRecord(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT i, QString* state, SQLINTEGER* native, QString* text) const;

 private:
  bool m_wide = true;
};

}  // namespace adodb
