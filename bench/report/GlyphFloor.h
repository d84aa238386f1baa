#pragma once
#include <QString>

// The floor of the booklet report: the same document as the program's (pages, page header, column header, one
// group per account with its "(continuación)" header on the pages it goes on to, group and report totals,
// page footer "Página n de m") made with nothing but a bare sqlite3 loop, texts formatted by hand, a page
// break rule written for this one layout, and cached glyph runs written by the report's own PDF writer, as the
// program writes them. Returns the page count (0 when the file could not be written).
int drawGlyphFloor(const QString& database, const QString& pdf);
