#pragma once
// Test hooks on the engine behind a connection: another dialect, or failures the way a server produces
// them (tests/platform/adodb/support/FaultInjection.h), put around the real engine (WrappedBackend.h).
#include <functional>
#include <memory>

namespace adodb {

class Backend;
class Connection;

using BackendWrapper = std::function<std::unique_ptr<Backend>(std::unique_ptr<Backend>)>;

// Every connection opened from now on hands its new engine to `wrap` before opening it (empty: none).
void setBackendWrapper(BackendWrapper wrap);
// What Connection::Open does with a new engine.
std::unique_ptr<Backend> wrapNewBackend(std::unique_ptr<Backend> backend);

// Puts a wrapper around the engine of an open connection, and reads the engine's transaction depth.
void wrapBackend(Connection& c, const BackendWrapper& wrap);
int backendTransactionLevel(const Connection& c);

}  // namespace adodb
