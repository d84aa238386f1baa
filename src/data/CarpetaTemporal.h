#pragma once
#include <QDateTime>
#include <QDir>
#include <QString>

// The temporary folder of the error log, temporary files and mail files, with a trailing "/".
// The environment variable TEMP is only tested: when it is not empty, the folder comes from TMP (trimmed);
// when that gives nothing, or TEMP is unset, the workstation's folder (Equipo::RutaTemporal) is used.
// A folder taken from TMP is not used directly: the per-user private folder (0700, never a link) is made
// inside it, as for the workstation's folder. "" when no private folder can be made anywhere.
QString CarpetaTemporal();

// Removes the entries of CarpetaTemporal() named `prefijo`* of the kind `tipo` (QDir::Files or QDir::Dirs,
// folders with what they hold) last changed before `limite`; links are left alone.
void BorraTemporalesViejos(const QString& prefijo, QDir::Filters tipo, const QDateTime& limite);
