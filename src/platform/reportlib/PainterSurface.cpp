/*
 * Implements the page surface on a QPainter, whose pen is set to a black cosmetic pen so rules
 * stay one device pixel wide at any scale. Glyph runs and texts draw under a temporary x-scaling
 * about originX, saved and restored around each draw.
 */
#include "platform/reportlib/PainterSurface.h"

#include <QGlyphRun>
#include <QPainter>

namespace reportlib {

namespace {

// Runs `paint` with the painter narrowed by `xScale` towards `originX` (no change when it is 1).
template <typename F>
void narrowed(QPainter& p, double originX, double xScale, F&& paint) {
  if (xScale == 1) {
    paint();
    return;
  }
  p.save();
  // Translating, scaling and translating back keeps originX fixed. A point 10 units right of it
  // lands 10*xScale units right.
  p.translate(originX, 0);
  p.scale(xScale, 1);
  p.translate(-originX, 0);
  paint();
  p.restore();
}

}  // namespace

PainterSurface::PainterSurface(QPainter& painter) : m_p(painter) { m_p.setPen(QPen(Qt::black, 0)); }

QPaintDevice* PainterSurface::metricsDevice() { return m_p.device(); }

// The text and the end of the run go unused here; the glyph run carries its own positions.
void PainterSurface::glyphs(const QRawFont& font, const QString&, const QList<quint32>& glyphs, const QList<QPointF>& positions, double,
                            double originX, double xScale) {
  QGlyphRun run;
  run.setRawFont(font);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  narrowed(m_p, originX, xScale, [&] { m_p.drawGlyphRun(QPointF(0, 0), run); });
}

// The painter lays the text out again from its QFont, so the raw font and the metrics go unused.
void PainterSurface::text(const QFont& font, const QRawFont&, const QFontMetricsF&, const QString& text, const QPointF& at, double originX,
                          double xScale) {
  m_p.setFont(font);
  narrowed(m_p, originX, xScale, [&] { m_p.drawText(at, text); });
}

void PainterSurface::line(const QPointF& from, const QPointF& to) { m_p.drawLine(from, to); }

void PainterSurface::image(const QRectF& box, const QImage& image) { m_p.drawImage(box, image); }

}  // namespace reportlib
