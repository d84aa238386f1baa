/*
 * Gives every public Backend call straight to an owned inner engine, so a subclass overrides only
 * the calls it changes and reaches the engine through inner(). The engine hooks below are stubs
 * because execute and the transaction calls never run Backend's own paths here. No forwarder
 * checks m_inner, so the wrapper must always be built around a real engine.
 */
#pragma once
#include <memory>

#include "platform/adodb/Backend.h"

namespace adodb {

// An engine that hands every call to the engine it wraps; a wrapper overrides what it changes.
class WrappedBackend : public Backend {
 public:
  // Takes ownership: the wrapped engine is destroyed with the wrapper, and nothing else may hold
  // it as its owner.
  explicit WrappedBackend(std::unique_ptr<Backend> inner) : m_inner(std::move(inner)) {}

  bool open(const ConnectionTarget& t, int loginTimeout, AdoError* e) override { return m_inner->open(t, loginTimeout, e); }
  void close() override { m_inner->close(); }
  Dialect dialect() const override { return m_inner->dialect(); }
  BatchResult execute(const QString& sql, const QVector<rt::Value>& params, int timeoutSeconds) override {
    return m_inner->execute(sql, params, timeoutSeconds);
  }
  bool tables(QVector<TableInfo>* out, AdoError* e) override { return m_inner->tables(out, e); }
  bool columns(const QString& table, QVector<ColumnSchema>* out, AdoError* e) override { return m_inner->columns(table, out, e); }
  QStringList primaryKey(const QString& table) override { return m_inner->primaryKey(table); }
  void setIsolationLevel(int adoLevel) override { m_inner->setIsolationLevel(adoLevel); }
  QString currentDatabase() const override { return m_inner->currentDatabase(); }
  bool setCurrentDatabase(const QString& name, AdoError* e) override { return m_inner->setCurrentDatabase(name, e); }
  QString quoteIdentifier(const QString& name) const override { return m_inner->quoteIdentifier(name); }
  int transactionLevel() const override { return m_inner->transactionLevel(); }
  BatchResult beginTransaction() override { return m_inner->beginTransaction(); }
  BatchResult commitTransaction() override { return m_inner->commitTransaction(); }
  BatchResult rollbackTransaction() override { return m_inner->rollbackTransaction(); }

 protected:
  // Lets an overriding subclass call through to the wrapped engine, for example after changing the
  // arguments or before changing the result.
  Backend& inner() { return *m_inner; }
  // Never reached: statements and transactions go to the wrapped engine whole.
  bool runStatement(const QString&, const QVector<rt::Value>&, int, QVector<ResultSet>*, QList<AdoError>*) override { return false; }
  bool engineBegin(AdoError*) override { return false; }
  bool engineCommit(AdoError*) override { return false; }
  bool engineRollback(AdoError*) override { return false; }

 private:
  // Set once in the constructor and never replaced, so every forwarded call reaches the same
  // engine.
  std::unique_ptr<Backend> m_inner;
};

}  // namespace adodb
