#pragma once
#include <QString>

// The one table of sibling programs of the suite that some rules treat apart, by executable name
// (compared without regard to case).
namespace hermanos {

enum class Lista {
  SinSinonimoDeposito,  // their users read V_TA_DEPOSITO itself
  SinSinonimoFamilias,  // their users read V_TA_FAMILIAS itself
  DecimalesVentas,      // issue or print sales documents: take "CantidadDecimalesVentas"
  RegistroSinTarea,     // access register without the task look-up
  SinRegistro,          // never written to the access register
  MenuPrincipal,        // the suite's menu program
};

// True when `programa` is on `lista`.
bool EnLista(Lista lista, const QString& programa);

// The name under which a program's menu entry is registered (editions and second copies map to the main
// program); "" when the program is not mapped.
QString NombreRegistrado(const QString& programa);

}  // namespace hermanos
