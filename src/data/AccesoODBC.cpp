#include "data/AccesoODBC.h"

#include "platform/adodb/AdoError.h"
#include "platform/adodb/OdbcDrivers.h"

QString DriverAccessODBC() {
  for (const QString& n : adodb::odbcDriverNames())
    if (n.contains(QStringLiteral("Access"), Qt::CaseInsensitive) || n.contains(QStringLiteral("MDB"), Qt::CaseInsensitive)) return n;
  return QString();
}

FalloAccess ClasificaFalloAccess(const adodb::Errors& errores) {
  if (errores.Count() == 0) return FalloAccess::Otro;
  // The driver reports the engine's number as native error; the SQL state is ODBC's five-character code.
  switch (errores.Item(0).NativeError) {
    case 3024:
    case 3044:
    case 3051: return FalloAccess::OtroArchivo;
    case 3031: return FalloAccess::Clave;
    default: return FalloAccess::Otro;
  }
}
