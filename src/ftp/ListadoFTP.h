#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "ftp/cDirList.h"

namespace ftp {

// Adds to `lista` the entries of a server's listing reply (MLSD or LIST) whose names match `patron`
// ("", "*" or "*.*" = all; "*" and "?" as wildcards, letter case ignored), with the dates a listing shows.
// `ahora` (UTC) places LIST dates that carry no year.
void LlenaListado(cDirList& lista, const QByteArray& respuesta, bool mlsd, const QString& patron, const QDateTime& ahora);

}  // namespace ftp
