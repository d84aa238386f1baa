/*
 * Implements, as SQLite callbacks, the ZEN_CI collation and the T-SQL scalar functions, plus a
 * LIKE that replaces SQLite's own. Text is decoded into case-folded code points for CHARINDEX and
 * LIKE, or cut at character boundaries (charOffsets) for LEN, LEFT, RIGHT and CONVERT lengths.
 * Dates travel as stored text, are parsed into a Stamp and written back in the stored or a styled
 * form. LIKE compiles its pattern into tokens and matches them with one backtrack point, checking
 * a per-thread deadline that zen_sqlite_set_deadline sets before a statement and clears after it.
 * Registration puts the collation in first, then each function, stopping at the first failure.
 */
#include "platform/adodb/SqliteFunctions.h"

#include "platform/adodb/SqliteTextOrder.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

using adodb::text::decodeUtf8;
using adodb::text::foldCase;
using adodb::text::trimmedLength;

// One case-folded code point per character, so the searches below compare characters with case
// ignored; n bytes never hold more than n characters, hence the reservation.
std::vector<int> foldedCodePoints(const unsigned char* s, int n) {
  std::vector<int> out;
  out.reserve(static_cast<size_t>(n));
  int i = 0;
  while (i < n) {
    int len = 1;
    out.push_back(foldCase(decodeUtf8(s + i, n - i, &len)));
    i += len;
  }
  return out;
}

int collateCi(void*, int n1, const void* p1, int n2, const void* p2) { return adodb::text::compare(n1, p1, n2, p2); }

// ---- helpers ----

std::string textArg(sqlite3_value* v) {
  // A NULL or non-text value becomes an empty string; the length comes from sqlite3_value_bytes,
  // read after the text as SQLite requires, so embedded NUL bytes are kept.
  const unsigned char* t = sqlite3_value_text(v);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(v))) : std::string();
}

// Most functions here give NULL when any argument is NULL, as the server does; CONVERT checks only
// its value.
bool anyNull(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  return false;
}

// Byte offsets of each character start, plus the end.
std::vector<int> charOffsets(const std::string& s) {
  // Continuation bytes (10xxxxxx) are skipped. Example: "añ" is 61 C3 B1, giving {0, 1, 3}, so
  // size() - 1 is the character count and off[k] is where character k starts.
  std::vector<int> off;
  for (int i = 0; i < static_cast<int>(s.size()); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) off.push_back(i);
  off.push_back(static_cast<int>(s.size()));
  return off;
}

void resultText(sqlite3_context* ctx, const std::string& s) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, since s is gone once the function returns.
  sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// ---- dates: stored as "YYYY-MM-DD HH:MM:SS" ----

struct Stamp {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
};

// Accepts "yyyy-mm-dd" with an optional time after a blank or "T", or eight digits "yyyymmdd"
// (20240105 gives 2024-01-05 00:00:00). Time fields that do not parse stay 0. Month 1..12 and day
// 1..31 are the only checks.
bool parseIso(const std::string& t, Stamp* st) {
  Stamp r;
  int n = 0;
  if (std::sscanf(t.c_str(), "%4d-%2d-%2d%n", &r.y, &r.mo, &r.d, &n) >= 3) {
    const char* rest = t.c_str() + n;
    if (*rest == ' ' || *rest == 'T') std::sscanf(rest + 1, "%2d:%2d:%2d", &r.h, &r.mi, &r.s);
  } else if (t.size() >= 8 && std::sscanf(t.c_str(), "%4d%2d%2d", &r.y, &r.mo, &r.d) == 3 &&
             std::isdigit(static_cast<unsigned char>(t[7]))) {
  } else {
    return false;
  }
  if (r.mo < 1 || r.mo > 12 || r.d < 1 || r.d > 31) return false;
  *st = r;
  return true;
}

