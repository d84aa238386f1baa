/*
 * Resolves field references against a definition's main source and its joined sources and writes
 * them as SQL. A reference matches a field's key, then "source.name", then a bare name held by
 * exactly one field. sqlColumn and sqlFrom bracket names that are not plain identifiers and
 * qualify columns by alias only when there are joins. usedFields gathers the fields that columns,
 * groups, kinds, subreport links and text items refer to. Values are matched against condition
 * lists as text, ignoring trailing blanks and letter case.
 */
#include "platform/reportlib/ReportDefinition.h"

#include <QRegularExpression>
#include <QSet>

// The definition's sources and fields: how a reference names a field, how the query writes it, where a
// column stands.
namespace reportlib {

namespace {

// Letter or underscore, then letters, digits or underscores: such names go unquoted; others are
// bracketed, e.g. "Tipo Doc" becomes "[Tipo Doc]".
bool plainIdentifier(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(name).hasMatch();
}

// Names were checked when the definition was read (no "]" can occur).
QString quoted(const QString& name) { return plainIdentifier(name) ? name : u'[' + name + u']'; }

}  // namespace

const SourceField* ReportDefinition::field(const QString& n) const {
  const int i = fieldIndex(n);
  return i < 0 ? nullptr : &fields[i];
}

// 0 is the main source and k + 1 the k-th join; an alias or a view name matches, without regard to
// case. A blank name gives -1 instead of matching an empty alias.
int ReportDefinition::sourceIndex(const QString& name) const {
  const QString n = name.trimmed();
  if (n.isEmpty()) return -1;
  if (n.compare(alias, Qt::CaseInsensitive) == 0 || n.compare(view, Qt::CaseInsensitive) == 0) return 0;
  for (int k = 0; k < joins.size(); ++k)
    if (n.compare(joins[k].alias, Qt::CaseInsensitive) == 0 || n.compare(joins[k].view, Qt::CaseInsensitive) == 0) return k + 1;
  return -1;
}

// Tried in order: whole key, then "source.name" split at the last dot (so "a.b.c" looks for source
// "a.b"), then a bare name. Main-source fields have an empty source, which is what s == 0 searches
// for.
int ReportDefinition::fieldIndex(const QString& reference) const {
  const QString r = reference.trimmed();
  for (int i = 0; i < fields.size(); ++i)
    if (fields[i].key().compare(r, Qt::CaseInsensitive) == 0) return i;
  const int dot = int(r.lastIndexOf(u'.'));
  if (dot >= 0) {
    const int s = sourceIndex(r.left(dot));
    if (s < 0) return -1;
    const QString source = s == 0 ? QString() : joins[s - 1].alias;
    const QString name = r.mid(dot + 1).trimmed();
    for (int i = 0; i < fields.size(); ++i)
      if (fields[i].source.compare(source, Qt::CaseInsensitive) == 0 && fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  // A bare name of a joined source's field, when no other source has that name.
  int found = -1;
  for (int i = 0; i < fields.size(); ++i)
    if (fields[i].name.compare(r, Qt::CaseInsensitive) == 0) {
      // A second field with the same name makes the reference ambiguous: -1 rather than the first
      // match.
      if (found >= 0) return -1;
      found = i;
    }
  return found;
}

QString ReportDefinition::sqlColumn(const SourceField& f) const {
  // Without joins, the view stands alone in FROM (see sqlFrom), so columns carry no prefix.
  if (joins.isEmpty()) return quoted(f.name);
  // A main-source field is qualified by the main alias, e.g. "m.Importe".
  return (f.source.isEmpty() ? alias : f.source) + u'.' + quoted(f.name);
}

int ReportDefinition::columnIndex(const QString& key) const {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].field.compare(key, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

double ReportDefinition::columnX(int index) const {
  double x = 0;
  // Sum of the widths before index: an index past the end gives the total width, and 0 or less
  // gives 0.
  for (int i = 0; i < index && i < columns.size(); ++i) x += columns[i].width;
  return x;
}

QString ReportDefinition::sqlFrom() const {
  if (joins.isEmpty()) return view;
  QString from = view + u' ' + alias;
  for (const JoinedSource& j : joins) {
    QStringList on;
    // Each pair compares an earlier field, written by sqlColumn, with the joined source's own
    // column, e.g. "m.Id = j.IdM"; several pairs are joined with AND.
    for (const auto& [earlier, own] : j.on) on << sqlColumn(*field(earlier)) + QStringLiteral(" = ") + j.alias + u'.' + quoted(own);
    from += (j.left ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" INNER JOIN ")) + j.view + u' ' + j.alias + QStringLiteral(" ON (") +
            on.join(QStringLiteral(" AND ")) + u')';
  }
  return from;
}

QStringList ReportDefinition::usedFields() const {
  QSet<QString> used;
  auto use = [&](const QString& name) {
    // Names that resolve to no field are ignored; the set keeps a field used twice from appearing
    // twice.
    if (const SourceField* f = field(name.trimmed())) used.insert(f->key());
  };
  for (const Column& c : columns) use(c.field);
  for (const Group& g : groups) use(g.field);
  if (!kindField.isEmpty()) use(kindField);
  for (const Subreport& s : subreports)
    for (const QString& l : s.links) use(l);
  // Takes the name inside braces: a "#sum:" prefix (any case) is skipped, names starting with "@",
  // "#" or "|" are not taken, and the name ends at "|" or "}". For example,
  // "{#sum:m.Importe|0.00}" gives "m.Importe".
  static const QRegularExpression ref(QStringLiteral("\\{\\s*(?:#sum:)?([^}@#|][^}|]*)[^}]*\\}"),
                                      QRegularExpression::CaseInsensitiveOption);
  QList<const Band*> bands = {&reportHeader, &pageHeader, &reportFooter, &pageFooter};
  for (const Group& g : groups) bands << &g.header << &g.footer;
  for (const RowKind& k : kinds) bands << &k.band;
  for (const Band* b : bands)
    for (const TextItem& t : b->items) {
      for (auto it = ref.globalMatch(t.text); it.hasNext();) use(it.next().captured(1));
      if (!t.image.isEmpty()) use(t.image);
      if (!t.when.field.isEmpty()) use(t.when.field);
    }
  // The result follows the order of fields, not the order of first use.
  QStringList out;
  for (const SourceField& f : fields)
    if (used.contains(f.key())) out << f.key();
  return out;
}

namespace {

// A value as the database compares text: trailing blanks do not count (nor letter case, in oneOf).
QString textKey(const rt::Value& value) {
  // Null and Empty give an empty key; a value that is not text uses its string form. Only trailing
  // blanks are removed, not leading ones.
  QString k = value.isNull() || value.isEmpty() ? QString() : value.isText() ? value.asText() : value.toString();
  while (k.endsWith(u' ')) k.chop(1);
  return k;
}

bool oneOf(const QString& key, const QStringList& texts) {
  for (const QString& v : texts)
    if (QString(v).trimmed().compare(key, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

// A condition without a field always holds. Otherwise negate inverts membership: values {"A"} with
// negate set holds for "B" but not for "a ".
bool ValueCondition::holds(const rt::Value& v) const { return field.isEmpty() || oneOf(textKey(v), values) != negate; }

// True when any item wraps, hides when empty, or has a condition field.
bool Band::variable() const {
  for (const TextItem& t : items)
    if (t.wrap || t.hideIfEmpty || !t.when.field.isEmpty()) return true;
  return false;
}

bool ReportDefinition::wrapsColumns() const {
  for (const Column& c : columns)
    if (c.wrap) return true;
  return false;
}

// The first kind whose values contain the row's kind wins; nullptr when there are no kinds or none
// matches.
const Band* ReportDefinition::kindBand(const rt::Value& kind) const {
  if (kinds.isEmpty()) return nullptr;
  const QString k = textKey(kind);
  for (const RowKind& rk : kinds)
    if (oneOf(k, rk.values)) return &rk.band;
  return nullptr;
}

}  // namespace reportlib
