#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/adodb/AdoError.h"
#include "platform/adodb/ConnectionData.h"

namespace adodb {

// What an OLE DB style connection string resolves to.
struct ConnectionTarget {
  enum class Kind { Sqlite, Odbc };
  Kind kind = Kind::Odbc;
  QString provider;        // "SQLOLEDB", "OraOLEDB.Oracle.1", "SQLITE", "MSDASQL"
  QString sqliteFile;      // absolute path (sqlite)
  QString odbcString;      // full ODBC string with the password (odbc, unless by data source); never logged
  QString reportedString;  // the given keywords without the password
  QString database;        // default database / catalog
  QString user;
  // odbc: a login to a data source goes by its name, with the user and password beside it as values no driver
  // reads keywords in (SQLConnect); odbcString is then empty.
  bool byDataSource = false;
  QString dataSource;
  QString password;         // beside the data source; never logged
  QString refusal;          // why the login cannot go to its driver as given ("" when it can): the open fails with it
  int connectTimeout = -1;  // seconds from "Connect Timeout", -1 = not given
  QStringList secrets;      // every password given, for keeping it out of error texts; never logged
};

// Keywords of an OLE DB / ODBC string: case-insensitive, blanks around keys and "=" ignored, values
// may be in braces or double quotes. Later duplicates win.
QMap<QString, QString> parseConnectionString(const QString& s);  // keys in lower case, inner blanks collapsed

// Resolves a string (with the Open() user / password overrides) to a target.
ConnectionTarget resolveConnectionString(const QString& s, const QString& user, const QString& password);
// Resolves connection data to the target of the string describeConnection() makes of it, with its password.
ConnectionTarget resolveConnectionData(const ConnectionData& data);

// `s` without the keywords that carry a password ("PWD", "Password", and `passwordKey` when given, as the
// caller names it): what may be kept of a string after its open.
QString withoutPassword(const QString& s, const QString& passwordKey = QString());

// `text` (a driver's error) with each of `secrets` masked where it stands as a password's value: in braces
// ("PWD={x}"), or after a password keyword ("PWD=x;", "Password = x"). The same letters inside other
// words stay: a short password would garble the text and, by the masks, show a reader what it is.
QString maskPasswords(QString text, const QStringList& secrets);

// One value for a connection string, braced ("}" doubled inside) only when it must be: when it holds a
// ";" or a brace, starts or ends with a blank, or starts with a quote (which readers take as quoting).
// Any other value stands as it is, since some drivers (the SQLite one) read no braces.
QString odbcValue(const QString& value);
// Why `driver` ("el controlador ODBC de Access"), which may read no braces, cannot be given `value` as `what`
// ("La contraseña"): a value odbcValue would brace, which such a driver would cut into keywords of its own.
// "" when it can; the text never shows the value.
QString unbracedRefusal(const QString& what, const QString& value, const QString& driver);
// The error a refused login raises: the refusal's words, no driver's state (the login window then points at
// no box of its own choosing: the one left to fill, else the password).
AdoError refusalError(const QString& refusal);

// The database file the embedded server opens for a login that names none, as a server login opens its
// default database ("demo.db" until start-up installs the configured one).
void setDefaultSqliteDatabase(const QString& name);
QString defaultSqliteDatabaseName();

}  // namespace adodb
