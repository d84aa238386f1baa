#pragma once
#include <QString>
#include <QStringList>

#include <functional>

// The SQLite schema of the company and statistics databases, compiled into the program, and the one way
// to make a fresh database file from it (program, tests and demo data alike).
namespace db {

enum class Kind { Company, Statistics };

// Schema scripts of a kind, as resource paths in the order they are applied (file-name order).
QStringList schemaScripts(Kind kind);

// Creates a new database file at `path` with the whole schema of `kind`. The file is built beside its
// target and renamed into place only when every script ran, so a failure leaves no file behind.
// Refuses to replace an existing file. On failure returns false and sets `error` when given.
bool createDatabase(const QString& path, Kind kind, QString* error = nullptr);

// Runs `build` on a new file beside `path` and renames it into place when it succeeds; a failure leaves no
// file behind. Refuses to replace an existing file. On failure returns false and sets `error` when given.
bool buildFileAtomically(const QString& path, const std::function<bool(const QString& staging, QString* error)>& build,
                         QString* error = nullptr);

}  // namespace db
