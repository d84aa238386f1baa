/*
 * Splits server address text into host and optional port, and picks an engine from the host. Three
 * entry points take plain, launch and connection-string forms; `text` rejoins host and port with a
 * colon.
 */
#include "platform/adodb/ServerAddress.h"

namespace adodb {
namespace {

ServerAddress::Engine engineOf(const QString& host) {
  // "sqlite" in any case means SQLite, a '#' anywhere in the host means Oracle, and anything else
  // means SQL Server.
  if (host.trimmed().compare(QLatin1String("SQLITE"), Qt::CaseInsensitive) == 0) return ServerAddress::Engine::Sqlite;
  if (host.contains(QLatin1Char('#'))) return ServerAddress::Engine::Oracle;
  return ServerAddress::Engine::SqlServer;
}

}  // namespace

ServerAddress ServerAddress::parse(const QString& text) {
  ServerAddress a;
  // Splits at the first colon: "db01:1433" gives host db01, port 1433. "db01:" still sets
  // `hasPort`, with an empty port.
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  a.host = colon < 0 ? text : text.left(colon);
  if (colon >= 0) {
    a.port = text.mid(colon + 1);
    a.hasPort = true;
  }
  a.engine = engineOf(a.host);
  return a;
}

ServerAddress ServerAddress::fromLaunch(const QString& text) {
  // Text up to the first slash is dropped. The port is trimmed, and an empty one counts as none.
  const qsizetype slash = text.indexOf(QLatin1Char('/'));
  ServerAddress a = parse(slash < 0 ? text : text.mid(slash + 1));
  a.port = a.port.trimmed();
  a.hasPort = !a.port.isEmpty();
  return a;
}

ServerAddress ServerAddress::fromConnectionString(const QString& text) {
  ServerAddress a;
  a.host = text.trimmed();
  // Uses the last colon, else the last comma, and takes the tail as a port only when it reads as
  // an integer: "srv,1433" splits, "srv:abc" stays whole. A separator in first place is ignored.
  qsizetype sep = a.host.lastIndexOf(QLatin1Char(':'));
  if (sep < 0) sep = a.host.lastIndexOf(QLatin1Char(','));
  if (sep > 0) {
    bool ok = false;
    a.host.mid(sep + 1).trimmed().toInt(&ok);
    if (ok) {
      a.port = a.host.mid(sep + 1).trimmed();
      a.hasPort = true;
      a.host = a.host.left(sep).trimmed();
    }
  }
  a.engine = engineOf(a.host);
  return a;
}

// A port parsed from the comma form comes back after a colon.
QString ServerAddress::text() const { return hasPort ? host + QLatin1Char(':') + port : host; }

}  // namespace adodb
