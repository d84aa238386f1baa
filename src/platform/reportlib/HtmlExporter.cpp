/*
 * Writes a report as one HTML page from the lines walkFlow produces. Text lines become paragraphs,
 * or full-width rows inside a table; each column header line opens a new table with its column
 * widths; totals and data lines become rows of it. The page is built in memory and then written
 * through OutputFile in one piece.
 */
#include "platform/reportlib/HtmlExporter.h"

#include "platform/reportlib/OutputFile.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/ReportFlow.h"

namespace reportlib {
namespace {

// Alignment as a class and as the attribute too: mail readers and word processors that open the page
// drop the style sheet but keep the attributes.
QString alignAttr(Qt::Alignment a) {
  if (a & Qt::AlignRight) return QStringLiteral(" class=\"r\" align=\"right\" nowrap");
  if (a & Qt::AlignHCenter) return QStringLiteral(" class=\"c\" align=\"center\" nowrap");
  return QStringLiteral(" nowrap");
}

}  // namespace

void writeHtml(const ReportDocument& doc, const QString& path) {
  QString html;
  // Room for about 160 characters a row plus the head, so a large report's text is not regrown
  // again and again.
  html.reserve(int(doc.rows().rowCount) * 160 + 4096);
  html += QStringLiteral(
              "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n<style>"
              "body{font-family:'DejaVu Sans',Arial,sans-serif;font-size:10pt}table{border-collapse:collapse}"
              "th{border-bottom:1px solid #000;text-align:left;padding:2px 8px}td{padding:1px 8px}"
              ".r{text-align:right}.c{text-align:center}p{margin:2px 0}.t{font-size:14pt;font-weight:bold}"
              "tr.tot td{font-weight:bold;border-top:1px solid #000}td,th{white-space:nowrap}</style></head><body>\n")
              .arg(doc.definition().title.toHtmlEscaped());
  // columns and inTable carry over between callback calls: the cell count of the current table and
  // whether one is open.
  int columns = 1;
  bool inTable = false;
  walkFlow(doc, [&](const FlowLine& line) {
    if (line.kind == FlowLine::Text) {
      QString text;
      for (int i = 0; i < line.texts.size(); ++i) {
        const quint8 style = line.textStyles.value(i);
        const QString t = line.texts[i].toHtmlEscaped();
        if (i) text += QStringLiteral(" &nbsp; ");
        if (style & FlowLine::Large) text += QStringLiteral("<span class=\"t\">") + t + QStringLiteral("</span>");
        else if (style & FlowLine::Bold) text += QStringLiteral("<b>") + t + QStringLiteral("</b>");
        else text += t;
      }
      // Inside a table a text line spans every column of the last header, so the table keeps its
      // shape.
      if (inTable) html += QStringLiteral("<tr><td colspan=\"%1\">%2</td></tr>\n").arg(columns).arg(text);
      else html += QStringLiteral("<p>%1</p>\n").arg(text);
      return;
    }
    if (line.kind == FlowLine::ColumnHeader) {
      // Each header closes the previous table and starts a fresh one, since a new header can bring
      // other columns.
      if (inTable) html += QStringLiteral("</table>\n");
      html += QStringLiteral("<table>\n<colgroup>");
      // Widths in millimetres for the style and in pixels at 96 per inch for the attribute: 25.4
      // mm gives 96.
      for (const Column* c : line.columns)
        html += QStringLiteral("<col style=\"width:%1mm\" width=\"%2\">").arg(c->width).arg(qRound(c->width * 96 / 25.4));
      html += QStringLiteral("</colgroup>\n<tr>");
      inTable = true;
      columns = int(line.texts.size());
      for (int i = 0; i < line.texts.size(); ++i)
        html += QStringLiteral("<th%1>%2</th>").arg(alignAttr(line.columns[i]->align), line.texts[i].toHtmlEscaped());
      html += QStringLiteral("</tr>\n");
      return;
    }
    if (line.kind == FlowLine::Totals) {
      html += QStringLiteral("<tr class=\"tot\">");
      for (int i = 0; i < line.texts.size(); ++i) {
        // A span of 0 marks a cell covered by an earlier cell's colspan, so it writes nothing.
        if (line.spans[i] == 0) continue;
        // A cell without a value is a label: it gets no alignment, so it reads from the left
        // across its span.
        const bool label = line.values[i].isEmpty();
        html += QStringLiteral("<td");
        if (line.spans[i] > 1) html += QStringLiteral(" colspan=\"%1\"").arg(line.spans[i]);
        html += label ? QStringLiteral(" nowrap") : alignAttr(line.columns[i]->align);
        html += u'>' + line.texts[i].toHtmlEscaped() + QStringLiteral("</td>");
      }
      html += QStringLiteral("</tr>\n");
      return;
    }
    // Any other line is a data row, one cell per column with that column's alignment.
    html += QStringLiteral("<tr>");
    for (int i = 0; i < line.texts.size(); ++i) {
      html += QStringLiteral("<td");
      html += alignAttr(line.columns[i]->align);
      html += u'>';
      html += line.texts[i].toHtmlEscaped();
      html += QStringLiteral("</td>");
    }
    html += QStringLiteral("</tr>\n");
  });
  // The last table is closed here, since no later header closes it.
  if (inTable) html += QStringLiteral("</table>\n");
  html += QStringLiteral("</body></html>\n");
  OutputFile out(path);
  out.write(html.toUtf8());
  out.commit();
}

}  // namespace reportlib
