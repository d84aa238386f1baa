/*
 * Fills the demo company's own data in four steps: settings, business units, two users, and menu
 * entries with each user's tasks. Each step inserts a list of literal rows through
 * DemoDb::ejecuta. CargaEmpresaDemo runs the steps in that order and stops at the first failed
 * statement, returning false with the message left in db.error().
 */
#include "DemoEmpresa.h"

#include <QStringList>

#include "DemoDb.h"

namespace {

bool configuracion(DemoDb& db) {
  const QList<QStringList> filas = {
      {"NOMBRE", "Distribuidora Río Paraná S.R.L.", "Empresa"},
      {"CUIT", kCuitEmpresaDemo, "Empresa"},
      {"CALLE", "Bv. Oroño", "Empresa"},
      {"NUMERO", "1543", "Empresa"},
      {"PISO", "3", "Empresa"},
      {"Departamento", "B", "Empresa"},
      {"LOCALIDAD", "Rosario", "Empresa"},
      {"CPOSTAL", "S2000", "Empresa"},
      {"PROVINCIA", "Santa Fe", "Empresa"},
      {"TELEFONO", "(0341) 440-5521", "Empresa"},
      {"CONDIVA", "1", "Impuestos"},
      {"CONDIVAEMPRESA", "1", "Impuestos"},
      {"CantidadDecimales", "2", "Formato"},
      {"TituloClientes", "Clientes", "Consultas"},
      {"TituloProveedores", "Proveedores", "Consultas"},
      {"MostrarStockenConsultas", "SI", "Consultas"},
      {"UsaConsultaLike", "SI", "Consultas"},
      {"Top_Default", "1000", "Consultas"},
      {"UsaFacturaProforma", "SI", "Ventas"},
      {"ModuloOrdenDeTrabajo", "NO", "Ventas"},
      {"MaxDto", "15", "Ventas"},
      {"MaxDtoProforma", "10", "Ventas"},
      {"CFondo", "12648447", "Pantalla"},
      {"CLetra", "0", "Pantalla"},
      {"THEME", "1", "Pantalla"},
      {"PERIODO", "2026", "Contabilidad"},
  };
  // Keys are stored upper-cased, so "Departamento" lands as DEPARTAMENTO. VALORAUX is always empty
  // and POLITICANEGOCIO always 'False'. The loop stops at the first failing insert.
  for (const QStringList& f : filas)
    if (!db.ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX, GRUPO, POLITICANEGOCIO) "
                                   "VALUES (?, ?, '', ?, 'False')"),
                    {f[0].toUpper(), f[1], f[2]}))
      return false;
  return true;
}

// Business-unit codes as the suite stores type codes: fitted to four characters, blanks on the right.
bool unidadesDeNegocio(DemoDb& db) {
  // The third unit's CUIT is an empty string, so it is bound as empty text, not NULL. The padded
  // codes are the same ones the users' UNegocio column names below.
  const QList<QStringList> filas = {
      {"1   ", "Casa Central Rosario", "Distribuidora Río Paraná S.R.L.", kCuitEmpresaDemo},
      {"2   ", "Sucursal Córdoba", "Río Paraná Córdoba S.A.", "30-71655923-4"},
      {"3   ", "Depósito Funes", "Depósito Funes", ""},
  };
  for (const QStringList& f : filas)
    if (!db.ejecuta(QStringLiteral("INSERT INTO TA_UNIDADNEGOCIO (codigo, Descripcion, razon_social, Cuit) VALUES (?, ?, ?, ?)"),
                    {f[0], f[1], f[2], f[3]}))
      return false;
  return true;
}

bool usuarios(DemoDb& db) {
  // Both users point at units inserted just before, by the same four-character codes. admin gets
  // '1   ' with the administrator and verproforma flags set; ana gets '2   ' with both cleared.
  return db.ejecuta(QStringLiteral("INSERT INTO ta_usuarios (nombre, Administrador, UNegocio, verproforma, email_De) "
                                   "VALUES ('admin', 1, '1   ', 1, 'administracion@rioparana.com.ar')")) &&
         db.ejecuta(QStringLiteral("INSERT INTO ta_usuarios (nombre, Administrador, UNegocio, verproforma, email_De) "
                                   "VALUES ('ana', 0, '2   ', 0, 'ana.martinez@rioparana.com.ar')"));
}

bool menuYTareas(DemoDb& db) {
  const QList<QStringList> menu = {
      {"0100", "QVMenu", "Menu Principal"},
      {"0101", "QVFacturacion", "Facturación"},
      {"0102", "QVPuntoVenta", "Punto de Venta"},
      {"0103", "QVPedidos", "Pedidos de Clientes"},
      {"0104", "QVCompras", "Compras"},
      {"0105", "QVStock", "Stock"},
      {"0106", "QVCtaCte", "Cuentas Corrientes"},
      {"0107", "QVTesoreria", "Cobranzas y Pagos"},
      {"0201", "zentora", "Reporte de Chequeras de Bonos"},
      {"0202", "QVReportes", "Informes Generales"},
      {"0203", "QVEstadisticas", "Estadísticas"},
      {"0301", "QVContabilidad", "Contabilidad"},
      {"0302", "QVSueldos", "Sueldos y Jornales"},
  };

  // Every menu entry, 13 in all, is granted to admin as a task right after its own row, so admin
  // holds the whole menu.
  for (const QStringList& m : menu) {
    if (!db.ejecuta(QStringLiteral("INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES (?, ?, ?)"), {m[0], m[1], m[2]})) return false;
    if (!db.ejecuta(QStringLiteral("INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('admin', ?)"), {m[0]})) return false;
  }
  // ana gets only five codes, and each of them is one of the menu keys above.
  for (const char* tarea : {"0101", "0103", "0106", "0107", "0201"})
    if (!db.ejecuta(QStringLiteral("INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ana', ?)"), {QString::fromLatin1(tarea)})) return false;
  return true;
}

}  // namespace

// The users exist before menuYTareas grants them tasks by name. && stops at the first step that
// fails, leaving what was already inserted to the caller's transaction.
bool CargaEmpresaDemo(DemoDb& db) { return configuracion(db) && unidadesDeNegocio(db) && usuarios(db) && menuYTareas(db); }
