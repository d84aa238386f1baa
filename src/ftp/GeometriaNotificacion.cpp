/*
 * Works out where the notification box sits, using plain functions on rectangles and numbers.
 * barraDeLaPantalla finds the task bar as the strip the available area leaves out.
 * colocaNotificacion picks the side and the corner in twips, and animaNotificacion steps the
 * height.
 */
#include "ftp/GeometriaNotificacion.h"

#include "platform/runtime/Twips.h"

namespace ftp {

Colocacion colocaNotificacion(const BarraTareas& b, int pantallaAncho, int pantallaAlto, int ancho, int alto, int anchoActual,
                              int altoActual) {
  Colocacion c;
  c.ancho = anchoActual;
  c.alto = altoActual;
  // Without a task bar the box keeps its current size and goes to the bottom-right corner, with no
  // bar offset.
  if (!b.existe) {
    c.lado = LadoBarra::Abajo;
  } else {
    c.tamanoNuevo = true;
    c.ancho = ancho;
    c.alto = alto;
    if (b.rectLeido) {
      c.barra = (b.bottom - b.top) * rt::kTwipsPerPixel;
      // A bar starting at x 0 but below the top is at the bottom. A 40-pixel bar on a
      // 1080-pixel-high screen has left 0 and top 1040, so Abajo with barra 40 * kTwipsPerPixel.
      if (b.left <= 0 && b.top > 0) {
        c.lado = LadoBarra::Abajo;
      } else if (b.left > 0 && b.top <= 0) {
        c.lado = LadoBarra::Derecha;
        c.barra = (b.right - b.left) * rt::kTwipsPerPixel;
      } else if (b.left <= 0 && b.top <= 0 && b.right < 600) {
        c.lado = LadoBarra::Izquierda;
        c.barra = b.right * rt::kTwipsPerPixel;
      } else if (b.left <= 0 && b.top <= 0 && b.right > 600) {
        c.lado = LadoBarra::Arriba;
      }
    }
  }
  switch (c.lado) {
    case LadoBarra::Abajo:
      c.left = pantallaAncho - c.ancho;
      c.top = pantallaAlto - c.alto - c.barra;
      break;
    case LadoBarra::Derecha:
      c.left = pantallaAncho - c.ancho - c.barra;
      c.top = pantallaAlto - c.alto;
      break;
    case LadoBarra::Izquierda:
      c.left = c.barra;
      c.top = pantallaAlto - c.alto;
      break;
    case LadoBarra::Arriba:
      c.left = pantallaAncho - c.ancho;
      c.top = c.barra;
      break;
    // Ninguno returns with `mueve` false, and the caller leaves the box where it is.
    case LadoBarra::Ninguno: return c;
  }
  c.mueve = true;
  return c;
}

BarraTareas barraDeLaPantalla(const QRect& s, const QRect& a) {
  BarraTareas b;
  const int w = s.width(), h = s.height();
  const int l = a.left() - s.left(), t = a.top() - s.top();
  const int r = l + a.width(), bo = t + a.height();
  b.existe = true;
  // Edges are checked in the order bottom, right, left, top, and the first one the available area
  // falls short of gives the bar. A 1920x1080 screen with an available height of 1040 gives bo
  // 1040 < 1080: a bar from y 1040 to 1080.
  if (bo < h) {
    b.left = 0, b.top = bo, b.right = w, b.bottom = h;
  } else if (r < w) {
    b.left = r, b.top = 0, b.right = w, b.bottom = h;
  } else if (l > 0) {
    b.left = 0, b.top = 0, b.right = l, b.bottom = h;
  } else if (t > 0) {
    b.left = 0, b.top = 0, b.right = w, b.bottom = t;
  } else {
    b.existe = false;
  }
  return b;
}

int animaNotificacion(int& alto, int paso, bool cerrar, const std::function<void()>& cadaPaso) {
  int pasos = 0;
  // The cap of 1001 steps ends the loop even when `paso` is 0 or moves the height away from its
  // limit.
  while (pasos < 1001 && (cerrar ? alto >= 520 : alto <= 1515)) {
    alto += cerrar ? -paso : paso;
    ++pasos;
    if (cadaPaso) cadaPaso();
  }
  return pasos;
}

}  // namespace ftp
