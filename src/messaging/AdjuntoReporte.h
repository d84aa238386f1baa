#pragma once
#include <QDateTime>
#include <QString>

// The PDF a saved report is sent as. It is named for the report ("Reporte de Chequeras de Bonos.pdf"), so
// that the recipient sees what it is, and lives in a folder of its own ("Adjunto-XXXXXX", 0700) in the
// private temporary folder, so that two sends of the same report never meet.

// The path for the PDF of `reporte` (a saved report file): the folder is made, the file is not. The name
// is the report's title, else the saved report's base name. "" when no folder can be made.
QString RutaAdjuntoReporte(const QString& reporte);

// Removes a PDF made at RutaAdjuntoReporte and its folder; any other path is left alone.
void BorraAdjuntoReporte(const QString& pdf);

// Removes the attachment folders of earlier runs last changed before `limite`.
void BorraAdjuntosViejos(const QDateTime& limite);
