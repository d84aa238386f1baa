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
    if (u == '\\' || u == '{' || u == '}') { out += '\\'; out += char(u); }
    else if (u == '\t') out += "\\tab ";
    else if (u < 0x20) out += ' ';
    else if (u < 0x80) out += char(u);
    else out += "\\u" + QByteArray::number(qint16(u)) + '?';
  }
  return out;
}

int twips(double mm) { return int(mm * 1440 / 25.4 + 0.5); }

}  // namespace

void writeRtf(const ReportDocument& doc, const QString& path) {
  QByteArray rtf;
  rtf.reserve(int(doc.rows().rowCount) * 200 + 4096);
  rtf += "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\fs18\n";
  // The definition's paper and margins, and a footer with the page numbers.
  const ReportDefinition& d = doc.definition();
  double width = 0, height = 0;
  pageSizeMm(d.pageSize, d.landscape, &width, &height);
  rtf += "\\paperw" + QByteArray::number(twips(width)) + "\\paperh" + QByteArray::number(twips(height)) +
         "\\margl" + QByteArray::number(twips(d.marginLeft)) + "\\margt" + QByteArray::number(twips(d.marginTop)) +
         "\\margr" + QByteArray::number(twips(d.marginRight)) + "\\margb" + QByteArray::number(twips(d.marginBottom)) +
         (d.landscape ? "\\landscape" : "") + "\n";
  rtf += "{\\footer\\pard\\plain\\qr\\fs14 " + rtfText(QStringLiteral("Página ")) +
         "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} " + rtfText(QStringLiteral("de ")) +
         "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}\n";
  QByteArray rowDef;
  walkFlow(doc, [&](const FlowLine& line) {
    if (line.kind == FlowLine::Text) {
      rtf += "\\pard\\plain\\fs18 ";
      for (int i = 0; i < line.texts.size(); ++i) {
        const quint8 style = line.textStyles.value(i);
        if (i) rtf += "    ";
        rtf += (style & FlowLine::Large) ? "{\\fs28\\b " : (style & FlowLine::Bold) ? "{\\b " : "{";
        rtf += rtfText(line.texts[i]) + '}';
      }
      rtf += "\\par\n";
      return;
    }
    if (line.kind == FlowLine::ColumnHeader) {
      rowDef.clear();
      double x = 0;
      for (const Column* c : line.columns) {
        x += c->width;
        rowDef += "\\cellx" + QByteArray::number(twips(x));
      }
      rowDef += '\n';
      // The header row repeats at the top of every page the table runs onto.
      rtf += "\\trowd\\trgaph70\\trhdr" + rowDef;
    } else if (line.kind == FlowLine::Totals) {
      // A label runs on over the empty cells after it: one wider cell.
      rtf += "\\trowd\\trgaph70";
      double x = 0;
      for (int i = 0; i < line.columns.size(); ++i) {
        x += line.columns[i]->width;
        if (i + 1 == line.columns.size() || line.spans[i + 1] != 0) rtf += "\\cellx" + QByteArray::number(twips(x));
      }
      rtf += '\n';
    } else {
      rtf += "\\trowd\\trgaph70" + rowDef;
    }
    for (int i = 0; i < line.texts.size(); ++i) {
      if (line.kind == FlowLine::Totals && line.spans[i] == 0) continue;
      const Qt::Alignment a = line.kind == FlowLine::Totals && line.values[i].isEmpty() ? Qt::AlignLeft : line.columns[i]->align;
      rtf += "\\pard\\plain\\intbl\\fs16";
      rtf += (a & Qt::AlignRight) ? "\\qr" : (a & Qt::AlignHCenter) ? "\\qc" : "\\ql";
      rtf += line.kind == FlowLine::ColumnHeader || line.kind == FlowLine::Totals ? "\\b " : " ";
      rtf += rtfText(line.texts[i]);
      rtf += "\\cell";
    }
    rtf += "\\row\n";
  });
  rtf += "\\pard\\par}\n";
  OutputFile out(path);
  out.write(rtf);
  out.commit();
}

}  // namespace reportlib