// Day first with any one-character separators: "05/01/2024" and "05-01-24" both give 2024-01-05. A
// two-digit year below 50 is 20xx, else 19xx (98 gives 1998). A time is read after the first
// blank.
bool parseDmy(const std::string& t, Stamp* st) {
  Stamp r;
  char sep1 = 0, sep2 = 0;
  if (std::sscanf(t.c_str(), "%2d%c%2d%c%4d", &r.d, &sep1, &r.mo, &sep2, &r.y) != 5) return false;
  if (r.y < 100) r.y += r.y < 50 ? 2000 : 1900;
  const char* sp = std::strchr(t.c_str(), ' ');
  if (sp) std::sscanf(sp + 1, "%2d:%2d:%2d", &r.h, &r.mi, &r.s);
  if (r.mo < 1 || r.mo > 12 || r.d < 1 || r.d > 31) return false;
  *st = r;
  return true;
}

std::string isoText(const Stamp& s, bool withTime = true) {
  char buf[80];
  if (withTime) std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", s.y, s.mo, s.d, s.h, s.mi, s.s);
  else std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", s.y, s.mo, s.d);
  return buf;
}

// Local time to the second, in the stored form; registered as not deterministic so each call reads
// the clock.
void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  Stamp s{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  resultText(ctx, isoText(s));
}

void fnDatePart(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  Stamp s;
  if (!parseIso(textArg(argv[0]), &s)) return sqlite3_result_null(ctx);
  // The user data picks the part: 0 year, 1 month, anything else day. An integer such as 20240105
  // reaches parseIso as its digits and parses as a date; unparsable text gives NULL.
  const long which = reinterpret_cast<long>(sqlite3_user_data(ctx));
  sqlite3_result_int(ctx, which == 0 ? s.y : which == 1 ? s.mo : s.d);
}

// ---- text functions ----

void fnLen(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  std::string s = textArg(argv[0]);
  // The text is cut to the bytes trimmedLength keeps, then characters are counted: "añ  " becomes
  // "añ" and gives 2.
  s.resize(static_cast<size_t>(trimmedLength(s.data(), static_cast<int>(s.size()))));
  sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(charOffsets(s).size() - 1));
}

void fnCharIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const std::string n = textArg(argv[0]), h = textArg(argv[1]);
  const auto needle = foldedCodePoints(reinterpret_cast<const unsigned char*>(n.data()), static_cast<int>(n.size()));
  const auto hay = foldedCodePoints(reinterpret_cast<const unsigned char*>(h.data()), static_cast<int>(h.size()));
  // The optional start is 1-based and below 1 counts as 1; a start past the end skips the loop and
  // gives 0. Example: CHARINDEX('B', 'abc') folds both sides and finds it at index 1, giving 2.
  long start = argc > 2 ? static_cast<long>(sqlite3_value_int64(argv[2])) : 1;
  if (start < 1) start = 1;
  // An empty search text gives 0.
  if (needle.empty()) return sqlite3_result_int(ctx, 0);
  for (size_t i = static_cast<size_t>(start - 1); i + needle.size() <= hay.size(); ++i) {
    bool match = true;
    for (size_t k = 0; k < needle.size() && match; ++k) match = hay[i + k] == needle[k];
    if (match) return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(i + 1));
  }
  sqlite3_result_int(ctx, 0);
}

void fnLeftRight(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const std::string s = textArg(argv[0]);
  const long n = static_cast<long>(sqlite3_value_int64(argv[1]));
  // Only a negative length is an error; a length beyond the text takes all of it.
  if (n < 0) return sqlite3_result_error(ctx, "Invalid length parameter passed to the LEFT or RIGHT function.", -1);
  const auto off = charOffsets(s);
  const long chars = static_cast<long>(off.size()) - 1;
  const long take = n < chars ? n : chars;
  // ZEN_RIGHT is registered with non-null user data. Example with "añob" (offsets {0,1,3,4,5}) and
  // n = 2: RIGHT starts at off[2] = 3 and gives "ob", LEFT ends at off[2] and gives "añ".
  const bool right = sqlite3_user_data(ctx) != nullptr;
  if (right) resultText(ctx, s.substr(static_cast<size_t>(off[static_cast<size_t>(chars - take)])));
  else resultText(ctx, s.substr(0, static_cast<size_t>(off[static_cast<size_t>(take)])));
}

