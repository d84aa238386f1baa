/*
 * Keeps the two window factories in function-local statics that exist from first use, and makes
 * windows through them. A factory that was never installed, or was set empty, yields nullptr.
 */
#include "lookup/VentanasConsulta.h"

namespace {
FabricaVentanaGrilla& fabricaGrilla() {
  static FabricaVentanaGrilla f;
  return f;
}
FabricaVentanaArbol& fabricaArbol() {
  static FabricaVentanaArbol f;
  return f;
}
}  // namespace

void setVentanasConsulta(FabricaVentanaGrilla grilla, FabricaVentanaArbol arbol) {
  fabricaGrilla() = std::move(grilla);
  fabricaArbol() = std::move(arbol);
}

std::unique_ptr<VentanaConsultaGrilla> nuevaVentanaGrilla() { return fabricaGrilla() ? fabricaGrilla()() : nullptr; }
std::unique_ptr<VentanaConsultaArbol> nuevaVentanaArbol() { return fabricaArbol() ? fabricaArbol()() : nullptr; }
