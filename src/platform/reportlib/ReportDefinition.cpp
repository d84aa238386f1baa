/*
 * Parses a report definition's JSON into a ReportDefinition, raising errReportDefinition through
 * Reader::bad on the first problem found, with the origin and a Spanish reason. Reader carries the
 * origin and the checks: identifier patterns for names that reach SQL, numeric ranges, alignments,
 * field types and bands. fromJson reads the page, the source with its joins, the bands, the detail
 * columns and kinds, and the groups. It then cross-checks every band item and the ordering against
 * the collected fields, and reads subreports last. Order matters: a join's "on" pairs can only
 * name fields of earlier sources. Names the author wrote are replaced by the key the rows use,
 * field()->key().
 */
#include "platform/reportlib/ReportDefinition.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/ReportLayout.h"

namespace reportlib {
namespace {

// Bounds page sizes, item positions (in both directions), heights and column widths.
constexpr double kMaxLength = 2000;             // mm: beyond any page
constexpr double kMaxMargin = 200;              // mm
constexpr double kMinFont = 1, kMaxFont = 144;  // points

// Read-only helpers bound to one origin, so every error names the definition it came from.
struct Reader {
  QString origin;

  // Marked noreturn because fail raises; this lets align and type end on bad without a return.
  [[noreturn]] void bad(const QString& what) const {
    fail(errReportDefinition, QStringLiteral("Definición de reporte no válida (%1): %2").arg(origin, what));
  }

  // Names go into SQL as written, so only plain identifiers (an owner prefix allowed) are accepted.
  bool identifier(const QString& name) const {
    // At most one dot: "ventas.factura" passes, while "a.b.c", "1abc" or a name with a blank
    // fails.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(name).hasMatch();
  }
  // Field names may hold single words joined by blanks; the query quotes them.
  bool fieldName(const QString& name) const {
    // "Precio unitario" passes, and later words may start with a digit; a leading or trailing
    // blank, or any dot, fails.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*( +[A-Za-z0-9_]+)*$"));
    return re.match(name).hasMatch();
  }

  // Each field records its source: the join alias, or empty for the main view. The type defaults
  // to text, and a missing or non-array list gives no fields.
  QList<SourceField> fields(const QJsonValue& list, const QString& source) const {
    QList<SourceField> out;
    for (const QJsonValue& fv : list.toArray()) {
      const QJsonObject fo = fv.toObject();
      SourceField f{fo.value(QStringLiteral("name")).toString(), type(fo.value(QStringLiteral("type")).toString(QStringLiteral("text"))),
                    source};
      if (!fieldName(f.name)) bad(QStringLiteral("nombre de campo no válido \"%1\"").arg(f.name));
      out << f;
    }
    return out;
  }

  // The view must be an identifier; the alias defaults to its last part ("ventas.clientes" gives
  // "clientes"). The alias must not already name a source in d. The join type is "left" (the
  // default) or "inner" in any case.
  JoinedSource join(const QJsonObject& jo, ReportDefinition& d) const {
    JoinedSource j;
    j.view = jo.value(QStringLiteral("view")).toString();
    if (!identifier(j.view)) bad(QStringLiteral("una fuente unida sin \"view\" válido"));
    j.alias = jo.value(QStringLiteral("alias")).toString(lastPart(j.view));
    if (!identifier(j.alias) || j.alias.contains(u'.')) bad(QStringLiteral("alias no válido \"%1\"").arg(j.alias));
    if (d.sourceIndex(j.alias) >= 0) bad(QStringLiteral("el alias \"%1\" se repite").arg(j.alias));
    const QString type = jo.value(QStringLiteral("type")).toString(QStringLiteral("left")).toLower();
    if (type != QLatin1String("left") && type != QLatin1String("inner")) bad(QStringLiteral("unión desconocida \"%1\"").arg(type));
    j.left = type == QLatin1String("left");
    // Resolved before this source's own fields exist: the left side names an earlier source.
    for (const QJsonValue& pv : jo.value(QStringLiteral("on")).toArray()) {
      const QJsonArray pair = pv.toArray();
      const QString earlier = pair.at(0).toString(), own = pair.at(1).toString();
      if (pair.size() != 2 || d.fieldIndex(earlier) < 0 || !fieldName(own))
        bad(QStringLiteral("la unión con \"%1\" lleva pares [campo de una fuente anterior, columna propia]").arg(j.alias));
      // Stores the earlier source's key and this source's column as written.
      j.on << qMakePair(d.field(earlier)->key(), own);
    }
    // A join with no "on" pairs is rejected rather than becoming a cross join.
    if (j.on.isEmpty()) bad(QStringLiteral("la unión con \"%1\" no dice sus campos (\"on\")").arg(j.alias));
    return j;
  }

