#pragma once
#include <QString>

#include "platform/runtime/Currency.h"

// The ways the settings load reads a value returned by Cfg (a missing key reads as one blank).
// Every comparison ignores case.
namespace valorcfg {

// "SI" exactly, untrimmed: " SI" is off.
bool siFlag(const QString& v);
// "SI" once trimmed.
bool siFlagRecortado(const QString& v);
// On when the trimmed value is not empty and the value is not "NO" ("X" is on, blanks are off).
bool noNoFlag(const QString& v);
// Leading number of the trimmed value, rounded half to even; nullopt-like failure is reported through `ok`
// when the number does not fit 16 bits (the caller then keeps its global).
qint16 entero16(const QString& v, bool* ok);
// The value as money (leading number, four decimals).
rt::Currency moneda(const QString& v);
// A colour: the money value rounded to a whole number.
qint32 color(const QString& v);

}  // namespace valorcfg
