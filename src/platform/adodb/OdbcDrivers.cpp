/*
 * Lists installed ODBC driver names using a temporary ODBC 3 environment, asking for the first
 * driver and then the next until the driver manager stops succeeding. A failed allocation yields
 * an empty list.
 */
#include "platform/adodb/OdbcDrivers.h"

#include <sql.h>
#include <sqlext.h>

namespace adodb {

QStringList odbcDriverNames() {
  QStringList names;
  SQLHENV env = SQL_NULL_HENV;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return names;
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLCHAR name[512], attributes[2048];
  SQLSMALLINT nameLength = 0, attributesLength = 0;
  SQLUSMALLINT direction = SQL_FETCH_FIRST;
  // A name longer than the 512-byte buffer comes back truncated with info, which still counts as
  // success, so it is listed cut short.
  while (SQL_SUCCEEDED(SQLDrivers(env, direction, name, sizeof name, &nameLength, attributes, sizeof attributes, &attributesLength))) {
    names << QString::fromUtf8(reinterpret_cast<const char*>(name));
    direction = SQL_FETCH_NEXT;
  }
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  return names;
}

}  // namespace adodb
