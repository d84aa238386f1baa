#pragma once
#include <QString>

// A decimal number text (regional separator) as digits with an implied decimal point: the whole part with
// at least `Enteros` digits (zeros on the left, "-" in front when negative, never cut) followed by exactly
// `Decimales` decimal digits (padded with zeros or cut). "1210,5", 13, 2 gives "000000001210" "50".
QString FormateaNumeroAS400(const QString& Valor, int Enteros, int Decimales);
