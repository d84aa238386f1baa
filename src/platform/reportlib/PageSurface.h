#pragma once
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>

class QFontMetricsF;
class QPaintDevice;

namespace reportlib {

// Where the page painter's marks go, in device units with y downwards: a QPainter (preview, printer) or the
// report's own PDF writer. A narrowed run (`xScale` < 1) is squeezed towards `originX`.
class PageSurface {
 public:
  virtual ~PageSurface() = default;
  // The device whose font metrics lay the texts out.
  virtual QPaintDevice* metricsDevice() = 0;
  // Glyphs of `font` (one for each character of `text`, which they show) at `positions` on their baseline;
  // the last one ends at `endX`.
  virtual void glyphs(const QRawFont& font, const QString& text, const QList<quint32>& glyphs, const QList<QPointF>& positions, double endX,
                      double originX, double xScale) = 0;
  // A text the glyph cache does not cover, laid out from `at` (the start of its baseline). `raw` and
  // `metrics` are `font` at the metrics device's size, as the painter already holds them.
  virtual void text(const QFont& font, const QRawFont& raw, const QFontMetricsF& metrics, const QString& text, const QPointF& at,
                    double originX, double xScale) = 0;
  virtual void line(const QPointF& from, const QPointF& to) = 0;
  virtual void image(const QRectF& box, const QImage& image) = 0;
};

}  // namespace reportlib
