#pragma once
#include <QString>

namespace adodb {
class Recordset;
}

// Finds an account of MA_CUENTAS by its main code or its second code ("CodigoOpcional"), the second
// first when `PorCodigoOpcional` is set. Found by the first search: `Cuenta` becomes the main code.
// Not found by the second code first: the main code is tried and only the result tells. Not found by the
// main code first: found by the second code sets `PorCodigoOpcional` and `Cuenta` to the main code.
// With `Lrcs` the caller gets the last search's recordset, open on the row found (dynamic and editable
// unless `SoloLectura`). Errors reach the caller.
bool BuscaCuenta(QString& Cuenta, adodb::Recordset* Lrcs, bool SoloLectura, bool& PorCodigoOpcional);
