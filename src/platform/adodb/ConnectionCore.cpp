/*
 * run and runTransaction check that the connection is open and clear Errors before calling the
 * backend, then absorb copies each error into the list and raises when the batch failed.
 */
#include "platform/adodb/ConnectionCore.h"

namespace adodb {

void ConnectionCore::requireOpen() const {
  if (state != adStateOpen || !backend) raiseAdo(adErrInvalidConnection);
}

void ConnectionCore::absorb(const BatchResult& r) {
  for (const AdoError& e : r.errors) errors.Append(e);
  if (r.failed) {
    // Raises the first error that has a number and is not a statement-terminated native error;
    // otherwise the first error, or a generic E_FAIL_ when the list is empty.
    for (const AdoError& e : r.errors)
      if (e.Number != 0 && e.NativeError != nativeStatementTerminated) raiseProviderError(e);
    raiseProviderError(r.errors.isEmpty() ? AdoError{E_FAIL_, QStringLiteral("Error no especificado"), {}, {}, 0} : r.errors.first());
  }
}

BatchResult ConnectionCore::run(const QString& sql, const QVector<rt::Value>& params) {
  requireOpen();
  errors.Clear();
  BatchResult r = backend->execute(sql, params, commandTimeout);
  absorb(r);
  return r;
}

void ConnectionCore::runTransaction(BatchResult (Backend::*call)()) {
  requireOpen();
  errors.Clear();
  absorb((backend.get()->*call)());
}

}  // namespace adodb
