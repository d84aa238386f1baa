/*
 * Wraps every backend a connection opens in a FaultyBackend, installed by a static initializer
 * when this file is linked into a test program. All wrappers are steered by one process-wide Plan
 * that the FaultInjection statics set and reset. Opens fail while the plan's open count is
 * positive. Statements that match the filter fail while the statement count is positive, either
 * with the planned server error or by marking that backend's link as lost. m_linkLost belongs to
 * each backend object, and the transaction calls also fail once it is set.
 */
#include "platform/adodb/support/FaultInjection.h"

#include "platform/adodb/AdoConstants.h"
#include "platform/adodb/BackendHooks.h"
#include "platform/adodb/WrappedBackend.h"

namespace adodb {

namespace {

// statements and opens are counts still to fail; contains filters statements by text, and an empty
// filter matches all of them.
struct Plan {
  int statements = 0;
  Fault fault;
  QString contains;
  int opens = 0;
};

// A function-local static is built on first use, so it already exists when the installer or any
// connection reaches it, whatever order static initializers run in.
Plan& plan() {
  static Plan p;
  return p;
}

// A failed batch carrying exactly one error.
BatchResult failure(const AdoError& e) {
  BatchResult r;
  r.failed = true;
  r.errors.append(e);
  return r;
}

// An engine that fails as the plan says; a lost link stays lost until the connection opens anew.
class FaultyBackend : public WrappedBackend {
 public:
  using WrappedBackend::WrappedBackend;

  bool open(const ConnectionTarget& t, int loginTimeout, AdoError* e) override {
    // Each failed open uses up one count; at zero or below, the real open runs.
    if (plan().opens <= 0) return WrappedBackend::open(t, loginTimeout, e);
    --plan().opens;
    *e = lostLinkError();
    e->SQLState = QStringLiteral("08001");
    e->Description = QStringLiteral("[ODBC] Unable to connect: the server is not reachable");
    return false;
  }

  BatchResult execute(const QString& sql, const QVector<rt::Value>& params, int timeoutSeconds) override {
    Plan& p = plan();
    // Once the link is lost, no more counts are used up, and matching ignores case. Example: with
    // a count of 1 and the filter "ta_usuarios", "SELECT 1" runs, the first statement naming
    // ta_usuarios fails, and so does every statement after it.
    if (!m_linkLost && p.statements > 0 && (p.contains.isEmpty() || sql.contains(p.contains, Qt::CaseInsensitive))) {
      --p.statements;
      // A server error uses up one count but leaves the link intact, so the next statement runs
      // normally.
      if (p.fault.kind == Fault::ServerError) return failure(p.fault.error);
      m_linkLost = true;
    }
    if (m_linkLost) return failure(lostLinkError());
    return WrappedBackend::execute(sql, params, timeoutSeconds);
  }

  // Transaction calls fail while the link is lost but never use up plan counts.
  BatchResult beginTransaction() override { return m_linkLost ? failure(lostLinkError()) : WrappedBackend::beginTransaction(); }
  BatchResult commitTransaction() override { return m_linkLost ? failure(lostLinkError()) : WrappedBackend::commitTransaction(); }
  BatchResult rollbackTransaction() override { return m_linkLost ? failure(lostLinkError()) : WrappedBackend::rollbackTransaction(); }

 private:
  bool m_linkLost = false;
};

// Installed when this file is part of the test program, before any connection opens.
const bool installed = [] {
  // Runs during static initialization, before main and before any connection opens; the bool only
  // gives the lambda a place to run.
  setBackendWrapper([](std::unique_ptr<Backend> inner) { return std::make_unique<FaultyBackend>(std::move(inner)); });
  return true;
}();

}  // namespace

// Tests recognise a lost link by its SQLState "08S01" and its E_FAIL_ number.
AdoError lostLinkError() {
  return AdoError{E_FAIL_, QStringLiteral("[ODBC] Communication link failure"), QStringLiteral("ODBC"), QStringLiteral("08S01"),
                  nativeLinkFailure};
}

// Replaces any earlier statement plan and leaves the open count as it was.
void FaultInjection::failStatements(int count, const Fault& fault, const QString& sqlContains) {
  plan().statements = count;
  plan().fault = fault;
  plan().contains = sqlContains;
}

void FaultInjection::failOpens(int count) { plan().opens = count; }

// Back to the defaults, with no counts, so nothing fails.
void FaultInjection::reset() { plan() = Plan{}; }

}  // namespace adodb
