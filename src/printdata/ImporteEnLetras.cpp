/*
 * Spells numbers in Spanish while working on digit strings rather than floating values, so numbers
 * of any length are spelt exactly. `lee` parses sign, whole digits and fraction digits with the
 * regional separators. `digitosEnLetras` cuts the whole digits into six-digit blocks named by
 * powers of a million, and `bloque` and `grupo` spell each block. ImporteEnLetras rounds the
 * fraction text to cents, carrying into the whole digits with `masUno`, before adding currency and
 * cents clause.
 */
#include "printdata/ImporteEnLetras.h"

#include <QStringList>

#include "platform/runtime/RegionalSettings.h"

namespace {

// "un" rather than "uno" because units come before nouns and inside compounds: 21 gives
// "veintiun".
const char* const kUnidades[] = {"", "un", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"};
const char* const kDecenas[] = {"", "diez", "veinte", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
const char* const kPrefijos[] = {"",           "dieci",      "veinti",     "treinta y ", "cuarenta y ", "cincuenta y ",
                                 "sesenta y ", "setenta y ", "ochenta y ", "noventa y "};
const char* const kCentenas[] = {"",           "ciento",      "doscientos",  "trescientos", "cuatrocientos",
                                 "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos"};
const char* const kOnceAQuince[] = {"once", "doce", "trece", "catorce", "quince"};
// Powers of a million: singular and plural.
const char* const kMillones[][2] = {{"", ""},
                                    {"millón", "millones"},
                                    {"billón", "billones"},
                                    {"trillón", "trillones"},
                                    {"cuatrillón", "cuatrillones"},
                                    {"quintillón", "quintillones"},
                                    {"sextillón", "sextillones"},
                                    {"septillón", "septillones"},
                                    {"octillón", "octillones"},
                                    {"nonillón", "nonillones"},
                                    {"decillón", "decillones"}};
constexpr int kPotencias = sizeof kMillones / sizeof kMillones[0];

QString l1(const char* s) { return QString::fromUtf8(s); }

// Words of 1..999.
QString grupo(int v) {
  // 100 alone is "cien"; 101 to 199 take "ciento".
  if (v == 100) return QStringLiteral("cien");
  const int a = v / 100, b = (v / 10) % 10, c = v % 10;
  QString cola;
  // 11 to 15 are irregular. Other non-zero units join a prefix, so 17 gives "diecisiete" and 35
  // "treinta y cinco", while round tens use kDecenas. simplified then drops the blank left by an
  // empty hundreds word.
  if (c != 0 && b * 10 + c >= 11 && b * 10 + c <= 15) cola = l1(kOnceAQuince[b * 10 + c - 11]);
  else if (c != 0) cola = l1(kPrefijos[b]) + l1(kUnidades[c]);
  else cola = l1(kDecenas[b]);
  return (l1(kCentenas[a]) + QLatin1Char(' ') + cola).simplified();
}

// Words of 1..999999: "mil", never "un mil".
QString bloque(int v) {
  const int miles = v / 1000, resto = v % 1000;
  QString t;
  if (miles == 1) t = QStringLiteral("mil");
  else if (miles > 1) t = grupo(miles) + QStringLiteral(" mil");
  if (resto > 0) t += QLatin1Char(' ') + grupo(resto);
  return t.simplified();
}

// Words of a run of decimal digits without leading sign; "" for zero.
QString digitosEnLetras(const QString& digitos) {
  QString d = digitos;
  while (d.size() > 1 && d.front() == QLatin1Char('0')) d.remove(0, 1);
  // The number of six-digit blocks, rounded up: 7 digits give 2 blocks.
  const int bloques = int((d.size() + 5) / 6);
  // Beyond the named powers the higher digits are spelt on their own, followed by the largest name.
  if (bloques > kPotencias) {
    // kMillones names 11 powers. When there are more blocks, the lowest 60 digits are spelt
    // normally and the digits above them recursively, joined by "decillones". Leading zeros of the
    // lower part are stripped in the recursion.
    const qsizetype corte = d.size() - qsizetype(kPotencias - 1) * 6;
    const QString alto = digitosEnLetras(d.left(corte));
    const QString bajo = digitosEnLetras(d.mid(corte));
    return (alto + QLatin1Char(' ') + l1(kMillones[kPotencias - 1][1]) + QLatin1Char(' ') + bajo).simplified();
  }
  QStringList partes;
  for (int k = bloques - 1; k >= 0; --k) {
    const qsizetype fin = d.size() - qsizetype(k) * 6;
    // Six digits ending at `fin`, or fewer for the top block.
    const int v = d.mid(qMax<qsizetype>(0, fin - 6), fin - qMax<qsizetype>(0, fin - 6)).toInt();
    if (v == 0) continue;
    // Block k carries the name of power k, in singular only for 1. 1000000000 gives block 1 =
    // 1000, hence "mil millones".
    if (k == 0) partes << bloque(v);
    else if (v == 1) partes << QStringLiteral("un ") + l1(kMillones[k][0]);
    else partes << bloque(v) + QLatin1Char(' ') + l1(kMillones[k][1]);
  }
  return partes.join(QLatin1Char(' '));
}

struct Numero {
  bool valido = false;
  bool negativo = false;
  QString entero;    // digits only
  QString fraccion;  // digits only
};

// Reads sign, whole digits (thousands separators skipped) and fraction digits of a text without blanks.
Numero lee(const QString& texto, QChar decimal, QChar miles) {
  Numero n;
  qsizetype i = 0;
  // At most one leading sign is accepted.
  if (i < texto.size() && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+'))) n.negativo = texto[i++] == QLatin1Char('-');
  for (; i < texto.size() && texto[i] != decimal; ++i) {
    if (texto[i].isDigit() && texto[i].unicode() < 128) n.entero += texto[i];
    else if (texto[i] != miles || n.entero.isEmpty()) return {};
  }
  if (i < texto.size()) {
    for (++i; i < texto.size(); ++i) {
      if (!texto[i].isDigit() || texto[i].unicode() >= 128) return {};
      n.fraccion += texto[i];
    }
  }
  // Valid needs at least one digit on either side: ",5" is valid with whole part "0".
  n.valido = !n.entero.isEmpty() || !n.fraccion.isEmpty();
  if (n.entero.isEmpty()) n.entero = QStringLiteral("0");
  return n;
}

// Adds one to a run of digits.
QString masUno(QString d) {
  for (qsizetype i = d.size() - 1; i >= 0; --i) {
    if (d[i] != QLatin1Char('9')) {
      d[i] = QChar(d[i].unicode() + 1);
      return d;
    }
    d[i] = QLatin1Char('0');
  }
  // A run of all nines grows by one digit: "99" gives "100".
  return QLatin1Char('1') + d;
}

bool esCero(const QString& d) {
  for (QChar c : d)
    if (c != QLatin1Char('0')) return false;
  return true;
}

QString enLetras(const Numero& n) {
  // The fraction is never spelt here; an invalid or zero whole part gives "cero".
  if (!n.valido || esCero(n.entero)) return QStringLiteral("cero");
  return digitosEnLetras(n.entero);
}

QString sinBlancosFinales(QString s) {
  while (!s.isEmpty() && s.back() == QLatin1Char(' ')) s.chop(1);
  return s;
}

}  // namespace

QString NumeroEnLetras(const QString& Numero) {
  const rt::RegionalSettings& rs = rt::RegionalSettings::current();
  QString t = Numero;
  t.remove(QLatin1Char(' '));
  const ::Numero n = lee(t, rs.decimalSeparator, rs.thousandsSeparator);
  const QString palabras = enLetras(n);
  // A negative number whose whole part is zero prints plain "cero".
  return n.valido && n.negativo && !esCero(n.entero) ? QStringLiteral("menos ") + palabras : palabras;
}

QString ImporteEnLetras(const QString& Importe, std::optional<qint16> Ancho, const std::optional<QString>& Moneda,
                        const std::optional<QString>& /*Centavos*/) {
  const rt::RegionalSettings& rs = rt::RegionalSettings::current();
  // The currency is padded with a blank on both sides; without one a single blank separates words
  // and cents.
  const QString moneda = Moneda ? QLatin1Char(' ') + Moneda->trimmed() + QLatin1Char(' ') : QStringLiteral(" ");
  const int ancho = Ancho.value_or(0);

  QString texto = Importe;
  texto.remove(QLatin1Char(' '));
  const bool conSeparador = texto.contains(rs.decimalSeparator);
  Numero n = lee(texto, rs.decimalSeparator, rs.thousandsSeparator);
  // An invalid amount is treated as zero, but `conSeparador` still reflects the raw text.
  if (!n.valido) n = Numero{true, false, QStringLiteral("0"), QString()};

  // Two decimals, half to even, the carry reaching the whole part.
  const QString f = n.fraccion.leftJustified(2, QLatin1Char('0'));
  int centavos = f.left(2).toInt();
  const QString resto = f.mid(2);
  if (!resto.isEmpty()) {
    const int primero = resto.front().digitValue();
    // Half to even on the digit text: 0,125 stays 12 and 0,135 becomes 14, while 0,1251 becomes
    // 13. 0,995 reaches 100 and carries into the whole part, giving 1 with 00 cents.
    const bool masDeMedio = primero > 5 || (primero == 5 && (!esCero(resto.mid(1)) || centavos % 2 == 1));
    if (masDeMedio && ++centavos == 100) {
      centavos = 0;
      n.entero = masUno(n.entero);
    }
  }
  // The sign is kept when the rounded amount is not zero: "-0,5" gives "menos cero ... con
  // 50/100".
  const bool negativo = n.negativo && (!esCero(n.entero) || centavos > 0);
  const QString palabras = (negativo ? QStringLiteral("menos ") : QString()) + enLetras(n);

  QString frase;
  // With a separator and zero cents there is no clause: "12,00" gives "doce" plus the currency.
  if (conSeparador && centavos >= 1)
    frase = sinBlancosFinales(palabras + moneda + QStringLiteral("con ") + QStringLiteral("%1").arg(centavos, 2, 10, QLatin1Char('0')) +
                              QStringLiteral("/100"));
  else frase = sinBlancosFinales(palabras + moneda);
  // leftJustified with truncation pads or cuts the phrase to exactly `ancho`.
  if (ancho != 0) frase = frase.leftJustified(ancho, QLatin1Char(' '), true);
  // Appended after the width fitting, so it falls outside the field.
  if (!conSeparador) frase += QStringLiteral(" con 00/100");
  return frase;
}
