/*
 * Formats values under run-time Format masks: named formats, number masks of up to three ';'
 * sections, and date masks. A number first becomes an exact Decimal digit string, taken from a
 * double's 15 significant digits, a Currency's four decimals or an integer's digits. Percent
 * shifts, thousands scaling, rounding and exponents then work on strings with no float error.
 * Number sections are split, parsed into NumSection item lists, cached per thread and rendered
 * against the Decimal. Date masks are tokenized into DateTokens and rendered from a QDateTime, and
 * RegionalSettings::current() supplies separators, names and formats on each call.
 */
#include "platform/runtime/Format.h"

#include <QHash>
#include <QLocale>
#include <charconv>
#include <cmath>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/RegionalSettings.h"

namespace rt {
namespace {

// An exact unsigned decimal: integer digits (no leading zeros) and fraction digits.
struct Decimal {
  // Integer digits without leading zeros. Empty means the integer part is zero, so 0.5 is whole ""
  // and frac "5".
  QString whole;
  // Fraction digits. Trailing zeros stay unless a caller trims them, and roundTo leaves exactly
  // the requested count.
  QString frac;

  // True when every digit is '0', empty parts included, so a rounded "0.00" counts as zero.
  bool isZero() const {
    for (QChar c : whole)
      if (c != QLatin1Char('0')) return false;
    for (QChar c : frac)
      if (c != QLatin1Char('0')) return false;
    return true;
  }

  // Strips leading zeros from the integer part: "007" becomes "7" and "0" becomes empty. This
  // restores the whole invariant after every shift and carry.
  void normalize() {
    qsizetype i = 0;
    while (i < whole.size() && whole[i] == QLatin1Char('0')) ++i;
    whole = whole.mid(i);
  }

  // Multiplies by 10^k (k may be negative).
  void shift(int k) {
    // Moves k fraction digits into the integer part, padding the fraction with zeros first: whole
    // "12" and frac "345" with k 2 give "1234" and "5".
    if (k > 0) {
      while (frac.size() < k) frac += QLatin1Char('0');
      whole += frac.left(k);
      frac = frac.mid(k);
    } else if (k < 0) {
      // Pads the integer part on the left so that k digits can move right. Whole "12" with k -3
      // becomes "012", the fraction gets "012" in front, and whole is left empty.
      k = -k;
      while (whole.size() < k) whole.prepend(QLatin1Char('0'));
      frac.prepend(whole.right(k));
      whole.chop(k);
    }
    normalize();
  }

