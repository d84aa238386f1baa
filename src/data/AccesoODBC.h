#pragma once
#include <QString>

// The name of an ODBC driver registered on this machine that opens Access database files ("" when none).
QString DriverAccessODBC();

namespace adodb {
class Errors;
}

// What a failed open of an Access file calls for, read from the engine's own (native) error number of the
// first entry: the file is missing, locked or no database (3024, 3044, 3051: pick another file), it has a
// database password (3031), or anything else (show the error).
enum class FalloAccess { OtroArchivo, Clave, Otro };
FalloAccess ClasificaFalloAccess(const adodb::Errors& errores);
