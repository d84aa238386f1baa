/*
 * Translates a selection formula into a WHERE clause whose values travel apart as parameters. The
 * Translator tokenizes the whole text in its constructor. run() then parses the tokens by
 * recursive descent: expr for OR, term for AND, factor for NOT and nesting, primary for one
 * condition. It builds the SQL text left to right, so each "?" that param() emits lines up with
 * the value it appends to m_params. Fields resolve through findSourceField and print through the
 * definition's sqlColumn. Any error throws at once through fail, with a 1-based position and the
 * formula.
 */
#include "platform/reportlib/SelectionFormula.h"

#include <QDate>
#include <optional>

#include "platform/reportlib/ReportDefinition.h"
#include "platform/reportlib/ReportErrors.h"

namespace reportlib {
namespace {

// Far beyond any formula a caller writes, and well inside the stack and the database's expression depth.
constexpr int kMaxNesting = 200;

// Op covers the six comparison operators; AND, OR, NOT, TRUE, FALSE and the date words stay Ident
// tokens and are told apart by text.
enum class Tok { End, Field, String, Number, Ident, LParen, RParen, Comma, Op };

// pos is the 0-based offset of the token's first character in the formula; error() reports it plus
// one.
struct Token {
  Tok kind = Tok::End;
  QString text;  // field name, string value, number text, identifier (lower case) or operator
  int pos = 0;
};

// A parsed operand: a source field or a literal value.
struct Operand {
  // A non-null field marks a field operand; otherwise literal holds the value.
  const SourceField* field = nullptr;
  rt::Value literal;
  bool isDateLiteral = false;  // Date(y,m,d): compares on the date part
  int pos = 0;
};

// m_text is a reference, so the formula must outlive the Translator, as it does inside
// translateSelection.
class Translator {
 public:
  // Tokenizing up front means a bad character or an unclosed brace or quote throws before any
  // parsing starts.
  Translator(const QString& text, const ReportDefinition& def) : m_text(text), m_def(def) { tokenize(); }

  SqlFilter run() {
    SqlFilter out;
    // tokenize always appends End, so a single token means a blank or whitespace-only formula, and
    // the empty where selects every row.
    if (m_tokens.size() == 1) return out;  // only End: no condition
    out.where = expr();
    // A complete expression followed by more tokens is rejected; "{a} = 1 2" fails at "2".
    if (peek().kind != Tok::End) error(QStringLiteral("sobra \"%1\"").arg(peek().text), peek().pos);
    out.params = m_params;
    out.dayBounds = m_dayBounds;
    return out;
  }

 private:
  // fail is expected to throw, which the [[noreturn]] relies on; callers after error() never
  // continue.
  [[noreturn]] void error(const QString& what, int pos) const {
    fail(errSelectionFormula,
         QStringLiteral("Fórmula de selección no válida: %1 (posición %2) en: %3").arg(what).arg(pos + 1).arg(m_text.trimmed()));
  }

