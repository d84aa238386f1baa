/*
 * Translates a batch of SQL Server statements into SQLite statements. The text is tokenized once.
 * parseRange walks the tokens and splits them into statements where statementEnd finds a boundary.
 * Each IF becomes a numbered condition query, and the statements in its branches refer back to it
 * by index and truth value. Each plain statement is rendered token by token, using two plans
 * computed in advance for its range: which "+" operators join text, and which literals or IN lists
 * carry the text collation. Nesting deeper than kMaxNesting abandons the whole batch and returns
 * only an error.
 */
#include "platform/adodb/SqlTranslator.h"

#include <QRegularExpression>
#include <QSet>

#include "platform/adodb/SqlTokenizer.h"
#include "platform/adodb/SqliteCollation.h"

namespace adodb {

namespace {

using Tokens = QVector<SqlToken>;

// True only for a Word token equal, ignoring case, to one of the given words.
bool wordIn(const SqlToken& t, std::initializer_list<const char*> words) {
  if (t.kind != SqlToken::Word) return false;
  for (const char* w : words)
    if (t.isWord(w)) return true;
  return false;
}

// Words that may begin a statement. statementEnd splits before them unless the context shows they
// continue the current statement.
bool isStarter(const SqlToken& t) {
  return wordIn(t, {"SELECT", "INSERT", "UPDATE", "DELETE", "IF", "BEGIN", "COMMIT", "ROLLBACK", "SET", "DECLARE", "CREATE", "DROP",
                    "ALTER", "EXEC", "EXECUTE", "TRUNCATE", "PRINT", "ELSE", "END"});
}

// Names inside WITH (...) that renderWord drops together with their parentheses; they are matched
// against the upper-cased word.
const QSet<QString>& tableHints() {
  static const QSet<QString> h{QStringLiteral("NOLOCK"),       QStringLiteral("READUNCOMMITTED"), QStringLiteral("ROWLOCK"),
                               QStringLiteral("UPDLOCK"),      QStringLiteral("HOLDLOCK"),        QStringLiteral("READPAST"),
                               QStringLiteral("TABLOCK"),      QStringLiteral("TABLOCKX"),        QStringLiteral("PAGLOCK"),
                               QStringLiteral("XLOCK"),        QStringLiteral("NOWAIT"),          QStringLiteral("INDEX"),
                               QStringLiteral("SERIALIZABLE"), QStringLiteral("READCOMMITTED"),   QStringLiteral("REPEATABLEREAD")};
  return h;
}

// Functions whose result is text, so a "+" next to a call to one of them joins strings.
const QSet<QString>& textFunctions() {
  static const QSet<QString> f{QStringLiteral("LTRIM"),     QStringLiteral("RTRIM"),   QStringLiteral("UPPER"), QStringLiteral("LOWER"),
                               QStringLiteral("SUBSTRING"), QStringLiteral("LEFT"),    QStringLiteral("RIGHT"), QStringLiteral("REPLICATE"),
                               QStringLiteral("SPACE"),     QStringLiteral("REPLACE"), QStringLiteral("STR"),   QStringLiteral("CHAR"),
                               QStringLiteral("NCHAR"),     QStringLiteral("TRIM")};
  return f;
}

// Words after SET that mark the statement as a session option, which emitStatement drops.
const QSet<QString>& sessionOptions() {
  static const QSet<QString> o{QStringLiteral("NOCOUNT"),
                               QStringLiteral("XACT_ABORT"),
                               QStringLiteral("DATEFORMAT"),
                               QStringLiteral("ANSI_NULLS"),
                               QStringLiteral("QUOTED_IDENTIFIER"),
                               QStringLiteral("LANGUAGE"),
                               QStringLiteral("ANSI_WARNINGS"),
                               QStringLiteral("ARITHABORT"),
                               QStringLiteral("TRANSACTION"),
                               QStringLiteral("LOCK_TIMEOUT"),
                               QStringLiteral("CONCAT_NULL_YIELDS_NULL"),
                               QStringLiteral("ANSI_PADDING"),
                               QStringLiteral("DATEFIRST"),
                               QStringLiteral("ROWCOUNT")};
  return o;
}

bool isComparison(const SqlToken& t) {
  if (t.kind != SqlToken::Symbol) return false;
  for (const char* op : {"=", "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"})
    if (t.text == QLatin1String(op)) return true;
  return false;
}

// The text between the quotes of a literal token (N prefix dropped, doubled quotes kept).
QString literalBody(const QString& token) {
  // For "N'ab'", open is 1 and close is 4, giving "ab". For an unterminated "'ab" there is no
  // closing quote, so the body runs to the end, giving "ab" again.
  const int open = token.indexOf(QLatin1Char('\''));
  const int close = token.size() > open + 1 && token.endsWith(QLatin1Char('\'')) ? token.size() - 1 : token.size();
  return token.mid(open + 1, close - open - 1);
}

// Numbers and dates compare the same under any collation; leaving them bare keeps numeric and date
// columns on their indexes.
bool caseMatters(const SqlToken& literal) {
  // The body must start and end with a digit and hold only digits, dots, commas, colons, slashes,
  // blanks, "T" or "-" in between. '12', '-3.5' and '10:30' match; 'A1' and the empty body do not,
  // so the empty literal does take the collation.
  static const QRegularExpression numericOrDate(QStringLiteral("^[-+]?\\d([\\d.,:/ T-]*\\d)?$"));
  return !numericOrDate.match(literalBody(literal.text)).hasMatch();
}

// 'yyyy-MM-ddTHH:mm:ss' (the unambiguous form written for the server) becomes the stored form
// 'yyyy-MM-dd HH:mm:ss', so that it compares with stored dates as text.
QString storedDateForm(const QString& literal) {
  static const QRegularExpression iso(QStringLiteral("^'\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d'$"));
  if (!iso.match(literal).hasMatch()) return literal;
  QString out = literal;
  // Index 11 is the "T", because the opening quote and the ten characters of the date come before
  // it.
  out[11] = QLatin1Char(' ');
  return out;
}

// Nesting of IF, BEGIN ... END and TOP (...): each level recurses, so a hostile text could exhaust the stack.
constexpr int kMaxNesting = 128;

class Translator {
 public:
  // The text is tokenized once, and every index used by the class points into t.
  explicit Translator(const QString& sql) : t(tokenizeSql(sql)) {}