  // Exactly `digits` fraction digits, halves away from zero.
  void roundTo(int digits) {
    // With too few digits, the fraction is padded with zeros to exactly `digits` and there is
    // nothing to round.
    if (frac.size() <= digits) {
      frac = frac.leftJustified(digits, QLatin1Char('0'));
      return;
    }
    // Only the first dropped digit decides. Because the Decimal holds a magnitude, rounding up is
    // away from zero for either sign.
    const bool up = frac[digits] >= QLatin1Char('5');
    frac.truncate(digits);
    if (!up) return;
    // Adds one at the last kept digit, carrying across integer and fraction digits together. 9.996
    // to 2 places gives "999", which carries to "000", gains a leading "1" and splits as whole
    // "10", frac "00".
    QString all = whole + frac;
    qsizetype i = all.size() - 1;
    for (; i >= 0; --i) {
      if (all[i] == QLatin1Char('9')) {
        all[i] = QLatin1Char('0');
      } else {
        all[i] = QChar(all[i].unicode() + 1);
        break;
      }
    }
    // Every digit was 9 and carried, so the number gains a digit on the left.
    if (i < 0) all.prepend(QLatin1Char('1'));
    whole = all.left(all.size() - digits);
    frac = all.right(digits);
    normalize();
  }
};

// Works on the magnitude only; the caller passes the sign separately. Zero, infinities and NaN all
// give the empty Decimal, which reads as zero.
Decimal decimalOf(double v) {
  Decimal d;
  v = std::fabs(v);
  if (v == 0 || !std::isfinite(v)) return d;
  // Integral values below 10^15 print exactly through qint64 and skip the scientific route.
  if (v < 1e15 && v == std::trunc(v)) {  // a whole amount: its digits are all the 15 it keeps
    d.whole = QString::number(static_cast<qint64>(v));
    return d;
  }
  // d.dddddddddddddde+XX: the 15 digits the platform keeps (to_chars writes what printf's "%.14e" writes,
  // without its locale and format parsing, which cost more than the rest of a number's formatting).
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 14);
  const QString e = QString::fromLatin1(buffer, written.ptr - buffer);
  const qsizetype ePos = e.indexOf(QLatin1Char('e'));
  // For 0.125 the text "1.25000000000000e-01" gives digits "125000000000000" and exponent -1.
  // Whole is "1" and frac holds the 14 others; shift(-1) then empties whole, and trimming zeros
  // leaves frac "125".
  const QString digits = e.left(1) + e.mid(2, ePos - 2);
  const int exp = e.mid(ePos + 1).toInt();
  d.whole = digits.left(1);
  d.frac = digits.mid(1);
  d.shift(exp);
  while (d.frac.endsWith(QLatin1Char('0'))) d.frac.chop(1);
  return d;
}

// Splits the scaled integer into units and four fraction digits. The magnitude is taken in
// unsigned arithmetic, so the most negative raw value does not overflow. Raw -12345 gives whole
// "1" and frac "2345".
Decimal decimalOf(Currency c) {
  Decimal d;
  const std::int64_t raw = c.raw();
  const unsigned long long mag = raw < 0 ? 0ULL - static_cast<unsigned long long>(raw) : raw;
  d.whole = QString::number(mag / Currency::kScale);
  // Padding keeps place value: remainder 5 becomes "0005", that is 0.0005.
  d.frac = QString::number(mag % Currency::kScale).rightJustified(4, QLatin1Char('0'));
  d.normalize();
  return d;
}

// ---- number masks ----

struct NumItem {
  // One mask element, in mask order: literal text, integer or fraction placeholder, decimal point,
  // comma (removed after parsing) or exponent.
  enum Kind { Literal, IntDigit, Point, FracDigit, Comma, Exponent } kind;
  QString text;       // literal text
  QChar placeholder;  // '0' or '#'
};

// One parsed mask section: its items in order plus the counts that renderNumber needs.
struct NumSection {
  QList<NumItem> items;
  // Set when some comma has integer placeholders on both sides.
  bool grouping = false;
  // The number of commas after the last integer placeholder; each one divides the value by 1000.
  int scaleThousands = 0;
  // A '%' anywhere multiplies the value by 100, and the '%' itself stays as literal text.
  bool percent = false;
  int intSlots = 0;
  int fracSlots = 0;
  // minWhole is intSlots minus this: in "#00" it is 1, so at least two integer digits show.
  int firstZeroInt = -1;  // index among the integer slots
  // Scientific form ("0.00E+00"): the letter as written, whether "+" shows, the exponent's minimum digits.
  QChar expLetter;
  bool expPlus = false;
  // Counts the '0' placeholders after the exponent sign; a '#' there is consumed but not counted.
  int expDigits = 0;
};

// Scans one section left to right. Quoted text and backslash-escaped characters become literals,
// and adjacent literals merge into one item.
NumSection parseNumberSection(const QString& mask) {
  NumSection s;
  bool inFrac = false;
  auto literal = [&](const QString& t) {
    if (!s.items.isEmpty() && s.items.back().kind == NumItem::Literal) s.items.back().text += t;
    else s.items.append({NumItem::Literal, t, QChar()});
  };
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    if (c == QLatin1Char('"')) {
      const qsizetype end = mask.indexOf(QLatin1Char('"'), i + 1);
      literal(mask.mid(i + 1, (end < 0 ? mask.size() : end) - i - 1));
      // An unclosed quote takes the rest of the mask as literal text.
      i = end < 0 ? mask.size() : end;
    } else if (c == QLatin1Char('\\')) {
      if (i + 1 < mask.size()) literal(QString(mask[++i]));
    } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && s.expLetter.isNull() && i + 1 < mask.size() &&
               (mask[i + 1] == QLatin1Char('+') || mask[i + 1] == QLatin1Char('-')) && (s.intSlots + s.fracSlots) > 0) {
      // An E or e is an exponent only once per section, only when + or - follows, and only after
      // some digit placeholder; otherwise it is literal. "0.00E+00" gives expLetter E, expPlus
      // true and expDigits 2.
      s.expLetter = c;
      s.expPlus = mask[i + 1] == QLatin1Char('+');
      // Skips the sign; the exponent's placeholders that follow count as neither integer nor
      // fraction slots.
      ++i;
      while (i + 1 < mask.size() && (mask[i + 1] == QLatin1Char('0') || mask[i + 1] == QLatin1Char('#'))) {
        if (mask[i + 1] == QLatin1Char('0')) ++s.expDigits;
        ++i;
      }
      s.items.append({NumItem::Exponent, QString(), QChar()});
    } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      if (inFrac) {
        s.items.append({NumItem::FracDigit, QString(), c});
        ++s.fracSlots;
      } else {
        // Records the first '0' among the integer slots; '#' slots before it show digits only when
        // the value has them.
        if (c == QLatin1Char('0') && s.firstZeroInt < 0) s.firstZeroInt = s.intSlots;
        s.items.append({NumItem::IntDigit, QString(), c});
        ++s.intSlots;
      }
    } else if (c == QLatin1Char('.') && !inFrac) {
      // Only the first point splits the mask; any later '.' becomes literal text.
      s.items.append({NumItem::Point, QString(), QChar()});
      inFrac = true;
    } else if (c == QLatin1Char(',') && !inFrac) {
      // Commas in the fraction part are literal. The ones here are only marked, and are resolved
      // after the scan.
      s.items.append({NumItem::Comma, QString(), QChar()});
    } else if (c == QLatin1Char('%')) {
      s.percent = true;
      literal(QStringLiteral("%"));
    } else {
      literal(QString(c));
    }
  }
  // A comma with an integer placeholder on both sides groups thousands; commas after the last integer
  // placeholder (before the point) scale by 1000 each.
  QList<NumItem> kept;
  // Whether an integer placeholder came before the current comma.
  bool seenDigit = false;
  for (qsizetype i = 0; i < s.items.size(); ++i) {
    const NumItem& it = s.items[i];
    if (it.kind != NumItem::Comma) {
      if (it.kind == NumItem::IntDigit) seenDigit = true;
      kept.append(it);
      continue;
    }
    bool digitAfter = false;
    // Looks for an integer placeholder after this comma, up to the point. In "#,##0" one follows,
    // so the mask groups; in "0,," none does, so both commas scale, dividing by 10^6 in all.
    for (qsizetype j = i + 1; j < s.items.size() && s.items[j].kind != NumItem::Point; ++j)
      if (s.items[j].kind == NumItem::IntDigit) digitAfter = true;
    // A comma with no integer placeholder before it is kept as a literal ','.
    if (seenDigit && digitAfter) s.grouping = true;
    else if (seenDigit) ++s.scaleThousands;
    else kept.append({NumItem::Literal, QStringLiteral(","), QChar()});
  }
  s.items = kept;
  return s;
}

