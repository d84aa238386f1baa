#pragma once
#include <QString>

// An amount as printed on documents. `Decimales`: -3 the text unchanged; -2 no decimals; -1 the company's
// decimals (`CantidadDecimales`, its leading number), the workstation's currency digits when that is 0;
// 0 the workstation's currency digits; 1 or more that number. The amount (read by
// Utilidades::TextoAMoneda) is rounded half to even and written with the regional separators, grouped in
// thousands when `Miles`. Other negative `Decimales` raise run-time error 5.
QString FmtMoneda(const QString& Importe, int Decimales, bool Miles, const QString& CantidadDecimales);
// The same with the company's decimals as loaded at start-up (gCantidadDecimales).
QString FmtMoneda(const QString& Importe, int Decimales, bool Miles);
