/*
 * Holds the installed launcher in a function-local static; LanzaProgramaHermano forwards to it and
 * does nothing while none, or an empty one, is set.
 */
#include "lookup/ventanas/LanzaPrograma.h"

namespace {
LanzaPrograma& lanzador() {
  static LanzaPrograma l;
  return l;
}
}  // namespace

void setLanzaPrograma(LanzaPrograma lanza) { lanzador() = std::move(lanza); }

void LanzaProgramaHermano(const QString& programa, const QString& parametro) {
  if (lanzador()) lanzador()(programa, parametro);
}
