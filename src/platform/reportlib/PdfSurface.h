#pragma once
#include <QHash>
#include <memory>

#include "platform/reportlib/PageSurface.h"
#include "platform/reportlib/ResolutionDevice.h"

class QFontMetricsF;

namespace reportlib {

class PdfDocumentWriter;

// The page painter's marks into the report's own PDF writer. Texts are measured as on any device of the
// writer's resolution; a text the painter's glyph cache does not cover is mapped here, a glyph a character,
// and what its font lacks comes from the fonts Qt falls back to.
class PdfSurface : public PageSurface {
 public:
  PdfSurface(PdfDocumentWriter& writer, double dotsPerInch);
  ~PdfSurface() override;
  QPaintDevice* metricsDevice() override { return &m_metrics; }
  void glyphs(const QRawFont& font, const QString& text, const QList<quint32>& glyphs, const QList<QPointF>& positions, double endX,
              double originX, double xScale) override;
  void text(const QFont& font, const QRawFont& raw, const QFontMetricsF& metrics, const QString& text, const QPointF& at, double originX,
            double xScale) override;
  void line(const QPointF& from, const QPointF& to) override;
  void image(const QRectF& box, const QImage& image) override;

 private:
  double fallback(const QFont& font, const QString& run, const QPointF& at, double originX, double xScale);
  PdfDocumentWriter& m_writer;
  ResolutionDevice m_metrics;
};

}  // namespace reportlib
