#pragma once
#include <QString>
#include <QStringList>

namespace reportlib {

// Line breaking shared by every output: texts are measured at one fine resolution, whatever the device, so
// the preview, the printer and the PDF break a text at the same words and the layout reserves the same
// height for it. Explicit line breaks (CR LF, LF) always break; a word wider than the line is broken
// between characters. Blank input gives no line.
QStringList wrapLines(const QString& text, double pointSize, bool bold, double widthMm);

// Distance between two wrapped lines of a font, in millimetres.
double lineHeightMm(double pointSize, bool bold);

}  // namespace reportlib
