/*
 * Hands the data-access layer a callback that shows frmAcceso's login dialog.
 */
#include "startup/InstalaVentanaAcceso.h"

#include "data/DB_Dll.h"
#include "startup/frmAcceso.h"

void InstalaVentanaAcceso() {
  setVentanaAcceso([](DatosAcceso& datos) { return frmAcceso::PideAcceso(datos); });
}