void fnReplicate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  // SPACE(n) has one argument, so it repeats a blank and reads its count from argv[0]; REPLICATE
  // reads it from argv[1]. REPLICATE('ab', 3) gives "ababab".
  const std::string s = argc == 2 ? textArg(argv[0]) : std::string(" ");
  const long n = static_cast<long>(sqlite3_value_int64(argv[argc - 1]));
  // A negative count or one above ten million gives NULL instead of building the text.
  if (n < 0 || n > 10000000) return sqlite3_result_null(ctx);
  std::string out;
  out.reserve(s.size() * static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) out += s;
  resultText(ctx, out);
}

// ---- CONVERT(type, value[, style]) ----

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string numberText(double d) {
  char buf[64];
  // Whole values below 1e15 print without a fraction (3.0 gives "3"); others use 15 significant
  // digits (2.5 gives "2.5").
  if (d == std::floor(d) && std::fabs(d) < 1e15) std::snprintf(buf, sizeof buf, "%.0f", d);
  else std::snprintf(buf, sizeof buf, "%.15g", d);
  return buf;
}

// Server style numbers; 2024-01-05 gives "05/01/2024" with 103, "05/01/24" with 3, "20240105" with
// 112. Any other style, including -1 for none, gives the stored form.
std::string formatDate(const Stamp& s, int style) {
  char buf[80];
  switch (style) {
    case 103: std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", s.d, s.mo, s.y); break;
    case 3: std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", s.d, s.mo, s.y % 100); break;
    case 101: std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", s.mo, s.d, s.y); break;
    case 102: std::snprintf(buf, sizeof buf, "%04d.%02d.%02d", s.y, s.mo, s.d); break;
    case 104: std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", s.d, s.mo, s.y); break;
    case 105: std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", s.d, s.mo, s.y); break;
    case 112: std::snprintf(buf, sizeof buf, "%04d%02d%02d", s.y, s.mo, s.d); break;
    case 108:
    case 8: std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s.h, s.mi, s.s); break;
    case 23: std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", s.y, s.mo, s.d); break;
    default: return isoText(s);
  }
  return buf;
}

