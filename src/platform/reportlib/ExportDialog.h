#pragma once
#include <QString>

class QWidget;

namespace reportlib {

// The file a user exports a report to. The dialog opens in the folder a report was last saved in (else the
// user's documents folder) with the report's title as the name; a name typed without an extension gets the
// chosen type's, and an existing file is replaced only after the user says so. `format` receives the chosen
// export type (ExportFormat). "" when the user cancels.
QString chooseExportFile(QWidget* parent, const QString& reportTitle, int& format);

// The PDF file a print to a file goes to, chosen in the same dialog, starting from `proposed`; the print
// dialog asks before it replaces a file. "" when the user cancels.
QString choosePrintFile(QWidget* parent, const QString& proposed);

// The folder the dialog opens in: the one a report was last saved in (exported, or printed to a file) when
// it still exists, else the documents folder when it exists, else the home folder.
QString exportFolder();
// Keeps the folder of a file a report was saved in, for the next dialog (also in the next runs).
void rememberExportFolder(const QString& savedFile);

// A title as a file name: characters that a file name cannot hold become "-".
QString fileNameForTitle(const QString& title);

}  // namespace reportlib
