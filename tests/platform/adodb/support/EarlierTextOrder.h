#pragma once
#include <QString>

// A file as programs before this one left it. `sql` runs with the order before installed as ZEN_CI, and with
// `orderBefore` every index on a text is rebuilt in that order too (else the indexes stay in this one); the file
// keeps no mark of its order but the user_version given: 0 or 1 as those programs set it, another tool's number.
bool leaveAsEarlierPrograms(const QString& file, bool orderBefore, int userVersion, const QString& sql = {});
