/*
 * Sends every text-carrying ODBC call through either the wide (UTF-16) or the narrow (UTF-8) entry
 * point, as chosen by an OdbcText value. forDriverOf chooses before connecting: it loads the
 * driver library named by the connection string or data source and checks for wide exports. If the
 * library cannot be found or loaded, it picks wide for all-ASCII connection texts and narrow
 * otherwise. probed chooses on a live connection, checking whether non-Latin letters survive a
 * round trip through SQLNativeSqlW. Each call method then branches on m_wide, converting its
 * strings and reading output buffers up to their terminator.
 */
#include "platform/adodb/OdbcText.h"

#include <dlfcn.h>
#include <odbcinst.h>

#include <QByteArray>
#include <algorithm>

#include "platform/adodb/ConnectionTarget.h"

namespace adodb {

namespace {

// The pointer is into the QString's own UTF-16 data, so the string must outlive the call. The
// const cast is needed only because the ODBC prototypes take non-const pointers.
SQLWCHAR* wideArg(const QString& s) { return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(s.utf16())); }
// The pointer is into the caller's QByteArray, which is why each narrow path below keeps a local
// array alive across the call.
SQLCHAR* narrowArg(QByteArray& utf8) { return reinterpret_cast<SQLCHAR*>(utf8.data()); }

// Output buffers are read up to their terminator: drivers and driver managers disagree on whether the
// returned lengths count bytes or characters.
QString fromWideZ(const SQLWCHAR* p, qsizetype capacity) {
  // The scan stops at the first zero or at capacity, so a buffer with no terminator still gives at
  // most capacity characters.
  qsizetype n = 0;
  while (n < capacity && p[n] != 0) ++n;
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(p), n);
}

QString fromNarrowZ(const SQLCHAR* p, qsizetype capacity) {
  const char* s = reinterpret_cast<const char*>(p);
  return QString::fromUtf8(s, static_cast<qsizetype>(qstrnlen(s, static_cast<size_t>(capacity))));
}

QString profileValue(const QString& section, const char* key, const char* file) {
  char buf[1024] = {0};
  const QByteArray name = section.toUtf8();
  // A missing key yields the empty default and so an empty result. One byte is kept for the
  // terminator.
  if (SQLGetPrivateProfileString(name.constData(), key, "", buf, sizeof buf - 1, file) <= 0) return {};
  return QString::fromUtf8(buf);
}

// The driver library: the data source's, or the string's "Driver=" as a path or as a name of the driver
// list, or the driver of its "DSN=".
QString driverLibrary(const ConnectionTarget& target) {
  const QMap<QString, QString> keys = parseConnectionString(target.odbcString);  // none by data source
  QString driver = keys.value(QStringLiteral("driver"));
  // Without a Driver= key, the driver comes from the data source's odbc.ini entry. The data source
  // is either named directly by the target or given by the string's DSN=.
  if (driver.isEmpty() && (target.byDataSource || keys.contains(QStringLiteral("dsn"))))
    driver = profileValue(target.byDataSource ? target.dataSource : keys.value(QStringLiteral("dsn")), "Driver", "odbc.ini");
  // A value containing a slash is already a library path. A bare name is looked up in
  // odbcinst.ini, and an unlisted name containing .so is used as given. Anything else yields
  // empty, which means the API is unknown.
  if (driver.isEmpty() || driver.contains(QLatin1Char('/'))) return driver;
  const QString listed = profileValue(driver, "Driver", "odbcinst.ini");
  return listed.isEmpty() && driver.contains(QLatin1String(".so")) ? driver : listed;
}

enum class DriverApi { Wide, Narrow, Unknown };

