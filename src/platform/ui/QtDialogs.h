#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace ui {

// Qt's own file dialog as the program's windows are: dates and sizes in the list written in the program's
// locale (Qt takes the system's, which may be none) and every column header whole. Call before it shows.
void prepareFileDialog(QFileDialog& dialog);

// The folder a file dialog of kind `purpose` starts in: the one kept for it (layoutStore().folder) while it
// exists, else the user's documents folder when it exists, else the home folder.
QString startFolder(const QString& purpose);

// Every button of a Qt dialog at least as wide as its text (Qt sizes some for their English texts).
void widenButtons(QWidget& dialog);

}  // namespace ui
