/*
 * Draws toolbar icons as vector art into square, transparent images of any size. Each picture is
 * laid out on a 24-cell grid, and Grid scales cell coordinates to the target size and snaps them
 * to pixel centres so that outlines of its pen width stay sharp. The drawing functions share a
 * palette of top and bottom colours that vertical turns into gradients, and outlined strokes every
 * filled shape in the same line colour. paintToolbarIcon picks the drawing function for an icon
 * and mirrors the backward page arrows.
 */
#include "platform/ui/ToolbarIconArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace ui {
namespace {

// A neutral set: dark outline for light toolbars, light fills for blue and dark ones.
const QColor kLine(0x2e, 0x34, 0x36);
// Shapes fill with a top and bottom pair of these colours as a vertical gradient.
const QColor kPaperTop(0xff, 0xff, 0xff);
const QColor kPaperBottom(0xe2, 0xe3, 0xdf);
const QColor kMetalTop(0xee, 0xee, 0xec);
const QColor kMetalBottom(0x8a, 0x8c, 0x86);
const QColor kGlassTop(0xe4, 0xee, 0xf8);
const QColor kGlassBottom(0x8f, 0xb3, 0xdb);
const QColor kGreenTop(0x9b, 0xe6, 0x4a);
const QColor kGreenBottom(0x4e, 0x9a, 0x06);
const QColor kRedTop(0xf5, 0x5b, 0x5b);
const QColor kRedBottom(0xb8, 0x10, 0x10);
const QColor kText(0x88, 0x8a, 0x85);
// Arrows stand alone on the toolbar, so they need more weight than the metal parts of a picture.
const QColor kArrowTop(0xd9, 0xdb, 0xd5);
const QColor kArrowBottom(0x6a, 0x6d, 0x67);

// Maps 24-grid cells to pixel centres of the target size.
class Grid {
 public:
  // The pen is the scale rounded, at least one pixel. An odd pen width is centred on half pixels
  // and an even one on whole pixels, so every line covers whole pixels. Example: size 48 gives
  // scale 2, pen 2 and offset 0; size 24 gives scale 1, pen 1 and offset 0.5.
  explicit Grid(int size) : m_scale(size / 24.0), m_pen(std::max(1.0, std::round(size / 24.0))) { m_offset = int(m_pen) % 2 ? 0.5 : 0.0; }
  // Example at size 48: cell 7 gives round(14) + 0 = 14.
  double c(double cell) const { return std::round(cell * m_scale) + m_offset; }
  QPointF p(double x, double y) const { return {c(x), c(y)}; }
  QRectF r(double x0, double y0, double x1, double y1) const { return QRectF(p(x0, y0), p(x1, y1)); }
  double pen() const { return m_pen; }
  double scale() const { return m_scale; }

 private:
  double m_scale;
  double m_pen;
  // The constructor always overwrites this initial value.
  double m_offset = 0.5;
};

// The gradient runs from the rectangle's top edge to its bottom edge, whatever shape it later
// fills.
QBrush vertical(const QRectF& r, const QColor& top, const QColor& bottom) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  return g;
}