  // With no dot lastIndexOf gives -1, so mid(0) returns the whole name.
  static QString lastPart(const QString& view) { return view.mid(view.lastIndexOf(u'.') + 1); }

  // A length or size: a number within [min, max] (mm or points), `fallback` when the key is missing. Out of
  // range values would lay out endless pages or ask the font engine for absurd sizes.
  double number(const QJsonObject& o, const char* key, double fallback, double min, double max) const {
    // The fallback is not range-checked. For example, a page width default of 0 lies below the
    // minimum of 10 and means "no paper of its own".
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return fallback;
    // Only JSON numbers pass: "12" written as a string is rejected.
    if (!v.isDouble() || v.toDouble() < min || v.toDouble() > max)
      bad(QStringLiteral("\"%1\" debe ser un número entre %2 y %3").arg(QLatin1String(key)).arg(min).arg(max));
    return v.toDouble();
  }

  Qt::Alignment align(const QJsonValue& v) const {
    // Missing means left; the match ignores case, and anything else, such as "justify", is
    // rejected.
    const QString a = v.toString(QStringLiteral("left")).toLower();
    if (a == QLatin1String("left")) return Qt::AlignLeft;
    if (a == QLatin1String("right")) return Qt::AlignRight;
    if (a == QLatin1String("center")) return Qt::AlignHCenter;
    bad(QStringLiteral("alineación desconocida \"%1\"").arg(a));
  }

  FieldType type(const QString& t) const {
    // Matched ignoring case, so "Money" and "MONEY" both read as money.
    static const QList<QPair<QString, FieldType>> names = {
        {QStringLiteral("text"), FieldType::Text},      {QStringLiteral("integer"), FieldType::Integer},
        {QStringLiteral("number"), FieldType::Number},  {QStringLiteral("money"), FieldType::Money},
        {QStringLiteral("date"), FieldType::Date},      {QStringLiteral("datetime"), FieldType::DateTime},
        {QStringLiteral("boolean"), FieldType::Boolean}};
    for (const auto& [n, ft] : names)
      if (n.compare(t, Qt::CaseInsensitive) == 0) return ft;
    bad(QStringLiteral("tipo de campo desconocido \"%1\"").arg(t));
  }

