/*
 * Fills in the placeholders of band texts and decides whether items and bands print.
 * `resolveBandText` replaces "{field|format}" with the current row's value, "{@name}" with a
 * formula of the root document, and "{#page}", "{#pages}", "{#date}", "{#time}", "{#count}" and
 * "{#sum:field}" with page, print-time and range values. `itemPrints` and `itemShown` use the same
 * lookups to hide conditional or empty items, and `bandValue` gives typed totals. `bandContext`
 * builds the root, part, row and range that a placement reads.
 */
#include "platform/reportlib/BandText.h"

#include "platform/reportlib/CellFormatter.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RegionalSettings.h"

namespace reportlib {
namespace {

// "@" takes the next character of the text, anything else prints as it is; characters left over are dropped
// ("@@@@-@@@@@@@@" makes "0001-00001234" of "000100001234A").
QString textMask(const QString& text, const QString& mask) {
  // A mask with more "@" than text leaves those places out: "@@-@@" of "123" gives "12-3".
  QString out;
  qsizetype next = 0;
  for (const QChar c : mask) {
    if (c != u'@') out += c;
    else if (next < text.size()) out += text[next++];
  }
  return out;
}

// A placeholder's name and its optional format after "|".
struct Placeholder {
  QString name, format;
  explicit Placeholder(const QString& key) {
    const qsizetype bar = key.indexOf(u'|');
    // Name and format are both trimmed; without "|" the format stays empty.
    name = (bar < 0 ? key : key.left(bar)).trimmed();
    if (bar >= 0) format = key.mid(bar + 1).trimmed();
  }
};

rt::Value fieldValue(const ReportDocument& doc, qint32 row, const QString& name, int* fieldIndex) {
  const int f = doc.definition().fieldIndex(name);
  *fieldIndex = f;
  if (f < 0) return {};
  const int col = doc.rows().columnOf(doc.definition().fields[f].key());
  // A field that has no column in the rows, or a row out of range, gives an empty Value.
  if (col < 0 || row < 0 || row >= doc.rows().rowCount) return {};
  return doc.rows().at(row, col);
}

QString fieldText(const ReportDocument& doc, qint32 row, const Placeholder& p) {
  int f = -1;
  const rt::Value v = fieldValue(doc, row, p.name, &f);
  if (f < 0) return {};
  const QString key = doc.definition().fields[f].key();
  const FieldType type = doc.definition().fields[f].type;
  // A format containing "@" masks the value as formatted with no format.
  if (p.format.contains(u'@')) return textMask(formatCell(v, type, {}), p.format);
  QString format = p.format;
  // Without its own format, a field takes the format of a column that shows the same field
  // (case-insensitive); with several such columns the last one wins.
  if (format.isEmpty())
    for (const Column& c : doc.definition().columns)
      if (c.field.compare(key, Qt::CaseInsensitive) == 0) format = c.format;
  return formatCell(v, type, format);
}

// A formula holds text; with a number mask it is read as a number written with "." as decimal point (as
// the receipt's applied total comes) and printed in the regional form. Text that is no such number prints
// as it is.
QString formulaText(const ReportDocument& root, const Placeholder& p) {
  const QString v = root.formulas().value(p.name);
  if (p.format.isEmpty()) return v;
  if (p.format.contains(u'@')) return textMask(v, p.format);
  const auto n = rt::Currency::parseInvariant(v.trimmed());
  // Text that fails to parse prints as it came.
  return n ? formatCell(rt::Value(*n), FieldType::Money, p.format) : v;
}

// The sum of a field over a range, typed: money sums are exact Currency, other numbers a double.
rt::Value sumValue(const ReportDocument& doc, const RowRange& range, const QString& name, FieldType* type) {
  const int f = doc.definition().fieldIndex(name);
  const int col = f < 0 ? -1 : doc.rows().columnOf(doc.definition().fields[f].key());
  if (col < 0) return {};
  *type = doc.definition().fields[f].type;
  // The range is inclusive, so an empty one (last below first) sums to zero. Money values that are
  // not already Currency go through `asNumber` and `fromDouble`.
  if (*type == FieldType::Money) {
    rt::Currency total;
    for (qint32 r = range.first; r <= range.last; ++r) {
      const rt::Value v = doc.rows().at(r, col);
      total += v.type() == rt::Value::Type::Currency ? v.asCurrency() : rt::Currency::fromDouble(asNumber(v));
    }
    return rt::Value(total);
  }
  double total = 0;
  for (qint32 r = range.first; r <= range.last; ++r) total += asNumber(doc.rows().at(r, col));
  // Integer sums are truncated to qint64; every type other than Money and Integer is reported as
  // Number.
  if (*type == FieldType::Integer) return rt::Value(qint64(total));
  *type = FieldType::Number;
  return rt::Value(total);
}

// Inclusive: rows 5..9 count 5, and {0, -1} counts 0.
qint64 countOf(const RowRange& range) { return qMax(0, range.last - range.first + 1); }

}  // namespace

// Counts and integer sums group thousands like amounts.
QString totalText(const rt::Value& v, FieldType type) {
  if (v.isEmpty()) return {};
  if (type == FieldType::Integer) return rt::formatNumber(v, QStringLiteral("#,##0"));
  return formatCell(v, type, {});
}

QString resolveBandText(const QString& templ, const BandContext& ctx) {
  // Text without "{" returns as it is, without going through `printable`.
  if (!templ.contains(u'{')) return templ;
  QString out;
  int i = 0;
  const int n = int(templ.size());
  while (i < n) {
    const int open = int(templ.indexOf(u'{', i));
    const int close = open < 0 ? -1 : int(templ.indexOf(u'}', open));
    // An unclosed "{" leaves the rest as written: "Total {x" prints unchanged.
    if (open < 0 || close < 0) {
      out += templ.mid(i);
      break;
    }
    out += templ.mid(i, open - i);
    const QString key = templ.mid(open + 1, close - open - 1).trimmed();
    if (key.startsWith(u'@')) {
      out += formulaText(*ctx.root, Placeholder(key.mid(1)));
    } else if (key.startsWith(u'#')) {
      // The "#" keys are case-insensitive; an unknown "#" key prints nothing.
      const QString k = key.mid(1).toLower();
      const rt::RegionalSettings& rs = rt::RegionalSettings::current();
      if (k == QLatin1String("page")) out += QString::number(ctx.page);
      else if (k == QLatin1String("pages")) out += QString::number(ctx.pages);
      else if (k == QLatin1String("date")) out += ctx.root->printed().toString(rs.shortDateFormat);
      else if (k == QLatin1String("time")) out += ctx.root->printed().toString(rs.longTimeFormat);
      else if (k == QLatin1String("count")) out += totalText(rt::Value(countOf(ctx.range)), FieldType::Integer);
      else if (k.startsWith(QLatin1String("sum:"))) {
        FieldType type = FieldType::Number;
        // `mid(5)` skips "#sum:" in the original key, so the field name keeps its case.
        const rt::Value v = sumValue(*ctx.doc, ctx.range, key.mid(5).trimmed(), &type);
        out += totalText(v, type);
      }
    } else {
      out += fieldText(*ctx.doc, ctx.row, Placeholder(key));
    }
    i = close + 1;
  }
  return printable(out);  // formulas come from callers as they stand
}

// Checks run in this order: the condition, the image's field, blank resolved text, and then the
// hideIfEmpty test.
bool itemPrints(const TextItem& item, const BandContext& ctx) {
  if (!item.when.field.isEmpty()) {
    int f = -1;
    if (!item.when.holds(fieldValue(*ctx.doc, ctx.row, item.when.field, &f))) return false;
  }
  if (!item.image.isEmpty()) {
    int f = -1;
    // An image item prints only when its field's value is not blank.
    return !fieldValue(*ctx.doc, ctx.row, item.image, &f).toString().trimmed().isEmpty();
  }
  if (resolveBandText(item.text, ctx).trimmed().isEmpty()) return false;
  if (!item.hideIfEmpty) return true;
  bool any = false;
  // With hideIfEmpty, the item prints when any placeholder is a "#" key or holds a value that is
  // not blank, not "." and not zero. A text without placeholders prints.
  for (qsizetype open = item.text.indexOf(u'{'); open >= 0; open = item.text.indexOf(u'{', open + 1)) {
    const qsizetype close = item.text.indexOf(u'}', open);
    if (close < 0) break;
    const QString key = item.text.mid(open + 1, close - open - 1).trimmed();
    any = true;
    if (key.startsWith(u'#')) return true;
    rt::Value v;
    if (key.startsWith(u'@')) {
      v = rt::Value(ctx.root->formulas().value(Placeholder(key.mid(1)).name).trimmed());
    } else {
      int f = -1;
      v = fieldValue(*ctx.doc, ctx.row, Placeholder(key).name, &f);
    }
    // "." is the print data's mark of a document without a note.
    if (v.isNull() || v.isEmpty() || (v.isText() && (v.asText().trimmed().isEmpty() || v.asText().trimmed() == QLatin1String("."))))
      continue;
    const bool number = v.type() == rt::Value::Type::Int || v.type() == rt::Value::Type::Double || v.type() == rt::Value::Type::Currency;
    // Non-numeric values count as content; numbers count only when non-zero, so a 0.00 amount
    // hides the item.
    if (!number || asNumber(v) != 0) return true;
  }
  return !any;
}

bool itemShown(const TextItem& item, const BandContext& ctx) {
  // An item with neither a condition nor hideIfEmpty shows without resolving its text, even when
  // that text comes out blank.
  return (!item.hideIfEmpty && item.when.field.isEmpty()) || itemPrints(item, ctx);
}

bool bandPrints(const Band& band, const BandContext& ctx) {
  // A band with no items prints; otherwise it prints when at least one item does.
  if (band.items.isEmpty()) return true;
  for (const TextItem& t : band.items)
    if (itemPrints(t, ctx)) return true;
  return false;
}

rt::Value bandValue(const QString& templ, const BandContext& ctx, FieldType* type) {
  const QString t = templ.trimmed();
  // Only a template that is exactly one placeholder yields a value; anything else gives an empty
  // Value and leaves `type` unchanged.
  if (!t.startsWith(u'{') || !t.endsWith(u'}') || t.count(u'{') != 1) return {};
  const QString key = t.mid(1, t.size() - 2).trimmed().toLower();
  if (key == QLatin1String("#count")) {
    *type = FieldType::Integer;
    return rt::Value(countOf(ctx.range));
  }
  // The field name is cut from the original key, so it keeps its case.
  if (key.startsWith(QLatin1String("#sum:"))) return sumValue(*ctx.doc, ctx.range, t.mid(1, t.size() - 2).trimmed().mid(5).trimmed(), type);
  return {};
}

BandContext bandContext(const ReportDocument& root, const Placement& p) {
  BandContext c;
  c.root = &root;
  c.doc = &root.part(p.part);
  const ReportLayout& layout = root.layout();
  // The part's range comes through `partRange`; a part without one gets {0, -1}, an empty range.
  const RowRange whole = layout.ranges.value(layout.partRange.value(p.part, -1), RowRange{0, -1});
  switch (p.kind) {
    case BandKind::Detail:
    case BandKind::GroupHeader:
      c.row = p.index;
      c.range = whole;
      break;
    case BandKind::GroupFooter:
      // A group footer reads its own group's range, starting at its first row.
      c.range = layout.ranges[p.index];
      c.row = c.range.first;
      break;
    default:
      c.range = whole;
      // Other bands read the part's first row, or -1 when it has none.
      c.row = c.doc->rows().rowCount > 0 ? 0 : -1;
      break;
  }
  return c;
}

}  // namespace reportlib
