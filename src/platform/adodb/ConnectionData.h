#pragma once
#include <QString>

namespace adodb {

// What a connection is opened with, carried as values from where it is known (the launch string, the login
// window, a list of connections) to Connection::Open, so the password is never written into a connection
// string to be read back.
struct ConnectionData {
  QString provider = {};  // "SQLOLEDB" or "OraOLEDB.Oracle.1"; the server decides which is used
  QString server;         // "host", "host:port", "host,port", "host\instance" or "SQLITE"; a "#" selects Oracle
  QString database;       // the database (SQLITE: its file; Oracle: the data source)
  QString user;
  QString password;       // never logged, shown or written into a string
  QString extended = {};  // further "key=value;" keywords as given (never a password)

  bool isOracle() const { return server.contains(QLatin1Char('#')); }
  bool operator==(const ConnectionData&) const = default;
};

// The string the data describes, without the password: what Connection::ConnectionString() reports for a
// connection opened with it, and what reopens it given the password again.
//   "PROVIDER=SQLOLEDB;Server=<server>;Database =<database>;UId=<user>;" + extended
//   "Provider=OraOLEDB.Oracle.1;Data Source=<database>;User Id=<user>;"       (Oracle)
// A value is braced as odbcValue says, so that none can add keywords.
QString describeConnection(const ConnectionData& data);

}  // namespace adodb
