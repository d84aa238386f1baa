/*
 * Turns a job string into a TrabajoFTP and back. Both directions walk one shared table of key
 * names and field pointers, so each key is tied to exactly one field. Reading sorts a copy of that
 * table so longer keys are tried first, and keeps the first group of each key. Writing emits every
 * key in table order and refuses any value that would split its own group.
 */
#include "ftp/TrabajoFTP.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace ftp {

namespace {

// The keys and their fields, in the order of the job's table.
template <typename T, typename F>
std::vector<std::pair<QString, F*>> claves(T& t) {
  // PROXYPASS is listed before PROXY, so the reader's stable sort by length still tries PROXYPASS
  // first.
  return {
      {QStringLiteral("DOWNLOAD"), &t.download}, {QStringLiteral("SERVER"), &t.server},         {QStringLiteral("USUARIO"), &t.usuario},
      {QStringLiteral("PASSWORD"), &t.password}, {QStringLiteral("PUERTO"), &t.puerto},         {QStringLiteral("ARCHIVO"), &t.archivo},
      {QStringLiteral("DIRWEB"), &t.dirWeb},     {QStringLiteral("DIRDESTINO"), &t.dirDestino}, {QStringLiteral("PROXYPASS"), &t.proxyPass},
      {QStringLiteral("PROXY"), &t.proxy},
  };
}

}  // namespace

QString ArmaTrabajoFTP(const TrabajoFTP& t, QString* invalido) {
  QString out;
  for (const auto& [key, value] : claves<const TrabajoFTP, const QString>(t)) {
    // A ";" would end the group early on reading, and a NUL is refused too; the whole string is
    // dropped, not just the field.
    if (value->contains(QLatin1Char(';')) || value->contains(QChar(0))) {
      if (invalido) *invalido = key;
      return QString();
    }
    out += key + QLatin1Char('=') + *value + QLatin1Char(';');
  }
  return out;
}

TrabajoFTP LeeTrabajoFTP(const QString& parametros) {
  TrabajoFTP t;
  auto keys = claves<TrabajoFTP, QString>(t);
  // Longest first: "PROXYPASS=x" matches PROXYPASS, whereas PROXY would take "ASS=x".
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  std::vector<bool> seen(keys.size(), false);
  for (const QString& raw : parametros.split(QLatin1Char(';'))) {
    qsizetype start = 0;
    while (start < raw.size() && raw[start].isSpace()) ++start;
    const QString group = raw.mid(start);
    for (size_t i = 0; i < keys.size(); ++i) {
      const QString& key = keys[i].first;
      // The group must be longer than the key, so a bare "PROXY", or an empty group after the last
      // ";", sets nothing; "PROXY=" sets "".
      if (group.size() <= key.size() || !group.startsWith(key, Qt::CaseInsensitive)) continue;
      // A repeated key still stops the search here, so its group is never read as a shorter key.
      if (!seen[i]) {
        seen[i] = true;
        *keys[i].second = group.mid(key.size() + 1);
      }
      break;
    }
  }
  return t;
}

}  // namespace ftp
