#pragma once
#include <QScrollBar>

namespace ui {

// A scroll bar that keeps what the style painted for a state it shows at rest (size, range, position,
// palette, style) and paints it again from that copy: a list opened again and again shows the same bars,
// and painting them is a large part of a new window's first paint (the style strokes their outlines a pixel
// at a time). While the pointer is over the bar or holds it, and under a style sheet or a style whose bars
// fade in and out, it paints straight away, as a plain scroll bar does.
class CachedScrollBar : public QScrollBar {
 public:
  explicit CachedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace ui
