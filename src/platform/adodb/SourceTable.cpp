/*
 * Finds the single table a query reads by tokenizing it, dropping blanks and comments, and
 * scanning for the first FROM outside any parentheses. The name after FROM loses its dotted
 * prefixes, then an optional hint and alias are skipped. If a comma, a join word or UNION follows,
 * the query reads more than one table and the result is empty. A text that is one bare or quoted
 * name is taken as the table itself.
 */
#include "platform/adodb/SourceTable.h"

#include "platform/adodb/SqlTokenizer.h"

namespace adodb {

namespace {

// Strips the outer brackets or quotes of a quoted name, so "[Clients]" gives "Clients" and
// "[a]]b]" gives "a]b". A plain word is returned as written.
QString identifierText(const SqlToken& t) {
  if (t.kind == SqlToken::QuotedIdent) {
    // The closing quote doubled inside the name stands for itself.
    const QChar close = t.text.startsWith(QLatin1Char('[')) ? QLatin1Char(']') : t.text.front();
    QString inner = t.text.mid(1, t.text.size() - 2);
    return inner.replace(QString(2, close), QString(close));
  }
  return t.text;
}

// Index past a table hint "WITH (...)" starting at k; k itself when there is none.
int afterHint(const QVector<SqlToken>& t, int k) {
  // Only a WITH followed directly by "(" counts as a hint; otherwise nothing is consumed and k
  // comes back unchanged.
  if (k >= t.size() || !t[k].isWord("WITH") || k + 1 >= t.size() || !t[k + 1].isSymbol("(")) return k;
  // Depth counting skips nested parentheses inside the hint along with it. A hint that is never
  // closed runs to the end of the tokens.
  int d = 0;
  for (; k < t.size(); ++k) {
    if (t[k].isSymbol("(")) ++d;
    else if (t[k].isSymbol(")") && --d == 0) return k + 1;
  }
  return k;
}

}  // namespace

QString sourceTable(const QString& sql) {
  QVector<SqlToken> all = tokenizeSql(sql);
  QVector<SqlToken> t;
  for (const SqlToken& k : all)
    if (k.significant()) t.append(k);
  // A lone name such as "Clients" or "[Clients]" is itself the table.
  if (t.size() == 1 && (t[0].kind == SqlToken::Word || t[0].kind == SqlToken::QuotedIdent)) return identifierText(t[0]);
  // Counting depth keeps a FROM inside a subquery, whether in the select list or in WHERE, from
  // being taken.
  int depth = 0;
  for (int i = 0; i < t.size(); ++i) {
    if (t[i].isSymbol("(")) ++depth;
    else if (t[i].isSymbol(")")) --depth;
    else if (depth == 0 && t[i].isWord("FROM")) {
      int k = i + 1;
      // FROM followed by "(" (a derived table) or by nothing gives "".
      if (k >= t.size() || (t[k].kind != SqlToken::Word && t[k].kind != SqlToken::QuotedIdent)) return {};
      QString name = identifierText(t[k]);
      // owner / database prefixes: keep the last part
      while (k + 2 < t.size() && t[k + 1].isSymbol(".") && (t[k + 2].kind == SqlToken::Word || t[k + 2].kind == SqlToken::QuotedIdent)) {
        k += 2;
        name = identifierText(t[k]);
      }
      ++k;
      // optional hint and alias, then the end of the FROM part
      k = afterHint(t, k);
      // "AS alias" skips two tokens. A bare word that is not a clause or join keyword is taken as
      // the alias.
      if (k < t.size() && t[k].isWord("AS")) k += 2;
      else if (k < t.size() && t[k].kind == SqlToken::Word &&
               !(t[k].isWord("WHERE") || t[k].isWord("ORDER") || t[k].isWord("GROUP") || t[k].isWord("UNION") || t[k].isWord("WITH") ||
                 t[k].isWord("HAVING") || t[k].isWord("JOIN") || t[k].isWord("INNER") || t[k].isWord("LEFT") || t[k].isWord("RIGHT") ||
                 t[k].isWord("CROSS") || t[k].isWord("FULL") || t[k].isWord("OUTER")))
        ++k;
      // A hint may also follow the alias, as in "FROM T x WITH (NOLOCK)".
      k = afterHint(t, k);
      // For example, "FROM A, B" and "FROM A a JOIN B" end here with "", while "FROM A WHERE ..."
      // returns "A".
      if (k < t.size() && (t[k].isSymbol(",") || t[k].isWord("JOIN") || t[k].isWord("INNER") || t[k].isWord("LEFT") ||
                           t[k].isWord("RIGHT") || t[k].isWord("CROSS") || t[k].isWord("FULL") || t[k].isWord("UNION")))
        return {};
      return name;
    }
  }
  return {};
}

}  // namespace adodb
