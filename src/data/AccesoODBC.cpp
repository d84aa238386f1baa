#include "data/AccesoODBC.h"

#include "platform/adodb/AdoError.h"
#include "platform/adodb/OdbcDrivers.h"

QString DriverAccessODBC() {
  for (const QString& n : adodb::odbcDriverNames())
    if (n.contains(QStringLiteral("Access"), Qt::CaseInsensitive) || n.contains(QStringLiteral("MDB"), Qt::CaseInsensitive)) return n;
  return QString();
}

namespace {

// The Access engine's own numbers (fixed from outside), which its driver reports as native errors.
enum ErrorMotorAccess : qint32 {
  errArchivoNoEncontrado = 3024,
  errRutaNoValida = 3044,
  errArchivoNoSeAbre = 3051,
  errClaveNoValida = 3031,
};

}  // namespace

FalloAccess ClasificaFalloAccess(const adodb::Errors& errores) {
  if (errores.Count() == 0) return FalloAccess::Otro;
  // The driver reports the engine's number as native error; the SQL state is ODBC's five-character code.
  switch (errores.Item(0).NativeError) {
    case errArchivoNoEncontrado:
    case errRutaNoValida:
    case errArchivoNoSeAbre: return FalloAccess::OtroArchivo;
    case errClaveNoValida: return FalloAccess::Clave;
    default: return FalloAccess::Otro;
  }
}
