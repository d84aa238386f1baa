#include "platform/reportlib/PdfSurface.h"

#include <QFontMetricsF>

#include "platform/reportlib/PdfDocumentWriter.h"

namespace reportlib {

int PdfSurface::Resolution::metric(PaintDeviceMetric m) const {
  switch (m) {
    case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return m_dpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    case PdmDepth: return 32;
    case PdmNumColors: return INT_MAX;
    default: return 0;
  }
}

PdfSurface::PdfSurface(PdfDocumentWriter& writer, double dotsPerInch) : m_writer(writer), m_metrics(int(dotsPerInch)) {}

PdfSurface::~PdfSurface() = default;

void PdfSurface::glyphs(const QRawFont& font, const QString& text, const QList<quint32>& glyphs, const QList<QPointF>& positions,
                        double endX, double originX, double xScale) {
  m_writer.glyphs(font, text, glyphs, positions, endX, originX, xScale);
}

void PdfSurface::text(const QFont& font, const QString& text, const QPointF& at, double originX, double xScale) {
  QRawFont raw = QRawFont::fromFont(font);
  raw.setPixelSize(font.pointSizeF() * m_metrics.logicalDpiY() / 72.0);
  const QFontMetricsF metrics(font, &m_metrics);
  QList<quint32> glyphs;
  QList<QPointF> positions;
  double x = at.x();
  for (const char32_t code : text.toUcs4()) {
    const QString one = QString::fromUcs4(&code, 1);
    quint32 glyph = 0;
    int count = 1;
    if (!raw.isValid() || !raw.glyphIndexesForChars(one.constData(), one.size(), &glyph, &count) || count != 1) glyph = 0;
    glyphs << glyph;
    positions << QPointF(x, at.y());
    x += metrics.horizontalAdvance(one);
  }
  m_writer.glyphs(raw, text, glyphs, positions, x, originX, xScale);
}

void PdfSurface::line(const QPointF& from, const QPointF& to) { m_writer.line(from, to); }

void PdfSurface::image(const QRectF& box, const QImage& image) { m_writer.image(box, image); }

}  // namespace reportlib