  void tokenize() {
    int i = 0;
    const int n = m_text.size();
    while (i < n) {
      const QChar c = m_text[i];
      if (c.isSpace()) {
        ++i;
        continue;
      }
      const int start = i;
      if (c == u'{') {
        // The field name is everything up to the first "}", trimmed: "{ V.Campo }" gives
        // "V.Campo".
        const int close = m_text.indexOf(u'}', i);
        if (close < 0) error(QStringLiteral("falta la llave de cierre"), i);
        m_tokens.push_back({Tok::Field, m_text.mid(i + 1, close - i - 1).trimmed(), start});
        i = close + 1;
      } else if (c == u'\'' || c == u'"') {
        QString value;
        ++i;
        for (;;) {
          if (i >= n) error(QStringLiteral("texto sin comilla de cierre"), start);
          if (m_text[i] == c) {
            // Inside a string a doubled quote of the opening kind stands for one quote: 'it''s'
            // gives it's.
            if (i + 1 < n && m_text[i + 1] == c) {
              value += c;
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          value += m_text[i++];
        }
        m_tokens.push_back({Tok::String, value, start});
      } else if (c.isDigit() || (c == u'-' && i + 1 < n && m_text[i + 1].isDigit())) {
        ++i;
        while (i < n && (m_text[i].isDigit() || m_text[i] == u'.')) ++i;
        m_tokens.push_back({Tok::Number, m_text.mid(start, i - start), start});
      } else if (c.isLetter() || c == u'_') {
        while (i < n && (m_text[i].isLetterOrNumber() || m_text[i] == u'_')) ++i;
        // Identifiers are lowered here so keywords match in any case, and isIdent compares against
        // lower-case words.
        m_tokens.push_back({Tok::Ident, m_text.mid(start, i - start).toLower(), start});
      } else if (c == u'(') {
        m_tokens.push_back({Tok::LParen, QStringLiteral("("), i++});
      } else if (c == u')') {
        m_tokens.push_back({Tok::RParen, QStringLiteral(")"), i++});
      } else if (c == u',') {
        m_tokens.push_back({Tok::Comma, QStringLiteral(","), i++});
      } else if (c == u'=') {
        m_tokens.push_back({Tok::Op, QStringLiteral("="), i++});
      } else if (c == u'<' || c == u'>') {
        QString op(c);
        ++i;
        // Joins "<=", ">=" and "<>"; "=>" lexes as "=" then ">", and "!=" is an unexpected
        // character.
        if (i < n && (m_text[i] == u'=' || (c == u'<' && m_text[i] == u'>'))) op += m_text[i++];
        m_tokens.push_back({Tok::Op, op, start});
      } else {
        error(QStringLiteral("carácter inesperado \"%1\"").arg(c), i);
      }
    }
    // The End token carries readable text for messages and the position just past the last
    // character.
    m_tokens.push_back({Tok::End, QStringLiteral("fin de la fórmula"), int(n)});
  }

  // Stays in range: only operand() can consume End, and it throws right after doing so.
  const Token& peek() const { return m_tokens[m_at]; }
  Token next() { return m_tokens[m_at++]; }
  bool isIdent(const char* word) const { return peek().kind == Tok::Ident && peek().text == QLatin1String(word); }
  void expect(Tok kind, const char* what) {
    if (peek().kind != kind) error(QStringLiteral("se esperaba %1").arg(QLatin1String(what)), peek().pos);
    ++m_at;
  }

  // Each level wraps its result in parentheses, so "a OR b OR c" becomes "((a OR b) OR c)" and the
  // SQL never depends on the database's precedence.
  QString expr() {
    QString s = term();
    while (isIdent("or")) {
      ++m_at;
      s = QStringLiteral("(%1 OR %2)").arg(s, term());
    }
    return s;
  }
  QString term() {
    QString s = factor();
    while (isIdent("and")) {
      ++m_at;
      s = QStringLiteral("(%1 AND %2)").arg(s, factor());
    }
    return s;
  }
  QString factor() {
    // Every "(" comes through factor via primary, and every NOT recurses into factor, so this one
    // counter bounds both; 201 nested "(" fail here.
    if (++m_depth > kMaxNesting) error(QStringLiteral("demasiados niveles de paréntesis o NOT"), peek().pos);
    QString s;
    if (isIdent("not")) {
      ++m_at;
      s = QStringLiteral("(NOT %1)").arg(factor());
    } else {
      s = primary();
    }
    --m_depth;
    return s;
  }

  QString primary() {
    // A parenthesised group adds no SQL parentheses of its own, because every combined result is
    // already wrapped.
    if (peek().kind == Tok::LParen) {
      ++m_at;
      const QString inner = expr();
      expect(Tok::RParen, "\")\"");
      return inner;
    }
    // isnull accepts only a braced field, and its result is a whole condition with no comparison
    // after it.
    if (isIdent("isnull")) {
      ++m_at;
      expect(Tok::LParen, "\"(\" después de isnull");
      if (peek().kind != Tok::Field) error(QStringLiteral("isnull lleva un campo entre llaves"), peek().pos);
      const SourceField* f = field(next());
      expect(Tok::RParen, "\")\"");
      return QStringLiteral("(%1 IS NULL)").arg(m_def.sqlColumn(*f));
    }
    const Operand left = operand();
    if (peek().kind != Tok::Op) {
      // A lone operand is a condition only when it is a Boolean field, tested as "<> 0", or a
      // TRUE/FALSE literal, which becomes a constant true or false test.
      if (left.field && left.field->type == FieldType::Boolean) return QStringLiteral("(%1 <> 0)").arg(m_def.sqlColumn(*left.field));
      if (!left.field && left.literal.type() == rt::Value::Type::Bool)
        return left.literal.asBool() ? QStringLiteral("(1 = 1)") : QStringLiteral("(1 = 0)");
      error(QStringLiteral("se esperaba un operador de comparación"), peek().pos);
    }
    QString op = next().text;
    const Operand right = operand();
    // Two fields compare column to column with no parameter or coercion; two literals are
    // rejected; a literal on the left is swapped, so "5 < {x}" becomes "{x} > 5".
    if (left.field && right.field) return comparison(*left.field, op, *right.field);
    if (!left.field && !right.field) error(QStringLiteral("una comparación necesita un campo"), left.pos);
    if (left.field) return comparison(*left.field, op, right);
    return comparison(*right.field, mirrored(op), left);
  }

  // "=" and "<>" read the same both ways and pass through unchanged.
  static QString mirrored(const QString& op) {
    if (op == QLatin1String("<")) return QStringLiteral(">");
    if (op == QLatin1String(">")) return QStringLiteral("<");
    if (op == QLatin1String("<=")) return QStringLiteral(">=");
    if (op == QLatin1String(">=")) return QStringLiteral("<=");
    return op;
  }

  // The reason text from findSourceField becomes the error message, at the field token's position.
  const SourceField* field(const Token& t) {
    QString why;
    const SourceField* f = findSourceField(t.text, m_def, &why);
    if (!f) error(why, t.pos);
    return f;
  }

  // Used only for date parts. toInt rejects "1.5", so each part must be a whole number.
  int intArg() {
    if (peek().kind != Tok::Number) error(QStringLiteral("se esperaba un número"), peek().pos);
    bool ok = false;
    const int v = next().text.toInt(&ok);
    if (!ok) error(QStringLiteral("número no válido"), m_tokens[m_at - 1].pos);
    return v;
  }

  // Date reads three numbers and DateTime six. Unread time parts stay 0, so Date gives midnight. A
  // month or day out of range fails isValid.
  Operand dateLiteral(bool withTime, int pos) {
    expect(Tok::LParen, "\"(\"");
    int parts[6] = {0, 0, 0, 0, 0, 0};
    const int count = withTime ? 6 : 3;
    for (int k = 0; k < count; ++k) {
      if (k) expect(Tok::Comma, "\",\"");
      parts[k] = intArg();
    }
    expect(Tok::RParen, "\")\"");
    const QDate d(parts[0], parts[1], parts[2]);
    const QTime t(parts[3], parts[4], parts[5]);
    if (!d.isValid() || !t.isValid()) error(QStringLiteral("fecha no válida"), pos);
    Operand o;
    o.literal = rt::Value(QDateTime(d, t));
    // Only Date takes the whole-day handling in comparison(); DateTime compares exactly.
    o.isDateLiteral = !withTime;
    o.pos = pos;
    return o;
  }

  Operand operand() {
    const Token t = next();
    Operand o;
    o.pos = t.pos;
    switch (t.kind) {
      case Tok::Field: o.field = field(t); return o;
      case Tok::String: o.literal = rt::Value(t.text); return o;
      case Tok::Number: {
        bool ok = false;
        // Integers are tried first so "42" stays an Int, which Boolean coercion accepts; "3.5"
        // falls through to double.
        const qint64 i = t.text.toLongLong(&ok);
        if (ok) {
          o.literal = rt::Value(i);
          return o;
        }
        const double d = t.text.toDouble(&ok);
        if (!ok) error(QStringLiteral("número no válido \"%1\"").arg(t.text), t.pos);
        o.literal = rt::Value(d);
        return o;
      }
      case Tok::Ident:
        if (t.text == QLatin1String("true") || t.text == QLatin1String("false")) {
          o.literal = rt::Value(t.text == QLatin1String("true"));
          return o;
        }
        if (t.text == QLatin1String("date")) return dateLiteral(false, t.pos);
        if (t.text == QLatin1String("datetime")) return dateLiteral(true, t.pos);
        // error() does not return, so an unknown word never falls into the default case.
        error(QStringLiteral("palabra desconocida \"%1\"").arg(t.text), t.pos);
      default: error(QStringLiteral("se esperaba un campo o un valor, no \"%1\"").arg(t.text), t.pos);
    }
  }

  // Appends the value and returns its placeholder; because the SQL is assembled left to right, the
  // order of calls is the order of the "?" marks.
  QString param(const rt::Value& v) {
    m_params << v;
    return QStringLiteral("?");
  }
  QString dayParam(const rt::Value& v) {
    // The index is taken before param appends, so it is the new value's position in params.
    m_dayBounds << int(m_params.size());
    return param(v);
  }

  // Column-to-column comparison: the operator is written as lexed and no value is bound.
  QString comparison(const SourceField& a, const QString& op, const SourceField& b) {
    return QStringLiteral("(%1 %2 %3)").arg(m_def.sqlColumn(a), op, m_def.sqlColumn(b));
  }

  // Brings a literal to the field's type; a value that cannot be one is an error, never a silent match.
  rt::Value coerce(const SourceField& f, const Operand& lit) {
    // Text fields take numbers as their text; numeric fields take text that parses as a double ("
    // 12.5 " gives 12.5); date fields take only date literals; Boolean fields take TRUE/FALSE or
    // an Int as 1 or 0, matching primary's "<> 0" test.
    const rt::Value& v = lit.literal;
    switch (f.type) {
      case FieldType::Text:
        if (v.isText()) return v;
        if (v.isNumber()) return rt::Value(v.toString());
        break;
      case FieldType::Integer:
      case FieldType::Number:
      case FieldType::Money:
        if (v.isNumber()) return v;
        if (v.isText()) {
          bool ok = false;
          const double d = v.asText().trimmed().toDouble(&ok);
          if (ok) return rt::Value(d);
        }
        break;
      case FieldType::Date:
      case FieldType::DateTime:
        if (v.isDate()) return v;
        break;
      case FieldType::Boolean:
        if (v.type() == rt::Value::Type::Bool) return rt::Value(qint64(v.asBool() ? 1 : 0));
        if (v.type() == rt::Value::Type::Int) return rt::Value(qint64(v.asInt() != 0 ? 1 : 0));
        break;
    }
    error(QStringLiteral("el valor no es del tipo del campo {%1}").arg(f.name), lit.pos);
  }

  QString comparison(const SourceField& f, const QString& op, const Operand& lit) {
    const rt::Value v = coerce(f, lit);
    // Whole-day handling applies only to a Date literal against a date or date-and-time field;
    // everything else binds the coerced value once.
    const bool datePart = lit.isDateLiteral && (f.type == FieldType::Date || f.type == FieldType::DateTime);
    if (!datePart) return QStringLiteral("(%1 %2 %3)").arg(m_def.sqlColumn(f), op, param(v));
    // Whole-day ranges keep the comparison on the date part without a function on the column.
    const rt::Value day(v.asDate());
    const rt::Value nextDay(v.asDate().addDays(1));
    const QString n = m_def.sqlColumn(f);
    // "=" becomes the half-open range [day, next day), and "<>" its complement; both bounds are
    // pushed in the same order as their "?" marks and recorded in dayBounds.
    if (op == QLatin1String("=") || op == QLatin1String("<>")) {
      m_dayBounds << int(m_params.size()) << int(m_params.size() + 1);
      m_params << day << nextDay;
      return op == QLatin1String("=") ? QStringLiteral("(%1 >= ? AND %1 < ?)").arg(n) : QStringLiteral("(%1 < ? OR %1 >= ?)").arg(n);
    }
    // The other operators need one bound: "<" is before the day, "<=" is before the next day, ">"
    // is from the next day on, and ">=" is from the day on.
    if (op == QLatin1String("<")) return QStringLiteral("(%1 < %2)").arg(n, dayParam(day));
    if (op == QLatin1String("<=")) return QStringLiteral("(%1 < %2)").arg(n, dayParam(nextDay));
    if (op == QLatin1String(">")) return QStringLiteral("(%1 >= %2)").arg(n, dayParam(nextDay));
    // Only ">=" reaches this line, since the lexer produces no other operator.
    return QStringLiteral("(%1 >= %2)").arg(n, dayParam(day));
  }

  const QString& m_text;
  const ReportDefinition& m_def;
  QList<Token> m_tokens;
  int m_at = 0;
  // This is not restored when an error throws, which is harmless because each Translator parses
  // once.
  int m_depth = 0;  // NOT and "(" nesting: each level recurses, so a hostile formula could exhaust the stack
  // Bound values in placeholder order, copied into SqlFilter::params by run().
  QList<rt::Value> m_params;
  // Indexes into m_params of the day-range bounds, in the order they were added.
  QList<int> m_dayBounds;
};

}  // namespace

// Strips one pair of outer braces and asks the definition for the name. On failure, and only when
// why is non-null, it explains: if the name has a dot and the part before the last dot is not a
// known source, it names the view the report reads; otherwise it says the field is missing.
const SourceField* findSourceField(const QString& reference, const ReportDefinition& definition, QString* why) {
  QString name = reference.trimmed();
  if (name.startsWith(u'{') && name.endsWith(u'}')) name = name.mid(1, name.size() - 2).trimmed();
  if (const SourceField* f = definition.field(name)) return f;
  if (why) {
    const int dot = int(name.lastIndexOf(u'.'));
    const QString source = dot >= 0 ? name.left(dot).trimmed() : QString();
    if (dot >= 0 && definition.sourceIndex(source) < 0)
      *why = QStringLiteral("{%1}: el reporte lee \"%2\", no \"%3\"").arg(name, definition.view, source);
    else *why = QStringLiteral("el campo {%1} no existe en \"%2\"").arg(name, definition.view);
  }
  return nullptr;
}

// The Translator is a temporary, so each call tokenizes and parses afresh and shares no state with
// other calls.
SqlFilter translateSelection(const QString& formula, const ReportDefinition& definition) { return Translator(formula, definition).run(); }

}  // namespace reportlib
