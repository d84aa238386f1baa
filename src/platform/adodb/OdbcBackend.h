#pragma once
#include <functional>

#include "platform/adodb/Backend.h"

namespace adodb {

// Any database with an ODBC driver (unixODBC). SQL Server batches go to the server as written and every
// result is drained; a SQLite database reached through its ODBC driver gets the translated text, statement
// by statement, like the embedded backend.
class OdbcBackend : public Backend {
 public:
  ~OdbcBackend() override;
  bool open(const ConnectionTarget& target, int loginTimeout, AdoError* error) override;
  void close() override;
  Dialect dialect() const override { return m_dialect; }
  BatchResult execute(const QString& sql, const QVector<rt::Value>& params, int timeoutSeconds) override;
  bool tables(QVector<TableInfo>* out, AdoError* error) override;
  bool columns(const QString& table, QVector<ColumnSchema>* out, AdoError* error) override;
  QStringList primaryKey(const QString& table) override;
  void setIsolationLevel(int adoLevel) override;
  QString currentDatabase() const override;
  bool setCurrentDatabase(const QString& name, AdoError* error) override;

 protected:
  bool runStatement(const QString& sql, const QVector<rt::Value>& params, int timeoutSeconds, QVector<ResultSet>* results,
                    QList<AdoError>* errors) override;
  bool engineBegin(AdoError* error) override;
  bool engineCommit(AdoError* error) override;
  bool engineRollback(AdoError* error) override;

 private:
  bool endTransaction(short completion, AdoError* error);
  bool comparesTexts(const QString& source, AdoError* error);
  bool catalogQuery(const std::function<short(void*)>& call, const std::function<void(void*)>& perRow, AdoError* error);
  void* m_env = nullptr;
  void* m_dbc = nullptr;
  bool m_wideText = true;  // see OdbcText
  Dialect m_dialect = Dialect::Other;
  QString m_database;
};

}  // namespace adodb
