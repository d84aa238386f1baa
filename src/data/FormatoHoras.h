#pragma once
#include <QString>

// A count of minutes as hours and minutes ("02:05", at least two digits each, with the configured
// separator "SeparadorHora", ":" when none or when `ForzarDosPuntos`), the parts going to `Horas` and
// `Minutos` with the sign of the count. With the separator "." the result is decimal hours (".50",
// "1.50") and the out-parameters are left alone.
QString FormatoHoras(double CantidadMinutos, qint32& Horas, qint32& Minutos, bool ForzarDosPuntos);
