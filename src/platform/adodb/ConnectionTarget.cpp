#include "platform/adodb/ConnectionTarget.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QVector>

#include <optional>
#include <tuple>
#include <utility>

#include "platform/adodb/AdoConstants.h"
#include "platform/adodb/ServerAddress.h"
#include "platform/runtime/PathMapper.h"

namespace adodb {

namespace {

QString normKey(QString k) {
  k = k.trimmed().toLower();
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return k.replace(blanks, QStringLiteral(" "));
}

QString braced(QString value) { return QLatin1Char('{') + value.replace(QLatin1Char('}'), QStringLiteral("}}")) + QLatin1Char('}'); }

bool isPasswordKey(const QString& k) { return k == QLatin1String("pwd") || k == QLatin1String("password"); }
bool isUserKey(const QString& k) { return k == QLatin1String("uid") || k == QLatin1String("user id") || k == QLatin1String("user"); }

QString firstOf(const QMap<QString, QString>& kv, std::initializer_list<const char*> keys) {
  for (const char* k : keys) {
    auto it = kv.find(QString::fromLatin1(k));
    if (it != kv.end()) return it.value();
  }
  return {};
}

// One "key=value" piece of a connection string, as written (without its ";").
struct Piece {
  QString key;  // lower case, blanks folded
  QString text;
  std::optional<QString> value;  // none when the piece has no "="; {..} and ".." quoting removed
};

QVector<Piece> splitConnectionString(const QString& s) {
  QVector<Piece> out;
  int i = 0;
  const int n = s.size();
  while (i < n) {
    const int start = i;
    while (i < n && s[i] != QLatin1Char('=') && s[i] != QLatin1Char(';')) ++i;
    Piece p;
    p.key = normKey(s.mid(start, i - start));
    if (i < n && s[i] == QLatin1Char('=')) {
      ++i;
      while (i < n && s[i].isSpace()) ++i;
      QString value;
      if (i < n && (s[i] == QLatin1Char('{') || s[i] == QLatin1Char('"'))) {
        const QChar close = s[i] == QLatin1Char('{') ? QLatin1Char('}') : QLatin1Char('"');
        ++i;
        while (i < n) {
          if (s[i] == close) {
            if (i + 1 < n && s[i + 1] == close) {
              value += close;
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          value += s[i++];
        }
        while (i < n && s[i] != QLatin1Char(';')) ++i;
      } else {
        const int v = i;
        while (i < n && s[i] != QLatin1Char(';')) ++i;
        value = s.mid(v, i - v).trimmed();
      }
      p.value = value;
    }
    p.text = s.mid(start, i - start);
    if (i < n) ++i;  // ";"
    out.append(p);
  }
  return out;
}

// The given string without the keywords `drop` accepts.
template <typename Pred>
QString withoutKeys(const QString& s, Pred drop) {
  QStringList kept;
  for (const Piece& p : splitConnectionString(s))
    if (!drop(p.key) && !p.text.trimmed().isEmpty()) kept << p.text;
  return kept.isEmpty() ? QString() : kept.join(QLatin1Char(';')) + QLatin1Char(';');
}

QString& defaultSqliteDatabase() {
  static QString name = QStringLiteral("demo.db");
  return name;
}

// "" when the name maps to no local path (the open then fails as for a missing file).
QString sqliteFile(const QString& database) {
  const QString name = database.trimmed();
  if (name.isEmpty()) return {};
  QString path = rt::mapPath(name);
  if (!path.isEmpty() && !QFileInfo::exists(path) && QFileInfo(path).suffix().isEmpty()) {
    const QString withExt = rt::mapPath(name + QStringLiteral(".db"));
    if (QFileInfo::exists(withExt)) path = withExt;
  }
  return path;
}

}  // namespace

void setDefaultSqliteDatabase(const QString& name) { defaultSqliteDatabase() = name; }
QString defaultSqliteDatabaseName() { return defaultSqliteDatabase(); }

QString withoutPassword(const QString& s, const QString& passwordKey) {
  const QString other = normKey(passwordKey);
  return withoutKeys(s, [&](const QString& k) { return isPasswordKey(k) || (!other.isEmpty() && k == other); });
}

namespace {

bool needsBraces(const QString& value) {
  static const QRegularExpression special(QStringLiteral(R"([;{}]|^[\s"']|\s$)"));
  return special.match(value).hasMatch();
}

QString refusalText(const QString& what, const QString& that, const QString& driver) {
  return QStringLiteral("%1 lleva %2, que %3 no lee dentro de un valor: no se abre la conexión").arg(what, that, driver);
}

}  // namespace

QString odbcValue(const QString& value) { return needsBraces(value) ? braced(value) : value; }

QString unbracedRefusal(const QString& what, const QString& value, const QString& driver) {
  if (!needsBraces(value)) return {};
  const QString that = value.contains(QLatin1Char(';'))                                       ? QStringLiteral("\";\"")
                       : value.contains(QLatin1Char('{')) || value.contains(QLatin1Char('}')) ? QStringLiteral("una llave")
                       : value.front().isSpace() || value.back().isSpace() ? QStringLiteral("un blanco al principio o al final")
                                                                           : QStringLiteral("una comilla al principio");
  return refusalText(what, that, driver);
}

AdoError refusalError(const QString& refusal) { return AdoError{E_FAIL_, refusal, QStringLiteral("ODBC"), QStringLiteral("HY024"), 0}; }

QMap<QString, QString> parseConnectionString(const QString& s) {
  QMap<QString, QString> out;
  for (const Piece& p : splitConnectionString(s))
    if (p.value && !p.key.isEmpty()) out.insert(p.key, *p.value);  // a piece without "=" carries nothing
  return out;
}

namespace {

// A login to a data source: by its name, the user and password beside it, never in a string a driver reads.
void toDataSource(ConnectionTarget& t, const QString& name, const QString& password) {
  t.byDataSource = true;
  t.dataSource = name;
  t.password = password;
}

// Whether a string names a data source and nothing but the login (a user and a password) beside it.
bool onlyDataSourceLogin(const QString& s) {
  for (const Piece& p : splitConnectionString(s))
    if (!p.key.isEmpty() && p.key != QLatin1String("dsn") && !isUserKey(p.key) && !isPasswordKey(p.key)) return false;
  return true;
}

// What a login names, whichever form it came in.
struct Login {
  QString provider, server, database, dataSource, user, password;
};

// The backend and the driver string of a login that is not already ODBC.
void resolveLogin(const Login& l, ConnectionTarget& t) {
  t.user = l.user;
  if (l.server.trimmed().compare(QLatin1String("SQLITE"), Qt::CaseInsensitive) == 0 ||
      l.provider.trimmed().compare(QLatin1String("SQLITE"), Qt::CaseInsensitive) == 0) {
    t.kind = ConnectionTarget::Kind::Sqlite;
    t.provider = QStringLiteral("SQLITE");
    t.database = l.database.isEmpty() ? l.dataSource : l.database;
    // A login without a database opens the server's default one, as on SQL Server; for the embedded
    // server that is the file the program configuration names.
    t.sqliteFile = sqliteFile(t.database.trimmed().isEmpty() ? defaultSqliteDatabase() : t.database);
    return;
  }

  t.kind = ConnectionTarget::Kind::Odbc;
  const bool oracle = l.server.contains(QLatin1Char('#')) || l.provider.contains(QLatin1String("oracle"), Qt::CaseInsensitive);
  if (oracle) {
    t.provider = l.provider.isEmpty() ? QStringLiteral("OraOLEDB.Oracle.1") : l.provider;
    t.database = l.dataSource;
    toDataSource(t, l.dataSource, l.password);
    return;
  }
  t.provider = l.provider.isEmpty() ? QStringLiteral("SQLOLEDB") : l.provider;
  t.database = l.database;
  const ServerAddress address = ServerAddress::fromConnectionString(l.server.isEmpty() ? l.dataSource : l.server);
  // FreeTDS ends a braced value at its first "}", doubled or not: what follows would be read as keywords.
  for (const auto& [what, value] : {std::pair{QStringLiteral("El servidor"), address.host},
                                    {QStringLiteral("La base de datos"), l.database},
                                    {QStringLiteral("El usuario"), l.user},
                                    {QStringLiteral("La contraseña"), l.password}})
    if (value.contains(QLatin1Char('}'))) {
      t.refusal = refusalText(what, QStringLiteral("\"}\""), QStringLiteral("el controlador de SQL Server (FreeTDS)"));
      return;
    }
  QString odbc = QStringLiteral("Driver={FreeTDS};Server=") + odbcValue(address.host) + QLatin1Char(';');
  if (!address.port.isEmpty()) odbc += QStringLiteral("Port=") + address.port + QLatin1Char(';');
  if (!l.database.isEmpty()) odbc += QStringLiteral("Database=") + odbcValue(l.database) + QLatin1Char(';');
  odbc += QStringLiteral("UID=") + odbcValue(l.user) + QStringLiteral(";PWD=") + odbcValue(l.password) +
          QStringLiteral(";ClientCharset=UTF-8;");
  t.odbcString = odbc;
}

int connectTimeout(const QMap<QString, QString>& kv) {
  bool ok = false;
  const int timeout = firstOf(kv, {"connect timeout", "connection timeout", "timeout"}).toInt(&ok);
  return ok ? timeout : -1;
}

}  // namespace

ConnectionTarget resolveConnectionString(const QString& s, const QString& userOverride, const QString& passwordOverride) {
  const QMap<QString, QString> kv = parseConnectionString(s);
  ConnectionTarget t;
  t.reportedString = withoutKeys(s, isPasswordKey);
  for (const QString& secret : {passwordOverride, kv.value(QStringLiteral("pwd")), kv.value(QStringLiteral("password"))})
    if (!secret.isEmpty()) t.secrets << secret;
  QString user = firstOf(kv, {"uid", "user id", "user"});
  QString password = firstOf(kv, {"pwd", "password"});
  if (!userOverride.isEmpty()) user = userOverride;
  if (!passwordOverride.isEmpty()) password = passwordOverride;
  t.connectTimeout = connectTimeout(kv);

  // Already ODBC: a data source and its login go by name; any other string passes through, with the overrides
  // added as keywords. Its driver is the caller's: an override is added only as a value that needs no braces.
  if (kv.contains(QStringLiteral("dsn")) || kv.contains(QStringLiteral("driver"))) {
    t.user = user;
    t.kind = ConnectionTarget::Kind::Odbc;
    t.provider = QStringLiteral("MSDASQL");
    t.database = firstOf(kv, {"database", "initial catalog"});
    if (!kv.contains(QStringLiteral("driver")) && onlyDataSourceLogin(s)) {
      toDataSource(t, kv.value(QStringLiteral("dsn")), password);
      return t;
    }
    QString odbc = withoutKeys(s, [&](const QString& k) {
      return (isUserKey(k) && !userOverride.isEmpty()) || (isPasswordKey(k) && !passwordOverride.isEmpty());
    });
    if (!odbc.isEmpty() && !odbc.endsWith(QLatin1Char(';'))) odbc += QLatin1Char(';');
    const QString driver = QStringLiteral("el controlador ODBC de la conexión");
    for (const auto& [keyword, what, value] : {std::tuple{QStringLiteral("UID"), QStringLiteral("El usuario"), userOverride},
                                               {QStringLiteral("PWD"), QStringLiteral("La contraseña"), passwordOverride}}) {
      if (value.isEmpty()) continue;
      if (t.refusal.isEmpty()) t.refusal = unbracedRefusal(what, value, driver);
      odbc += keyword + QLatin1Char('=') + value + QLatin1Char(';');
    }
    t.odbcString = t.refusal.isEmpty() ? odbc : QString();
    return t;
  }

  resolveLogin(Login{firstOf(kv, {"provider"}), firstOf(kv, {"server", "address", "addr"}), firstOf(kv, {"database", "initial catalog"}),
                     firstOf(kv, {"data source"}), user, password},
               t);
  return t;
}

QString maskPasswords(QString text, const QStringList& secrets) {
  for (const QString& secret : secrets) {
    if (secret.isEmpty()) continue;
    text.replace(braced(secret), QStringLiteral("{****}"));
    // The value runs to the next ";" or the end; a quoted one keeps its quotes.
    const QRegularExpression asValue(
        QStringLiteral("(\\b(?:pwd|password)\\s*=\\s*)(\"?)") + QRegularExpression::escape(secret) + QStringLiteral("\\2(?=\\s*(?:;|$))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    text.replace(asValue, QStringLiteral("\\1\\2****\\2"));
  }
  return text;
}

ConnectionTarget resolveConnectionData(const ConnectionData& d) {
  ConnectionTarget t;
  t.reportedString = describeConnection(d);
  if (!d.password.isEmpty()) t.secrets << d.password;
  // As the described string reads: the server alone decides the provider, and the keywords given beside
  // the login (a time-out) count for every engine but Oracle, whose string does not carry them.
  const bool oracle = d.isOracle();
  if (!oracle) t.connectTimeout = connectTimeout(parseConnectionString(d.extended));
  resolveLogin(Login{oracle ? QStringLiteral("OraOLEDB.Oracle.1") : QStringLiteral("SQLOLEDB"), d.server, oracle ? QString() : d.database,
                     oracle ? d.database : QString(), d.user, d.password},
               t);
  return t;
}

}  // namespace adodb
