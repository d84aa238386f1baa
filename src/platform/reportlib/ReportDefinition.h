#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/runtime/Value.h"

namespace reportlib {

// Type of a source field: decides how formula literals compare with it and how cells are formatted.
enum class FieldType { Text, Integer, Number, Money, Date, DateTime, Boolean };

struct SourceField {
  QString name;  // the column's name in its source; may hold blanks ("NUMERO ASIENTO")
  FieldType type = FieldType::Text;
  QString source;  // alias of the joined source it comes from; "" = the main source
  // How the layout, the rows and the saved report name it: the name, or "alias.name" for a joined source.
  QString key() const { return source.isEmpty() ? name : source + u'.' + name; }
};

// A further source joined into the report's query. Formulas name its fields "{alias.field}".
struct JoinedSource {
  QString view;
  QString alias;
  bool left = true;                   // LEFT JOIN (rows of the main source stay without a match); else INNER
  QList<QPair<QString, QString>> on;  // (field of an earlier source, column of this one), all must be equal
};

// Whether a row's field holds one of some values (compared as the database compares text: letter case and
// trailing blanks ignored), or with `negate` none of them.
struct ValueCondition {
  QString field;  // the field's key; "" = no condition
  QStringList values;
  bool negate = false;
  bool holds(const rt::Value& v) const;
};

// One text placed in a band. Positions and sizes are millimetres from the band's top-left corner.
struct TextItem {
  QString text;  // template: literal text with {Field}, {@Formula}, {#page}, {#pages}, {#date}, {#time},
                 // {#count}, {#sum:Field}
  double x = 0, y = 0, width = 0;
  double fontSize = 9;
  bool bold = false;
  Qt::Alignment align = Qt::AlignLeft;
  // The detail column (its field's key) the item stands in: it takes that column's place and width, so a
  // total lines up with the figures it adds, and the file formats put it in that column's cell.
  QString column;
  // An image item instead of a text: the field holding the image (PNG or JPEG bytes written as hex
  // digits) drawn into width x height, its proportions kept. Screen and paper only.
  QString image;
  double height = 0;
  // Prints nothing when every placeholder of its text is empty or a zero amount, so a label never stands
  // alone ("IVA 27 %:" on an invoice without that rate).
  bool hideIfEmpty = false;
  // A text too wide for its width goes on over further lines (instead of ending in "…"); the band grows by
  // those lines and the items below it move down.
  bool wrap = false;
  // Prints only on a band whose row meets it (a copy's own label by its copy number).
  ValueCondition when;
};

struct Band {
  double height = 0;  // mm, as drawn; wrapped texts make it taller where they print
  QList<TextItem> items;
  bool empty() const { return items.isEmpty() || height <= 0; }
  // Whether its height or its items' places depend on what prints (wrapped, conditional or hidden items).
  bool variable() const;
};

struct Column {
  QString field;
  QString header;
  double width = 20;  // mm
  QString format;     // date pattern ("dd/MM/yyyy") or number mask ("#,##0.00", "0")
  Qt::Alignment align = Qt::AlignLeft;
  bool wrap = false;  // a text too wide goes on over further lines; the row grows
};

// A detail row whose kind field holds one of `values` prints `band` instead of the columns (a section title,
// a note, a spacer). A band with items whose texts all come out empty is left out: no row prints as an
// empty line. A band without items is a spacer of its height.
struct RowKind {
  QStringList values;  // compared as the database compares text (case and trailing blanks ignored)
  Band band;
};

struct Group {
  QString field;
  Band header;
  Band footer;
};

struct Subreport {
  QString name;       // name a run asks for; also the definition to load
  QStringList links;  // fields of both sources that must match the main report's first row
};

// The longest page a growing page becomes before the content goes on to another one: a PDF page may not
// exceed 200 inches.
constexpr double kMaxGrowingPage = 5000;  // mm

// A report definition of our own declarative format (see docs/reports.md).
struct ReportDefinition {
  QString name;
  QString title;
  // What a person reads as the report's name: its title, else its name.
  QString displayTitle() const { return title.isEmpty() ? name : title; }
  QString pageSize = QStringLiteral("A4");
  bool landscape = false;
  double pageWidth = 0, pageHeight = 0;  // mm, a paper of its own ("width", "height"); 0: the named size's
  bool growingPage = false;              // a roll: one page as long as its content (up to kMaxGrowingPage)
  double marginLeft = 12, marginTop = 12, marginRight = 12, marginBottom = 12;  // mm
  QString view;                                                                 // source view or table
  QString alias;  // the name formulas give the main source (default: the view's name)
  QList<JoinedSource> joins;
  QList<SourceField> fields;  // the sources' fields; selection formulas may name only these
  QStringList orderBy;        // default order (after group fields)
  QStringList formulaNames;   // formulas the layout uses; unset ones print empty
  Band reportHeader, pageHeader, reportFooter, pageFooter;
  QList<Column> columns;
  double columnHeaderHeight = 6;
  double detailHeight = 5;
  double detailFontSize = 8;
  QString kindField;  // the rows' field that picks a RowKind ("" = every row prints its columns)
  QList<RowKind> kinds;
  QList<Group> groups;
  QList<Subreport> subreports;
  QByteArray source;  // the JSON text it was read from (kept in saved reports)

  // A field by reference, without regard to case: "Field", "View.Field" or "alias.Field" of the main
  // source, "alias.Field" of a joined one, or a bare name only one joined source has. nullptr / -1 when
  // missing or ambiguous.
  const SourceField* field(const QString& name) const;
  int fieldIndex(const QString& name) const;
  // The source `name` (an alias or a view) stands for: 0 the main one, k + 1 joins[k], -1 none.
  int sourceIndex(const QString& name) const;
  // The field as the query's SQL writes it: quoted when it is not a plain identifier, qualified by its
  // source's alias when the query joins sources.
  QString sqlColumn(const SourceField& f) const;
  // The FROM clause: the main source and its joins.
  QString sqlFrom() const;
  // Position in `columns` of the column showing `key`; -1 when none.
  int columnIndex(const QString& key) const;
  // Left edge of a column, mm from the left margin.
  double columnX(int index) const;
  // The source fields the layout prints or groups on (columns, groups, {Field} and {#sum:Field} of the
  // bands, subreport links), in source order: the only ones a run reads.
  QStringList usedFields() const;
  // The band that replaces the columns for a row whose kind field holds `kind`; nullptr: the columns.
  const Band* kindBand(const rt::Value& kind) const;
  // Whether some column wraps (rows then take the height of their tallest cell).
  bool wrapsColumns() const;

  // Parses a definition; throws rt::VbError with a clear text when it is not a valid one.
  static ReportDefinition fromJson(const QByteArray& json, const QString& origin);
};

}  // namespace reportlib
