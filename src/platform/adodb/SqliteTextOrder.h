#pragma once
// Plain C++ (no Qt): also compiled into the loadable extension.
//
// The order of the ZEN_CI collation, as the suite's Spanish servers sort: letter case and trailing blanks
// ignored, accented letters beside their letter, "ñ" a letter of its own after "n", "ch" and "ll" no letters
// of their own. Texts are compared by their letters first and, when those are the same, by their accents from
// the left ("alvarez" < "Álvarez" < "Alvear"). Two texts are equal exactly when they are the same once case
// and trailing blanks are set aside: accents tell them apart.
struct sqlite3;

namespace adodb::text {

// One character of UTF-8 text at `s` (`n` bytes left); its length in bytes into *len.
int decodeUtf8(const unsigned char* s, int n, int* len);
// The character a letter compares as when case is ignored.
int foldCase(int cp);
// The letter a character sorts as, case and accent set aside: "Á", "á" and "a" are one, "ñ" one of its own.
int letterOf(int cp);
// Bytes of `p` without its trailing blanks.
int trimmedLength(const void* p, int n);
// The collation: < 0, 0 or > 0 for two UTF-8 texts.
int compare(int n1, const void* p1, int n2, const void* p2);
// The order before it, which files built by earlier programs may still hold: code points once case and trailing
// blanks are set aside, so accented letters come after "z". Equal texts are the same in both orders.
int compareBefore(int n1, const void* p1, int n2, const void* p2);

// The table of the program's own that keeps the order a file's indexes were built in (one row, column `Orden`).
// Other tools set PRAGMA user_version for their own ends, so it is no place for it.
inline constexpr char kOrderTable[] = "ZEN_ORDEN_TEXTOS";

}  // namespace adodb::text

// A connection that may write gets an older file's indexes rebuilt once (REINDEX ZEN_CI, under the write lock)
// and the file marked with this order in kOrderTable; a file only marked as earlier programs marked it
// (user_version 1) keeps its indexes and gets the mark. Returns SQLITE_OK, or the extended code of what failed
// (the file is then as it was) and its text into *message (sqlite3_free it).
extern "C" int zen_sqlite_update_text_order(sqlite3* db, char** message);

// As above on a connection that may write. One that may not reads the file in the order its indexes were
// built: ZEN_CI, registered in this order beforehand, gives way to the earlier order's comparison on a file of
// that order; a file whose order cannot be told, or of an order this program has no comparison for, is refused.
extern "C" int zen_sqlite_prepare_text_order(sqlite3* db, char** message);