// Places the Decimal's digits into the section's slots. It takes the value unrounded and applies
// the percent shift, thousands scaling, exponent and rounding itself.
QString renderNumber(const NumSection& s, Decimal d) {
  const RegionalSettings& rs = RegionalSettings::current();
  if (s.percent) d.shift(2);
  if (s.scaleThousands) d.shift(-3 * s.scaleThousands);
  int exponent = 0;
  // Zero keeps exponent 0 and prints as zeros with an exponent of 0.
  if (!s.expLetter.isNull() && !d.isZero()) {
    // The mantissa gets as many integer digits as the mask has integer places (at least one).
    const int places = qMax(s.intSlots, 1);
    auto magnitude = [](const Decimal& x) {
      if (!x.whole.isEmpty()) return int(x.whole.size());
      int zeros = 0;
      while (zeros < x.frac.size() && x.frac[zeros] == QLatin1Char('0')) ++zeros;
      return -zeros;
    };
    // magnitude is the count of integer digits, or minus the count of leading zero fraction
    // digits. With "0.00E+00", 1234.5 has magnitude 4 and exponent 3, giving mantissa 1.2345,
    // rounded to 1.23. 0.00123 has magnitude -2 and exponent -3.
    exponent = magnitude(d) - places;
    d.shift(-exponent);
    d.roundTo(s.fracSlots);
    if (d.whole.size() > places) {  // 9.996 -> 10.00: one more step
      d.shift(-1);
      ++exponent;
    }
  }
  // Rounds the plain value. In scientific form it only trims the zero that the carry step moved
  // into the fraction.
  d.roundTo(s.fracSlots);
  QString whole = d.whole;
  // The number of integer digits to zero-fill on the left. In "#,#00" the slots are #, #, 0, 0
  // with firstZeroInt 2, so minWhole is 2 and 5 prints as "05".
  const int minWhole = s.firstZeroInt < 0 ? 0 : s.intSlots - s.firstZeroInt;
  if (whole.size() < minWhole) whole = whole.rightJustified(minWhole, QLatin1Char('0'));

  // "#" fraction places hide the trailing zeros of the fraction.
  QList<bool> hidden(s.fracSlots, false);
  {
    QList<QChar> ph;
    for (const NumItem& it : s.items)
      if (it.kind == NumItem::FracDigit) ph.append(it.placeholder);
    // Walks leftwards from the last fraction slot and stops at the first digit that shows, so only
    // trailing zeros under '#' are hidden. Under "0.0#", 1.50 shows as "1.5" but 1.05 shows in
    // full.
    for (int k = s.fracSlots - 1; k >= 0; --k) {
      if (ph[k] == QLatin1Char('#') && d.frac[k] == QLatin1Char('0')) hidden[k] = true;
      else break;
    }
  }

  QString out;
  int intSlot = 0, fracSlot = 0;
  bool wholeDone = false;
  const qsizetype n = whole.size();
  // Appends integer digits. When the section groups, the regional thousands separator follows each
  // digit that has a multiple of three digits to its right.
  auto emitDigits = [&](qsizetype from, qsizetype to) {  // whole[from, to)
    for (qsizetype k = from; k < to; ++k) {
      out += whole[k];
      const qsizetype fromRight = n - 1 - k;
      if (s.grouping && fromRight > 0 && fromRight % 3 == 0) out += rs.thousandsSeparator;
    }
  };
  for (const NumItem& it : s.items) {
    switch (it.kind) {
      case NumItem::Literal: out += it.text; break;
      case NumItem::IntDigit: {
        const int fromRight = s.intSlots - 1 - intSlot;  // digit position this slot stands for
        // The first slot also takes every digit the slots cannot hold, so no integer digit is
        // lost. 1234567 under "#,##0" (four slots) emits "123" here, then 4, 5, 6 and 7, giving
        // 1,234,567 with the regional separator.
        if (intSlot == 0 && n > s.intSlots) emitDigits(0, n - s.intSlots);
        const qsizetype k = n - 1 - fromRight;
        // A slot left of the value's digits prints nothing, whether it is '#' or '0'; the zero
        // fill comes from the minWhole padding.
        if (k >= 0) emitDigits(k, k + 1);
        ++intSlot;
        wholeDone = true;
        break;
      }
      case NumItem::Point:
        // With no integer placeholder before it, the integer digits still print here, ahead of the
        // separator.
        if (!wholeDone) emitDigits(0, n);
        wholeDone = true;
        out += rs.decimalSeparator;
        break;
      case NumItem::FracDigit:
        if (!wholeDone) emitDigits(0, n);
        wholeDone = true;
        if (!hidden[fracSlot]) out += d.frac[fracSlot];
        ++fracSlot;
        break;
      // The parser removed every comma, so this case does nothing.
      case NumItem::Comma: break;
      case NumItem::Exponent: {
        if (!wholeDone) emitDigits(0, n);
        wholeDone = true;
        out += s.expLetter;
        // A negative exponent always shows its minus, while '+' shows only when the mask wrote
        // "E+". The digits are zero-padded to the mask's count.
        if (exponent < 0) out += QLatin1Char('-');
        else if (s.expPlus) out += QLatin1Char('+');
        out += QString::number(qAbs(exponent)).rightJustified(s.expDigits, QLatin1Char('0'));
        break;
      }
    }
  }
  return out;
}

