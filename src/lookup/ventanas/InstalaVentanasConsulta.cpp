/*
 * Installs prestaVentanaGrilla for grid lookups and, for tree lookups, a new Lib_FrmCons3Tree
 * parented to the window active at each request.
 */
#include "lookup/ventanas/InstalaVentanasConsulta.h"

#include <QApplication>

#include "lookup/ventanas/Lib_FrmCons3Tree.h"
#include "lookup/ventanas/VentanaGrillaPrestada.h"

void InstalaVentanasConsulta() {
  setVentanasConsulta(prestaVentanaGrilla, [] { return std::make_unique<Lib_FrmCons3Tree>(QApplication::activeWindow()); });
}