// Square caps and miter joins keep the corners of rectangles and polygons crisp.
void outlined(QPainter& p, const Grid& g, const QPainterPath& path, const QBrush& fill) {
  p.setPen(QPen(kLine, g.pen(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(fill);
  p.drawPath(path);
}

// The radius is in pixels, not cells, so callers multiply it by g.scale().
QPainterPath rectPath(const QRectF& r, double radius = 0) {
  QPainterPath path;
  if (radius > 0) path.addRoundedRect(r, radius, radius);
  else path.addRect(r);
  return path;
}

// Grey strokes that stand in for lines of text, each drawn from column x0 to x1 at one of the
// given grid rows.
void textLines(QPainter& p, const Grid& g, double x0, double x1, std::initializer_list<double> rows) {
  p.setPen(QPen(kText, g.pen(), Qt::SolidLine, Qt::FlatCap));
  for (double y : rows) p.drawLine(g.p(x0, y), g.p(x1, y));
}

// Painted back to front: the input paper first, the body over it, then the output sheet over the
// body's lower part.
void printer(QPainter& p, const Grid& g) {
  const QRectF in = g.r(6, 2, 17, 9);
  outlined(p, g, rectPath(in), vertical(in, kPaperTop, kPaperBottom));
  const QRectF body = g.r(2, 8, 21, 17);
  outlined(p, g, rectPath(body, 2 * g.scale()), vertical(body, kMetalTop, kMetalBottom));
  p.setPen(QPen(kLine, g.pen()));
  p.drawLine(g.p(5, 14), g.p(18, 14));
  p.setPen(Qt::NoPen);
  p.setBrush(kGreenBottom);
  // The status dot uses the darker green alone, with no outline.
  p.drawEllipse(QRectF(g.p(17, 10), g.p(19, 12)));
  const QRectF out = g.r(6, 14, 17, 21);
  outlined(p, g, rectPath(out), vertical(out, kPaperTop, kPaperBottom));
  textLines(p, g, 8, 15, {17, 19});
}

// The lower fold lines go first, then the flap is drawn over them, from both top corners down to a
// point near the middle.
void envelope(QPainter& p, const Grid& g) {
  const QRectF body = g.r(2, 5, 21, 18);
  outlined(p, g, rectPath(body), vertical(body, kPaperTop, kPaperBottom));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kText, g.pen(), Qt::SolidLine, Qt::RoundCap));
  const double midX = (body.left() + body.right()) / 2;
  p.drawLine(body.bottomLeft(), QPointF(g.c(9), g.c(12)));
  p.drawLine(body.bottomRight(), QPointF(g.c(14), g.c(12)));
  QPainterPath flap(body.topLeft());
  flap.lineTo(midX, g.c(13));
  flap.lineTo(body.topRight());
  p.setPen(QPen(kLine, g.pen(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(vertical(body, kPaperTop, kMetalTop));
  p.drawPath(flap);
}

// A horizontal arrow from x0 to x1 between rows y0 and y1. The head is half the arrow's height
// long, and the shaft is `shaft` cells thick. Example at size 24 with exportDoc's 10, 22, 9, 21,
// 5: mid = (9.5 + 21.5) / 2 = 15.5, headX = c(16) = 16.5 and half = round(2.5) = 3, so the shaft
// spans y 12.5 to 18.5.
void arrowRight(QPainter& p, const Grid& g, double x0, double x1, double y0, double y1, double shaft) {
  const double mid = (g.c(y0) + g.c(y1)) / 2;
  const double headX = g.c(x1 - (y1 - y0) / 2);
  const double half = std::round(shaft * g.scale() / 2);
  QPolygonF poly{{g.c(x0), mid - half}, {headX, mid - half}, {headX, g.c(y0)},     {g.c(x1), mid},
                 {headX, g.c(y1)},      {headX, mid + half}, {g.c(x0), mid + half}};
  QPainterPath path;
  path.addPolygon(poly);
  path.closeSubpath();
  outlined(p, g, path, vertical(poly.boundingRect(), kGreenTop, kGreenBottom));
}

// The arrow runs out to column 22, past the sheet's right edge at 16, so it reads as leaving the
// sheet.
void exportDoc(QPainter& p, const Grid& g) {
  QPainterPath sheet(g.p(3, 2));
  sheet.lineTo(g.p(12, 2));
  sheet.lineTo(g.p(16, 6));
  sheet.lineTo(g.p(16, 21));
  sheet.lineTo(g.p(3, 21));
  sheet.closeSubpath();
  outlined(p, g, sheet, vertical(sheet.boundingRect(), kPaperTop, kPaperBottom));
  QPainterPath fold(g.p(12, 2));
  fold.lineTo(g.p(12, 6));
  fold.lineTo(g.p(16, 6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(fold);
  textLines(p, g, 5, 10, {5});
  textLines(p, g, 5, 13, {8, 11});
  textLines(p, g, 5, 9, {14, 17});
  arrowRight(p, g, 10, 22, 9, 21, 5);
}

// Uses scaled coordinates without snapping, and its pens have minimum widths so the picture stays
// visible at small sizes. The handle is drawn before the lens, so the lens covers its inner end.
void magnifier(QPainter& p, const Grid& g) {
  const double s = g.scale();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kLine, std::max(3.0, 4.5 * s), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(14.5 * s, 14.5 * s), QPointF(20.5 * s, 20.5 * s));
  p.setPen(QPen(QColor(0x6b, 0x6e, 0x68), std::max(1.0, 2.0 * s), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(15.5 * s, 15.5 * s), QPointF(20.2 * s, 20.2 * s));
  const QRectF lens(QPointF(2.5 * s, 2.5 * s), QPointF(16.5 * s, 16.5 * s));
  p.setPen(QPen(kLine, std::max(1.5, 2.0 * s)));
  p.setBrush(vertical(lens, kGlassTop, kGlassBottom));
  p.drawEllipse(lens);
  p.setPen(QPen(QColor(255, 255, 255, 220), std::max(1.0, 1.2 * s), Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt arc angles are in sixteenths of a degree: the highlight starts at 100 degrees and spans 70
  // degrees.
  p.drawArc(lens.adjusted(3 * s, 3 * s, -3 * s, -3 * s), 100 * 16, 70 * 16);
}

// Drawn from the stand up: base, neck, frame and glass, then a white page without an outline.
void screen(QPainter& p, const Grid& g) {
  const QRectF base = g.r(6, 20, 17, 21);
  outlined(p, g, rectPath(base), vertical(base, kMetalTop, kMetalBottom));
  const QRectF neck = g.r(10, 17, 13, 20);
  outlined(p, g, rectPath(neck), vertical(neck, kMetalTop, kMetalBottom));
  const QRectF frame = g.r(1, 3, 22, 17);
  outlined(p, g, rectPath(frame, 1.5 * g.scale()), vertical(frame, kMetalTop, kMetalBottom));
  const QRectF glass = g.r(3, 5, 20, 15);
  outlined(p, g, rectPath(glass), vertical(glass, kGlassTop, kGlassBottom));
  const QRectF page = g.r(8, 6, 15, 15);
  p.setPen(Qt::NoPen);
  p.setBrush(kPaperTop);
  // Trimmed by half a pen at the bottom, so the page leaves the glass's lower outline showing.
  p.drawRect(page.adjusted(0, 0, 0, -g.pen() / 2));
  textLines(p, g, 10, 13, {9, 11});
}

void closeCross(QPainter& p, const Grid& g) {
  const double s = g.scale();
  const QLineF a(QPointF(6.5 * s, 6.5 * s), QPointF(17.5 * s, 17.5 * s));
  const QLineF b(QPointF(17.5 * s, 6.5 * s), QPointF(6.5 * s, 17.5 * s));
  // The red stroke is 3 cells wide, at least 2 pixels. The dark stroke beneath it is one pen wider
  // on each side, so it shows as an outline.
  const double inner = std::max(2.0, std::round(3.0 * s));
  p.setPen(QPen(kLine, inner + 2 * g.pen(), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(a);
  p.drawLine(b);
  // The gradient follows the diagonal of line a and colours both strokes.
  p.setPen(QPen(vertical(QRectF(a.p1(), a.p2()), kRedTop, kRedBottom), inner, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(a);
  p.drawLine(b);
}

// A right-pointing triangle spanning rows 4 to 19, with its base at column x0 and its tip at x1.
void triangleRight(QPainter& p, const Grid& g, double x0, double x1) {
  const double mid = (g.c(4) + g.c(19)) / 2;
  QPainterPath path(g.p(x0, 4));
  path.lineTo(g.c(x1), mid);
  path.lineTo(g.p(x0, 19));
  path.closeSubpath();
  outlined(p, g, path, vertical(path.boundingRect(), kArrowTop, kArrowBottom));
}

// Previous and next get a single triangle; first and last get a triangle plus a bar after its tip.
void pageArrow(QPainter& p, const Grid& g, bool toEnd) {
  if (!toEnd) {
    triangleRight(p, g, 7, 17);
    return;
  }
  triangleRight(p, g, 4, 14);
  const QRectF bar = g.r(16, 4, 19, 19);
  outlined(p, g, rectPath(bar), vertical(bar, kArrowTop, kArrowBottom));
}

}  // namespace

QImage paintToolbarIcon(ToolbarIcon which, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // A zero or negative size returns the image without painting.
  if (size <= 0) return image;
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const Grid g(size);
  const bool backwards = which == ToolbarIcon::FirstPage || which == ToolbarIcon::PreviousPage;
  if (backwards) {  // mirrored about the pixel grid, so the snapped lines stay sharp
    // Translate, then flip x: x maps to size - x, so a half-pixel centre stays a half-pixel
    // centre.
    p.translate(size, 0);
    p.scale(-1, 1);
  }
  // FirstPage and LastPage draw the same picture, as do PreviousPage and NextPage; only the
  // mirroring set above tells them apart.
  switch (which) {
    case ToolbarIcon::Preview: screen(p, g); break;
    case ToolbarIcon::Printer: printer(p, g); break;
    case ToolbarIcon::Envelope: envelope(p, g); break;
    case ToolbarIcon::Lookup: magnifier(p, g); break;
    case ToolbarIcon::Export: exportDoc(p, g); break;
    case ToolbarIcon::Close: closeCross(p, g); break;
    case ToolbarIcon::FirstPage:
    case ToolbarIcon::LastPage: pageArrow(p, g, true); break;
    case ToolbarIcon::PreviousPage:
    case ToolbarIcon::NextPage: pageArrow(p, g, false); break;
  }
  return image;
}

}  // namespace ui