// Splits at each ';' outside quotes. A backslash and its character are copied together so that
// "\;" does not split, and the quotes stay in the text for the section parser.
QStringList splitSections(const QString& mask) {
  QStringList parts;
  QString cur;
  bool quoted = false;
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    if (c == QLatin1Char('"')) quoted = !quoted;
    if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
      cur += c;
      cur += mask[++i];
      continue;
    }
    if (c == QLatin1Char(';') && !quoted) {
      parts.append(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last part is always appended, so a mask without ';' gives one section and "0;" gives two,
  // the second empty.
  parts.append(cur);
  return parts;
}

// A report formats every cell of a column with one mask: what a mask reads as is worked out once a thread
// (the few in use kept; copies share the parsed lists).
template <typename T, typename Read>
T readOnce(const QString& mask, Read read) {
  // There is one cache per result type and reader in each thread, so no locking is needed. At 64
  // masks the cache is emptied all at once rather than losing one entry.
  thread_local QHash<QString, T> known;
  if (const auto it = known.constFind(mask); it != known.constEnd()) return *it;
  if (known.size() >= 64) known.clear();
  return *known.insert(mask, read(mask));
}

// Chooses the section: the second for negatives and the third for zero, when present and
// non-empty. Those sections write their own sign, so none is added.
QString formatDecimal(const Decimal& d, bool negative, const QString& mask) {
  const QStringList sections = readOnce<QStringList>(mask, splitSections);
  QString section = sections[0];
  bool addSign = negative;
  if (negative && sections.size() > 1 && !sections[1].isEmpty()) {
    section = sections[1];
    addSign = false;
  } else if (d.isZero() && sections.size() > 2 && !sections[2].isEmpty()) {
    section = sections[2];
    addSign = false;
  }
  const NumSection s = readOnce<NumSection>(section, parseNumberSection);  // a shared copy: nothing below can drop it
  // This rounded copy only tests whether the shown digits are all zero; renderNumber rounds its
  // own copy of d.
  Decimal rounded = d;
  if (s.percent) rounded.shift(2);
  if (s.scaleThousands) rounded.shift(-3 * s.scaleThousands);
  rounded.roundTo(s.fracSlots);
  const QString body = renderNumber(s, d);
  // A value that rounds to zero shows no minus sign.
  const bool showsZero = s.expLetter.isNull() ? rounded.isZero() : d.isZero();
  return addSign && !showsZero ? QLatin1Char('-') + body : body;
}

// ---- date masks ----

bool isDateLetter(QChar c) { return QStringLiteral("dmyhnsqwc").contains(c.toLower()); }

// One date-mask element: a run of one letter with its length, literal text, or an AM/PM marker.
struct DateToken {
  QChar letter;  // lower-case letter; 0 for a literal; 'a' for an AM/PM marker
  // The run length, e.g. 4 for "dddd"; for a marker, its length (3, 4 or 5).
  int count = 0;
  QString text;  // literal text, or the AM/PM marker as written
};

// Markers are matched, ignoring case, before letters so that the 'm' in "AM/PM" is not read as a
// month. A run of one letter is grouped regardless of case, so "Dd" is one 'd' run of 2.
QList<DateToken> tokenizeDate(const QString& mask) {
  QList<DateToken> tokens;
  const RegionalSettings& rs = RegionalSettings::current();
  auto literal = [&](const QString& t) {
    if (!tokens.isEmpty() && tokens.back().letter.isNull()) tokens.back().text += t;
    else tokens.append({QChar(), 0, t});
  };
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    const QString rest = mask.mid(i);
    if (rest.startsWith(QLatin1String("AM/PM"), Qt::CaseInsensitive) || rest.startsWith(QLatin1String("AMPM"), Qt::CaseInsensitive)) {
      // AM/PM is five characters and AMPM four; the text is kept as written so its case can be
      // reused.
      const int len = rest[2] == QLatin1Char('/') ? 5 : 4;
      tokens.append({QLatin1Char('a'), len, rest.left(len)});
      i += len - 1;
    } else if (rest.startsWith(QLatin1String("A/P"), Qt::CaseInsensitive)) {
      tokens.append({QLatin1Char('a'), 3, rest.left(3)});
      i += 2;
    } else if (c == QLatin1Char('"')) {
      const qsizetype end = mask.indexOf(QLatin1Char('"'), i + 1);
      literal(mask.mid(i + 1, (end < 0 ? mask.size() : end) - i - 1));
      i = end < 0 ? mask.size() : end;
    } else if (c == QLatin1Char('\\')) {
      if (i + 1 < mask.size()) literal(QString(mask[++i]));
    } else if (c == QLatin1Char('/')) {
      // '/' and ':' stand for the regional date and time separators.
      literal(QString(rs.dateSeparator()));
    } else if (c == QLatin1Char(':')) {
      literal(QString(rs.timeSeparator()));
    } else if (isDateLetter(c)) {
      int n = 1;
      while (i + n < mask.size() && mask[i + n].toLower() == c.toLower()) ++n;
      tokens.append({c.toLower(), n, QString()});
      i += n - 1;
    } else {
      literal(QString(c));
    }
  }
  return tokens;
}