  TranslatedBatch run() {
    try {
      // The top level spans every token, and a condition of -1 marks statements that run
      // unconditionally.
      parseRange(0, t.size(), -1, true);
    } catch (const TooDeep&) {
      // When nesting is too deep, the partly built output is discarded and only the error is
      // returned.
      TranslatedBatch failed;
      failed.error = QStringLiteral("The statement is nested too deeply (more than %1 levels of IF, BEGIN or TOP).").arg(kMaxNesting);
      return failed;
    }
    return std::move(out);
  }

 private:
  struct TooDeep {};
  // Counts one level of nesting for the scope of a recursive call.
  class Level {
   public:
    // The count is raised before the check. Levels already built on outer calls lower it again in
    // their destructors as the throw unwinds them.
    explicit Level(int& depth) : m_depth(depth) {
      if (++m_depth > kMaxNesting) throw TooDeep{};
    }
    ~Level() { --m_depth; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

   private:
    int& m_depth;
  };

  Tokens t;
  TranslatedBatch out;
  // Mutable because render, a const method, also counts a level of nesting.
  mutable int m_nesting = 0;

  // Returns end when no significant token follows. prevSig returns begin - 1 when none precedes,
  // so callers test results against these bounds.
  int nextSig(int k, int end) const {
    for (++k; k < end; ++k)
      if (t[k].significant()) return k;
    return end;
  }
  int prevSig(int k, int begin) const {
    for (--k; k >= begin; --k)
      if (t[k].significant()) return k;
    return begin - 1;
  }
  // open must be a "(". Returns end when the parenthesis is never closed; matchingOpen returns
  // begin - 1 in the same case.
  int matchingParen(int open, int end) const {
    int depth = 0;
    for (int k = open; k < end; ++k) {
      if (t[k].isSymbol("(")) ++depth;
      else if (t[k].isSymbol(")") && --depth == 0) return k;
    }
    return end;
  }
  int matchingOpen(int close, int begin) const {
    int depth = 0;
    for (int k = close; k >= begin; --k) {
      if (t[k].isSymbol(")")) ++depth;
      else if (t[k].isSymbol("(") && --depth == 0) return k;
    }
    return begin - 1;
  }
  // True when the next significant token is TRAN, TRANSACTION or WORK, as in "BEGIN TRAN" or
  // "COMMIT WORK".
  bool isTransWord(int k, int end) const {
    const int n = nextSig(k, end);
    return n < end && wordIn(t[n], {"TRAN", "TRANSACTION", "WORK"});
  }
  // BEGIN that opens a block (not BEGIN TRAN).
  bool isBlockBegin(int k, int end) const { return t[k].isWord("BEGIN") && !isTransWord(k, end); }

