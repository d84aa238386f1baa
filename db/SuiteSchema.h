#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The company database as the suite's other programs give it (db/suite-schema.txt): the tables and views this
// program reads or writes, each with only the columns the program may name in it, beside the columns the
// shipped report definitions need and docs/reports.md lists as what a company's database must provide.
// The tests run the program on it, so that a statement naming a column a company's database need not have
// fails there.
namespace db {

struct SuiteObject {
  QString name;
  QStringList columns;
};

// The objects of that schema in the list's order, the columns docs/reports.md requires added to them (an
// object the list does not name comes after the list's). Empty with `error` set when a list cannot be read
// or a line is malformed.
QList<SuiteObject> suiteSchema(QString* error = nullptr);

// Makes a new SQLite file at `path` from `source` (a database of this project's schema, db::createDatabase):
// every table and view of `source` is kept out of sight under its hiddenName(), and each object of
// suiteSchema() stands over the hidden one of its name with only its listed columns. A view of the suite is
// a view; a table holds its rows, each column with the type, default and collation `source` gives it, its
// key when the key's columns are all listed, and what is written into it reaches the hidden table (so the
// views show it). Fails, leaving no file, when `source` lacks an object or a column (this project's schema
// keeps every column of the suite's) or `path` exists.
bool createSuiteDatabase(const QString& path, const QString& source, QString* error = nullptr);

// The name this project's own table or view `name` has on that database. No statement of the program names
// it; a test writes there what the suite's views show.
QString hiddenName(const QString& name);

}  // namespace db
