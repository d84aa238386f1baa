/*
 * Returns the one program-wide context every subsystem shares.
 */
#include "data/ContextoPrograma.h"

// C++11 makes this static's first-call construction thread-safe.
ContextoPrograma& gPrograma() {
  static ContextoPrograma contexto;
  return contexto;
}
