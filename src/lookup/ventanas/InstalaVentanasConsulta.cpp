#include "lookup/ventanas/InstalaVentanasConsulta.h"

#include <QApplication>

#include "lookup/ventanas/Lib_FrmCons3.h"
#include "lookup/ventanas/Lib_FrmCons3Tree.h"

void InstalaVentanasConsulta() {
  setVentanasConsulta([] { return std::make_unique<Lib_FrmCons3>(QApplication::activeWindow()); },
                      [] { return std::make_unique<Lib_FrmCons3Tree>(QApplication::activeWindow()); });
}
