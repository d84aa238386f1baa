#pragma once
#include <QStyledItemDelegate>

// Paints the lookup list's plain text cells itself. The style draws a view cell by laying its text out five
// times over (the cell's parts, the elision, the drawing); a list of short texts on one line needs one.
// A selected cell takes the style's own selection panel under its text. Every cell that is not that plain —
// focused, with a check box or an icon, a text that has to be cut or that runs right to left — goes to the
// style, so the list looks as the style would draw it.
class PintorCeldasLista : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
