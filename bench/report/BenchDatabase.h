#pragma once
#include <QString>

// A company database from db/ with `booklets` demo booklets over 300 customer accounts, made once per
// size in the bench's temporary folder. Returns its path ("" on failure, with the reason on stderr).
QString benchDatabase(const QString& folder, int booklets);
