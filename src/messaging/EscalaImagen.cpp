/*
 * Draws a picture centred and aspect-fitted on a transparent canvas the size of a label's content
 * area.
 */
#include "messaging/EscalaImagen.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "messaging/Rt_ImgThumbs.h"

void PintaAjustada(const QImage& Imagen, QLabel* Destino) {
  if (Imagen.isNull() || !Destino) return;
  const QSize caja = Destino->contentsRect().size().expandedTo(QSize(1, 1));
  float w = 0, h = 0;
  AjustaProporcion(float(Imagen.width()), float(Imagen.height()), float(caja.width()), float(caja.height()), w, h);
  // Example: if AjustaProporcion gives 100×50 for a 100×100 box, the picture lands at (0, 25) with
  // size 100×50; max keeps each side at least 1.
  const QRect destino(int((caja.width() - w) / 2), int((caja.height() - h) / 2), std::max(1, int(w)), std::max(1, int(h)));
  QPixmap lienzo(caja);
  lienzo.fill(Qt::transparent);
  QPainter p(&lienzo);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(destino, Imagen);
  p.end();
  Destino->setPixmap(lienzo);
}
