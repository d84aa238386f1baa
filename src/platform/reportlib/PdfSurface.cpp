#include "platform/reportlib/PdfSurface.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include "platform/reportlib/PdfDocumentWriter.h"

namespace reportlib {

PdfSurface::PdfSurface(PdfDocumentWriter& writer, double dotsPerInch) : m_writer(writer), m_metrics(int(dotsPerInch)) {}

PdfSurface::~PdfSurface() = default;

void PdfSurface::glyphs(const QRawFont& font, const QString& text, const QList<quint32>& glyphs, const QList<QPointF>& positions,
                        double endX, double originX, double xScale) {
  m_writer.glyphs(font, text, glyphs, positions, endX, originX, xScale);
}

void PdfSurface::text(const QFont& font, const QRawFont& raw, const QFontMetricsF& metrics, const QString& text, const QPointF& at,
                      double originX, double xScale) {
  QList<quint32> glyphs;
  QList<QPointF> positions;
  QString shown;
  double x = at.x();
  const auto flush = [&] {
    if (!glyphs.isEmpty()) m_writer.glyphs(raw, shown, glyphs, positions, x, originX, xScale);
    glyphs.clear();
    positions.clear();
    shown.clear();
  };
  const QList<uint> codes = text.toUcs4();
  for (qsizetype i = 0; i < codes.size();) {
    if (!raw.isValid() || !raw.supportsCharacter(codes[i])) {
      qsizetype end = i + 1;
      while (end < codes.size() && (!raw.isValid() || !raw.supportsCharacter(codes[end]))) ++end;
      flush();
      x = fallback(font, QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData() + i), end - i), QPointF(x, at.y()), originX,
                   xScale);
      i = end;
      continue;
    }
    const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData() + i), 1);
    quint32 glyph = 0;
    int count = 1;
    if (!raw.glyphIndexesForChars(one.constData(), one.size(), &glyph, &count) || count != 1) glyph = 0;
    glyphs << glyph;
    positions << QPointF(x, at.y());
    shown += one;
    x += metrics.horizontalAdvance(one);
    ++i;
  }
  flush();
}

// Characters the report's font lacks, laid out by Qt, which takes each from a font on the system that has
// it: every such font goes into the document as a subset of its own. Returns where the run ends.
double PdfSurface::fallback(const QFont& font, const QString& run, const QPointF& at, double originX, double xScale) {
  QTextLayout layout(run, font, &m_metrics);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return at.x();
  // Glyph runs are placed from the layout's top left, their baseline at the line's ascent.
  const QPointF shift(at.x(), at.y() - line.ascent());
  // One character (cluster) at a time, so that each glyph string says which text it shows.
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, run);
  qsizetype start = 0;
  for (qsizetype end = clusters.toNextBoundary(); end > start; start = end, end = clusters.toNextBoundary()) {
    for (const QGlyphRun& g : layout.glyphRuns(int(start), int(end - start))) {
      const QList<quint32> ids = g.glyphIndexes();
      if (ids.isEmpty()) continue;
      QList<QPointF> positions = g.positions();
      for (QPointF& p : positions) p += shift;
      const QList<QPointF> last = g.rawFont().advancesForGlyphIndexes(QList<quint32>{ids.last()});
      m_writer.glyphs(g.rawFont(), run.mid(start, end - start), ids, positions, positions.last().x() + last.value(0).x(), originX, xScale);
    }
  }
  return at.x() + line.naturalTextWidth();
}

void PdfSurface::line(const QPointF& from, const QPointF& to) { m_writer.line(from, to); }

void PdfSurface::image(const QRectF& box, const QImage& image) { m_writer.image(box, image); }

}  // namespace reportlib