  // Index just past the statement that starts at `start` (a ";" is left for the caller to skip).
  int statementEnd(int start, int end) const {
    // Scans significant tokens at parenthesis depth 0 and stops at ";" or at the next starter
    // word, unless that word continues the statement. For example, "UPDATE T SET a = 1 DELETE U"
    // splits before DELETE, while the first SET stays part of the UPDATE.
    const SqlToken& head = t[start];
    bool sawValues = false, sawSet = false;
    bool cteMain = head.isWord("WITH");  // WITH c AS (...) SELECT: the SELECT is the same statement
    int depth = 0;
    int prev = start;
    for (int k = nextSig(start, end); k < end; k = nextSig(k, end)) {
      const SqlToken& tk = t[k];
      if (tk.isSymbol("(")) ++depth;
      else if (tk.isSymbol(")")) --depth;
      else if (depth <= 0) {
        if (tk.isSymbol(";")) return k;
        // Once VALUES has been seen, the next SELECT of an INSERT starts a new statement; before
        // that, "INSERT ... SELECT" is a single statement.
        if (tk.isWord("VALUES")) sawValues = true;
        if (isStarter(tk)) {
          const SqlToken& p = t[prev];
          bool split = true;
          if (tk.isWord("SELECT")) {
            // A SELECT after UNION, ALL, EXCEPT, INTERSECT or AS continues a compound query or a
            // CTE.
            if (wordIn(p, {"UNION", "ALL", "EXCEPT", "INTERSECT", "AS"}) || p.isSymbol("(")) split = false;
            if (head.isWord("INSERT") && !sawValues) split = false;
          } else if (tk.isWord("SET")) {
            // Only the first SET belongs to the UPDATE; any later SET starts a new statement.
            if (head.isWord("UPDATE") && !sawSet) {
              split = false;
              sawSet = true;
            }
          } else if (wordIn(tk, {"DELETE", "UPDATE", "INSERT"})) {
            // ON DELETE CASCADE, FOR INSERT, UPDATE of table and trigger definitions
            if (wordIn(head, {"CREATE", "ALTER"}) && (p.isWord("ON") || p.isWord("FOR") || p.isSymbol(","))) split = false;
          } else if (tk.isWord("DROP")) {
            // A DROP inside an ALTER, as in "ALTER TABLE T DROP COLUMN c", stays part of the
            // ALTER.
            if (head.isWord("ALTER")) split = false;
          } else if (tk.isWord("END")) {
            // An END or ELSE that falls inside an open CASE belongs to the expression.
            if (depthCaseOpen(start, k)) split = false;
          } else if (tk.isWord("ELSE")) {
            if (depthCaseOpen(start, k)) split = false;
          }
          if (cteMain && wordIn(tk, {"SELECT", "INSERT", "UPDATE", "DELETE"})) {
            split = false;
            cteMain = false;
          }
          // CREATE TRIGGER, PROCEDURE, PROC or FUNCTION is never split at a starter word, so its
          // whole body up to ";" or the range end is one statement.
          if (head.isWord("CREATE") && isTriggerOrProc(start, end)) split = false;
          if (split) return k;
        }
      }
      prev = k;
    }
    return end;
  }

  // A CASE still open between start and k (its ELSE / END belong to the expression).
  bool depthCaseOpen(int start, int k) const {
    // Counts each CASE against an END from the start of the statement; an END with no open CASE is
    // ignored.
    int open = 0;
    for (int j = start; j < k; ++j) {
      if (t[j].isWord("CASE")) ++open;
      else if (t[j].isWord("END") && open > 0) --open;
    }
    return open > 0;
  }
  bool isTriggerOrProc(int start, int end) const {
    const int n = nextSig(start, end);
    return n < end && wordIn(t[n], {"TRIGGER", "PROCEDURE", "PROC", "FUNCTION"});
  }

  // Walks [begin, end), skipping blanks and ";". IF and block BEGIN go to their own parsers, and
  // every other statement is emitted under cond and whenTrue. An END with no matching BEGIN at
  // this point is skipped.
  void parseRange(int begin, int end, int cond, bool whenTrue) {
    const Level level(m_nesting);
    int i = begin;
    while (i < end) {
      if (!t[i].significant() || t[i].isSymbol(";")) {
        ++i;
        continue;
      }
      if (t[i].isWord("IF")) {
        i = parseIf(i, end, cond, whenTrue);
        continue;
      }
      if (isBlockBegin(i, end)) {
        // The block body lies strictly between BEGIN and its END. When no END is found, close is
        // end and i moves past the range.
        const int close = matchingEnd(i, end);
        parseRange(i + 1, close, cond, whenTrue);
        i = close + 1;
        continue;
      }
      if (t[i].isWord("END")) {
        ++i;
        continue;
      }
      const int e = statementEnd(i, end);
      emitStatement(i, e, cond, whenTrue);
      i = e;
    }
  }

