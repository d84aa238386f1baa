#pragma once
// A database connection with the meaning callers expect of the original object model.
//
// Open() takes an OLE DB style string ("PROVIDER=SQLOLEDB;Server=...;Database =...;UId=...;Pwd=...;", the
// Oracle one with "Data Source", or an ODBC string with "DSN=" / "Driver=") and picks the backend:
//   Server=SQLITE      -> embedded SQLite file: Database is the file, relative to the program folder
//                         (ZEN_APP_DIR or the executable's folder). SQL Server text is translated.
//   any other server   -> ODBC: FreeTDS for SQL Server (a ":port" or ",port" after the host is kept),
//                         "DSN=<Data Source>" for Oracle (server with "#" or an Oracle provider).
// Text columns of the SQLite schema must be declared with the collation of SqliteCollation.h. A SQLite file
// reached through the SQLite ODBC driver is translated the same way; its string needs
// "LoadExt=" + sqliteExtensionPath() so the driver knows the collation and functions.
// Tests put another engine or failures a server would produce around the real one with BackendHooks.h.
//
// Errors: provider errors fill Errors() AND raise rt::VbError with the provider number (E_FAIL_ for a lost
// link, DB_E_INTEGRITYVIOLATION, ...), the server's number in NativeError (2627, 547, 8152, ...). Errors of
// the layer itself (3704, 3705, 3709, ...) raise without an entry in Errors(), as the original did.
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

#include "platform/adodb/AdoConstants.h"
#include "platform/adodb/AdoError.h"
#include "platform/adodb/ConnectionData.h"
#include "platform/adodb/Recordset.h"
#include "platform/adodb/ResultSet.h"
#include "platform/runtime/Value.h"

namespace adodb {

class Backend;
struct ConnectionTarget;

struct ConnectionCore;

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Non-empty user / password override those of the string. Raises 3705 when already open.
  void Open(const QString& connectionString = {}, const QString& user = {}, const QString& password = {}, int options = -1);
  // Opens with the data as it is, no string in between; ConnectionString() then reports
  // describeConnection(data). Raises as above.
  void Open(const ConnectionData& data, int options = -1);
  void Close();       // raises 3704 when already closed
  int State() const;  // adStateClosed / adStateOpen

  // Runs a statement or batch. recordsAffected receives the sum of the rows changed by its statements
  // (-1 when none changes rows). Returns the first result with columns as an open read-only recordset,
  // otherwise a closed one. Every result of a batch is read, so errors of later statements are reported.
  Recordset Execute(const QString& commandText, qint64* recordsAffected = nullptr, int options = adCmdUnspecified);
  Recordset Execute(const QString& commandText, qint64& recordsAffected, int options = adCmdUnspecified) {
    return Execute(commandText, &recordsAffected, options);
  }
  // One statement whose "?" markers take `params` in order: values are bound, never spliced into the text.
  // With values the text goes to the engine as written (write it portably); with none it is handled as by
  // Execute above. Result, records affected and errors as for Execute.
  Recordset Execute(const QString& commandText, const QVector<rt::Value>& params, qint64* recordsAffected = nullptr);
  // The same statement for a reader that only walks the rows once: the first result with columns as it was
  // fetched, without a recordset around it (no columns when the statement gave none). Raises as Execute.
  ResultSet Query(const QString& commandText, const QVector<rt::Value>& params = {});

  // Transactions nest as on SQL Server: the outermost commit writes, a rollback undoes all levels.
  int BeginTrans();  // returns the new nesting level
  void CommitTrans();
  void RollbackTrans();

  int CommandTimeout() const;  // seconds, 0 = no limit (default 30)
  void setCommandTimeout(int seconds);
  int ConnectionTimeout() const;  // seconds (default 15)
  void setConnectionTimeout(int seconds);
  int IsolationLevel() const;         // adXactReadCommitted by default
  void setIsolationLevel(int level);  // adXactReadUncommitted accepted on every backend
  QString DefaultDatabase() const;
  void setDefaultDatabase(const QString& name);
  int CursorLocation() const;  // kept for callers; recordsets are always client-side
  void setCursorLocation(int location);
  // The string as the connection reports it: the given keywords without the password, for reopening with
  // Open(ConnectionString(), user, password). Before the first Open, the string last set.
  QString ConnectionString() const;
  void setConnectionString(const QString& s);
  QString Provider() const;  // "SQLOLEDB", "OraOLEDB.Oracle.1", "SQLITE", "MSDASQL"

  Errors& errors();
  const Errors& errors() const;

  // Schema rowsets. Tables: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE ("TABLE", "VIEW").
  // Columns: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, IS_NULLABLE,
  // DATA_TYPE (type number), CHARACTER_MAXIMUM_LENGTH, COLUMN_DEFAULT.
  // Restrictions in the original order (catalog, schema, table[, column / type]); Empty = any.
  Recordset OpenSchema(int schema, const QVector<rt::Value>& restrictions = {});

  Dialect dialect() const;

 private:
  friend class Recordset;  // recordsets share the connection's core (ConnectionCore.h, internal to adodb)
  friend void wrapBackend(Connection&, const std::function<std::unique_ptr<Backend>(std::unique_ptr<Backend>)>&);
  friend int backendTransactionLevel(const Connection&);
  std::shared_ptr<ConnectionCore> core() const { return m_core; }
  void open(ConnectionTarget target);

  std::shared_ptr<ConnectionCore> m_core;
};

}  // namespace adodb
