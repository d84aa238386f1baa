#pragma once
#include <QDateTime>
#include <QString>

// A new, empty file for a report run to write, made in the per-user temporary folder under a name no other
// file has (created exclusively, owner-only), so that no existing file is removed or written through and
// no other user can guess or take the path. The extension is `extension` (".RPT"). "" when it cannot be
// made.
QString ArchivoReporteTemporal(const QString& extension);

// Removes the report files of earlier runs (made by ArchivoReporteTemporal) last changed before `limite`.
void BorraReportesViejos(const QDateTime& limite);