  // CASE also counts as an opening, because a CASE ... END inside the block is closed by an END
  // too.
  int matchingEnd(int beginTok, int end) const {
    int depth = 0;
    for (int k = beginTok; k < end; ++k) {
      if (isBlockBegin(k, end) || t[k].isWord("CASE")) ++depth;
      else if (t[k].isWord("END") && --depth == 0) return k;
    }
    return end;
  }

  // The condition runs from just after IF to the first starter word at parenthesis depth 0, so a
  // SELECT inside "IF EXISTS (SELECT ...)" stays in the condition. For example, "IF @x > 0 SELECT
  // 1 ELSE SELECT 2" gives the condition "SELECT CASE WHEN @x > 0 THEN 1 ELSE 0 END", with "SELECT
  // 1" emitted for true and "SELECT 2" for false.
  int parseIf(int ifTok, int end, int outerCond, bool outerWhen) {
    const Level level(m_nesting);
    int parens = 0;
    int body = end;
    for (int k = ifTok + 1; k < end; ++k) {
      if (t[k].isSymbol("(")) ++parens;
      else if (t[k].isSymbol(")")) --parens;
      else if (parens == 0 && isStarter(t[k]) && !t[k].isWord("ELSE") && !t[k].isWord("END")) {
        body = k;
        break;
      }
    }
    const QString condition =
        QStringLiteral("SELECT CASE WHEN ") + render(ifTok + 1, body).trimmed() + QStringLiteral(" THEN 1 ELSE 0 END");
    // id is the index of this condition in out.conditions. At the same index, parents records the
    // enclosing condition and branch, with -1 at the top level.
    const int id = static_cast<int>(out.conditions.size());
    out.conditions << condition;
    out.parents.append({outerCond, outerWhen});
    int next = parseBranch(body, end, id, true);
    // nextSig(next - 1) finds the first significant token at or after next, so an ELSE right after
    // the true branch is seen.
    const int e = nextSig(next - 1, end);
    if (e < end && t[e].isWord("ELSE")) next = parseBranch(nextSig(e, end), end, id, false);
    return next;
  }

  // A branch is one block, one nested IF or one statement; the result is the index just past it.
  int parseBranch(int start, int end, int cond, bool whenTrue) {
    if (start >= end) return end;
    if (isBlockBegin(start, end)) {
      const int close = matchingEnd(start, end);
      parseRange(start + 1, close, cond, whenTrue);
      return close + 1;
    }
    if (t[start].isWord("IF")) return parseIf(start, end, cond, whenTrue);
    const int e = statementEnd(start, end);
    emitStatement(start, e, cond, whenTrue);
    return e;
  }

  // A session option such as "SET NOCOUNT ON" produces nothing. BEGIN TRAN, COMMIT and ROLLBACK
  // become their own kinds with no SQL text. Every other statement is rendered, and it is dropped
  // if the result is empty.
  void emitStatement(int start, int end, int cond, bool whenTrue) {
    TranslatedStatement st;
    st.condition = cond;
    st.whenTrue = whenTrue;
    const SqlToken& head = t[start];
    if (head.isWord("SET")) {
      const int n = nextSig(start, end);
      // Only a Word after SET can name an option, so "SET @v = 1" is still rendered.
      if (n < end && t[n].kind == SqlToken::Word && sessionOptions().contains(t[n].text.toUpper())) return;
    }
    if (head.isWord("BEGIN") && isTransWord(start, end)) st.kind = TranslatedStatement::Kind::Begin;
    else if (head.isWord("COMMIT")) st.kind = TranslatedStatement::Kind::Commit;
    else if (head.isWord("ROLLBACK")) st.kind = TranslatedStatement::Kind::Rollback;
    else st.sql = render(start, end).trimmed();
    if (st.kind == TranslatedStatement::Kind::Sql && st.sql.isEmpty()) return;
    out.statements.append(st);
  }

