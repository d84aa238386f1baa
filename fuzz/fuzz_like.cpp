// LIKE of the embedded database: pattern NUL text [NUL escape]. A match must end quickly whatever the
// wildcards; a text always matches itself escaped and "%".
#include <sqlite3.h>

#include "FuzzSupport.h"
#include "platform/adodb/SqliteFunctions.h"

namespace {

sqlite3* database() {
  static sqlite3* db = [] {
    sqlite3* d = nullptr;
    if (sqlite3_open(":memory:", &d) != SQLITE_OK || zen_register_sqlite_functions(d) != SQLITE_OK) __builtin_trap();
    return d;
  }();
  return db;
}

// 1 match, 0 none, -1 an error (a bad escape).
int like(const QByteArray& pattern, const QByteArray& text, const QByteArray* escape) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(database(), escape ? "SELECT like(?1, ?2, ?3)" : "SELECT like(?1, ?2)", -1, &st, nullptr) != SQLITE_OK)
    __builtin_trap();
  sqlite3_bind_text(st, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
  if (escape) sqlite3_bind_text(st, 3, escape->constData(), int(escape->size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(st);
  const int r = rc == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
  sqlite3_finalize(st);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto [pattern, rest] = fuzz::split(data, size);
  const auto [text, escape] = fuzz::split(reinterpret_cast<const uint8_t*>(rest.constData()), size_t(rest.size()));
  const bool hasEscape = rest.contains('\0');
  like(pattern, text, hasEscape ? &escape : nullptr);

  if (like("%", text, nullptr) != 1) __builtin_trap();
  // Valid UTF-8 without trailing blanks (the text's are ignored, a pattern's are not): every character
  // escaped matches exactly that text.
  const QString t = QString::fromUtf8(text);
  if (t.toUtf8() != text || text.endsWith(' ')) return 0;
  QString escaped;
  for (const QChar c : t) {
    if (!c.isLowSurrogate()) escaped += QLatin1Char('\\');
    escaped += c;
  }
  const QByteArray bs("\\");
  if (like(escaped.toUtf8(), text, &bs) != 1) __builtin_trap();
  return 0;
}
