#pragma once
#include <QString>

namespace adodb {

// Where a database server is: host, port and engine, read from the forms the suite writes them in.
struct ServerAddress {
  enum class Engine { SqlServer, Oracle, Sqlite };

  QString host;  // as written, without the port ("#" of an Oracle name kept)
  QString port;  // as written after the separator; "" when none
  bool hasPort = false;
  Engine engine = Engine::SqlServer;

  // The suite's "server:port" (BASES.TXT, the login window, the launch string once its protocol prefix is
  // gone): the host ends at the first ":". "SQLITE" names the embedded database, a "#" an Oracle server.
  static ServerAddress parse(const QString& text);
  // A launch string's "@Server": "tcp/srv:1433", the protocol prefix up to the first "/" dropped first;
  // the port trimmed, an empty one none. Its text() is the server as the connection takes it.
  static ServerAddress fromLaunch(const QString& text);
  // The Server keyword of a connection string, trimmed. SQL Server also writes "host,port" and an instance
  // "srv\inst"; the port is taken after the last ":" (else ",") only when it is a whole number, so a text
  // the driver could not read as a port stays with the host.
  static ServerAddress fromConnectionString(const QString& text);

  // host, and ":" + port when there is one.
  QString text() const;
};

}  // namespace adodb