  // Is the operand ending at k (inclusive) or starting at k visibly a text?
  bool textOperandBefore(int k, int begin) const {
    // The operand ending at k is text when it is a literal or the closing ")" of a call to a text
    // function, as in "RTRIM(a) + b".
    if (k < begin) return false;
    if (t[k].kind == SqlToken::String) return true;
    if (t[k].isSymbol(")")) {
      const int open = matchingOpen(k, begin);
      const int fn = prevSig(open, begin);
      return fn >= begin && isTextCall(fn, k + 1);
    }
    return false;
  }
  bool textOperandAfter(int k, int end) const {
    if (k >= end) return false;
    if (t[k].kind == SqlToken::String) return true;
    return t[k].kind == SqlToken::Word && isTextCall(k, end);
  }
  // True for a name followed by "(" that is in textFunctions, or for a CONVERT whose first
  // argument is a character type, as in "CONVERT(VARCHAR(10), n)".
  bool isTextCall(int fn, int end) const {
    if (t[fn].kind != SqlToken::Word) return false;
    const int open = nextSig(fn, end);
    if (open >= end || !t[open].isSymbol("(")) return false;
    const QString name = t[fn].text.toUpper();
    if (textFunctions().contains(name)) return true;
    if (name == QLatin1String("CONVERT")) {
      const int ty = nextSig(open, end);
      return ty < end && wordIn(t[ty], {"VARCHAR", "NVARCHAR", "CHAR", "NCHAR", "TEXT", "NTEXT"});
    }
    return false;
  }

  // "+" operators to write as "||": every "+" of an operand chain in which one operand is visibly text.
  QSet<int> textJoins(int begin, int end) const {
    QSet<int> joins;
    QVector<int> chain;
    bool texty = false;
    auto flush = [&]() {
      if (texty)
        for (int p : chain) joins.insert(p);
      chain.clear();
      texty = false;
    };
    int depthBase = 0;
    // "(" suspends the outer chain and ")" resumes it. In "'a' + (1 + 2)", the first "+" becomes
    // "||" and the inner one stays an addition.
    QVector<QPair<QVector<int>, bool>> stack;  // chains suspended by "("
    for (int k = begin; k < end; ++k) {
      const SqlToken& tk = t[k];
      if (!tk.significant()) continue;
      if (tk.isSymbol("(")) {
        stack.append({chain, texty});
        chain.clear();
        texty = false;
        ++depthBase;
        continue;
      }
      if (tk.isSymbol(")")) {
        flush();
        if (!stack.isEmpty()) {
          chain = stack.last().first;
          texty = stack.last().second;
          stack.removeLast();
        }
        --depthBase;
        continue;
      }
      if (tk.isSymbol("+")) {
        chain.append(k);
        if (textOperandBefore(prevSig(k, begin), begin) || textOperandAfter(nextSig(k, end), end)) texty = true;
        continue;
      }
      // Separator words such as WHERE, AND or CASE end a chain; any other word is treated as a
      // column or function name.
      const bool operand = tk.kind == SqlToken::String || tk.kind == SqlToken::Number || tk.kind == SqlToken::QuotedIdent ||
                           tk.kind == SqlToken::Variable || tk.isSymbol(".") || (tk.kind == SqlToken::Word && !isSeparatorWord(tk));
      if (!operand) flush();
    }
    flush();
    return joins;
  }
  static bool isSeparatorWord(const SqlToken& tk) {
    return wordIn(tk, {"SELECT", "FROM",  "WHERE",    "AND", "OR",      "NOT",   "AS",   "ON",    "THEN",   "ELSE",   "WHEN", "END",
                       "CASE",   "IS",    "LIKE",     "IN",  "BETWEEN", "ORDER", "BY",   "GROUP", "HAVING", "VALUES", "SET",  "INTO",
                       "JOIN",   "UNION", "DISTINCT", "TOP", "EXISTS",  "ASC",   "DESC", "LEFT",  "RIGHT",  "INNER",  "OUTER"});
  }