// True when the mask has any letter run or marker outside quotes and escapes.
bool hasDateTokens(const QString& mask) {
  for (const DateToken& t : tokenizeDate(mask))
    if (!t.letter.isNull()) return true;
  return false;
}

// Looks for an unquoted, unescaped '0' or '#'. Format uses this to prefer a number reading over a
// date reading.
bool hasDigitPlaceholders(const QString& mask) {
  bool quoted = false;
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    if (c == QLatin1Char('"')) quoted = !quoted;
    else if (c == QLatin1Char('\\')) ++i;
    else if (!quoted && (c == QLatin1Char('0') || c == QLatin1Char('#'))) return true;
  }
  return false;
}

QString two(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

// Renders the tokens in order. The locale named by the regional settings supplies the day and
// month names and the AM/PM texts.
QString renderDate(const QDateTime& dt, const QList<DateToken>& tokens) {
  const RegionalSettings& rs = RegionalSettings::current();
  const QLocale loc(rs.localeName);
  const QDate date = dt.date();
  const QTime time = dt.time();
  bool twelveHour = false;
  // A marker anywhere makes every hour token 12-hour.
  for (const DateToken& t : tokens)
    if (t.letter == QLatin1Char('a')) twelveHour = true;

  // An 'm' run of one or two means minutes when the nearest letter before it is 'h', or else when
  // the nearest letter after it is 's'. In "hh:mm" and "mm:ss" it is minutes; in "dd/mm/yy" it is
  // the month.
  auto isMinute = [&](qsizetype i) {
    if (tokens[i].count > 2) return false;
    for (qsizetype j = i - 1; j >= 0; --j)
      if (!tokens[j].letter.isNull()) {
        if (tokens[j].letter == QLatin1Char('h')) return true;
        break;
      }
    for (qsizetype j = i + 1; j < tokens.size(); ++j)
      if (!tokens[j].letter.isNull()) return tokens[j].letter == QLatin1Char('s');
    return false;
  };

  QString out;
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    const DateToken& t = tokens[i];
    const int n = t.count;
    switch (t.letter.unicode()) {
      case 0: out += t.text; break;
      // One or two: the day number. Three or four: the short or long weekday name. Five: the
      // regional short date. Six or more: the regional long date.
      case 'd':
        if (n == 1) out += QString::number(date.day());
        else if (n == 2) out += two(date.day());
        else if (n == 3) out += loc.dayName(date.dayOfWeek(), QLocale::ShortFormat);
        else if (n == 4) out += loc.dayName(date.dayOfWeek(), QLocale::LongFormat);
        else if (n == 5) out += date.toString(rs.shortDateFormat);
        else out += loc.toString(date, rs.longDateFormat);
        break;
      case 'm':
        if (isMinute(i)) out += n == 1 ? QString::number(time.minute()) : two(time.minute());
        else if (n == 1) out += QString::number(date.month());
        else if (n == 2) out += two(date.month());
        else if (n == 3) out += loc.monthName(date.month(), QLocale::ShortFormat);
        else out += loc.monthName(date.month(), QLocale::LongFormat);
        break;
      case 'y':
        // A single 'y' is the day of the year, two give the year's last two digits, and three or
        // more give the year padded to four.
        if (n == 1) out += QString::number(date.dayOfYear());
        else if (n == 2) out += two(date.year() % 100);
        else out += QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
        break;
      case 'h': {
        int h = time.hour();
        // Hour 0 becomes 12, and 13 to 23 become 1 to 11.
        if (twelveHour) h = h % 12 == 0 ? 12 : h % 12;
        out += n == 1 ? QString::number(h) : two(h);
        break;
      }
      case 'n': out += n == 1 ? QString::number(time.minute()) : two(time.minute()); break;
      case 's': out += n == 1 ? QString::number(time.second()) : two(time.second()); break;
      case 'q': out += QString::number((date.month() - 1) / 3 + 1); break;
      case 'w':
        // Qt's Monday 1 to Sunday 7 become 2 to 7 and 1; "ww" prints Qt's week number.
        if (n == 1) out += QString::number(date.dayOfWeek() % 7 + 1);  // Sunday = 1
        else out += QString::number(date.weekNumber());
        break;
      case 'c': out += dateToString(dt); break;
      case 'a': {
        const bool pm = time.hour() >= 12;
        // AMPM uses the locale's texts. A/P prints the written first or third character, so "a/p"
        // gives lower case. AM/PM prints the written first two or last two characters.
        if (n == 4) {
          out += pm ? loc.pmText() : loc.amText();
        } else if (n == 3) {
          const QChar ch = pm ? t.text[2] : t.text[0];
          out += ch;
        } else {
          const QString part = pm ? t.text.mid(3, 2) : t.text.left(2);
          out += part;
        }
        break;
      }
      default: out += t.text; break;
    }
  }
  return out;
}

