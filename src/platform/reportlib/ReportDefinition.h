#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace reportlib {

// Type of a source field: decides how formula literals compare with it and how cells are formatted.
enum class FieldType { Text, Integer, Number, Money, Date, DateTime, Boolean };

struct SourceField {
  QString name;
  FieldType type = FieldType::Text;
};

// One text placed in a band. Positions and sizes are millimetres from the band's top-left corner.
struct TextItem {
  QString text;  // template: literal text with {Field}, {@Formula}, {#page}, {#pages}, {#date}, {#time},
                 // {#count}, {#sum:Field}
  double x = 0, y = 0, width = 0;
  double fontSize = 9;
  bool bold = false;
  Qt::Alignment align = Qt::AlignLeft;
};

struct Band {
  double height = 0;  // mm
  QList<TextItem> items;
  bool empty() const { return items.isEmpty() || height <= 0; }
};

struct Column {
  QString field;
  QString header;
  double width = 20;  // mm
  QString format;     // date pattern ("dd/MM/yyyy") or number mask ("#,##0.00", "0")
  Qt::Alignment align = Qt::AlignLeft;
};

struct Group {
  QString field;
  Band header;
  Band footer;
};

struct Subreport {
  QString name;         // name a run asks for; also the definition to load
  QStringList links;    // fields of both sources that must match the main report's first row
};

// A report definition of our own declarative format (see docs/reports.md).
struct ReportDefinition {
  QString name;
  QString title;
  QString pageSize = QStringLiteral("A4");
  bool landscape = false;
  double marginLeft = 12, marginTop = 12, marginRight = 12, marginBottom = 12;  // mm
  QString view;                      // source view or table
  QList<SourceField> fields;         // the source's fields; selection formulas may name only these
  QStringList orderBy;               // default order (after group fields)
  QStringList formulaNames;          // formulas the layout uses; unset ones print empty
  Band reportHeader, pageHeader, reportFooter, pageFooter;
  QList<Column> columns;
  double columnHeaderHeight = 6;
  double detailHeight = 5;
  double detailFontSize = 8;
  QList<Group> groups;
  QList<Subreport> subreports;
  QByteArray source;                 // the JSON text it was read from (kept in saved reports)

  const SourceField* field(const QString& name) const;  // case-insensitive; nullptr when missing
  int fieldIndex(const QString& name) const;            // -1 when missing
  // The source fields the layout prints or groups on (columns, groups, {Field} and {#sum:Field} of the
  // bands, subreport links), in source order: the only ones a run reads.
  QStringList usedFields() const;

  // Parses a definition; throws rt::VbError with a clear text when it is not a valid one.
  static ReportDefinition fromJson(const QByteArray& json, const QString& origin);
};

}  // namespace reportlib