  // On SQL Server every text comparison ignores case and trailing blanks. In SQLite only a column carries
  // that collation, and a function result (LTRIM(col), ISNULL(col, '')) loses it; so a text literal compared
  // with anything carries the collation itself: `x = 'a'` -> `x = 'a' COLLATE ZEN_CI`. For `x IN ('a', 'b')`
  // SQLite takes the left operand's collation, so the collation goes after x. DDL is left as written.
  struct CollationPlan {
    QSet<int> literals;  // literal tokens followed by the collation
    QSet<int> before;    // tokens (IN, or the NOT of NOT IN) preceded by it
  };
  CollationPlan collations(int begin, int end) const {
    CollationPlan plan;
    const int head = firstSig(begin, end);
    if (head < end && wordIn(t[head], {"CREATE", "ALTER", "DROP"})) return plan;
    const QSet<int> assigned = assignments(begin, end, head);
    // An operator next to a literal counts as a comparison unless it is an UPDATE assignment. So
    // "WHERE name = 'ab'" marks 'ab', while "SET name = 'ab'" does not.
    auto comparedBy = [&](int op) { return op >= begin && op < end && isComparison(t[op]) && !assigned.contains(op); };
    for (int k = begin; k < end; ++k) {
      const SqlToken& tk = t[k];
      if (tk.kind == SqlToken::String && caseMatters(tk) && (comparedBy(prevSig(k, begin)) || comparedBy(nextSig(k, end))))
        plan.literals.insert(k);
      if (tk.isWord("IN") && inListComparesText(k, end)) {
        const int p = prevSig(k, begin);
        // For "x NOT IN (...)", the clause goes before NOT, so that "x COLLATE ... NOT IN" keeps
        // it on x.
        plan.before.insert(p >= begin && t[p].isWord("NOT") ? p : k);
      }
    }
    return plan;
  }
  // IN followed by a list of values (not a subquery) holding a text literal.
  bool inListComparesText(int in, int end) const {
    const int open = nextSig(in, end);
    if (open >= end || !t[open].isSymbol("(")) return false;
    const int first = nextSig(open, end);
    if (first < end && wordIn(t[first], {"SELECT", "WITH"})) return false;
    const int close = matchingParen(open, end);
    int depth = 0;
    for (int j = open; j < close; ++j) {
      if (t[j].isSymbol("(")) ++depth;
      else if (t[j].isSymbol(")")) --depth;
      else if (depth == 1 && t[j].kind == SqlToken::String && caseMatters(t[j])) return true;
    }
    return false;
  }
  // The "=" of UPDATE ... SET col = value, ... (assignments, not comparisons).
  QSet<int> assignments(int begin, int end, int head) const {
    QSet<int> eqs;
    if (head >= end || !t[head].isWord("UPDATE")) return eqs;
    bool inSet = false;
    int depth = 0;
    for (int k = head; k < end; ++k) {
      const SqlToken& tk = t[k];
      if (tk.isSymbol("(")) ++depth;
      else if (tk.isSymbol(")")) --depth;
      else if (depth == 0 && tk.isWord("SET")) inSet = true;
      else if (depth == 0 && wordIn(tk, {"WHERE", "FROM"})) inSet = false;
      else if (depth == 0 && inSet && tk.isSymbol("=")) {
        int p = prevSig(k, begin);
        if (p < begin || (t[p].kind != SqlToken::Word && t[p].kind != SqlToken::QuotedIdent)) continue;
        p = prevSig(p, begin);
        while (p >= begin && t[p].isSymbol(".")) p = prevSig(prevSig(p, begin), begin);  // T.col, dbo.T.col
        if (p >= begin && (t[p].isWord("SET") || t[p].isSymbol(","))) eqs.insert(k);
      }
    }
    return eqs;
  }

  // What rendering one range carries from token to token.
  struct Frame {
    QString limit;  // TOP n of the SELECT in this parenthesis level, written as LIMIT at its end
  };
  // begin and end bound the range being rendered, s collects the output, and frames holds one
  // entry per open parenthesis, the outermost first.
  struct Rendering {
    int begin;
    int end;
    QSet<int> joins;
    CollationPlan collate;
    QString s;
    QVector<Frame> frames{Frame{}};
  };
  static const QString& collateClause() {
    // The clause begins with a blank so it can follow a literal directly.
    static const QString clause = QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
    return clause;
  }

  // The tokens [begin, end) written in SQLite's dialect, one rewriter per construct. A rewriter returns the
  // last token it consumed.
  QString render(int begin, int end) const {
    // This also counts a level of nesting, because rewriteSelect renders a "TOP (expr)" by calling
    // render again.
    const Level level(m_nesting);
    Rendering r{begin, end, textJoins(begin, end), collations(begin, end), {}, {Frame{}}};
    for (int k = begin; k < end; ++k) {
      const SqlToken& tk = t[k];
      switch (tk.kind) {
        // A comment becomes a blank, so the tokens on either side stay apart.
        case SqlToken::Comment: r.s += QLatin1Char(' '); break;
        case SqlToken::Space:
        case SqlToken::Number: r.s += tk.text; break;
        case SqlToken::String: renderLiteral(r, k); break;
        case SqlToken::QuotedIdent: k = renderQuotedName(r, k); break;
        case SqlToken::Variable: renderVariable(r, k); break;
        case SqlToken::Symbol: renderSymbol(r, k); break;
        case SqlToken::Word: k = renderWord(r, k); break;
      }
    }
    // The TOP of the outermost level is written after the whole range.
    if (!r.frames.first().limit.isEmpty()) r.s += QStringLiteral(" LIMIT ") + r.frames.first().limit;
    return r.s;
  }

