#include "platform/reportlib/SpreadsheetExporter.h"

#include "platform/reportlib/CellFormatter.h"
#include "platform/reportlib/OutputFile.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/ReportFlow.h"

namespace reportlib {
namespace {

QString xml(const QString& s) {
  QString out = s.toHtmlEscaped();
  // Control characters are not allowed in XML 1.0.
  for (QChar& c : out)
    if (c.unicode() < 0x20 && c != u'\n' && c != u'\t') c = u' ';
  return out;
}

QString cell(const rt::Value& v, FieldType type, const QString& text) {
  if (v.isNull() || v.isEmpty()) return QStringLiteral("<Cell/>");
  switch (type) {
    case FieldType::Integer: case FieldType::Number: case FieldType::Money:
      return QStringLiteral("<Cell%1><Data ss:Type=\"Number\">%2</Data></Cell>")
          .arg(type == FieldType::Money ? QStringLiteral(" ss:StyleID=\"m\"") : QString())
          .arg(QString::number(asNumber(v), 'g', 17));
    case FieldType::Date: case FieldType::DateTime: {
      const QDateTime dt = asDateTime(v);
      if (!dt.isValid()) break;
      return QStringLiteral("<Cell ss:StyleID=\"%1\"><Data ss:Type=\"DateTime\">%2</Data></Cell>")
          .arg(type == FieldType::Date ? QStringLiteral("d") : QStringLiteral("dt"), dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    }
    default: break;
  }
  return QStringLiteral("<Cell><Data ss:Type=\"String\">%1</Data></Cell>").arg(xml(text));
}

// Sheet names: at most 31 characters, none of : \\ / ? * [ ].
QString sheetName(const QString& name) {
  QString out;
  for (const QChar c : name)
    if (!QStringLiteral(":\\/?*[]").contains(c)) out += c;
  out = out.left(31).trimmed();
  return out.isEmpty() ? QStringLiteral("Reporte") : out;
}

}  // namespace

void writeSpreadsheet(const ReportDocument& doc, const QString& path) {
  QString s;
  s.reserve(int(doc.rows().rowCount) * 300 + 4096);
  s += QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
      "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
      "<Styles><Style ss:ID=\"b\"><Font ss:Bold=\"1\"/></Style>"
      "<Style ss:ID=\"d\"><NumberFormat ss:Format=\"Short Date\"/></Style>"
      "<Style ss:ID=\"dt\"><NumberFormat ss:Format=\"General Date\"/></Style>"
      "<Style ss:ID=\"m\"><NumberFormat ss:Format=\"#,##0.00\"/></Style></Styles>\n"
      "<Worksheet ss:Name=\"%1\"><Table>\n")
           .arg(xml(sheetName(doc.definition().name)));
  walkFlow(doc, [&](const FlowLine& line) {
    s += QStringLiteral("<Row>");
    if (line.kind == FlowLine::Detail) {
      for (int i = 0; i < line.texts.size(); ++i) s += cell(line.values[i], line.types[i], line.texts[i]);
    } else {
      const QString style = line.bold || line.large || line.kind == FlowLine::ColumnHeader ? QStringLiteral(" ss:StyleID=\"b\"") : QString();
      for (const QString& t : line.texts) s += QStringLiteral("<Cell%1><Data ss:Type=\"String\">%2</Data></Cell>").arg(style, xml(t));
    }
    s += QStringLiteral("</Row>\n");
  });
  s += QStringLiteral("</Table></Worksheet></Workbook>\n");
  OutputFile out(path);
  out.write(s.toUtf8());
  out.commit();
}

}  // namespace reportlib
