#pragma once
#include <QRect>
#include <functional>

namespace ftp {

enum class LadoBarra { Ninguno, Abajo, Derecha, Izquierda, Arriba };

// The task bar as the screen reports it, in pixels (right and bottom are exclusive edges).
struct BarraTareas {
  bool existe = false;
  bool rectLeido = true;
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Where the box goes, in twips.
struct Colocacion {
  LadoBarra lado = LadoBarra::Ninguno;
  int barra = 0;             // size of the bar across its side
  bool tamanoNuevo = false;  // the box takes the given width and height
  bool mueve = false;        // false: no side was chosen and the box stays where it is
  int left = 0, top = 0, ancho = 0, alto = 0;
};

// Side and corner of the notification box for a task bar, a screen (twips) and the box's asked size and
// current size (twips).
Colocacion colocaNotificacion(const BarraTareas& barra, int pantallaAncho, int pantallaAlto, int ancho, int alto, int anchoActual,
                              int altoActual);

// The task bar of a screen: the strip its available area leaves out (none when nothing is left out).
BarraTareas barraDeLaPantalla(const QRect& pantalla, const QRect& disponible);

// The growing (cerrar false: while the height is at most 1515) or shrinking (while at least 520) steps of
// `paso` twips, at most 1001; `cadaPaso` runs after each change of `alto`. Returns the number of steps.
int animaNotificacion(int& alto, int paso, bool cerrar, const std::function<void()>& cadaPaso = {});

}  // namespace ftp
