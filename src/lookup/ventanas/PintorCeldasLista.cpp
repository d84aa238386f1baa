/*
 * Paints a list cell's text with a single QTextLayout line when the cell is plain: display text
 * only, no focus or editing, left to right, no background brush, aligned left and vertically
 * centred, and no line break. Any other cell goes to the style's CE_ItemViewItem drawing, and so
 * does a text wider than the cell, so the style can cut it.
 */
#include "lookup/ventanas/PintorCeldasLista.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

void PintorCeldasLista::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  constexpr auto kNoSimples = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                              QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasDisplay;
  const bool simple = (opt.features & kNoSimples) == QStyleOptionViewItem::HasDisplay &&
                      !(opt.state & (QStyle::State_HasFocus | QStyle::State_Editing)) && opt.direction == Qt::LeftToRight &&
                      opt.backgroundBrush.style() == Qt::NoBrush && opt.displayAlignment == (Qt::AlignLeft | Qt::AlignVCenter) &&
                      !opt.text.contains(QChar::LineSeparator) && !opt.text.contains(u'\n');
  const QWidget* w = opt.widget;
  QStyle* style = w ? w->style() : QApplication::style();
  const auto comoElEstilo = [&] { style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w); };
  if (!simple) return comoElEstilo();
  const bool elegida = opt.state & QStyle::State_Selected;
  // An empty, unselected cell returns without drawing anything.
  if (opt.text.isEmpty() && !elegida) return;  // nothing to draw: no text, no background, no mark
  // The text box is inset on each side by the focus frame margin plus one pixel.
  const int margen = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
  const QRect caja = opt.rect.adjusted(margen, 0, -margen, 0);
  // One line laid out and placed as the style places it: centred by its whole pixels of height.
  QTextLayout linea(opt.text, opt.font);
  linea.setCacheEnabled(true);  // else endLayout drops the shaped glyphs and drawing shapes the text again
  QTextOption forma(Qt::AlignLeft | Qt::AlignVCenter);
  forma.setWrapMode(QTextOption::ManualWrap);
  linea.setTextOption(forma);
  linea.beginLayout();
  QTextLine l = linea.createLine();
  l.setLineWidth(caja.width());
  l.setPosition(QPointF(0, 0));
  linea.endLayout();
  if (l.naturalTextWidth() > caja.width()) return comoElEstilo();  // the style cuts it with its ellipsis
  QPalette::ColorGroup grupo = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
  // A disabled cell uses the Disabled group; an enabled one in a window that is not active uses
  // Inactive.
  if (grupo == QPalette::Normal && !(opt.state & QStyle::State_Active)) grupo = QPalette::Inactive;
  painter->save();
  // Only a selected cell gets the style's selection panel; an unselected plain cell draws no
  // background.
  if (elegida) style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, w);
  painter->setPen(opt.palette.color(grupo, elegida ? QPalette::HighlightedText : QPalette::Text));
  // The line height is cut to whole pixels before centring. Example: box height 20 and line height
  // 15.6 give 15, so the text starts 2 pixels down.
  linea.draw(painter, QPointF(caja.left(), caja.top() + (caja.height() - int(l.height())) / 2));
  painter->restore();
}