  // N'...' loses its N; a date literal takes the stored form; a compared literal carries the collation.
  void renderLiteral(Rendering& r, int k) const {
    const QString& text = t[k].text;
    // The N prefix is dropped before the date check, so N'...T...' literals are converted too.
    r.s += storedDateForm(text.startsWith(QLatin1Char('N')) || text.startsWith(QLatin1Char('n')) ? text.mid(1) : text);
    if (!r.collate.literals.contains(k)) return;
    r.s += collateClause();
    // SQL Server reads 'x'order as a literal and a word; after the collation's name they need a blank.
    if (k + 1 < r.end && t[k + 1].significant() && t[k + 1].kind != SqlToken::Symbol) r.s += QLatin1Char(' ');
  }

  // [name] -> "name"; [dbo]. is dropped.
  int renderQuotedName(Rendering& r, int k) const {
    const SqlToken& tk = t[k];
    // Names in double quotes or backticks are kept as written.
    if (!tk.text.startsWith(QLatin1Char('['))) {
      r.s += tk.text;
      return k;
    }
    QString inner = tk.text.mid(1, tk.text.endsWith(QLatin1Char(']')) ? tk.text.size() - 2 : tk.text.size() - 1);
    // A doubled "]" stands for one "]", and any double quote inside is doubled for SQLite's "..."
    // quoting. A name missing its closing bracket keeps everything after the "[".
    inner.replace(QStringLiteral("]]"), QStringLiteral("]"));
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    // Returning the index of the "." consumes it, so "[dbo].[T]" renders as "T" in double quotes.
    if (isOwner(inner, k, r.end)) return nextSig(k, r.end);
    r.s += QLatin1Char('"') + inner + QLatin1Char('"');
    return k;
  }

  void renderVariable(Rendering& r, int k) const {
    const QString& text = t[k].text;
    if (text.compare(QLatin1String("@@IDENTITY"), Qt::CaseInsensitive) == 0) r.s += QStringLiteral("last_insert_rowid()");
    else if (text.compare(QLatin1String("@@ROWCOUNT"), Qt::CaseInsensitive) == 0) r.s += QStringLiteral("changes()");
    else r.s += text;
  }

  // Parentheses open and close LIMIT frames; a text "+" becomes "||"; ";" goes.
  void renderSymbol(Rendering& r, int k) const {
    const SqlToken& tk = t[k];
    // Each "(" opens a frame, so a TOP in a subquery gets its LIMIT just before that subquery's
    // ")". A ")" with no open frame leaves the outermost frame in place.
    if (tk.isSymbol("(")) {
      r.frames.append(Frame{});
    } else if (tk.isSymbol(")")) {
      if (r.frames.size() > 1) {
        if (!r.frames.last().limit.isEmpty()) r.s += QStringLiteral(" LIMIT ") + r.frames.last().limit;
        r.frames.removeLast();
      }
    } else if (tk.isSymbol("+") && r.joins.contains(k)) {
      r.s += QStringLiteral("||");
      return;
    } else if (tk.isSymbol(";")) {
      return;
    }
    r.s += tk.text;
  }

  int renderWord(Rendering& r, int k) const {
    const SqlToken& tk = t[k];
    // An IN planned for the collation is preceded by the clause without its leading blank, with a
    // blank added first if the output does not already end in one.
    if (r.collate.before.contains(k)) {
      if (!r.s.isEmpty() && !r.s.back().isSpace()) r.s += QLatin1Char(' ');
      r.s += collateClause().mid(1) + QLatin1Char(' ');
    }
    const int n = nextSig(k, r.end);
    const bool call = n < r.end && t[n].isSymbol("(");
    // Returning the index of the ")" drops WITH and the parenthesized hint. A WITH ( followed by
    // any other word is kept.
    if (tk.isWord("WITH") && call) {
      const int hint = nextSig(n, r.end);
      if (hint < r.end && t[hint].kind == SqlToken::Word && tableHints().contains(t[hint].text.toUpper()))
        return matchingParen(n, r.end);  // with(nolock) goes
    }
    // A "dbo" owner prefix is dropped by returning the index of its ".".
    if (isOwner(tk.text, k, r.end)) return nextSig(k, r.end);
    if (call) {
      if (const int last = rewriteCall(r, k, n); last >= 0) return last;
    }
    if (tk.isWord("SELECT")) return rewriteSelect(r, k);
    // Applies only when the word is the first significant token of the range being rendered.
    if (wordIn(tk, {"DELETE", "INSERT"}) && k == firstSig(r.begin, r.end)) {
      // DELETE T WHERE -> DELETE FROM T WHERE; INSERT T -> INSERT INTO T
      const char* missing = tk.isWord("DELETE") ? "FROM" : "INTO";
      r.s += tk.text;
      // "DELETE T WHERE" becomes "DELETE FROM T WHERE", and an INTO or FROM already present is
      // left alone.
      if (n < r.end && !t[n].isWord(missing)) r.s += QLatin1Char(' ') + QLatin1String(missing);
      return k;
    }
    r.s += tk.text;
    return k;
  }