void fnConvert(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // argv[0] is the type's name as text (the translator quotes it); only a NULL value gives NULL.
  if (sqlite3_value_type(argv[1]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const std::string type = lower(textArg(argv[0]));
  const int style = argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL ? sqlite3_value_int(argv[2]) : -1;
  sqlite3_value* v = argv[1];
  const int vt = sqlite3_value_type(v);
  auto starts = [&](const char* p) { return type.rfind(p, 0) == 0; };
  // (n) of char types
  long maxLen = -1;
  // The number after "(" is the length limit: "varchar(10)" gives 10, "varchar(max)" leaves -1, no
  // limit. For "decimal(10,2)" it is read as well but only the text branch uses it.
  const size_t paren = type.find('(');
  if (paren != std::string::npos) {
    const std::string inner = type.substr(paren + 1);
    if (inner.rfind("max", 0) != 0) maxLen = std::strtol(inner.c_str(), nullptr, 10);
  }
  if (starts("varchar") || starts("nvarchar") || starts("char") || starts("nchar") || starts("text") || starts("ntext")) {
    std::string out;
    Stamp s;
    // The style is applied only when the value is text that parses as a date; otherwise it is
    // ignored.
    if (vt == SQLITE_TEXT && style >= 0 && parseIso(textArg(v), &s)) out = formatDate(s, style);
    else if (vt == SQLITE_INTEGER) out = std::to_string(sqlite3_value_int64(v));
    else if (vt == SQLITE_FLOAT) out = numberText(sqlite3_value_double(v));
    else out = textArg(v);
    if (maxLen >= 0) {
      const auto off = charOffsets(out);
      // The limit counts characters: CONVERT(varchar(3), 'añob') keeps off[3] = 4 bytes, "año".
      if (static_cast<long>(off.size()) - 1 > maxLen) out.resize(static_cast<size_t>(off[static_cast<size_t>(maxLen)]));
    }
    return resultText(ctx, out);
  }
  if (starts("int") || starts("bigint") || starts("smallint") || starts("tinyint")) {
    if (vt == SQLITE_INTEGER) return sqlite3_result_int64(ctx, sqlite3_value_int64(v));
    const std::string t = textArg(v);
    char* end = nullptr;
    // Text must be a number in full: "12" and "12.9" give 12, "12a", "" or a trailing blank fail
    // with the server's message. Floats truncate toward zero, -2.7 giving -2.
    const double d = vt == SQLITE_FLOAT ? sqlite3_value_double(v) : std::strtod(t.c_str(), &end);
    if (vt != SQLITE_FLOAT && (end == t.c_str() || *end != '\0')) {
      const std::string msg = "Conversion failed when converting the value '" + t + "' to data type int.";
      return sqlite3_result_error(ctx, msg.c_str(), -1);
    }
    return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(std::trunc(d)));
  }
  if (starts("float") || starts("real") || starts("decimal") || starts("numeric") || starts("money") || starts("smallmoney")) {
    // Unparsable text counts as 0. A scale after the comma rounds to that many places:
    // decimal(10,2) of 1.2345 gives 1.23. Decimal or numeric with no scale rounds to a whole
    // number, half away from zero; float and money are left as they are.
    double d = vt == SQLITE_TEXT ? std::strtod(textArg(v).c_str(), nullptr) : sqlite3_value_double(v);
    const size_t comma = type.find(',');
    if (comma != std::string::npos) {
      const double f = std::pow(10.0, std::strtol(type.c_str() + comma + 1, nullptr, 10));
      d = std::round(d * f) / f;
    } else if (starts("decimal") || starts("numeric")) {
      d = std::round(d);
    }
    return sqlite3_result_double(ctx, d);
  }
  if (starts("datetime") || starts("smalldatetime") || starts("date")) {
    const std::string t = textArg(v);
    Stamp s;
    // Styles 103, 3, 104 and 105 read the day first; every other style, and none, reads year
    // first.
    const bool ok = (style == 103 || style == 3 || style == 104 || style == 105) ? parseDmy(t, &s) : parseIso(t, &s);
    if (!ok) {
      const std::string msg = "Conversion failed when converting date and/or time from character string.";
      return sqlite3_result_error(ctx, msg.c_str(), -1);
    }
    // Only the exact type "date" drops the time; "datetime" also starts with "date" but keeps it.
    return resultText(ctx, isoText(s, !(type == "date")));
  }
  // Any nonzero number gives 1; text is read through SQLite's numeric conversion, so "abc" gives
  // 0.
  if (starts("bit")) return sqlite3_result_int(ctx, sqlite3_value_double(v) != 0 ? 1 : 0);
  // Any type not listed returns the value unchanged.
  sqlite3_result_value(ctx, v);
}

// ---- LIKE as the server runs it: case ignored (accented letters too), trailing blanks of the text ignored,
// "%" "_" "[set]" "[^set]" "[a-z]" and an optional escape character ----

// The deadline of the statement this thread runs (see zen_sqlite_set_deadline).
struct FunctionDeadline {
  // The connection that set the deadline, so that a function run on another connection of the same
  // thread is not stopped by it.
  const sqlite3* db = nullptr;
  std::chrono::steady_clock::time_point until;
};
// One per thread, so statements running on different threads keep separate deadlines.
thread_local FunctionDeadline t_deadline;

bool pastDeadline(sqlite3_context* ctx) {
  return t_deadline.db && t_deadline.db == sqlite3_context_db_handle(ctx) && std::chrono::steady_clock::now() >= t_deadline.until;
}

// One element of a pattern: "%" (any run), or one character that is "_" (any), a literal, or a "[set]".
struct LikeToken {
  enum Kind : unsigned char { AnyRun, AnyOne, Literal, Set };
  explicit LikeToken(Kind k, int c = 0) : kind(k), ch(c) {}
  Kind kind;
  int ch;                   // Literal
  bool negate = false;      // Set: "[^...]"
  size_t from = 0, to = 0;  // Set: the set's text in the pattern, [from, to)
};

// Runs of "%" collapse into one token. An escape character makes the next character a literal, but
// not when it is the last one, where it is read as itself. Inside "[...]" no escape applies. "[]"
// is an empty set and matches nothing. Example: "a[^b-d]%" gives Literal a, negated Set "b-d",
// AnyRun.
std::vector<LikeToken> likeTokens(const std::vector<int>& p, int esc) {
  std::vector<LikeToken> out;
  out.reserve(p.size());
  for (size_t i = 0; i < p.size();) {
    const int c = p[i];
    if (esc >= 0 && c == esc && i + 1 < p.size()) {
      out.emplace_back(LikeToken::Literal, p[i + 1]);
      i += 2;
    } else if (c == '%') {
      if (out.empty() || out.back().kind != LikeToken::AnyRun) out.emplace_back(LikeToken::AnyRun);
      ++i;
    } else if (c == '_') {
      out.emplace_back(LikeToken::AnyOne);
      ++i;
    } else if (c == '[') {
      size_t close = i + 1;
      while (close < p.size() && p[close] != ']') ++close;
      if (close == p.size()) {  // no "]": a plain "["
        out.emplace_back(LikeToken::Literal, c);
        ++i;
        continue;
      }
      LikeToken t(LikeToken::Set);
      t.from = i + 1;
      if (t.from < close && p[t.from] == '^') {
        t.negate = true;
        ++t.from;
      }
      t.to = close;
      out.push_back(t);
      i = close + 1;
    } else {
      out.emplace_back(LikeToken::Literal, c);
      ++i;
    }
  }
  return out;
}

bool tokenMatches(const LikeToken& t, const std::vector<int>& p, int c) {
  switch (t.kind) {
    case LikeToken::AnyOne: return true;
    case LikeToken::Literal: return t.ch == c;
    case LikeToken::Set: {
      bool found = false;
      for (size_t k = t.from; k < t.to && !found; ++k) {
        // "x-y" is a range when a character follows the "-"; a "-" at either end of the set is a
        // literal. Ranges compare folded code points.
        if (k + 2 < t.to && p[k + 1] == '-') {
          found = c >= p[k] && c <= p[k + 2];
          k += 2;
        } else {
          found = p[k] == c;
        }
      }
      return found != t.negate;
    }
    // likeMatch handles "%" itself, so it never asks here.
    case LikeToken::AnyRun: break;
  }
  return false;
}

enum class LikeResult { NoMatch, Match, Interrupted };

// Every element but "%" takes exactly one character, so the last "%" seen is the only point worth going
// back to: on a mismatch it takes one character more and the elements after it are tried again. No
// recursion, at most text x pattern steps; a statement's deadline stops a long match.
LikeResult likeMatch(const std::vector<LikeToken>& tk, const std::vector<int>& p, const std::vector<int>& t, sqlite3_context* ctx) {
  size_t ti = 0, ki = 0;
  size_t starK = SIZE_MAX, starT = 0;
  unsigned steps = 0;
  while (ti < t.size()) {
    // The clock is read only every 65536 steps.
    if ((++steps & 0xFFFFu) == 0 && ctx && pastDeadline(ctx)) return LikeResult::Interrupted;
    if (ki < tk.size() && tk[ki].kind == LikeToken::AnyRun) {
      starK = ki++;
      starT = ti;
    } else if (ki < tk.size() && tokenMatches(tk[ki], p, t[ti])) {
      ++ki;
      ++ti;
    } else if (starK != SIZE_MAX) {
      ki = starK + 1;
      ti = ++starT;
    } else {
      return LikeResult::NoMatch;
    }
  }
  while (ki < tk.size() && tk[ki].kind == LikeToken::AnyRun) ++ki;
  return ki == tk.size() ? LikeResult::Match : LikeResult::NoMatch;
}

// SQLite calls like(pattern, text) for "text LIKE pattern", so the order is reversed. Only the
// text's trailing blanks are cut: 'ab  ' LIKE 'ab' matches, 'ab' LIKE 'ab ' does not.
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  // like(pattern, text[, escape])
  const std::string ps = textArg(argv[0]);
  std::string ts = textArg(argv[1]);
  ts.resize(static_cast<size_t>(trimmedLength(ts.data(), static_cast<int>(ts.size()))));
  const auto p = foldedCodePoints(reinterpret_cast<const unsigned char*>(ps.data()), static_cast<int>(ps.size()));
  const auto t = foldedCodePoints(reinterpret_cast<const unsigned char*>(ts.data()), static_cast<int>(ts.size()));
  int esc = -1;
  if (argc == 3) {
    const std::string e = textArg(argv[2]);
    const auto ec = foldedCodePoints(reinterpret_cast<const unsigned char*>(e.data()), static_cast<int>(e.size()));
    // The escape is folded like the pattern, so its case does not matter; an empty or longer
    // escape is an error.
    if (ec.size() != 1) return sqlite3_result_error(ctx, "The escape character must be one character.", -1);
    esc = ec[0];
  }
  switch (likeMatch(likeTokens(p, esc), p, t, ctx)) {
    case LikeResult::Interrupted:
      // The statement ends as the progress handler would end it.
      sqlite3_interrupt(sqlite3_context_db_handle(ctx));
      return sqlite3_result_error_code(ctx, SQLITE_INTERRUPT);
    case LikeResult::Match: return sqlite3_result_int(ctx, 1);
    case LikeResult::NoMatch: return sqlite3_result_int(ctx, 0);
  }
}

}  // namespace

