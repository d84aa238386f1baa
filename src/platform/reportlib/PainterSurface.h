/*
 * Declares the page surface drawn through a QPainter for the preview and the printer. It holds a
 * reference to the caller's painter, which must outlive it.
 */
#pragma once
#include "platform/reportlib/PageSurface.h"

class QPainter;

namespace reportlib {

// The marks through a QPainter, as the preview and the printer take them.
class PainterSurface : public PageSurface {
 public:
  explicit PainterSurface(QPainter& painter);
  QPaintDevice* metricsDevice() override;
  void glyphs(const QRawFont& font, const QString& text, const QList<quint32>& glyphs, const QList<QPointF>& positions, double endX,
              double originX, double xScale) override;
  void text(const QFont& font, const QRawFont& raw, const QFontMetricsF& metrics, const QString& text, const QPointF& at, double originX,
            double xScale) override;
  void line(const QPointF& from, const QPointF& to) override;
  void image(const QRectF& box, const QImage& image) override;

 private:
  QPainter& m_p;
};

}  // namespace reportlib
