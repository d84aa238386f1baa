/*
 * Helpers for the tests that use the demo company: the path of its demo.db, copying it and opening
 * it through gDB, and running the booklet report to a temporary report file.
 */
#include "messaging/support/DemoMensaje.h"

#include "data/DB_Dll.h"
#include "messaging/eMailAux.h"
#include "platform/reportlib/Reporte.h"
#include "startup/support/BaseArranque.h"
#include "support/TestSupport.h"

QString ArchivoDemo(const BaseArranque& base) { return base.carpeta() + QStringLiteral("/demo.db"); }

bool AbreDemo(const BaseArranque& base) {
  // copiaDemo returns a text, and any non-empty text is treated as a failed copy.
  if (!BaseDatos::copiaDemo(base.carpeta(), QStringLiteral("demo.db"), true).isEmpty()) return false;
  // Existing connections are reset before the copied file is opened.
  BaseArranque::reiniciaConexiones();
  return BaseArranque::abre(gDB(), QStringLiteral("demo.db"), QStringLiteral("admin"));
}

QString ReporteGuardado() {
  reportlib::Reporte& r = reportlib::gReporte();
  r.setRutaAplicacion(testsupport::sourceDir());
  r.setConnection(&gDB().gCnn);
  r.Formulas({QStringLiteral("parametros= 'Fecha: - Cuenta: - Numero: 1001 - 1012'"), {}}, 2);
  r.setDestino(reportlib::Reporte::DestinoArchivo);
  const QString rpt = eMailAux::ArchivoTemporal(QString(), QStringLiteral(".RPT"));
  r.Propiedad(QStringLiteral("PrintFileName"), rpt);
  r.Propiedad(QStringLiteral("PrintFileType"), 7);
  // The selection formula limits the report to IdBono 1001 through 1012, matching the range in the
  // parametros formula above.
  r.EjecutaReporte(QStringLiteral("RP_V_MV_BONOS"), {QString()},
                   QStringLiteral(" {v_mv_bonos.IdBono} >= 1001 AND  {v_mv_bonos.IdBono} <= 1012"),
                   QStringLiteral("DSN=demo; UID=admin; PWD="), QStringLiteral("NombreEmpresa = 'Rio Parana S.A.'"));
  return rpt;
}
