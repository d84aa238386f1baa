#pragma once
#include <QString>
#include <memory>

#include "platform/adodb/AdoConstants.h"
#include "platform/adodb/AdoError.h"
#include "platform/adodb/Backend.h"
#include "platform/adodb/ConnectionTarget.h"

namespace adodb {

// What a Connection and the recordsets opened on it share.
struct ConnectionCore {
  std::unique_ptr<Backend> backend;
  ConnectionTarget target;
  Errors errors;
  int state = adStateClosed;
  int commandTimeout = 30;
  int connectionTimeout = 15;
  int isolationLevel = adXactReadCommitted;
  int cursorLocation = adUseServer;
  QString connectionString;

  // Runs SQL: clears the error list, fills it and raises on failure.
  // Raises 3709 when the connection is not open.
  BatchResult run(const QString& sql, const QVector<rt::Value>& params = {});
  // Same bookkeeping around one of the backend's transaction calls.
  void runTransaction(BatchResult (Backend::*call)());
  // Fills the list from a result and raises its first error when it failed.
  void absorb(const BatchResult& r);
  void requireOpen() const;
};

}  // namespace adodb
