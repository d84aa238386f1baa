/*
 * Splits SQL text into a flat list of tokens that, joined in order, give back the input exactly,
 * since each branch takes the characters from start up to i. Each branch of the main loop
 * recognizes one token kind by its first one or two characters and advances past it. The quoted
 * kinds share one scanner that handles doubled closing quotes.
 */
#include "platform/adodb/SqlTokenizer.h"

namespace adodb {

namespace {

// "#" may start a word, so a temporary table name like "#tmp" is a single Word token. "$" may only
// follow the first character.
bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#'); }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('$'); }

// Returns the index just past the closing quote, or the text length when the literal is never
// closed. For 'it''s', the doubled quote is stepped over and the scan stops after the final quote.
int quotedEnd(const QString& s, int i, QChar close) {
  // i is just after the opening quote; a doubled closing quote stands for itself
  const int n = s.size();
  while (i < n) {
    if (s[i] == close) {
      if (i + 1 < n && s[i + 1] == close) {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  return n;
}

}  // namespace

QVector<SqlToken> tokenizeSql(const QString& s) {
  QVector<SqlToken> out;
  const int n = s.size();
  int i = 0;
  auto push = [&](SqlToken::Kind k, int from, int to) { out.append({k, s.mid(from, to - from)}); };
  while (i < n) {
    const QChar c = s[i];
    const int start = i;
    if (c.isSpace()) {
      while (i < n && s[i].isSpace()) ++i;
      push(SqlToken::Space, start, i);
    } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
      while (i < n && s[i] != QLatin1Char('\n') && s[i] != QLatin1Char('\r')) ++i;
      // A line comment stops before the CR or LF, which then begins a Space token.
      push(SqlToken::Comment, start, i);
    } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
      const int end = s.indexOf(QLatin1String("*/"), i + 2);
      i = end < 0 ? n : end + 2;
      push(SqlToken::Comment, start, i);
    } else if (c == QLatin1Char('\'')) {
      i = quotedEnd(s, i + 1, QLatin1Char('\''));
      push(SqlToken::String, start, i);
    } else if ((c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
      // "N'...'" and "n'...'" form one String token. This is tested before words, so the N does
      // not become a Word of its own.
      i = quotedEnd(s, i + 2, QLatin1Char('\''));
      push(SqlToken::String, start, i);
    } else if (c == QLatin1Char('[')) {
      i = quotedEnd(s, i + 1, QLatin1Char(']'));
      push(SqlToken::QuotedIdent, start, i);
    } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
      i = quotedEnd(s, i + 1, c);
      push(SqlToken::QuotedIdent, start, i);
    } else if (c == QLatin1Char('@')) {
      ++i;
      // A "@@" system variable such as @@ROWCOUNT is one token that keeps its second "@".
      if (i < n && s[i] == QLatin1Char('@')) ++i;
      while (i < n && isWordChar(s[i])) ++i;
      push(SqlToken::Variable, start, i);
    } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
      while (i < n && (s[i].isDigit() || s[i] == QLatin1Char('.'))) ++i;
      // An exponent is taken only when a digit follows the "e" or its sign, so in "12e" the "e"
      // starts a separate Word.
      if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E')) && i + 1 < n &&
          (s[i + 1].isDigit() || ((s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-')) && i + 2 < n && s[i + 2].isDigit()))) {
        i += 2;
        while (i < n && s[i].isDigit()) ++i;
      }
      // Digits and dots are taken in any mix, so "1.2.3" is one Number token.
      push(SqlToken::Number, start, i);
    } else if (isWordStart(c)) {
      while (i < n && isWordChar(s[i])) ++i;
      push(SqlToken::Word, start, i);
    } else {
      // Each of these pairs is one Symbol. Any other character, including "(", "," and a lone "+",
      // is a Symbol of its own.
      static const char* twoChar[] = {"<=", ">=", "<>", "!=", "||", "!<", "!>"};
      bool two = false;
      if (i + 1 < n)
        for (const char* t : twoChar)
          if (s[i] == QLatin1Char(t[0]) && s[i + 1] == QLatin1Char(t[1])) two = true;
      i += two ? 2 : 1;
      push(SqlToken::Symbol, start, i);
    }
  }
  return out;
}

}  // namespace adodb
