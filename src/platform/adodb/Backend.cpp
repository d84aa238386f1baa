/*
 * Implements the engine-independent part of a backend: identifier quoting, a nesting transaction
 * counter over the engine's single real transaction, and running a SQL Server batch translated for
 * SQLite. m_tranCount holds the nesting depth. Only the outermost begin and commit reach the
 * engine, and a rollback ends every level. Each transaction entry point first sets the depth back
 * to 0 when the engine reports no open transaction. runTranslated evaluates IF conditions only
 * when a statement needs them, then runs each statement whose whole branch chain is taken.
 */
#include "platform/adodb/Backend.h"

#include <QHash>

#include "platform/adodb/SqlTranslator.h"

namespace adodb {

namespace {

// The error SQL Server gives for COMMIT or ROLLBACK with no open transaction, with native number
// 3902 or 3903.
AdoError noTransaction(bool commit) {
  return AdoError{DB_E_ERRORSINCOMMAND,
                  commit ? QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.")
                         : QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."),
                  QStringLiteral("ADODB"), QStringLiteral("25000"), commit ? nativeCommitWithoutBegin : nativeRollbackWithoutBegin};
}

BatchResult failure(const AdoError& e) {
  BatchResult r;
  r.failed = true;
  r.errors.append(e);
  return r;
}

// SQLSTATE class 23 (unique key, foreign key, not null) and truncation 8152 count as failures of
// one statement only.
bool isStatementLevel(const AdoError& e) { return e.SQLState.startsWith(QLatin1String("23")) || e.NativeError == nativeTruncation; }

}  // namespace

QString Backend::quoteIdentifier(const QString& name) const {
  QString n = name;
  // Embedded quotes are doubled: a"b becomes "a""b".
  return QLatin1Char('"') + n.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

BatchResult Backend::beginTransaction() {
  // When the engine no longer reports a transaction, the counted depth starts again from 0.
  if (m_tranCount > 0 && !engineInTransaction()) m_tranCount = 0;
  if (m_tranCount == 0) {
    AdoError e;
    // Only the outermost BEGIN opens an engine transaction; if that fails, the depth is left
    // unchanged.
    if (!engineBegin(&e)) return failure(e);
  }
  ++m_tranCount;
  return {};
}

BatchResult Backend::commitTransaction() {
  if (m_tranCount > 0 && !engineInTransaction()) m_tranCount = 0;
  if (m_tranCount == 0) return failure(noTransaction(true));
  // Inner commits only lower the depth; the engine commits when the last level closes. After a
  // failed commit the depth is kept unless the engine has ended the transaction.
  if (m_tranCount == 1) {
    AdoError e;
    if (!engineCommit(&e)) {
      if (!engineInTransaction()) m_tranCount = 0;
      return failure(e);
    }
  }
  --m_tranCount;
  return {};
}

BatchResult Backend::rollbackTransaction() {
  if (m_tranCount > 0 && !engineInTransaction()) m_tranCount = 0;
  if (m_tranCount == 0) return failure(noTransaction(false));
  AdoError e;
  // The depth drops to 0 before the engine call, so even a failed rollback leaves no levels
  // counted.
  m_tranCount = 0;
  if (!engineRollback(&e)) return failure(e);
  return {};
}

BatchResult Backend::runTranslated(const QString& sql, int timeoutSeconds) {
  const TranslatedBatch batch = translateToSqlite(sql);
  // A translation error fails the whole batch before any statement runs.
  if (!batch.error.isEmpty())
    return failure(AdoError{DB_E_ERRORSINCOMMAND, batch.error, QStringLiteral("ADODB"), QStringLiteral("42000"), 0});
  BatchResult out;
  QHash<int, bool> conditionValues;
  // Negative counts are ignored. The first non-negative count replaces the negative starting value
  // and later ones add to it: 2 then 3 gives 5.
  auto addAffected = [&](qint64 n) {
    if (n < 0) return;
    out.recordsAffected = out.recordsAffected < 0 ? n : out.recordsAffected + n;
  };
  for (const TranslatedStatement& st : batch.statements) {
    if (st.condition >= 0) {
      // the statement's branch and every enclosing branch must be taken, outermost first
      QVector<QPair<int, bool>> chain;
      // Climbs from the statement's condition through batch.parents, prepending each step, so the
      // chain ends up outermost first; a condition without a parent yields -1 and stops the climb.
      for (QPair<int, bool> c{st.condition, st.whenTrue}; c.first >= 0; c = batch.parents.value(c.first, {-1, true})) chain.prepend(c);
      bool taken = true;
      for (const auto& [cond, when] : chain) {
        // Each condition runs at most once per batch and its value is remembered, so statements
        // under the same branch do not run it again.
        if (!conditionValues.contains(cond)) {
          QVector<ResultSet> rs;
          QList<AdoError> errs;
          if (!runStatement(batch.conditions[cond], {}, timeoutSeconds, &rs, &errs)) {
            out.errors += errs;
            out.failed = true;
            return out;
          }
          bool value = false;
          // The first value of the first row decides, and non-zero is true; no row or no value
          // reads as false.
          if (!rs.isEmpty() && rs.first().rowCount > 0 && !rs.first().values.isEmpty()) value = rs.first().values.at(0).toInt() != 0;
          conditionValues.insert(cond, value);
        }
        if (conditionValues.value(cond) != when) {
          taken = false;
          break;
        }
      }
      if (!taken) continue;
    }
    BatchResult step;
    switch (st.kind) {
      case TranslatedStatement::Kind::Begin: step = beginTransaction(); break;
      case TranslatedStatement::Kind::Commit: step = commitTransaction(); break;
      case TranslatedStatement::Kind::Rollback: step = rollbackTransaction(); break;
      case TranslatedStatement::Kind::Sql: {
        QVector<ResultSet> rs;
        step.failed = !runStatement(st.sql, {}, timeoutSeconds, &rs, &step.errors);
        for (ResultSet& one : rs) {
          if (!one.hasColumns()) addAffected(one.recordsAffected);
          out.results.append(std::move(one));
        }
        // The statement may have ended the engine transaction, so the depth is checked again.
        if (m_tranCount > 0 && !engineInTransaction()) m_tranCount = 0;
        break;
      }
    }
    out.errors += step.errors;
    if (step.failed) {
      out.failed = true;
      // As on SQL Server: a constraint failure ends only its statement; anything else ends the batch.
      const bool statementLevel = !step.errors.isEmpty() && isStatementLevel(step.errors.first());
      if (!statementLevel) return out;
      // The notice copies the failing entry's number and source and follows its errors; the loop
      // then moves on to the next statement, with out.failed still true.
      out.errors.append(AdoError{step.errors.first().Number, QStringLiteral("The statement has been terminated."),
                                 step.errors.first().Source, QStringLiteral("01000"), nativeStatementTerminated});
    }
  }
  return out;
}

}  // namespace adodb