DriverApi driverApi(const ConnectionTarget& target) {
  const QString library = driverLibrary(target);
  if (library.isEmpty()) return DriverApi::Unknown;
  // RTLD_LOCAL keeps the driver's symbols out of the global namespace, and the library is unloaded
  // straight after the check.
  void* handle = dlopen(library.toUtf8().constData(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) return DriverApi::Unknown;
  // the driver manager hands wide calls on untouched only to a driver that has them
  const bool wide = dlsym(handle, "SQLDriverConnectW") && dlsym(handle, "SQLExecDirectW");
  dlclose(handle);
  // Both wide exports are required; a driver with only one of them counts as narrow.
  return wide ? DriverApi::Wide : DriverApi::Narrow;
}

bool ascii(const QString& s) {
  return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

OdbcText OdbcText::forDriverOf(const ConnectionTarget& target, bool* known) {
  const DriverApi api = driverApi(target);
  *known = api != DriverApi::Unknown;
  if (*known) return OdbcText(api == DriverApi::Wide);
  // When the driver is unknown, wide is chosen only if the connection string, data source, user
  // and password are all ASCII.
  return OdbcText(ascii(target.odbcString) && ascii(target.dataSource) && ascii(target.user) && ascii(target.password));
}

OdbcText OdbcText::probed(SQLHDBC dbc) {
  // Letters outside every 8-bit character set: only a lossless path brings them back unchanged.
  static const QString probe = QStringLiteral("'\u00F1\u20AC\u4E2D'");
  SQLWCHAR out[32] = {0};
  SQLINTEGER len = 0;
  // If the driver cannot translate the probe at all, wide is kept.
  if (!SQL_SUCCEEDED(SQLNativeSqlW(dbc, wideArg(probe), SQL_NTS, out, 31, &len))) return OdbcText(true);
  // Any change in the returned text means a lossy conversion on the way, so narrow is chosen.
  return OdbcText(fromWideZ(out, 31) == probe);
}

SQLRETURN OdbcText::connect(SQLHDBC dbc, const ConnectionTarget& target) const {
  if (target.byDataSource) {
    if (m_wide)
      return SQLConnectW(dbc, wideArg(target.dataSource), SQL_NTS, wideArg(target.user), SQL_NTS, wideArg(target.password), SQL_NTS);
    QByteArray name = target.dataSource.toUtf8(), user = target.user.toUtf8(), password = target.password.toUtf8();
    return SQLConnect(dbc, narrowArg(name), SQL_NTS, narrowArg(user), SQL_NTS, narrowArg(password), SQL_NTS);
  }
  // No window handle and SQL_DRIVER_NOPROMPT, so an incomplete string fails instead of asking the
  // user.
  if (m_wide) return SQLDriverConnectW(dbc, nullptr, wideArg(target.odbcString), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  QByteArray text = target.odbcString.toUtf8();
  return SQLDriverConnect(dbc, nullptr, narrowArg(text), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
}

SQLRETURN OdbcText::execDirect(SQLHSTMT st, const QString& sql) const {
  if (m_wide) return SQLExecDirectW(st, wideArg(sql), SQL_NTS);
  QByteArray text = sql.toUtf8();
  return SQLExecDirect(st, narrowArg(text), SQL_NTS);
}

SQLRETURN OdbcText::tables(SQLHSTMT st, const QString& types) const {
  // Catalog, schema and table name are passed as null to match everything; only the type list
  // filters.
  if (m_wide) return SQLTablesW(st, nullptr, 0, nullptr, 0, nullptr, 0, wideArg(types), SQL_NTS);
  QByteArray text = types.toUtf8();
  return SQLTables(st, nullptr, 0, nullptr, 0, nullptr, 0, narrowArg(text), SQL_NTS);
}

SQLRETURN OdbcText::columns(SQLHSTMT st, const QString& table) const {
  // An empty table name is passed as null with length 0, listing the columns of every table.
  const SQLSMALLINT len = table.isEmpty() ? 0 : SQL_NTS;
  if (m_wide) return SQLColumnsW(st, nullptr, 0, nullptr, 0, table.isEmpty() ? nullptr : wideArg(table), len, nullptr, 0);
  QByteArray text = table.toUtf8();
  return SQLColumns(st, nullptr, 0, nullptr, 0, table.isEmpty() ? nullptr : narrowArg(text), len, nullptr, 0);
}

SQLRETURN OdbcText::primaryKeys(SQLHSTMT st, const QString& table) const {
  if (m_wide) return SQLPrimaryKeysW(st, nullptr, 0, nullptr, 0, wideArg(table), SQL_NTS);
  QByteArray text = table.toUtf8();
  return SQLPrimaryKeys(st, nullptr, 0, nullptr, 0, narrowArg(text), SQL_NTS);
}

SQLRETURN OdbcText::setCurrentCatalog(SQLHDBC dbc, const QString& name) const {
  // The wide length is in bytes, two per UTF-16 unit, so a six-letter name gives 12.
  if (m_wide) return SQLSetConnectAttrW(dbc, SQL_ATTR_CURRENT_CATALOG, wideArg(name), static_cast<SQLINTEGER>(name.size() * 2));
  QByteArray text = name.toUtf8();
  return SQLSetConnectAttr(dbc, SQL_ATTR_CURRENT_CATALOG, narrowArg(text), static_cast<SQLINTEGER>(text.size()));
}

bool OdbcText::currentCatalog(SQLHDBC dbc, QString* out) const {
  SQLINTEGER len = 0;
  if (m_wide) {
    SQLWCHAR name[256] = {0};
    // These attribute and info lengths are in bytes and keep room for a terminator, so at most 255
    // wide or 1023 narrow characters are read back.
    if (!SQL_SUCCEEDED(SQLGetConnectAttrW(dbc, SQL_ATTR_CURRENT_CATALOG, name, sizeof name - sizeof(SQLWCHAR), &len))) return false;
    *out = fromWideZ(name, 255);
    return true;
  }
  SQLCHAR name[1024] = {0};
  if (!SQL_SUCCEEDED(SQLGetConnectAttr(dbc, SQL_ATTR_CURRENT_CATALOG, name, sizeof name - 1, &len))) return false;
  *out = fromNarrowZ(name, 1023);
  return true;
}

QString OdbcText::info(SQLHDBC dbc, SQLUSMALLINT infoType) const {
  SQLSMALLINT len = 0;
  if (m_wide) {
    SQLWCHAR buf[256] = {0};
    if (!SQL_SUCCEEDED(SQLGetInfoW(dbc, infoType, buf, sizeof buf - sizeof(SQLWCHAR), &len))) return {};
    return fromWideZ(buf, 255);
  }
  SQLCHAR buf[1024] = {0};
  if (!SQL_SUCCEEDED(SQLGetInfo(dbc, infoType, buf, sizeof buf - 1, &len))) return {};
  return fromNarrowZ(buf, 1023);
}

SQLRETURN OdbcText::describeColumn(SQLHSTMT st, SQLUSMALLINT col, QString* name, SQLSMALLINT* sqlType, SQLULEN* size,
                                   SQLSMALLINT* decimals) const {
  SQLSMALLINT nameLen = 0, nullable = 0;
  SQLRETURN rc;
  if (m_wide) {
    SQLWCHAR buf[256] = {0};
    // SQLDescribeCol takes its name buffer length in characters, not bytes, hence 255 and 1023.
    rc = SQLDescribeColW(st, col, buf, 255, &nameLen, sqlType, size, decimals, &nullable);
    *name = fromWideZ(buf, 255);
  } else {
    SQLCHAR buf[1024] = {0};
    rc = SQLDescribeCol(st, col, buf, 1023, &nameLen, sqlType, size, decimals, &nullable);
    *name = fromNarrowZ(buf, 1023);
  }
  return rc;
}

bool OdbcText::columnAttribute(SQLHSTMT st, SQLUSMALLINT col, SQLUSMALLINT field, QString* out) const {
  SQLSMALLINT len = 0;
  if (m_wide) {
    SQLWCHAR buf[256] = {0};
    if (!SQL_SUCCEEDED(SQLColAttributeW(st, col, field, buf, sizeof buf - sizeof(SQLWCHAR), &len, nullptr))) return false;
    *out = fromWideZ(buf, 255);
    return true;
  }
  SQLCHAR buf[1024] = {0};
  if (!SQL_SUCCEEDED(SQLColAttribute(st, col, field, buf, sizeof buf - 1, &len, nullptr))) return false;
  *out = fromNarrowZ(buf, 1023);
  return true;
}

bool OdbcText::diagRecord(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT i, QString* state, SQLINTEGER* native,
                          QString* text) const {
  SQLSMALLINT len = 0;
  if (m_wide) {
    SQLWCHAR st[6] = {0};
    SQLWCHAR buf[1024] = {0};
    // SQLSTATE is five characters plus a terminator, and the message length here is counted in
    // characters.
    if (!SQL_SUCCEEDED(SQLGetDiagRecW(handleType, handle, i, st, native, buf, 1023, &len))) return false;
    *state = fromWideZ(st, 5);
    *text = fromWideZ(buf, 1023);
    return true;
  }
  SQLCHAR st[6] = {0};
  SQLCHAR buf[4096] = {0};
  if (!SQL_SUCCEEDED(SQLGetDiagRec(handleType, handle, i, st, native, buf, 4095, &len))) return false;
  *state = fromNarrowZ(st, 5);
  *text = fromNarrowZ(buf, 4095);
  return true;
}

}  // namespace adodb
