/*
 * Writes the report as one XML spreadsheet sheet, built in memory and then saved through
 * OutputFile with write followed by commit. The Styles block holds one detail style and one totals
 * style for every column of every part. The rows come from walkFlow. Detail and totals lines
 * become typed cells carrying their part's column styles. Every other line becomes string cells,
 * bold for column headers and for styled texts.
 */
#include "platform/reportlib/SpreadsheetExporter.h"

#include "platform/reportlib/CellFormatter.h"
#include "platform/reportlib/OutputFile.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/ReportFlow.h"

namespace reportlib {
namespace {

// toHtmlEscaped covers &, <, > and the double quote; any control character other than newline and
// tab, carriage return included, then becomes a space.
QString xml(const QString& s) {
  QString out = s.toHtmlEscaped();
  // Control characters are not allowed in XML 1.0.
  for (QChar& c : out)
    if (c.unicode() < 0x20 && c != u'\n' && c != u'\t') c = u' ';
  return out;
}

// `style`: the column's style id ("" for none).
QString cell(const rt::Value& v, FieldType type, const QString& text, const QString& style) {
  const QString styleAttr = style.isEmpty() ? QString() : QStringLiteral(" ss:StyleID=\"%1\"").arg(style);
  // An empty value gives an empty cell, or, if the formatter produced text, a string cell with
  // that text and the column style.
  if (v.isNull() || v.isEmpty())
    return text.isEmpty() ? QStringLiteral("<Cell/>")
                          : QStringLiteral("<Cell%1><Data ss:Type=\"String\">%2</Data></Cell>").arg(styleAttr, xml(text));
  switch (type) {
    case FieldType::Integer:
    case FieldType::Number:
    case FieldType::Money:
      // 17 significant digits keep every double exact when read back.
      return QStringLiteral("<Cell%1><Data ss:Type=\"Number\">%2</Data></Cell>").arg(styleAttr, QString::number(asNumber(v), 'g', 17));
    case FieldType::Date:
    case FieldType::DateTime: {
      const QDateTime dt = asDateTime(v);
      // A date that does not convert falls through to a string cell with the formatted text.
      if (!dt.isValid()) break;
      return QStringLiteral("<Cell%1><Data ss:Type=\"DateTime\">%2</Data></Cell>")
          .arg(styleAttr, dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    }
    default: break;
  }
  return QStringLiteral("<Cell%1><Data ss:Type=\"String\">%2</Data></Cell>").arg(styleAttr, xml(text));
}

// A column's number format in the workbook's notation: the definition's date pattern (Qt letters), its
// number mask, or the type's default.
QString numberFormat(const Column& c, FieldType type) {
  switch (type) {
    case FieldType::Date:
    case FieldType::DateTime: {
      QString f =
          c.format.isEmpty() ? (type == FieldType::Date ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm")) : c.format;
      // Qt pattern letters become workbook letters: "dd/MM/yyyy HH:mm" gives "dd/mm/yyyy hh:mm",
      // and "AP" gives "AM/PM".
      f.replace(u'M', u'm').replace(u'H', u'h').replace(QLatin1String("AP"), QLatin1String("AM/PM"));
      return f;
    }
    case FieldType::Money: return c.format.isEmpty() ? QStringLiteral("#,##0.00") : c.format;
    case FieldType::Integer:
    case FieldType::Number: return c.format.isEmpty() ? QStringLiteral("0") : c.format;
    default: return {};
  }
}

// Styles "c<i>" (detail) and "c<i>t" (totals, bold) of every column of every part.
QString columnStyles(const ReportDocument& doc) {
  QString out;
  // Runs over subreports().size() + 1 parts, numbered the way line.part numbers them, so the
  // "p<part>" ids match what writeSpreadsheet asks for.
  for (int p = 0; p <= doc.subreports().size(); ++p) {
    const ReportDefinition& d = doc.part(p).definition();
    for (int i = 0; i < d.columns.size(); ++i) {
      // The lookup result is dereferenced, so every column's field must exist in its definition.
      const QString format = numberFormat(d.columns[i], d.field(d.columns[i].field)->type);
      const QString nf = format.isEmpty() ? QString() : QStringLiteral("<NumberFormat ss:Format=\"%1\"/>").arg(xml(format));
      // Two styles per column share the same number format: "p<part>c<i>" for detail rows and
      // "p<part>c<i>t" for bold totals.
      out += QStringLiteral("<Style ss:ID=\"p%1c%2\">%3</Style><Style ss:ID=\"p%1c%2t\"><Font ss:Bold=\"1\"/>%3</Style>")
                 .arg(p)
                 .arg(i)
                 .arg(nf);
    }
  }
  return out;
}

// Sheet names: at most 31 characters, none of : \\ / ? * [ ].
QString sheetName(const QString& name) {
  // "Ventas: total/mes" gives "Ventas totalmes"; the text is cut to 31 characters before trimming,
  // and empty falls back to "Reporte".
  QString out;
  for (const QChar c : name)
    if (!QStringLiteral(":\\/?*[]").contains(c)) out += c;
  out = out.left(31).trimmed();
  return out.isEmpty() ? QStringLiteral("Reporte") : out;
}

}  // namespace

void writeSpreadsheet(const ReportDocument& doc, const QString& path) {
  QString s;
  // A rough size guess of 300 characters a row plus a fixed allowance for the header avoids
  // repeated growth of the string.
  s.reserve(int(doc.rows().rowCount) * 300 + 4096);
  s += QStringLiteral(
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
           "<Styles><Style ss:ID=\"b\"><Font ss:Bold=\"1\"/></Style>%2</Styles>\n"
           "<Worksheet ss:Name=\"%1\"><Table>\n")
           .arg(xml(sheetName(doc.definition().name)), columnStyles(doc));
  // Column widths of the report itself, in points.
  for (const Column& c : doc.definition().columns)
    s += QStringLiteral("<Column ss:Width=\"%1\"/>").arg(QString::number(c.width * 72 / 25.4, 'f', 1));
  // Column widths are taken in millimetres and converted at 72 points to 25.4: a width of 25.4
  // gives 72.0.
  s += u'\n';
  int part = 0;
  walkFlow(doc, [&](const FlowLine& line) {
    // Detail and totals lines take their style ids from the last column header that had columns;
    // lines before any such header use part 0.
    if (line.kind == FlowLine::ColumnHeader && !line.columns.isEmpty()) part = line.part;
    s += QStringLiteral("<Row>");
    if (line.kind == FlowLine::Detail || line.kind == FlowLine::Totals) {
      const QString suffix = line.kind == FlowLine::Totals ? QStringLiteral("t") : QString();
      // values, types and texts are indexed together, so a line must carry one of each per column.
      for (int i = 0; i < line.texts.size(); ++i)
        s += cell(line.values[i], line.types[i], line.texts[i], QStringLiteral("p%1c%2%3").arg(part).arg(i).arg(suffix));
    } else {
      for (int i = 0; i < line.texts.size(); ++i) {
        const bool bold = line.kind == FlowLine::ColumnHeader || line.textStyles.value(i) != FlowLine::Plain;
        s += QStringLiteral("<Cell%1><Data ss:Type=\"String\">%2</Data></Cell>")
                 .arg(bold ? QStringLiteral(" ss:StyleID=\"b\"") : QString(), xml(line.texts[i]));
      }
    }
    s += QStringLiteral("</Row>\n");
  });
  s += QStringLiteral("</Table></Worksheet></Workbook>\n");
  // Nothing touches the file until the whole workbook has been built.
  OutputFile out(path);
  out.write(s.toUtf8());
  out.commit();
}

}  // namespace reportlib
