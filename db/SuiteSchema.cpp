/*
 * Builds the test database that shows only the suite's columns. suiteSchema merges the objects of
 * the schema list with the lines of the documentation's suite-columns blocks. build copies the
 * source with SQLite's backup API and, inside one transaction, renames every table and view to its
 * hiddenName(). makeObject then puts each suite object over its hidden namesake, either as a view
 * or as a table filled with the hidden rows and kept in step by triggers. createSuiteDatabase runs
 * build through buildFileAtomically, so a failure leaves no file.
 */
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

// Double quotes inside the name are doubled, so a"b becomes "a""b".
QString quoted(const QString& name) {
  return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// "NAME: col, col" lines; blank lines and "#" comments are skipped.
bool parseLines(const QStringList& lines, const QString& where, QList<SuiteObject>* into, QString* error) {
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    // With no colon, left(-1) yields the whole line; the check below rejects that case.
    SuiteObject o{line.left(colon).trimmed(), {}};
    for (const QString& c : line.mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
      if (!c.trimmed().isEmpty()) o.columns << c.trimmed();
    // Rejects a line with no colon or with one at the start, a name holding a space, or no column;
    // the message gives the 1-based line number.
    if (colon <= 0 || o.name.contains(QLatin1Char(' ')) || o.columns.isEmpty()) {
      failWith(error, QStringLiteral("%1, line %2: expected \"NAME: column, column\"").arg(where).arg(i + 1));
      return false;
    }
    // Objects already seen are compared without case and merged: "A: x" then "a: X, y" leaves A
    // with x and y, in first-seen order and spelling.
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
  // Splitting the text of a file that opened always yields at least one element, so an empty list
  // means the resource could not be read.
  return QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
}

// The lines of the "```suite-columns" blocks of the reports' documentation.
QStringList requiredLines(const QStringList& doc) {
  QStringList lines;
  bool inside = false;
  for (const QString& l : doc) {
    if (l.trimmed().startsWith(QStringLiteral("```"))) {
      // Any fence while inside closes the block, and only a fence that is exactly ```suite-columns
      // opens one; both fences of a ```sql block therefore leave inside false.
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
  // The error quotes at most the first 200 characters of the statement.
  failWith(error, QStringLiteral("%1: %2").arg(sql.left(200), QString::fromUtf8(message ? message : "unknown error")));
  sqlite3_free(message);
  return false;
}

struct SourceColumn {
  QString name, type, defaultValue;
  int key = 0;  // position in the primary key, 0 when not part of it
};

// Returns the first column of every row; a statement that does not prepare gives an empty list.
QStringList names(sqlite3* h, const char* sql) {
  QStringList found;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW) found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  return found;
}

// Binds `name` as ?1 and returns the first column of the first row, or a null string when there is
// no row.
QString textOf(sqlite3* h, const QString& sql, const QString& name) {
  QString value;
  sqlite3_stmt* st = nullptr;
  const QByteArray n = name.toUtf8();
  if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, n.constData(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  }
  sqlite3_finalize(st);
  return value;
}

QList<SourceColumn> sourceColumns(sqlite3* h, const QString& object) {
  QList<SourceColumn> columns;
  sqlite3_stmt* st = nullptr;
  const QByteArray name = object.toUtf8();
  if (sqlite3_prepare_v2(h, "SELECT name, type, dflt_value, pk FROM pragma_table_info(?1)", -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
      auto text = [st](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
      columns << SourceColumn{text(0), text(1), text(2), sqlite3_column_int(st, 3)};
    }
  }
  sqlite3_finalize(st);
  return columns;
}

// Every table and view of the copy goes out of sight under its hidden name. SQLite renames a table where the
// views name it; a view cannot be renamed, so a table of its columns stands in for it while that table is
// renamed, and the view is then made again under the new name.
bool hideProjectObjects(sqlite3* h, QString* error) {
  // Internal sqlite_ tables are left alone; the backslash escape keeps the underscore literal in
  // LIKE.
  for (const QString& t : names(h, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")) {
    // The mark of the text order stays where every program and the extension look for it.
    if (t.compare(QLatin1String(adodb::text::kOrderTable), Qt::CaseInsensitive) == 0) continue;
    if (!run(h, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(t), quoted(hiddenName(t))), error)) return false;
  }
  // Matches "CREATE VIEW" and the name, whether it is double-quoted, bracketed, backticked or
  // bare. capturedEnd() points just after the name, so CREATE VIEW v AS SELECT a FROM t is made
  // again as CREATE VIEW "oculto_v" AS SELECT a FROM t, its body already naming the renamed
  // tables.
  static const QRegularExpression head(QStringLiteral(R"(^\s*CREATE\s+VIEW\s+("(?:[^"]|"")+"|\[[^\]]+\]|`[^`]+`|[^\s(]+))"),
                                       QRegularExpression::CaseInsensitiveOption);
  for (const QString& v : names(h, "SELECT name FROM sqlite_master WHERE type = 'view'")) {
    const QString sql = textOf(h, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?1"), v);
    const QRegularExpressionMatch m = head.match(sql);
    QStringList columns;
    for (const SourceColumn& c : sourceColumns(h, v)) columns << quoted(c.name);
    if (!m.hasMatch() || columns.isEmpty()) {
      failWith(error, QStringLiteral("cannot read the view %1").arg(v));
      return false;
    }
    const QString hidden = quoted(hiddenName(v));
    if (!run(h, QStringLiteral("DROP VIEW %1").arg(quoted(v)), error) ||
        !run(h, QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(v), columns.join(QStringLiteral(", "))), error) ||
        !run(h, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(v), hidden), error) ||
        !run(h, QStringLiteral("DROP TABLE %1").arg(hidden), error) ||
        !run(h, QStringLiteral("CREATE VIEW ") + hidden + sql.mid(m.capturedEnd()), error))
      return false;
  }
  return true;
}

// Each row the program writes into a table of the suite is written into the hidden table behind it too (the
// same rowid), so that the views, which read the hidden tables, show it.
bool mirror(sqlite3* h, const QString& object, const QString& hidden, const QStringList& columns, bool rowidListed, QString* error) {
  QStringList targets = columns, values, sets;
  // When the rowid alias is not among the columns, rowid is copied explicitly so that hidden rows
  // keep the same row numbers; columns a and b give targets rowid, a, b and values NEW.rowid,
  // NEW.a, NEW.b.
  if (!rowidListed) targets.prepend(QStringLiteral("rowid"));
  for (const QString& c : targets) {
    values << QStringLiteral("NEW.") + c;
    sets << c + QStringLiteral(" = NEW.") + c;
  }
  // Each of the three trigger names is the hidden name with its own suffix. INSERT OR REPLACE
  // overwrites a hidden row with the same rowid, and the update also sets the rowid, so a changed
  // row number follows.
  const QString on = quoted(object), to = quoted(hidden), name = quoted(hidden + QStringLiteral(" al escribir"));
  return run(h,
             QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN INSERT OR REPLACE INTO %3 (%4) VALUES (%5); END; "
                            "CREATE TRIGGER %6 AFTER UPDATE ON %2 BEGIN UPDATE OR REPLACE %3 SET %7 WHERE rowid = OLD.rowid; END; "
                            "CREATE TRIGGER %8 AFTER DELETE ON %2 BEGIN DELETE FROM %3 WHERE rowid = OLD.rowid; END;")
                 .arg(name, on, to, targets.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                      quoted(hidden + QStringLiteral(" al cambiar")), sets.join(QStringLiteral(", ")),
                      quoted(hidden + QStringLiteral(" al borrar"))),
             error);
}

// The suite's object `o` over the hidden object of the same name: a view shows its listed columns of the
// hidden view; a table holds its listed columns, typed as the hidden table types them, with its rows.
bool makeObject(sqlite3* h, const SuiteObject& o, QString* error) {
  const QString hidden = hiddenName(o.name);
  // The type (table or view) of the hidden object, found without case; empty text when the object
  // does not exist.
  const QString kind = textOf(h, QStringLiteral("SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE"), hidden);
  const QList<SourceColumn> source = sourceColumns(h, hidden);
  if (source.isEmpty()) {
    failWith(error, QStringLiteral("this project's schema has no %1").arg(o.name));
    return false;
  }
  const bool isTable = kind == QLatin1String("table");
  QStringList definitions, listed, keys;
  int keyColumns = 0;
  for (const SourceColumn& s : source)
    if (s.key > 0) ++keyColumns;
  bool rowidListed = false;
  for (const QString& c : o.columns) {
    auto s = std::find_if(source.begin(), source.end(), [&](const SourceColumn& x) { return x.name.compare(c, Qt::CaseInsensitive) == 0; });
    if (s == source.end()) {
      failWith(error, QStringLiteral("this project's %1 has no column %2").arg(o.name, c));
      return false;
    }
    // Text-like declared types, or no declared type, get the ZEN_CI collation; the declared type
    // itself is copied as the source spells it.
    const QString type = s->type.toUpper();
    QString d = quoted(c) + QLatin1Char(' ') + s->type;
    if (type.isEmpty() || type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")) ||
        type.contains(QLatin1String("CLOB")))
      d += QStringLiteral(" COLLATE ZEN_CI");
    // The default is the source's expression text, copied verbatim.
    if (!s->defaultValue.isEmpty()) d += QStringLiteral(" DEFAULT ") + s->defaultValue;
    // A row number the database assigns on insert stays one.
    if (keyColumns == 1 && s->key == 1 && type == QLatin1String("INTEGER")) {
      d += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
      // That column is then the rowid, so neither the copy nor the triggers add a separate rowid.
      rowidListed = true;
    } else if (s->key > 0) {
      keys << quoted(c);
    }
    definitions << d;
    listed << quoted(c);
  }
  const QString list = listed.join(QStringLiteral(", "));
  if (!isTable) return run(h, QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %3").arg(quoted(o.name), list, quoted(hidden)), error);
  // A composite or non-integer key is kept only when all its columns are listed: a key (a, b) with
  // only a listed gives no key. A single INTEGER key already declared inline leaves keys empty, so
  // it is not declared twice.
  if (keys.size() == keyColumns && keyColumns > 0) definitions << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", ")));
  // Rows keep their rowids so that the mirror triggers and the hidden table agree on them.
  const QString rows = rowidListed ? list : QStringLiteral("rowid, ") + list;
  // The triggers are created after the copy, so filling the table does not write its rows back
  // into the hidden one.
  return run(h, QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(o.name), definitions.join(QStringLiteral(", "))), error) &&
         run(h, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(quoted(o.name), rows, quoted(hidden)), error) &&
         mirror(h, o.name, hidden, listed, rowidListed, error);
}

// A copy of the source, its own objects hidden, and the suite's objects over them.
bool build(const QString& file, const QString& source, QString* error) {
  // An empty schema stops here, with whatever error suiteSchema set.
  const QList<SuiteObject> objects = suiteSchema(error);
  if (objects.isEmpty()) return false;
  if (!QFile::exists(source)) {
    failWith(error, QStringLiteral("no database at %1").arg(source));
    return false;
  }
  sqlite3 *h = nullptr, *from = nullptr;
  const bool opened =
      sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
      adodb::registerSqliteExtensions(h) == SQLITE_OK &&
      sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  // Step -1 copies every page at once; finish runs whenever the backup started.
  sqlite3_backup* copy = opened ? sqlite3_backup_init(h, "main", from, "main") : nullptr;
  bool copied = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
  if (copy) sqlite3_backup_finish(copy);
  // The copy carries the source's mark of its text order; a source of the older order is brought up to date.
  copied = copied && zen_sqlite_update_text_order(h, nullptr) == SQLITE_OK;
  if (!copied) {
    failWith(error, QStringLiteral("cannot copy %1 to %2: %3").arg(source, file, QString::fromUtf8(sqlite3_errmsg(h))));
    sqlite3_close(from);
    sqlite3_close(h);
    return false;
  }
  // The source is only read, and it is closed before the copy is changed.
  sqlite3_close(from);
  // The renames and the new objects share one transaction: a failure skips COMMIT, closing
  // discards the changes, and buildFileAtomically removes the file.
  bool ok = run(h, QStringLiteral("BEGIN"), error) && hideProjectObjects(h, error);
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
  // Both files must be read; the list's objects come first, and the documentation's lines are then
  // merged into them.
  if (list.isEmpty() || doc.isEmpty()) return {};
  if (!parseLines(list, QStringLiteral("suite-schema.txt"), &objects, error) ||
      !parseLines(requiredLines(doc), QStringLiteral("docs/reports.md (suite-columns)"), &objects, error))
    return {};
  return objects;
}

// For example, MA_CUENTAS becomes oculto_MA_CUENTAS.
QString hiddenName(const QString& name) { return QStringLiteral("oculto_") + name; }

bool createSuiteDatabase(const QString& path, const QString& source, QString* error) {
  // The lambda holds `source` by reference, which stays valid for the whole of this call, the only
  // place the lambda runs.
  return buildFileAtomically(
      path, [&source](const QString& staging, QString* e) { return build(staging, source, e); }, error);
}

}  // namespace db
