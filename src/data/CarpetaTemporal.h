#pragma once
#include <QString>

// The temporary folder of the error log, temporary files and mail files, with a trailing "/".
// The environment variable TEMP is only tested: when it is not empty, the folder comes from TMP (trimmed);
// when that gives nothing, or TEMP is unset, the workstation's folder (Equipo::RutaTemporal) is used.
// A folder taken from TMP is not used directly: the per-user private folder (0700, never a link) is made
// inside it, as for the workstation's folder. "" when no private folder can be made anywhere.
QString CarpetaTemporal();
