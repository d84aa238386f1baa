#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QVector>
#include <array>
#include <memory>

#include "platform/reportlib/ReportDefinition.h"

namespace reportlib {

class ReportDocument;

class PageSurface;

// Paints the pages of a laid-out report. The same code serves the preview, the printer and PDF: only the
// surface and its resolution differ. Positions are millimetres in the layout, device units here.
class PagePainter {
 public:
  PagePainter(const ReportDocument& doc, PageSurface& surface, double dotsPerInch);
  ~PagePainter();
  void paintPage(int pageIndex);

 private:
  struct FontEntry;
  FontEntry& font(double pointSize, bool bold);
  double textWidth(FontEntry& f, const QString& text);
  // False when a character is beyond the cached glyphs. A narrowed run (xScale < 1) squeezes towards x.
  bool drawGlyphs(FontEntry& f, const QString& text, double x, double baseline, double xScale = 1);
  // Too wide a text ends in "…"; a figure (`shrink`) is narrowed to its box instead, never cut.
  // An image given as hex digits, fitted into the box with its proportions; nothing for a blank or bad one.
  void drawImage(const QString& hex, double xMm, double yMm, double widthMm, double heightMm);
  void drawText(FontEntry& f, const QString& text, double xMm, double yMm, double widthMm, double heightMm, Qt::Alignment align,
                bool shrink = false);
  double mm(double v) const { return v * m_scale; }
  struct ColumnSource {
    int column;  // position in the part's rows
    FieldType type;
  };
  const QVector<ColumnSource>& columnsOf(int part);

  const ReportDocument& m_doc;
  PageSurface& m_s;
  double m_scale;  // device units per mm
  QHash<quint32, std::shared_ptr<FontEntry>> m_fonts;
  QHash<int, QVector<ColumnSource>> m_columns;
};

}  // namespace reportlib
