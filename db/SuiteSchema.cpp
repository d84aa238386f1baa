#include "db/SuiteSchema.h"

#include <QFile>
#include <QRegularExpression>

#include <sqlite3.h>

#include "db/Database.h"
#include "platform/adodb/SqliteCollation.h"
#include "platform/adodb/SqliteTextOrder.h"

namespace db {
namespace {

void failWith(QString* error, const QString& text) {
  if (error) *error = text;
}

QString quoted(const QString& name) {
  return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// "NAME: col, col" lines; blank lines and "#" comments are skipped.
bool parseLines(const QStringList& lines, const QString& where, QList<SuiteObject>* into, QString* error) {
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    SuiteObject o{line.left(colon).trimmed(), {}};
    for (const QString& c : line.mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
      if (!c.trimmed().isEmpty()) o.columns << c.trimmed();
    if (colon <= 0 || o.name.contains(QLatin1Char(' ')) || o.columns.isEmpty()) {
      failWith(error, QStringLiteral("%1, line %2: expected \"NAME: column, column\"").arg(where).arg(i + 1));
      return false;
    }
    auto same =
        std::find_if(into->begin(), into->end(), [&](const SuiteObject& e) { return e.name.compare(o.name, Qt::CaseInsensitive) == 0; });
    if (same == into->end()) {
      into->append(o);
      continue;
    }
    for (const QString& c : o.columns)
      if (!same->columns.contains(c, Qt::CaseInsensitive)) same->columns << c;
  }
  return true;
}

QStringList readLines(const QString& resource, QString* error) {
  QFile in(resource);
  if (!in.open(QIODevice::ReadOnly)) {
    failWith(error, QStringLiteral("cannot read %1").arg(resource));
    return {};
  }
  return QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
}

// The lines of the "```suite-columns" blocks of the reports' documentation.
QStringList requiredLines(const QStringList& doc) {
  QStringList lines;
  bool inside = false;
  for (const QString& l : doc) {
    if (l.trimmed().startsWith(QStringLiteral("```"))) {
      inside = !inside && l.trimmed() == QStringLiteral("```suite-columns");
      continue;
    }
    if (inside) lines << l;
  }
  return lines;
}

bool run(sqlite3* h, const QString& sql, QString* error) {
  char* message = nullptr;
  if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  failWith(error, QStringLiteral("%1: %2").arg(sql.left(200), QString::fromUtf8(message ? message : "unknown error")));
  sqlite3_free(message);
  return false;
}

struct SourceColumn {
  QString name, type, defaultValue;
  int key = 0;  // position in the primary key, 0 when not part of it
};

QList<SourceColumn> sourceColumns(sqlite3* h, const QString& object, bool* isTable) {
  QList<SourceColumn> columns;
  sqlite3_stmt* st = nullptr;
  const QByteArray name = object.toUtf8();
  if (sqlite3_prepare_v2(h, "SELECT type FROM fuente.sqlite_master WHERE name = ?1 COLLATE NOCASE AND type IN ('table','view')", -1, &st,
                         nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    *isTable = sqlite3_step(st) == SQLITE_ROW && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "table") == 0;
  }
  sqlite3_finalize(st);
  if (sqlite3_prepare_v2(h, "SELECT name, type, dflt_value, pk FROM pragma_table_info(?1, 'fuente')", -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
      auto text = [st](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
      columns << SourceColumn{text(0), text(1), text(2), sqlite3_column_int(st, 3)};
    }
  }
  sqlite3_finalize(st);
  return columns;
}

// The table that stands for `o`, typed as the source types its columns, and the copy of its rows.
bool makeObject(sqlite3* h, const SuiteObject& o, QString* error) {
  bool isTable = false;
  const QList<SourceColumn> source = sourceColumns(h, o.name, &isTable);
  if (source.isEmpty()) {
    failWith(error, QStringLiteral("this project's schema has no %1").arg(o.name));
    return false;
  }
  QStringList definitions, names, keys;
  int keyColumns = 0;
  for (const SourceColumn& s : source)
    if (s.key > 0) ++keyColumns;
  for (const QString& c : o.columns) {
    auto s = std::find_if(source.begin(), source.end(), [&](const SourceColumn& x) { return x.name.compare(c, Qt::CaseInsensitive) == 0; });
    if (s == source.end()) {
      failWith(error, QStringLiteral("this project's %1 has no column %2").arg(o.name, c));
      return false;
    }
    const QString type = s->type.toUpper();
    QString d = quoted(c) + QLatin1Char(' ') + s->type;
    if (type.isEmpty() || type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")) ||
        type.contains(QLatin1String("CLOB")))
      d += QStringLiteral(" COLLATE ZEN_CI");
    if (!s->defaultValue.isEmpty()) d += QStringLiteral(" DEFAULT ") + s->defaultValue;
    // A row number the database assigns on insert stays one.
    if (isTable && keyColumns == 1 && s->key == 1 && type == QLatin1String("INTEGER")) d += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    else if (isTable && s->key > 0) keys << quoted(c);
    definitions << d;
    names << quoted(c);
  }
  if (keys.size() == keyColumns && keyColumns > 0) definitions << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", ")));
  const QString list = names.join(QStringLiteral(", "));
  return run(h, QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(o.name), definitions.join(QStringLiteral(", "))), error) &&
         run(h, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM fuente.%1").arg(quoted(o.name), list), error);
}

bool build(const QString& file, const QString& source, QString* error) {
  const QList<SuiteObject> objects = suiteSchema(error);
  if (objects.isEmpty()) return false;
  if (!QFile::exists(source)) {
    failWith(error, QStringLiteral("no database at %1").arg(source));
    return false;
  }
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      adodb::registerSqliteExtensions(h) != SQLITE_OK || zen_sqlite_update_text_order(h, nullptr) != SQLITE_OK) {
    failWith(error, QStringLiteral("cannot create %1: %2").arg(file, QString::fromUtf8(sqlite3_errmsg(h))));
    sqlite3_close(h);
    return false;
  }
  QString quotedSource = source;
  quotedSource.replace(QLatin1Char('\''), QStringLiteral("''"));
  bool ok = run(h, QStringLiteral("ATTACH DATABASE '%1' AS fuente").arg(quotedSource), error) && run(h, QStringLiteral("BEGIN"), error);
  for (const SuiteObject& o : objects)
    if (ok) ok = makeObject(h, o, error);
  ok = ok && run(h, QStringLiteral("COMMIT"), error);
  sqlite3_close(h);
  return ok;
}

}  // namespace

QList<SuiteObject> suiteSchema(QString* error) {
  QList<SuiteObject> objects;
  const QStringList list = readLines(QStringLiteral(":/db/suite-schema.txt"), error);
  const QStringList doc = readLines(QStringLiteral(":/db/docs/reports.md"), error);
  if (list.isEmpty() || doc.isEmpty()) return {};
  if (!parseLines(list, QStringLiteral("suite-schema.txt"), &objects, error) ||
      !parseLines(requiredLines(doc), QStringLiteral("docs/reports.md (suite-columns)"), &objects, error))
    return {};
  return objects;
}

bool createSuiteDatabase(const QString& path, const QString& source, QString* error) {
  return buildFileAtomically(
      path, [&source](const QString& staging, QString* e) { return build(staging, source, e); }, error);
}

}  // namespace db
