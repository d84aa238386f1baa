#include "data/AccesoODBC.h"

#include "platform/adodb/AdoError.h"

#include <sql.h>
#include <sqlext.h>

QString DriverAccessODBC() {
  SQLHENV env = SQL_NULL_HENV;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return QString();
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  QString hallado;
  SQLCHAR nombre[512], atributos[2048];
  SQLSMALLINT largoNombre = 0, largoAtributos = 0;
  SQLUSMALLINT direccion = SQL_FETCH_FIRST;
  while (hallado.isEmpty() && SQL_SUCCEEDED(SQLDrivers(env, direccion, nombre, sizeof nombre, &largoNombre, atributos,
                                                       sizeof atributos, &largoAtributos))) {
    const QString n = QString::fromUtf8(reinterpret_cast<const char*>(nombre));
    if (n.contains(QStringLiteral("Access"), Qt::CaseInsensitive) || n.contains(QStringLiteral("MDB"), Qt::CaseInsensitive))
      hallado = n;
    direccion = SQL_FETCH_NEXT;
  }
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  return hallado;
}

FalloAccess ClasificaFalloAccess(const adodb::Errors& errores) {
  if (errores.Count() == 0) return FalloAccess::Otro;
  // The driver reports the engine's number as native error; the SQL state is ODBC's five-character code.
  switch (errores.Item(0).NativeError) {
    case 3024: case 3044: case 3051: return FalloAccess::OtroArchivo;
    case 3031: return FalloAccess::Clave;
    default: return FalloAccess::Otro;
  }
}
