#include "platform/adodb/SqliteTextOrder.h"

#include <sqlite3.h>

namespace adodb::text {

namespace {

// The order a file's indexes were built in, kept in its user_version: 0 compared the lower-cased code
// points, 1 is the order below.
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

}  // namespace adodb::text

namespace {

int userVersion(sqlite3* db, int* version) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      *version = sqlite3_column_int(st, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(st);
  return rc;
}

}  // namespace

extern "C" int zen_sqlite_update_text_order(sqlite3* db, char** message) {
  using adodb::text::kTextOrder;
  if (message) *message = nullptr;
  int version = 0;
  int rc = userVersion(db, &version);
  if (rc == SQLITE_OK && version < kTextOrder) {
    // Another connection may be at it: the mark is read again under the write lock.
    rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = userVersion(db, &version);
    // Equal texts are the same in both orders, so no unique index meets a duplicate here.
    static_assert(kTextOrder == 1, "the mark written is the order's number");
    if (rc == SQLITE_OK && version < kTextOrder)
      rc = sqlite3_exec(db, "REINDEX ZEN_CI; PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) return rc;
  // What failed is told before the rollback clears it.
  const int extended = sqlite3_extended_errcode(db);
  if ((extended & 0xff) == (rc & 0xff)) rc = extended;
  if (message) *message = sqlite3_mprintf("%s", sqlite3_errmsg(db));
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}
