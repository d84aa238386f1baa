#pragma once
#include <QElapsedTimer>

#include "platform/adodb/Backend.h"

struct sqlite3;

namespace adodb {

// The embedded database: one SQLite file in WAL mode with a busy time-out, shared by several copies of
// the program. SQL Server text is translated (SqlTranslator.h); errors carry SQL Server's native numbers.
class SqliteBackend : public Backend {
 public:
  ~SqliteBackend() override;
  bool open(const ConnectionTarget& target, int loginTimeout, AdoError* error) override;
  void close() override;
  Dialect dialect() const override { return Dialect::Sqlite; }
  BatchResult execute(const QString& sql, const QVector<rt::Value>& params, int timeoutSeconds) override;
  bool tables(QVector<TableInfo>* out, AdoError* error) override;
  bool columns(const QString& table, QVector<ColumnSchema>* out, AdoError* error) override;
  QStringList primaryKey(const QString& table) override;
  void setIsolationLevel(int) override {}  // WAL readers never wait for writers: every level is met
  QString currentDatabase() const override { return m_database; }
  bool setCurrentDatabase(const QString& name, AdoError* error) override;

  sqlite3* handle() const { return m_db; }

 protected:
  bool runStatement(const QString& sql, const QVector<rt::Value>& params, int timeoutSeconds, QVector<ResultSet>* results,
                    QList<AdoError>* errors) override;
  bool engineBegin(AdoError* error) override;
  bool engineCommit(AdoError* error) override;
  bool engineRollback(AdoError* error) override;
  bool engineInTransaction() const override;

 private:
  bool simple(const char* sql, AdoError* error);
  static int busyHandler(void* self, int count);
  void setBusyLimit(qint64 ms);
  void endBusyWait();
  sqlite3* m_db = nullptr;
  QString m_database;
  QString m_file;
  qint64 m_busyLimitMs = 0;
  QElapsedTimer m_busySince;
  bool m_busyNotified = false;
};

}  // namespace adodb
