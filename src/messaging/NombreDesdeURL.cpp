/*
 * Decodes percent escapes in place, using valorHex to check each hexadecimal digit, then makes the
 * text a file name by swapping "/" for "\" and blanks for "_".
 */
#include "messaging/NombreDesdeURL.h"

namespace {

int valorHex(QChar c) {
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
  if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
  if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
  return -1;
}

}  // namespace

QString NombreDesdeURL(QString& sValor, bool MasComoBlanco) {
  if (MasComoBlanco) sValor.replace(QLatin1Char('+'), QLatin1Char(' '));
  // A literal percent sign waits as NUL until the other codes are done.
  sValor.replace(QStringLiteral("%25"), QString(QChar(0)));
  qsizetype desde = 0;
  while ((desde = sValor.indexOf(QLatin1Char('%'), desde)) >= 0) {
    // Both digits must exist: a "%4" at the very end has desde + 2 out of range and is left alone.
    const bool caben = desde + 2 < sValor.size();
    const int alto = caben ? valorHex(sValor.at(desde + 1)) : -1;
    const int bajo = caben ? valorHex(sValor.at(desde + 2)) : -1;
    if (alto < 0 || bajo < 0) {
      ++desde;  // not an escape: left as text
      continue;
    }
    // Every occurrence of this escape, in either letter case, becomes its character at once, so a
    // later "%41" also turns into "A". The search resumes at the same position, which now holds
    // the decoded character.
    sValor.replace(sValor.mid(desde, 3), QString(QChar(alto * 16 + bajo)), Qt::CaseInsensitive);
  }
  // The held percent signs come back only now, so "%2541" gives "%41" and not "A".
  sValor.replace(QChar(0), QLatin1Char('%'));
  // This runs after decoding, so an encoded "%2F" also ends as "\".
  sValor.replace(QLatin1Char('/'), QLatin1Char('\\'));
  // A copy is changed, so `sValor` keeps its blanks while the returned name has "_".
  return QString(sValor).replace(QLatin1Char(' '), QLatin1Char('_'));
}