// A null connection or a non-positive time clears the thread's deadline; the backend sets it
// before a statement with a command time-out and clears it after.
extern "C" void zen_sqlite_set_deadline(const sqlite3* db, int milliseconds) {
  if (!db || milliseconds <= 0) {
    t_deadline = {};
    return;
  }
  t_deadline.db = db;
  t_deadline.until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

// The same name as kTextCollation, with no user data.
extern "C" int zen_register_text_collation(sqlite3* db) { return sqlite3_create_collation(db, "ZEN_CI", SQLITE_UTF8, nullptr, collateCi); }

// Each entry gives name, argument count, callback and user data; the user data picks RIGHT over
// LEFT and the part of a date. Entries sharing a name with different counts are separate SQLite
// functions.
extern "C" int zen_register_tsql_functions(sqlite3* db) {
  struct Fn {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    void* data;
    bool deterministic;
  };
  const Fn fns[] = {
      {"LEN", 1, fnLen, nullptr, true},
      {"CHARINDEX", 2, fnCharIndex, nullptr, true},
      {"CHARINDEX", 3, fnCharIndex, nullptr, true},
      {"GETDATE", 0, fnGetDate, nullptr, false},
      {"ZEN_CONVERT", 2, fnConvert, nullptr, true},
      {"ZEN_CONVERT", 3, fnConvert, nullptr, true},
      {"ZEN_LEFT", 2, fnLeftRight, nullptr, true},
      {"ZEN_RIGHT", 2, fnLeftRight, reinterpret_cast<void*>(1), true},
      {"REPLICATE", 2, fnReplicate, nullptr, true},
      {"SPACE", 1, fnReplicate, nullptr, true},
      {"YEAR", 1, fnDatePart, reinterpret_cast<void*>(0), true},
      {"MONTH", 1, fnDatePart, reinterpret_cast<void*>(1), true},
      {"DAY", 1, fnDatePart, reinterpret_cast<void*>(2), true},
      {"LIKE", 2, fnLike, nullptr, true},
      {"LIKE", 3, fnLike, nullptr, true},
  };
  int rc = SQLITE_OK;
  for (const Fn& f : fns) {
    // The first failure stops the loop and is returned; functions already registered stay.
    if (rc != SQLITE_OK) break;
    rc = sqlite3_create_function(db, f.name, f.args, SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0), f.data, f.fn, nullptr,
                                 nullptr);
  }
  return rc;
}

// The functions are registered only when the collation is.
extern "C" int zen_register_sqlite_functions(sqlite3* db) {
  const int rc = zen_register_text_collation(db);
  return rc == SQLITE_OK ? zen_register_tsql_functions(db) : rc;
}
