/*
 * Keeps one process-wide plan of faults that statements and opens use up by count. Statement
 * faults can be limited to SQL holding a given text. Two helpers reach into a connection's core,
 * to wrap its backend or read its transaction level.
 */
#include "platform/adodb/FaultInjection.h"

#include "platform/adodb/Connection.h"
#include "platform/adodb/ConnectionCore.h"

#include "platform/adodb/AdoConstants.h"

namespace adodb {

namespace {

// A count of zero or less means no fault of that kind is pending; reset() puts every member back
// to these defaults.
struct Plan {
  int statements = 0;
  Fault fault;
  QString contains;
  int opens = 0;
};

Plan& plan() {
  static Plan p;
  return p;
}

}  // namespace

AdoError lostLinkError() {
  return AdoError{E_FAIL_, QStringLiteral("[ODBC] Communication link failure"), QStringLiteral("ODBC"),
                  QStringLiteral("08S01"), nativeLinkFailure};
}

void FaultInjection::failStatements(int count, const Fault& fault, const QString& sqlContains) {
  plan().statements = count;
  plan().fault = fault;
  plan().contains = sqlContains;
}

void FaultInjection::failOpens(int count) { plan().opens = count; }

void FaultInjection::reset() { plan() = Plan{}; }

bool FaultInjection::takeStatementFault(const QString& sql, Fault* out) {
  Plan& p = plan();
  if (p.statements <= 0) return false;
  // The SQL filter ignores case; a statement that does not match leaves the count untouched.
  if (!p.contains.isEmpty() && !sql.contains(p.contains, Qt::CaseInsensitive)) return false;
  --p.statements;
  *out = p.fault;
  // A lost-link fault given with no error number gets the standard "08S01" link failure. Any other
  // fault keeps its error as planned.
  if (out->kind == Fault::LostLink && out->error.Number == 0) out->error = lostLinkError();
  return true;
}

bool FaultInjection::takeOpenFault() {
  Plan& p = plan();
  if (p.opens <= 0) return false;
  --p.opens;
  return true;
}

// Does nothing when the connection has no core.
void wrapBackend(Connection& c, const std::function<std::unique_ptr<Backend>(std::unique_ptr<Backend>)>& wrap) {
  if (const auto core = c.core()) core->backend = wrap(std::move(core->backend));
}

int backendTransactionLevel(const Connection& c) {
  const auto core = c.core();
  return core && core->backend ? core->backend->transactionLevel() : 0;
}

}  // namespace adodb