// Names are matched trimmed and ignoring case. nullopt means the mask is not a named format, so
// Format reads it as a mask.
std::optional<QString> namedFormat(const Value& v, const QString& name) {
  const RegionalSettings& rs = RegionalSettings::current();
  const QString key = name.trimmed().toLower();
  // Numbers and booleans pass as they are, Empty reads as 0, numeric text goes through CDbl, and
  // dates become their OLE date number. Anything else has no number reading.
  auto number = [&]() -> std::optional<Value> {
    if (v.isNumber() || v.type() == Value::Type::Bool) return v;
    if (v.isEmpty()) return Value(0);
    if (v.isText() && IsNumeric(v)) return Value(CDbl(v));
    if (v.isDate()) return Value(toOleDate(v.asDate()));
    return std::nullopt;
  };
  // Dates pass as they are, text goes through the regional date parser, and numbers are read as
  // OLE dates.
  auto date = [&]() -> std::optional<QDateTime> {
    if (v.isDate()) return v.asDate();
    if (v.isText()) return parseRegionalDate(v.asText());
    if (v.isNumber()) return fromOleDate(CDbl(v));
    return std::nullopt;
  };
  auto orText = [&](std::optional<QString> s) { return s ? *s : CStr(v); };

  if (key == QLatin1String("general number")) {
    auto n = number();
    if (!n) return CStr(v);
    // True prints -1 and False prints 0.
    if (n->type() == Value::Type::Bool) return QString::number(n->asBool() ? -1 : 0);
    return CStr(*n);
  }
  if (key == QLatin1String("currency")) {
    auto n = number();
    if (!n) return CStr(v);
    // The regional currency digit count sets the fraction zeros; 2 gives "#,##0.00".
    QString mask = QStringLiteral("#,##0");
    if (rs.currencyDigits > 0) mask += QLatin1Char('.') + QString(rs.currencyDigits, QLatin1Char('0'));
    const QString prefix = rs.currencySymbol + (rs.currencySymbolSpace ? QStringLiteral(" ") : QString());
    const QString body = formatNumber(*n, mask);
    // A negative body has its minus moved in front of the symbol.
    return body.startsWith(QLatin1Char('-')) ? QLatin1Char('-') + prefix + body.mid(1) : prefix + body;
  }
  if (key == QLatin1String("fixed"))
    return orText(number() ? std::optional(formatNumber(*number(), QStringLiteral("0.00"))) : std::nullopt);
  if (key == QLatin1String("standard"))
    return orText(number() ? std::optional(formatNumber(*number(), QStringLiteral("#,##0.00"))) : std::nullopt);
  if (key == QLatin1String("percent"))
    return orText(number() ? std::optional(formatNumber(*number(), QStringLiteral("0.00%"))) : std::nullopt);
  if (key == QLatin1String("scientific"))
    return orText(number() ? std::optional(formatNumber(*number(), QStringLiteral("0.00E+00"))) : std::nullopt);
  // The yes/no and on/off words follow whether the locale name starts with "es"; the true/false
  // words come from the regional settings.
  const bool es = rs.localeName.startsWith(QLatin1String("es"));
  auto yesNo = [&](const QString& yes, const QString& no) -> QString {
    auto n = number();
    if (!n) return CStr(v);
    // Any nonzero number gives the first word; a value with no number reading prints as text.
    return CDbl(*n) != 0 ? yes : no;
  };
  if (key == QLatin1String("yes/no")) return yesNo(es ? QStringLiteral("Sí") : QStringLiteral("Yes"), QStringLiteral("No"));
  if (key == QLatin1String("true/false")) return yesNo(rs.trueText, rs.falseText);
  if (key == QLatin1String("on/off"))
    return yesNo(es ? QStringLiteral("Activado") : QStringLiteral("On"), es ? QStringLiteral("Desactivado") : QStringLiteral("Off"));

  const QLocale loc(rs.localeName);
  if (key == QLatin1String("general date")) {
    auto d = date();
    return d ? dateToString(*d) : CStr(v);
  }
  if (key == QLatin1String("long date")) {
    auto d = date();
    return d ? loc.toString(d->date(), rs.longDateFormat) : CStr(v);
  }
  if (key == QLatin1String("medium date")) {
    auto d = date();
    return d ? formatDate(*d, QStringLiteral("dd-mmm-yy")) : CStr(v);
  }
  if (key == QLatin1String("short date")) {
    auto d = date();
    return d ? d->date().toString(rs.shortDateFormat) : CStr(v);
  }
  if (key == QLatin1String("long time")) {
    auto d = date();
    return d ? d->time().toString(rs.longTimeFormat) : CStr(v);
  }
  if (key == QLatin1String("medium time")) {
    auto d = date();
    return d ? formatDate(*d, QStringLiteral("hh:nn AM/PM")) : CStr(v);
  }
  if (key == QLatin1String("short time")) {
    auto d = date();
    return d ? formatDate(*d, QStringLiteral("hh:nn")) : CStr(v);
  }
  // The name matches no named format.
  return std::nullopt;
}

}  // namespace

