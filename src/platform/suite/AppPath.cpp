/*
 * Gives the program folder as rt::programFolder computes it.
 */
#include "platform/suite/AppPath.h"

#include "platform/runtime/ProgramFolder.h"

QString RutaAplicacion() { return rt::programFolder(); }