  // Functions SQL Server names otherwise; -1 when the call at k stays as written.
  int rewriteCall(Rendering& r, int k, int open) const {
    const SqlToken& tk = t[k];
    // A renamed function keeps its parenthesized arguments, which are then rendered as usual.
    if (tk.isWord("ISNULL")) {
      r.s += QStringLiteral("IFNULL");
      return k;
    }
    if (tk.isWord("LEFT")) {
      r.s += QStringLiteral("ZEN_LEFT");
      return k;
    }
    if (tk.isWord("RIGHT")) {
      r.s += QStringLiteral("ZEN_RIGHT");
      return k;
    }
    if (tk.isWord("SCOPE_IDENTITY")) {
      // SCOPE_IDENTITY() is replaced together with its parentheses.
      r.s += QStringLiteral("last_insert_rowid()");
      return matchingParen(open, r.end);
    }
    if (tk.isWord("CONVERT")) return rewriteConvert(r, open);
    return -1;
  }

  // CONVERT(type, ...) -> ZEN_CONVERT('type', ...); -1 without a comma.
  int rewriteConvert(Rendering& r, int open) const {
    // The type is the significant text before the first comma at depth 1. "CONVERT(VARCHAR(10),
    // n)" becomes "ZEN_CONVERT('VARCHAR(10)', n)".
    int depth = 0, comma = r.end;
    for (int j = open; j < r.end; ++j) {
      if (t[j].isSymbol("(")) ++depth;
      else if (t[j].isSymbol(")") && --depth == 0) break;
      else if (depth == 1 && t[j].isSymbol(",")) {
        comma = j;
        break;
      }
    }
    // "CONVERT(x)", with no comma, is left as written.
    if (comma >= r.end) return -1;
    QString type;
    for (int j = open + 1; j < comma; ++j)
      if (t[j].significant()) type += t[j].text;
    r.s += QStringLiteral("ZEN_CONVERT('") + type.replace(QLatin1Char('\''), QStringLiteral("''")) + QStringLiteral("',");
    // The "(" of the call was consumed here, so a frame is opened to pair with the ")" that
    // renderSymbol will meet.
    r.frames.append(Frame{});
    return comma;
  }

  // SELECT [DISTINCT|ALL] TOP n|(expr) [PERCENT]: the limit is written at the end of its level.
  int rewriteSelect(Rendering& r, int k) const {
    r.s += t[k].text;
    int m = nextSig(k, r.end);
    if (m < r.end && wordIn(t[m], {"DISTINCT", "ALL"})) {
      // DISTINCT or ALL is written here with its own blank, since the blank token before it is
      // skipped.
      r.s += QLatin1Char(' ') + t[m].text;
      k = m;
      m = nextSig(k, r.end);
    }
    // Without TOP, the last token consumed is SELECT or its DISTINCT.
    if (m >= r.end || !t[m].isWord("TOP")) return k;
    int v = nextSig(m, r.end);
    QString limit;
    if (v < r.end && t[v].isSymbol("(")) {
      const int close = matchingParen(v, r.end);
      // A parenthesized count is rendered itself, so "TOP (@n)" becomes "LIMIT @n".
      limit = render(v + 1, close).trimmed();
      v = close;
    } else if (v < r.end) {
      limit = t[v].text;
    }
    int last = v;
    const int pc = nextSig(v, r.end);
    // With PERCENT the limit is cleared, so "SELECT TOP 10 PERCENT a" becomes "SELECT a" with no
    // LIMIT.
    if (pc < r.end && t[pc].isWord("PERCENT")) {
      limit.clear();
      last = pc;
    }
    // The limit belongs to the innermost open parenthesis and is written when that frame closes.
    // "(SELECT TOP 1 a FROM T)" becomes "(SELECT a FROM T LIMIT 1)".
    r.frames.last().limit = limit;
    return last;
  }

  int firstSig(int begin, int end) const {
    for (int k = begin; k < end; ++k)
      if (t[k].significant()) return k;
    return end;
  }
  // "dbo" followed by "." (owner prefix to drop).
  bool isOwner(const QString& name, int k, int end) const {
    // Only "dbo", in any case, directly followed by "." with no blank in between.
    if (name.compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0) return false;
    return k + 1 < end && t[k + 1].isSymbol(".");
  }
};

}  // namespace

// A fresh Translator is built for each call, so no state carries over from one batch to the next.
TranslatedBatch translateToSqlite(const QString& sqlServerText) { return Translator(sqlServerText).run(); }

}  // namespace adodb