  Band band(const QJsonValue& v) const {
    Band b;
    // A missing band is an empty default; a non-object value reads as height 0 with no items.
    if (v.isUndefined() || v.isNull()) return b;
    const QJsonObject o = v.toObject();
    b.height = number(o, "height", 0, 0, kMaxLength);
    for (const QJsonValue& iv : o.value(QStringLiteral("items")).toArray()) {
      const QJsonObject io = iv.toObject();
      TextItem t;
      t.text = io.value(QStringLiteral("text")).toString();
      t.x = number(io, "x", 0, -kMaxLength, kMaxLength);
      t.y = number(io, "y", 0, -kMaxLength, kMaxLength);
      t.width = number(io, "width", 0, 0, kMaxLength);
      t.fontSize = number(io, "size", 9, kMinFont, kMaxFont);
      t.bold = io.value(QStringLiteral("bold")).toBool(false);
      t.align = align(io.value(QStringLiteral("align")));
      t.column = io.value(QStringLiteral("column")).toString();
      t.image = io.value(QStringLiteral("image")).toString();
      t.height = number(io, "height", 0, 0, kMaxLength);
      t.hideIfEmpty = io.value(QStringLiteral("hideIfEmpty")).toBool(false);
      t.wrap = io.value(QStringLiteral("wrap")).toBool(false);
      const QJsonObject when = io.value(QStringLiteral("when")).toObject();
      // A "when" needs a field and at least one value; non-string values become empty strings via
      // toString.
      if (!when.isEmpty()) {
        t.when.field = when.value(QStringLiteral("field")).toString();
        for (const QJsonValue& v : when.value(QStringLiteral("values")).toArray()) t.when.values << v.toString();
        t.when.negate = when.value(QStringLiteral("not")).toBool(false);
        if (t.when.field.isEmpty() || t.when.values.isEmpty()) bad(QStringLiteral("\"when\" lleva \"field\" y \"values\""));
      }
      // An image needs a positive box. A text needs a width unless it is bound to a column,
      // checked further below.
      if (!t.image.isEmpty() && (t.width <= 0 || t.height <= 0)) bad(QStringLiteral("una imagen sin ancho o alto (\"%1\")").arg(t.image));
      if (t.width <= 0 && t.column.isEmpty()) bad(QStringLiteral("un texto sin ancho (\"%1\")").arg(t.text));
      b.items << t;
    }
    return b;
  }
};

}  // namespace

ReportDefinition ReportDefinition::fromJson(const QByteArray& json, const QString& origin) {
  Reader r{origin};
  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
  // The offset tells the author the character where parsing stopped.
  if (pe.error != QJsonParseError::NoError)
    r.bad(QStringLiteral("JSON mal formado en el carácter %1: %2").arg(pe.offset).arg(pe.errorString()));
  if (!doc.isObject()) r.bad(QStringLiteral("se esperaba un objeto JSON"));
  const QJsonObject o = doc.object();

  ReportDefinition d;
  // Keeps the raw bytes alongside the parsed form.
  d.source = json;
  d.name = o.value(QStringLiteral("name")).toString();
  d.title = o.value(QStringLiteral("title")).toString();

  const QJsonObject page = o.value(QStringLiteral("page")).toObject();
  d.pageSize = page.value(QStringLiteral("size")).toString(QStringLiteral("A4"));
  // Only the exact lowercase "landscape" turns the page.
  d.landscape = page.value(QStringLiteral("orientation")).toString() == QLatin1String("landscape");
  // A paper of its own size (a roll is narrow and as long as what it prints).
  d.pageWidth = r.number(page, "width", 0, 10, kMaxLength);
  d.pageHeight = r.number(page, "height", 0, 10, kMaxLength);
  d.growingPage = page.value(QStringLiteral("grow")).toBool(false);
  // A height needs a width, and a width needs a height unless "grow" is set. So width 80 with
  // "grow" true and no height passes.
  if ((d.pageHeight > 0 && d.pageWidth <= 0) || (d.pageWidth > 0 && d.pageHeight <= 0 && !d.growingPage))
    r.bad(QStringLiteral("una página propia lleva \"width\" y \"height\" (o \"grow\")"));
  const QJsonArray m = page.value(QStringLiteral("margins")).toArray();
  if (!m.isEmpty()) {
    // An absent or empty array keeps the default margins; otherwise exactly four numbers are
    // needed.
    if (m.size() != 4) r.bad(QStringLiteral("\"margins\" lleva cuatro números (izquierda, arriba, derecha, abajo)"));
    for (const QJsonValue& v : m)
      if (!v.isDouble() || v.toDouble() < 0 || v.toDouble() > kMaxMargin)
        r.bad(QStringLiteral("los márgenes deben ser números entre 0 y %1").arg(kMaxMargin));
    d.marginLeft = m[0].toDouble();
    d.marginTop = m[1].toDouble();
    d.marginRight = m[2].toDouble();
    d.marginBottom = m[3].toDouble();
  }
  double paperWidth = 0, paperHeight = 0;
  // Margins are checked against the paper size pageSizeMm computes; a growing page skips the
  // vertical test. E.g. width 80 with left and right margins of 40 each fails.
  pageSizeMm(d, &paperWidth, &paperHeight);
  if (d.marginLeft + d.marginRight >= paperWidth || (!d.growingPage && d.marginTop + d.marginBottom >= paperHeight))
    r.bad(QStringLiteral("los márgenes no dejan lugar en la página"));

  const QJsonObject src = o.value(QStringLiteral("source")).toObject();
  d.view = src.value(QStringLiteral("view")).toString();
  if (!r.identifier(d.view)) r.bad(QStringLiteral("\"source.view\" falta o no es un nombre válido"));
  d.alias = src.value(QStringLiteral("alias")).toString(Reader::lastPart(d.view));
  if (!r.identifier(d.alias) || d.alias.contains(u'.')) r.bad(QStringLiteral("alias no válido \"%1\"").arg(d.alias));
  d.fields = r.fields(src.value(QStringLiteral("fields")), QString());
  if (d.fields.isEmpty()) r.bad(QStringLiteral("la fuente no declara campos"));
  // Each join is read before its own fields are appended, which keeps its "on" pairs pointing at
  // earlier sources.
  for (const QJsonValue& jv : src.value(QStringLiteral("joins")).toArray()) {
    const JoinedSource j = r.join(jv.toObject(), d);
    d.joins << j;
    d.fields << r.fields(jv.toObject().value(QStringLiteral("fields")), j.alias);
  }
  // Order names are checked only after the bands, once every field is known.
  for (const QJsonValue& v : src.value(QStringLiteral("orderBy")).toArray()) d.orderBy << v.toString();
  for (const QJsonValue& v : o.value(QStringLiteral("formulas")).toArray()) d.formulaNames << v.toString();

  d.reportHeader = r.band(o.value(QStringLiteral("reportHeader")));
  d.pageHeader = r.band(o.value(QStringLiteral("pageHeader")));
  d.reportFooter = r.band(o.value(QStringLiteral("reportFooter")));
  d.pageFooter = r.band(o.value(QStringLiteral("pageFooter")));

  const QJsonObject detail = o.value(QStringLiteral("detail")).toObject();
  // Defaults: row height 5 mm (at least 0.5), text size 8 points, column header height 6 mm.
  d.detailHeight = r.number(detail, "height", 5, 0.5, kMaxLength);
  d.detailFontSize = r.number(detail, "size", 8, kMinFont, kMaxFont);
  d.columnHeaderHeight = r.number(detail, "headerHeight", 6, 0, kMaxLength);
  for (const QJsonValue& cv : detail.value(QStringLiteral("columns")).toArray()) {
    const QJsonObject co = cv.toObject();
    Column c;
    c.field = co.value(QStringLiteral("field")).toString();
    // The header defaults to the field name as written, before it is replaced by the key.
    c.header = co.value(QStringLiteral("header")).toString(c.field);
    c.width = r.number(co, "width", 20, 0.5, kMaxLength);
    c.format = co.value(QStringLiteral("format")).toString();
    c.align = r.align(co.value(QStringLiteral("align")));
    c.wrap = co.value(QStringLiteral("wrap")).toBool(false);
    if (d.fieldIndex(c.field) < 0) r.bad(QStringLiteral("la columna \"%1\" no es un campo de la fuente").arg(c.field));
    c.field = d.field(c.field)->key();  // the rows' own name for it
    d.columns << c;
  }
  if (d.columns.isEmpty()) r.bad(QStringLiteral("el detalle no tiene columnas"));
  // Each kind band needs values and a positive height; its "height" and "items" sit beside
  // "values" in the same object, since band() reads kv itself.
  const QJsonObject kinds = detail.value(QStringLiteral("kinds")).toObject();
  if (!kinds.isEmpty()) {
    const QString kf = kinds.value(QStringLiteral("field")).toString();
    if (d.fieldIndex(kf) < 0) r.bad(QStringLiteral("\"kinds\": \"%1\" no es un campo de la fuente").arg(kf));
    d.kindField = d.field(kf)->key();
    for (const QJsonValue& kv : kinds.value(QStringLiteral("bands")).toArray()) {
      RowKind k;
      for (const QJsonValue& v : kv.toObject().value(QStringLiteral("values")).toArray()) k.values << v.toString();
      k.band = r.band(kv);
      if (k.values.isEmpty() || k.band.height <= 0) r.bad(QStringLiteral("cada banda de \"kinds\" lleva \"values\" y \"height\""));
      d.kinds << k;
    }
  }

  for (const QJsonValue& gv : o.value(QStringLiteral("groups")).toArray()) {
    const QJsonObject go = gv.toObject();
    // Header and footer may each be missing, giving empty bands.
    Group g{go.value(QStringLiteral("field")).toString(), r.band(go.value(QStringLiteral("header"))),
            r.band(go.value(QStringLiteral("footer")))};
    if (d.fieldIndex(g.field) < 0) r.bad(QStringLiteral("el grupo \"%1\" no es un campo de la fuente").arg(g.field));
    g.field = d.field(g.field)->key();
    d.groups << g;
  }
  // Pointers into d.groups and d.kinds are taken only once those lists stop growing, so appends
  // cannot move them.
  QList<Band*> bands = {&d.reportHeader, &d.pageHeader, &d.reportFooter, &d.pageFooter};
  for (Group& g : d.groups) bands << &g.header << &g.footer;
  for (RowKind& k : d.kinds) bands << &k.band;
  for (Band* b : bands)
    for (TextItem& t : b->items) {
      if (!t.image.isEmpty() && d.fieldIndex(t.image) < 0)
        r.bad(QStringLiteral("la imagen \"%1\" no es un campo de la fuente").arg(t.image));
      if (!t.when.field.isEmpty()) {
        if (d.fieldIndex(t.when.field) < 0) r.bad(QStringLiteral("\"when\": \"%1\" no es un campo de la fuente").arg(t.when.field));
        t.when.field = d.field(t.when.field)->key();
      }
      // A column item must name a field that is also a detail column; its name is then replaced by
      // the field's key.
      if (t.column.isEmpty()) continue;
      const SourceField* f = d.field(t.column);
      if (!f || d.columnIndex(f->key()) < 0) r.bad(QStringLiteral("\"column\": \"%1\" no es una columna del detalle").arg(t.column));
      t.column = f->key();
    }
  for (const QString& f : d.orderBy)
    if (d.fieldIndex(f) < 0) r.bad(QStringLiteral("orden por \"%1\", que no es un campo de la fuente").arg(f));

  // Subreport names and links are kept as given, with no check against the fields.
  for (const QJsonValue& sv : o.value(QStringLiteral("subreports")).toArray()) {
    const QJsonObject so = sv.toObject();
    Subreport s{so.value(QStringLiteral("name")).toString(), {}};
    for (const QJsonValue& l : so.value(QStringLiteral("links")).toArray()) s.links << l.toString();
    d.subreports << s;
  }
  return d;
}

}  // namespace reportlib
