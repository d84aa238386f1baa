#pragma once
#include <QString>

namespace reportlib {

// The text an RTF value shows (a work order's task with its long description is stored so): control
// words, groups and destinations dropped, \par and line breaks as line breaks, \'hh (Windows-1252) and
// \uN as their characters. A value cut short (no closing brace) reads as far as it goes.
QString plainTextOfRtf(const QString& rtf);

// Whether a text value is RTF ("{\rtf").
bool isRtf(const QString& text);

}  // namespace reportlib
