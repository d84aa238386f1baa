/*
 * Turns the raw text of a settings value into the flags, 16-bit whole numbers, money amounts and
 * colours that the settings load keeps. Numbers come from the runtime's leading-number reading,
 * and money comes from the suite's money conversion.
 */
#include "startup/ValoresConfiguracion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/Conversions.h"
#include "platform/suite/Utilidades.h"

namespace valorcfg {

namespace {
const QString kSi = QStringLiteral("SI");
const QString kNo = QStringLiteral("NO");
}  // namespace

bool siFlag(const QString& v) { return v.compare(kSi, Qt::CaseInsensitive) == 0; }

bool siFlagRecortado(const QString& v) { return siFlag(v.trimmed()); }

bool noNoFlag(const QString& v) { return !v.trimmed().isEmpty() && v.compare(kNo, Qt::CaseInsensitive) != 0; }

qint16 entero16(const QString& v, bool* ok) {
  const double n = rt::roundHalfEven(rt::Val(v.trimmed()));
  // The range test runs on the rounded double. "32767.5" rounds half to even to 32768 and fails,
  // while "-32768.4" rounds to -32768 and fits.
  const bool cabe = n >= std::numeric_limits<qint16>::min() && n <= std::numeric_limits<qint16>::max();
  if (ok) *ok = cabe;
  return cabe ? static_cast<qint16>(n) : 0;
}

rt::Currency moneda(const QString& v) { return gUtil().TextoAMoneda(v.trimmed()); }

qint32 color(const QString& v) {
  const double n = rt::roundHalfEven(moneda(v).toDouble());
  // Out-of-range amounts are pinned to the 32-bit limits instead of failing.
  return static_cast<qint32>(std::clamp<double>(n, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

}  // namespace valorcfg
