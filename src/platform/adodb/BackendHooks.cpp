/*
 * Keeps one process-wide engine wrapper in a function-local static and applies it to each newly
 * opened engine, or on request to the engine of an open connection.
 */
#include "platform/adodb/BackendHooks.h"

#include "platform/adodb/Connection.h"
#include "platform/adodb/ConnectionCore.h"

namespace adodb {

namespace {

BackendWrapper& installed() {
  static BackendWrapper w;
  return w;
}

}  // namespace

void setBackendWrapper(BackendWrapper wrap) { installed() = std::move(wrap); }

std::unique_ptr<Backend> wrapNewBackend(std::unique_ptr<Backend> backend) {
  return installed() ? installed()(std::move(backend)) : std::move(backend);
}

void wrapBackend(Connection& c, const BackendWrapper& wrap) {
  // A connection without a core is left alone; the wrapper takes ownership of the old engine and
  // returns its replacement.
  if (const auto core = c.core()) core->backend = wrap(std::move(core->backend));
}

int backendTransactionLevel(const Connection& c) {
  const auto core = c.core();
  // 0 when the connection has no core or no engine.
  return core && core->backend ? core->backend->transactionLevel() : 0;
}

}  // namespace adodb
