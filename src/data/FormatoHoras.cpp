#include "data/FormatoHoras.h"

#include <cmath>

#include "data/AjustesDatos.h"
#include "platform/runtime/Conversions.h"

namespace {

// "#####00": at least two digits, the sign in front.
QString dosDigitos(qint64 v) {
  return (v < 0 ? QStringLiteral("-") : QString()) + QString::number(std::llabs(v)).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

QString FormatoHoras(double CantidadMinutos, qint32& Horas, qint32& Minutos, bool ForzarDosPuntos) {
  QString separador = LeeConfiguracion(QStringLiteral("SeparadorHora"));
  if (ForzarDosPuntos || separador.trimmed().isEmpty()) separador = QStringLiteral(":");
  if (separador != QLatin1String(".")) {
    const qint64 total = static_cast<qint64>(rt::roundHalfEven(CantidadMinutos));
    Horas = static_cast<qint32>(total / 60);  // truncates toward zero: both parts keep the sign
    Minutos = static_cast<qint32>(total % 60);
    return dosDigitos(Horas) + separador + dosDigitos(Minutos);
  }
  // "#####.00": two decimals, no leading zero below one hour.
  QString t = QString::number(std::fabs(CantidadMinutos / 60.0), 'f', 2);
  if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
  if (CantidadMinutos < 0 && t != QLatin1String(".00")) t.prepend(QLatin1Char('-'));
  return t;
}
