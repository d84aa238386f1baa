#pragma once
#include <QString>
#include <QVector>

namespace adodb {

struct SqlToken {
  enum Kind { Space, Comment, Word, QuotedIdent, String, Number, Variable, Symbol };
  Kind kind;
  QString text;  // exactly as written (strings keep their quotes and N prefix, names their brackets or quotes)

  bool isWord(const char* upper) const { return kind == Word && text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0; }
  bool isSymbol(const char* s) const { return kind == Symbol && text == QLatin1String(s); }
  bool significant() const { return kind != Space && kind != Comment; }
};

// Splits SQL Server text into tokens. Quoted literals ('..' with '' inside, N'..'), [names], "names",
// `names` (the embedded database's quoting, which a site's mask may use), comments (-- to the end of the
// line, CR included; /* */) are single tokens, so nothing inside them is ever seen as a keyword. An
// unterminated literal runs to the end of the text.
QVector<SqlToken> tokenizeSql(const QString& sql);

}  // namespace adodb
