#pragma once
#include <QStringList>
#include <memory>

#include "lookup/VentanasConsulta.h"

// Lookup windows that record what the lookup class handed them and answer as a user would.
struct RegistroVentanas {
  int grillas = 0, arboles = 0, desmarcadas = 0, descargadas = 0;
  // The grid's variables as they stood when it was shown.
  QString sql, campoBusqueda, filtroInicial, campoDevuelto, valoresDefault, connString;
  bool ordenarPorLwv = false, checkBoxes = false, usaCantidades = false, usaLike = false;
  bool valoresNadaAlCargar = false;
  Coleccion cmpsDevueltos;
  // The answer: the chosen value and the values of the ticked rows.
  rt::Value elegido = QStringLiteral("C00001");
  QStringList marcados;
};

// Installs the two windows for the life of the object.
class VentanasFalsas {
 public:
  VentanasFalsas();
  ~VentanasFalsas();
  RegistroVentanas r;
};
