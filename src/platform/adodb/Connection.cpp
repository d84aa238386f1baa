/*
 * Implements the connection's public calls over a ConnectionCore that its recordsets share. Both
 * Open overloads turn their input into a ConnectionTarget, and open() builds a SQLite or ODBC
 * backend from it, passes it through wrapNewBackend and opens it. Only after that succeeds does
 * the connection store the backend and target and become open. Execute, Query and the transaction
 * calls go through the core's run and runTransaction, which clear and fill Errors and raise on
 * failure. The getters answer from the backend or target while open, and from the stored string or
 * settings while closed, so they also work before Open.
 */
#include "platform/adodb/Connection.h"

#include "platform/adodb/BackendHooks.h"
#include "platform/adodb/ConnectionCore.h"
#include "platform/adodb/OdbcBackend.h"
#include "platform/adodb/SchemaRowsets.h"
#include "platform/adodb/SqliteBackend.h"

namespace adodb {

Connection::Connection() : m_core(std::make_shared<ConnectionCore>()) {}

// Unlike Close(), this never raises on an already closed connection.
Connection::~Connection() {
  if (m_core->backend) m_core->backend->close();
  m_core->backend.reset();
  m_core->state = adStateClosed;
}

void Connection::Open(const QString& connectionString, const QString& user, const QString& password, int) {
  if (m_core->state != adStateClosed) raiseAdo(adErrObjectOpen);
  // An empty string keeps the one set earlier, so Open() with no arguments reopens with the stored
  // string.
  if (!connectionString.isEmpty()) m_core->connectionString = connectionString;
  open(resolveConnectionString(m_core->connectionString, user, password));
}

void Connection::Open(const ConnectionData& data, int) {
  if (m_core->state != adStateClosed) raiseAdo(adErrObjectOpen);
  ConnectionTarget target = resolveConnectionData(data);
  // The described data replaces the stored string, so ConnectionString() and Provider() still
  // describe it after Close.
  m_core->connectionString = target.reportedString;
  open(std::move(target));
}

void Connection::open(ConnectionTarget target) {
  m_core->errors.Clear();
  // A non-empty refusal raises before any backend is built, and its error is also listed in
  // Errors().
  if (!target.refusal.isEmpty()) {
    const AdoError refused = refusalError(target.refusal);
    m_core->errors.Append(refused);
    raiseProviderError(refused);
  }
  std::unique_ptr<Backend> backend;
  if (target.kind == ConnectionTarget::Kind::Sqlite) backend = std::make_unique<SqliteBackend>();
  else backend = std::make_unique<OdbcBackend>();
  // The returned backend, wrapped or not, is the one opened and kept.
  backend = wrapNewBackend(std::move(backend));
  AdoError error;
  // A negative target timeout means none was given. For example, -1 uses ConnectionTimeout() (15
  // by default), while 0 is passed as 0.
  const int timeout = target.connectTimeout >= 0 ? target.connectTimeout : m_core->connectionTimeout;
  if (!backend->open(target, timeout, &error)) {
    // A driver may quote the string it was given: the password never reaches an error text as its value.
    error.Description = maskPasswords(error.Description, target.secrets);
    m_core->errors.Append(error);
    raiseProviderError(error);
  }
  // The driver string and the passwords served the open; the connection keeps no copy of them.
  target.odbcString.clear();
  target.password.clear();
  target.secrets.clear();
  // The backend, target and open state are stored only after a successful open, so a failed open
  // leaves the connection closed and able to retry.
  m_core->backend = std::move(backend);
  m_core->target = std::move(target);
  m_core->state = adStateOpen;
  // A level set while closed is applied here; the default level is not sent.
  if (m_core->isolationLevel != adXactReadCommitted) m_core->backend->setIsolationLevel(m_core->isolationLevel);
}

void Connection::Close() {
  if (m_core->state == adStateClosed) raiseAdo(adErrObjectClosed);
  if (m_core->backend) m_core->backend->close();
  m_core->backend.reset();
  m_core->state = adStateClosed;
}

int Connection::State() const { return m_core->state; }

namespace {

// Moves the first result that has columns into a forward-only, read-only recordset. When no result
// has columns, the default-constructed recordset is returned.
Recordset firstRowset(BatchResult& r, const QString& commandText, Connection* connection) {
  Recordset rs;
  for (ResultSet& one : r.results)
    if (one.hasColumns()) {
      rs.openFrom(std::move(one), commandText, connection, adOpenForwardOnly, adLockReadOnly);
      break;
    }
  return rs;
}

}  // namespace

Recordset Connection::Execute(const QString& commandText, qint64* recordsAffected, int) {
  // Zeroed first, so a caller keeps 0 when run raises.
  if (recordsAffected) *recordsAffected = 0;
  BatchResult r = m_core->run(commandText);
  if (recordsAffected) *recordsAffected = r.recordsAffected;
  return firstRowset(r, commandText, this);
}

Recordset Connection::Execute(const QString& commandText, const QVector<rt::Value>& params, qint64* recordsAffected) {
  if (recordsAffected) *recordsAffected = 0;
  BatchResult r = m_core->run(commandText, params);
  if (recordsAffected) *recordsAffected = r.recordsAffected;
  return firstRowset(r, commandText, this);
}

ResultSet Connection::Query(const QString& commandText, const QVector<rt::Value>& params) {
  BatchResult r = m_core->run(commandText, params);
  for (ResultSet& one : r.results)
    if (one.hasColumns()) return std::move(one);
  // No result had columns: an empty ResultSet.
  return {};
}

int Connection::BeginTrans() {
  m_core->runTransaction(&Backend::beginTransaction);
  // runTransaction raises on failure, so a level is returned only after a successful begin.
  return m_core->backend->transactionLevel();
}

void Connection::CommitTrans() { m_core->runTransaction(&Backend::commitTransaction); }
void Connection::RollbackTrans() { m_core->runTransaction(&Backend::rollbackTransaction); }

int Connection::CommandTimeout() const { return m_core->commandTimeout; }
void Connection::setCommandTimeout(int seconds) {
  // Zero is accepted and only negatives raise.
  if (seconds < 0) raiseAdo(adErrInvalidArgument);
  m_core->commandTimeout = seconds;
}
int Connection::ConnectionTimeout() const { return m_core->connectionTimeout; }
void Connection::setConnectionTimeout(int seconds) {
  if (seconds < 0) raiseAdo(adErrInvalidArgument);
  m_core->connectionTimeout = seconds;
}

int Connection::IsolationLevel() const { return m_core->isolationLevel; }
void Connection::setIsolationLevel(int level) {
  // Stored even while closed; open() applies it later.
  m_core->isolationLevel = level;
  if (m_core->state == adStateOpen) m_core->backend->setIsolationLevel(level);
}

QString Connection::DefaultDatabase() const {
  if (m_core->state == adStateOpen) return m_core->backend->currentDatabase();
  return m_core->target.database;
}

void Connection::setDefaultDatabase(const QString& name) {
  if (m_core->state != adStateOpen) {
    // While closed, the name only feeds DefaultDatabase(); the next successful open replaces the
    // whole target.
    m_core->target.database = name;
    return;
  }
  m_core->errors.Clear();
  AdoError error;
  if (!m_core->backend->setCurrentDatabase(name, &error)) {
    m_core->errors.Append(error);
    raiseProviderError(error);
  }
}

int Connection::CursorLocation() const { return m_core->cursorLocation; }
void Connection::setCursorLocation(int location) { m_core->cursorLocation = location; }

QString Connection::ConnectionString() const {
  if (m_core->state == adStateOpen) return m_core->target.reportedString;
  return m_core->connectionString;
}

void Connection::setConnectionString(const QString& s) {
  if (m_core->state != adStateClosed) raiseAdo(adErrObjectOpen);
  m_core->connectionString = s;
}

QString Connection::Provider() const {
  if (m_core->state == adStateOpen) return m_core->target.provider;
  // While closed, the provider comes from resolving the stored string without user or password.
  return resolveConnectionString(m_core->connectionString, {}, {}).provider;
}

Errors& Connection::errors() { return m_core->errors; }
const Errors& Connection::errors() const { return m_core->errors; }

Recordset Connection::OpenSchema(int schema, const QVector<rt::Value>& restrictions) {
  m_core->requireOpen();
  m_core->errors.Clear();
  ResultSet rows;
  AdoError error;
  bool ok = false;
  // Only the tables and columns schemas are served; any other schema raises before anything is
  // read.
  if (schema == adSchemaTables) ok = tablesRowset(*m_core->backend, restrictions, &rows, &error);
  else if (schema == adSchemaColumns) ok = columnsRowset(*m_core->backend, restrictions, &rows, &error);
  else raiseAdo(adErrFeatureNotAvailable);
  if (!ok) {
    m_core->errors.Append(error);
    raiseProviderError(error);
  }
  Recordset rs;
  // The schema rows open as a static, read-only recordset with no command text.
  rs.openFrom(std::move(rows), QString(), this, adOpenStatic, adLockReadOnly);
  return rs;
}

Dialect Connection::dialect() const {
  if (m_core->state == adStateOpen) return m_core->backend->dialect();
  // While closed, the dialect is inferred from the stored string. A SQLite kind gives Sqlite, a
  // provider containing "oracle" in any case gives Oracle, "MSDASQL" gives Other, and anything
  // else gives SqlServer.
  const ConnectionTarget t = resolveConnectionString(m_core->connectionString, {}, {});
  if (t.kind == ConnectionTarget::Kind::Sqlite) return Dialect::Sqlite;
  if (t.provider.contains(QLatin1String("oracle"), Qt::CaseInsensitive)) return Dialect::Oracle;
  return t.provider == QLatin1String("MSDASQL") ? Dialect::Other : Dialect::SqlServer;
}

}  // namespace adodb
