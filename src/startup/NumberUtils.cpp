/*
 * Derives the decimal separator from formatting ten thirds.
 */
#include "startup/NumberUtils.h"

#include "platform/runtime/Conversions.h"

QString SeparadorDecimal() { return rt::doubleToString(10.0 / 3).contains(QLatin1Char(',')) ? QStringLiteral(",") : QStringLiteral("."); }
