#include "platform/adodb/SqliteTextOrder.h"

#include <sqlite3.h>

#include <string_view>

// The mark's table as the statements below spell it.
#define ORDER_TABLE "ZEN_ORDEN_TEXTOS"
static_assert(std::string_view(ORDER_TABLE) == adodb::text::kOrderTable);

namespace adodb::text {

namespace {

// The orders a file's indexes may be in: 0 compared the lower-cased code points (compareBefore), 1 is the
// order below (compare).
constexpr int kOrderBefore = 0;
constexpr int kTextOrder = 1;

constexpr int kFirstLetter = 0xE0;
// The letter of each lower-case character from U+00E0 to U+017F, '.' where it is none (æ, ß, ...). The fold
// pairs a few letters of U+0139-U+017F with a neighbour that is not their capital; such a pair takes the
// letter of its more common member (ł, ž, Ź).
constexpr char kLetters[] =
    "aaaaaa.ceeeeiiii"
    "..ooooo.ouuuuy.y"
    "aaaaaaccccccccdd"
    "ddeeeeeeeeeegggg"
    "gggghhhhiiiiiiii"
    "ii..jjkk.lllllll"
    "llllnnnnnn..oooo"
    "oo..rrrrrrssssss"
    "sstttttttuuuuuuu"
    "uuuuwwyyyzzzzzzz";
static_assert(sizeof(kLetters) == 0x180 - kFirstLetter + 1);
// Accents of U+00E0-U+00FF, in the order the servers give them: acute, grave, circumflex, tilde, diaeresis,
// ring, cedilla, stroke.
constexpr char kAccents[] =
    "2134560721352135"
    "0021345082135105";
constexpr int kEnye = 0xF1;

// A character's place among letters (twice its letter's code, "ñ" just after "n"; any other character
// twice its own code) and its accent (0: none, else a rank that no other character of its letter has).
struct Weight {
  int letter;
  int accent;
};

inline Weight weightOf(int folded) {
  if (folded < kFirstLetter || folded >= 0x180) return {folded * 2, 0};
  if (folded == kEnye) return {'n' * 2 + 1, 0};
  const char base = kLetters[folded - kFirstLetter];
  if (base == '.') return {folded * 2, 0};
  const int accent = folded < 0x100 ? kAccents[folded - kFirstLetter] - '0' : folded;
  return {base * 2, accent};
}

inline int lowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

}  // namespace

int decodeUtf8(const unsigned char* s, int n, int* len) {
  const unsigned char c = s[0];
  if (c < 0x80 || n < 2) {
    *len = 1;
    return c;
  }
  if ((c & 0xE0) == 0xC0) {
    *len = 2;
    return ((c & 0x1F) << 6) | (s[1] & 0x3F);
  }
  if ((c & 0xF0) == 0xE0 && n >= 3) {
    *len = 3;
    return ((c & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
  }
  if ((c & 0xF8) == 0xF0 && n >= 4) {
    *len = 4;
    return ((c & 0x07) << 18) | ((s[1] & 0x3F) << 12) | ((s[2] & 0x3F) << 6) | (s[3] & 0x3F);
  }
  *len = 1;
  return c;
}

// Files' unique keys were built with this fold: it stays as it is, so that no two keys become equal.
int foldCase(int cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  if (cp >= 0x100 && cp <= 0x17F && (cp & 1) == 0 && cp != 0x130 && cp != 0x138) return cp + 1;
  return cp;
}

int letterOf(int cp) { return weightOf(foldCase(cp)).letter; }

int trimmedLength(const void* p, int n) {
  const char* s = static_cast<const char*>(p);
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}

// One pass: the first letter that differs decides; when every letter is the same, the first accent that
// differs does, which the pass notes on its way.
int compare(int n1, const void* p1, int n2, const void* p2) {
  n1 = trimmedLength(p1, n1);
  n2 = trimmedLength(p2, n2);
  const unsigned char* a = static_cast<const unsigned char*>(p1);
  const unsigned char* b = static_cast<const unsigned char*>(p2);
  int accents = 0;
  int i = 0, j = 0;
  while (i < n1 && j < n2) {
    if (a[i] < 0x80 && b[j] < 0x80) {
      const int ca = lowerAscii(a[i]), cb = lowerAscii(b[j]);
      if (ca != cb) return ca < cb ? -1 : 1;
      ++i;
      ++j;
      continue;
    }
    int la = 1, lb = 1;
    const Weight wa = weightOf(foldCase(decodeUtf8(a + i, n1 - i, &la)));
    const Weight wb = weightOf(foldCase(decodeUtf8(b + j, n2 - j, &lb)));
    if (wa.letter != wb.letter) return wa.letter < wb.letter ? -1 : 1;
    if (accents == 0 && wa.accent != wb.accent) accents = wa.accent < wb.accent ? -1 : 1;
    i += la;
    j += lb;
  }
  if (i < n1) return 1;
  if (j < n2) return -1;
  return accents;
}

int compareBefore(int n1, const void* p1, int n2, const void* p2) {
  n1 = trimmedLength(p1, n1);
  n2 = trimmedLength(p2, n2);
  const unsigned char* a = static_cast<const unsigned char*>(p1);
  const unsigned char* b = static_cast<const unsigned char*>(p2);
  int i = 0, j = 0;
  while (i < n1 && j < n2) {
    int la = 1, lb = 1;
    const int ca = foldCase(decodeUtf8(a + i, n1 - i, &la));
    const int cb = foldCase(decodeUtf8(b + j, n2 - j, &lb));
    if (ca != cb) return ca < cb ? -1 : 1;
    i += la;
    j += lb;
  }
  if (i < n1) return 1;
  if (j < n2) return -1;
  return 0;
}

}  // namespace adodb::text

namespace {

using adodb::text::kOrderBefore;
using adodb::text::kTextOrder;

// No mark that can be trusted: the order is not known.
constexpr int kOrderUnknown = -1;

// The first column of the first row of `sql` into *value (left as it is when there is no row).
int intOf(sqlite3* db, const char* sql, int* value) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) *value = sqlite3_column_int(st, 0);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  return rc;
}

// The order the file's indexes were built in, and whether the program's own mark says so. Without that mark,
// user_version is read as the programs before kept it, where 1 was their mark of this order and 0 a file of the
// order before; any other number is another tool's, which says nothing of the order.
int orderOf(sqlite3* db, int* order, bool* marked) {
  int tables = 0;
  int rc = intOf(db, "SELECT count(*) FROM main.sqlite_schema WHERE type = 'table' AND name = '" ORDER_TABLE "' COLLATE NOCASE", &tables);
  *marked = tables > 0;
  *order = kOrderUnknown;
  if (rc != SQLITE_OK) return rc;
  if (*marked) return intOf(db, "SELECT Orden FROM main." ORDER_TABLE, order);
  int version = 0;
  rc = intOf(db, "PRAGMA main.user_version", &version);
  if (version == kOrderBefore || version == kTextOrder) *order = version;
  return rc;
}

// What failed, told before a rollback clears it.
int orderFailure(sqlite3* db, int rc, char** message) {
  const int extended = sqlite3_extended_errcode(db);
  if ((extended & 0xff) == (rc & 0xff)) rc = extended;
  if (message) *message = sqlite3_mprintf("%s", sqlite3_errmsg(db));
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

int collateBefore(void*, int n1, const void* p1, int n2, const void* p2) { return adodb::text::compareBefore(n1, p1, n2, p2); }

}  // namespace

extern "C" int zen_sqlite_update_text_order(sqlite3* db, char** message) {
  if (message) *message = nullptr;
  int order = kOrderUnknown;
  bool marked = false;
  int rc = orderOf(db, &order, &marked);
  if (rc == SQLITE_OK && marked && order == kTextOrder) return SQLITE_OK;
  // Another connection may be at it: the mark is read again under the write lock.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = orderOf(db, &order, &marked);
  // Equal texts are the same in every order, so no unique index meets a duplicate here. A file of an order
  // not known (a newer program's, or no mark to trust) is rebuilt too: that is right whatever it was.
  if (rc == SQLITE_OK && order != kTextOrder) rc = sqlite3_exec(db, "REINDEX ZEN_CI", nullptr, nullptr, nullptr);
  static_assert(kTextOrder == 1, "the mark written is the order's number");
  if (rc == SQLITE_OK && !(marked && order == kTextOrder))
    rc = sqlite3_exec(db,
                      "CREATE TABLE IF NOT EXISTS main." ORDER_TABLE
                      " (Fila INTEGER PRIMARY KEY CHECK (Fila = 1), Orden INTEGER NOT NULL); "
                      "INSERT OR REPLACE INTO main." ORDER_TABLE " (Fila, Orden) VALUES (1, 1)",
                      nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? rc : orderFailure(db, rc, message);
}

extern "C" int zen_sqlite_prepare_text_order(sqlite3* db, char** message) {
  if (sqlite3_db_readonly(db, "main") == 0) return zen_sqlite_update_text_order(db, message);
  if (message) *message = nullptr;
  int order = kOrderUnknown;
  bool marked = false;
  const int rc = orderOf(db, &order, &marked);
  if (rc != SQLITE_OK) return orderFailure(db, rc, message);
  if (order == kTextOrder) return SQLITE_OK;
  if (order == kOrderBefore) return sqlite3_create_collation(db, "ZEN_CI", SQLITE_UTF8, nullptr, collateBefore);
  if (message)
    *message = marked ? sqlite3_mprintf(
                            "Los índices de %s están en un orden de textos (%d) que este programa no conoce: ábralo con el "
                            "programa que lo escribió.",
                            sqlite3_db_filename(db, "main"), order)
                      : sqlite3_mprintf(
                            "No se sabe en qué orden de textos están los índices de %s: otra herramienta cambió su "
                            "user_version. Ábralo una vez con permiso de escritura, con el programa o con su extensión "
                            "cargada: sus índices se reconstruyen y el archivo queda marcado.",
                            sqlite3_db_filename(db, "main"));
  return SQLITE_ERROR;
}

#undef ORDER_TABLE
