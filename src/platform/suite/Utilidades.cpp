/*
 * The shared Utilidades instance, built on first call and kept until exit.
 */
#include "platform/suite/Utilidades.h"

Utilidades& gUtil() {
  static Utilidades instance;
  return instance;
}
