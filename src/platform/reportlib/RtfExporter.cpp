/*
 * Writes a report as one RTF byte string built in memory. It starts with a header holding the font
 * table, paper size, margins in twips and a page-number footer. It then walks the document's flow
 * lines: text lines become paragraphs or full-width rows, and column headers, detail and totals
 * become table rows. The column edges set by each column header are shared by every later row
 * until the next header. The bytes are written through OutputFile and committed at the end.
 */
#include "platform/reportlib/RtfExporter.h"

#include "platform/reportlib/OutputFile.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/ReportFlow.h"
#include "platform/reportlib/ReportLayout.h"

namespace reportlib {
namespace {

// Braces and backslashes escaped; everything beyond ASCII as \uN? so no code page is assumed.
QByteArray rtfText(const QString& s) {
  QByteArray out;
  out.reserve(s.size() + 8);
  for (const QChar c : s) {
    const ushort u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += char(u);
    } else if (u == '\t') out += "\\tab ";
    else if (u < 0x20) out += ' ';
    else if (u < 0x80) out += char(u);
    else out += "\\u" + QByteArray::number(qint16(u)) + '?';
  }
  return out;
}

// 1440 twips per inch and 25.4 mm per inch, rounded half up: 10 mm gives 566.9 + 0.5, truncated to
// 567.
int twipsFromMm(double mm) { return int(mm * 1440 / 25.4 + 0.5); }

}  // namespace

void writeRtf(const ReportDocument& doc, const QString& path) {
  QByteArray rtf;
  rtf.reserve(int(doc.rows().rowCount) * 200 + 4096);
  rtf += "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\fs18\n";
  // The definition's paper and margins, and a footer with the page numbers.
  const ReportDefinition& d = doc.definition();
  double width = 0, height = 0;
  pageSizeMm(d, &width, &height);
  rtf += "\\paperw" + QByteArray::number(twipsFromMm(width)) + "\\paperh" + QByteArray::number(twipsFromMm(height)) + "\\margl" +
         QByteArray::number(twipsFromMm(d.marginLeft)) + "\\margt" + QByteArray::number(twipsFromMm(d.marginTop)) + "\\margr" +
         QByteArray::number(twipsFromMm(d.marginRight)) + "\\margb" + QByteArray::number(twipsFromMm(d.marginBottom)) +
         (d.landscape ? "\\landscape" : "") + "\n";
  rtf += "{\\footer\\pard\\plain\\qr\\fs14 " + rtfText(QStringLiteral("Página ")) + "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} " +
         rtfText(QStringLiteral("de ")) + "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}\n";
  // Every row of the table has the same cells, a wider text merging the cells it covers: rows of other
  // shapes or paragraphs between them would end the table, and the header row would not repeat.
  QVector<int> edges;  // right edge of each column, twips; empty outside a table
  // Builds the row definition for the current edges. Span > 1 opens a merge, 0 continues one, and
  // a missing entry counts as 1. Header rows get \trhdr so they repeat on each page.
  auto rowStart = [&](const QVector<int>& spans, bool header) {
    QByteArray def = header ? "\\trowd\\trgaph70\\trhdr" : "\\trowd\\trgaph70";
    for (int i = 0; i < edges.size(); ++i) {
      const int span = spans.value(i, 1);
      if (span > 1) def += "\\clmgf";
      else if (span == 0) def += "\\clmrg";
      def += "\\cellx" + QByteArray::number(edges[i]);
    }
    return def + '\n';
  };
  walkFlow(doc, [&](const FlowLine& line) {
    if (line.kind == FlowLine::Text) {
      QByteArray texts;
      for (int i = 0; i < line.texts.size(); ++i) {
        // Large gives 14 pt bold (\fs28 is in half-points), and Bold gives bold only.
        const quint8 style = line.textStyles.value(i);
        if (i) texts += "    ";
        texts += (style & FlowLine::Large) ? "{\\fs28\\b " : (style & FlowLine::Bold) ? "{\\b " : "{";
        texts += rtfText(line.texts[i]) + '}';
      }
      if (edges.isEmpty()) {
        rtf += "\\pard\\plain\\fs18 " + texts + "\\par\n";
        return;
      }
      // Inside a table, a text line spans the full width: with 4 columns the spans are {4,0,0,0},
      // and the merged cells after the first are written empty.
      QVector<int> spans(edges.size(), 0);
      spans[0] = int(edges.size());
      rtf += rowStart(spans, false) + "\\pard\\plain\\intbl\\fs18 " + texts + "\\cell";
      for (int i = 1; i < edges.size(); ++i) rtf += "\\pard\\plain\\intbl\\cell";
      rtf += "\\row\n";
      return;
    }
    if (line.kind == FlowLine::ColumnHeader) {
      // A new column header replaces the edges with running widths. Columns of 20 and 30 mm give
      // edges {1134, 2835}.
      edges.clear();
      double x = 0;
      for (const Column* c : line.columns) {
        x += c->width;
        edges << twipsFromMm(x);
      }
    }
    // Only totals rows carry spans. Other rows have one cell per column.
    const QVector<int> spans = line.kind == FlowLine::Totals ? line.spans : QVector<int>();
    rtf += rowStart(spans, line.kind == FlowLine::ColumnHeader);
    for (int i = 0; i < line.texts.size(); ++i) {
      if (spans.value(i, 1) == 0) {
        rtf += "\\pard\\plain\\intbl\\cell";
        continue;
      }
      // A totals cell with an empty value, such as a label, is aligned left. Every other cell uses
      // its column's alignment.
      const Qt::Alignment a = line.kind == FlowLine::Totals && line.values[i].isEmpty() ? Qt::AlignLeft : line.columns[i]->align;
      rtf += "\\pard\\plain\\intbl\\fs16";
      rtf += (a & Qt::AlignRight) ? "\\qr" : (a & Qt::AlignHCenter) ? "\\qc" : "\\ql";
      // Header and totals cells are bold.
      rtf += line.kind == FlowLine::ColumnHeader || line.kind == FlowLine::Totals ? "\\b " : " ";
      rtf += rtfText(line.texts[i]);
      rtf += "\\cell";
    }
    rtf += "\\row\n";
  });
  // Ends with an empty paragraph, so the text after a table is not inside the table, and then
  // closes the document group.
  rtf += "\\pard\\par}\n";
  OutputFile out(path);
  out.write(rtf);
  out.commit();
}

}  // namespace reportlib
