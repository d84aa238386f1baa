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

}  // namespace adodb::text

// A file whose indexes were built in an older order of the collation gets them rebuilt once (REINDEX), and
// is marked with this order (PRAGMA user_version). Returns SQLITE_OK, or the extended code of a rebuild
// that could not run (the file is then as it was) and its text into *message (sqlite3_free it).
extern "C" int zen_sqlite_update_text_order(sqlite3* db, char** message);
