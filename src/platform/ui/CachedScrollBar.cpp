#include "platform/ui/CachedScrollBar.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionSlider>

namespace ui {

namespace {

// Every colour of the palette, so that two bars whose palettes are equal but separately made share a copy.
void addPalette(QByteArray& key, const QPalette& p) {
  for (int g = 0; g < QPalette::NColorGroups; ++g)
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
      const QRgb c = p.color(QPalette::ColorGroup(g), QPalette::ColorRole(r)).rgba();
      key.append(reinterpret_cast<const char*>(&c), sizeof c);
    }
}

}  // namespace

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

void CachedScrollBar::paintEvent(QPaintEvent* e) {
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  QStyle* s = style();
  if (underMouse() || isSliderDown() || QWidget::mouseGrabber() == this || s->inherits("QStyleSheetStyle") ||
      s->styleHint(QStyle::SH_ScrollBar_Transient, &opt, this)) {
    QScrollBar::paintEvent(e);
    return;
  }
  const qreal ratio = devicePixelRatioF();
  QByteArray key = QByteArrayLiteral("ui::CachedScrollBar:") + s->metaObject()->className();
  const qint64 facts[] = {
      qint64(quintptr(s)), width(),      height(),       opt.orientation, opt.minimum,       opt.maximum,   opt.sliderPosition,
      opt.sliderValue,     opt.pageStep, opt.singleStep, opt.upsideDown,  qint64(opt.state), opt.direction, qRound64(ratio * 1000)};
  key.append(reinterpret_cast<const char*>(facts), sizeof facts);
  addPalette(key, opt.palette);
  // The style may tell a dark list from a light one by the list's own background.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr)) {
    const QRgb c = area->viewport()->palette().color(area->viewport()->backgroundRole()).rgba();
    key.append(reinterpret_cast<const char*>(&c), sizeof c);
  }
  const QString name = QString::fromLatin1(key.toBase64());
  QPixmap copy;
  if (!QPixmapCache::find(name, &copy)) {
    copy = QPixmap(size() * ratio);
    copy.setDevicePixelRatio(ratio);
    copy.fill(Qt::transparent);
    // What QScrollBar::paintEvent draws with no part hovered or pressed, on a painter set up as a widget's.
    opt.subControls = QStyle::SC_All;
    opt.activeSubControls = QStyle::SC_None;
    QPainter p(&copy);
    p.setPen(QPen(palette().brush(foregroundRole()), 1));
    p.setBackground(palette().brush(backgroundRole()));
    p.setFont(font());
    s->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, this);
    p.end();
    QPixmapCache::insert(name, copy);
  }
  QPainter p(this);
  p.drawPixmap(0, 0, copy);
}

}  // namespace ui