// Null prints as an empty string and an empty mask falls back to CStr. Currency and Int keep all
// their digits exactly; every other type goes through CDbl and the 15-digit Decimal.
QString formatNumber(const Value& number, const QString& mask) {
  if (number.isNull()) return QString();
  if (mask.isEmpty()) return CStr(number);
  switch (number.type()) {
    case Value::Type::Currency: return formatDecimal(decimalOf(number.asCurrency()), number.asCurrency().raw() < 0, mask);
    case Value::Type::Int: {
      Decimal d;
      const qint64 i = number.asInt();
      // The digits come from the decimal text with the '-' removed, so even the most negative
      // qint64 is never negated.
      d.whole = QString::number(i).remove(QLatin1Char('-'));
      d.normalize();
      return formatDecimal(d, i < 0, mask);
    }
    default: {
      const double x = CDbl(number);
      // x < 0 is false for -0.0, so negative zero prints without a sign.
      return formatDecimal(decimalOf(x), x < 0, mask);
    }
  }
}

QString formatDate(const QDateTime& dt, const QString& mask) {
  // An empty date mask falls back to dateToString.
  if (mask.isEmpty()) return dateToString(dt);
  return renderDate(dt, tokenizeDate(mask));
}

// Named formats come first, then the whole-mask '>' and '<' case changes. Otherwise a mask with
// digit placeholders is a number mask, and one with date letters but no placeholders is a date
// mask.
QString Format(const Value& v, const QString& mask) {
  if (v.isNull()) return QString();
  if (mask.isEmpty()) return CStr(v);
  if (auto named = namedFormat(v, mask)) return *named;
  if (mask == QLatin1String(">")) return CStr(v).toUpper();
  if (mask == QLatin1String("<")) return CStr(v).toLower();

  const bool numberMask = hasDigitPlaceholders(mask);
  const bool dateMask = !numberMask && hasDateTokens(mask);
  switch (v.type()) {
    // Empty prints as 0 under a number mask and as nothing otherwise.
    case Value::Type::Empty: return numberMask ? formatNumber(Value(0), mask) : QString();
    // A date under a mask that is not a date mask prints its OLE date number.
    case Value::Type::Date: return dateMask ? formatDate(v.asDate(), mask) : formatNumber(Value(toOleDate(v.asDate())), mask);
    case Value::Type::Text:
      if (dateMask) {
        // Text under a date mask is tried as a regional date, then as a number read as an OLE
        // date. If neither parses, it is returned unchanged.
        if (auto dt = parseRegionalDate(v.asText())) return formatDate(*dt, mask);
        if (auto d = parseRegionalNumber(v.asText())) return formatDate(fromOleDate(*d), mask);
        return v.asText();
      }
      // Text that parses as a regional number is formatted as that number; any other text is
      // returned unchanged.
      if (auto d = parseRegionalNumber(v.asText())) return formatNumber(Value(*d), mask);
      return v.asText();
    default:
      // Under a date mask, any other value is read as an OLE date through CDbl.
      if (dateMask) return formatDate(fromOleDate(CDbl(v)), mask);
      return formatNumber(v, mask);
  }
}

}  // namespace rt
