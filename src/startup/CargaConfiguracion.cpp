#include "startup/CargaConfiguracion.h"

#include "data/AjustesDatos.h"
#include "data/DB_Dll.h"
#include "data/NombrePrograma.h"
#include "data/ProgramasHermanos.h"
#include "data/SqlLiterals.h"
#include "platform/adodb/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/Utilidades.h"
#include "startup/Configuracion.h"
#include "startup/Globales.h"
#include "startup/ValoresConfiguracion.h"

namespace {

QString texto(const QString& clave) { return Cfg(clave).trimmed(); }

// A 16-bit setting that does not fit leaves the global unchanged, as a failed step does.
void entero16(const QString& clave, qint16& global) {
  bool ok = false;
  const qint16 v = valorcfg::entero16(Cfg(clave), &ok);
  if (ok) global = v;
}

void filaDelUsuario() {
  adodb::Recordset rs;
  QString sentencia = QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ") + sql::SQLValue(gUsuarioLogeado);
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  pasos.step([&] {
    gDB().AbrirRecordset(sentencia, rs);
    if (rs.State() == adodb::adStateClosed || rs.Bof()) return;
    gUNegocio = gUtil().TextoNoNulo(rs.Fields(QStringLiteral("UNegocio")).Value());
    if (gUsaFacturaProforma) gUsaFacturaProforma = rs.Fields(QStringLiteral("verproforma")).Value().toBool();
  });
  pasos.step([&] {
    if (gUNegocio.isEmpty()) gUNegocio = QStringLiteral("   1");
  });
  pasos.step([&] { gDB().CierraRecordset(rs); });
}

}  // namespace

void CargaConfiguracion(const QString& RutaApp) {
  using namespace valorcfg;
  rt::StepRunner p = rt::StepRunner::skipSilently();
  p.step([] { gTablaConfiguracion = QStringLiteral("ta_configuracion"); });
  p.step([] { gMostrarStockenConsultas = siFlag(gUtil().TextoNoNulo(rt::Value(Cfg(QStringLiteral("MostrarStockenConsultas"))))); });
  p.step([] { gTituloClientes = texto(QStringLiteral("TituloClientes")); });
  p.step([] { gTituloProveedores = texto(QStringLiteral("TituloProveedores")); });
  p.step([&] { gArchivoDocTareas = RutaApp + QStringLiteral("QVDOCTareas.qvl"); });
  p.step([] { gExigeClaveConsultaLikeArticulos = siFlag(Cfg(QStringLiteral("EXIGECLAVECONSULTALIKEARTICULOS"))); });
  p.step([] { gUsaConsultaLike = siFlag(Cfg(QStringLiteral("UsaConsultaLike"))); });
  p.step([] { gCantidadDecimales = Cfg(QStringLiteral("CantidadDecimales")); });
  p.step([] { gSSConfidencialidad = siFlag(Cfg(QStringLiteral("SS_CONFIDENCIALIDAD"))); });
  p.step([] {
    if (!hermanos::EnLista(hermanos::Lista::DecimalesVentas, NombrePrograma())) return;
    const QString v = Cfg(QStringLiteral("CantidadDecimalesVentas"));
    if (rt::Val(v) > 0) gCantidadDecimales = v;
  });
  p.step([] { gUsaMultilesMonedas = siFlag(Cfg(QStringLiteral("UsaMultilesMonedas"))); });
  p.step([] { gUsaFacturaProforma = siFlag(Cfg(QStringLiteral("UsaFacturaProforma"))); });
  p.step([] { gUsaCCosto = siFlag(Cfg(QStringLiteral("USACCOSTO"))); });
  p.step([] { gUsaStkStockUdKg = siFlag(Cfg(QStringLiteral("USA_STK_STOCK_UDKG"))); });
  p.step([] { filaDelUsuario(); });
  p.step([] { gUnidadDeMedidaM3 = texto(QStringLiteral("UNIDADDEMEDIDA_M3")); });
  p.step([] { gUnidadDeMedidaBL = texto(QStringLiteral("UNIDADDEMEDIDA_BL")); });
  p.step([] { gUnidadDeMedidaKG = texto(QStringLiteral("UNIDADDEMEDIDA_KG")); });
  p.step([] { entero16(QStringLiteral("PERIODO"), gPeriodo); });
  p.step([] { gRazonSocialPorUneg = siFlagRecortado(Cfg(QStringLiteral("RazonSocialPorUneg"))); });
  p.step([] { gValidaCodigoBarra = siFlagRecortado(Cfg(QStringLiteral("VALIDACODIGOBARRA"))); });
  p.step([] {
    gColorFondo = color(Cfg(QStringLiteral("CFondo")));
    if (gColorFondo == 0) gColorFondo = 0xFFFF00;
  });
  p.step([] { gColorLetra = color(Cfg(QStringLiteral("CLetra"))); });
  p.step([] { gModuloOrdenDeTrabajo = Cfg(QStringLiteral("ModuloOrdenDeTrabajo")).trimmed().compare(QStringLiteral("NO"), Qt::CaseInsensitive) != 0; });
  p.step([] { gVModificaCPrecio = noNoFlag(Cfg(QStringLiteral("V_ModificaCPrecio"))); });
  p.step([] { gCModificaCPrecio = noNoFlag(Cfg(QStringLiteral("C_ModificaCPrecio"))); });
  p.step([] { gMaderera = noNoFlag(Cfg(QStringLiteral("MADERERA"))); });
  p.step([] { gMadTiras = texto(QStringLiteral("MAD_TIRAS")); });
  p.step([] { gMadP2 = texto(QStringLiteral("MAD_P2")); });
  p.step([] { gMadML = texto(QStringLiteral("MAD_ML")); });
  p.step([] { gMadM2 = texto(QStringLiteral("MAD_M2")); });
  p.step([] { gMadHojas = texto(QStringLiteral("MAD_HOJAS")); });
  p.step([] { gMadMLP2 = texto(QStringLiteral("MAD_ML_P2")); });
  p.step([] { gMadM2P2 = texto(QStringLiteral("MAD_M2_P2")); });
  p.step([] { gMadMLM2 = texto(QStringLiteral("MAD_ML_M2")); });
  p.step([] { gCuentaCtroDist = texto(QStringLiteral("CuentaCtroDist")); });
  p.step([] { gMaxDto = moneda(Cfg(QStringLiteral("MaxDto"))); });
  p.step([] { gMaxDtoProforma = moneda(Cfg(QStringLiteral("MaxDtoProforma"))); });
  p.step([] { gPideClaveStockNeg = noNoFlag(Cfg(QStringLiteral("PideClave_StockNeg"))); });
  p.step([] { gPideClaveMarkUpBase = noNoFlag(Cfg(QStringLiteral("PideClave_MarkUpBase"))); });
  p.step([] { gPideClaveLimiteCredito = noNoFlag(Cfg(QStringLiteral("PideClave_LimiteCredito"))); });
  p.step([] { gSSBloqueoActivo = siFlag(Cfg(QStringLiteral("SS_BloqueoActivo"))); });
  p.step([] { gUtilizarFechaDia = siFlag(Cfg(QStringLiteral("UTILIZARFECHADIA"))); });
  p.step([] { gAsignacionAutomaticaDeLoteING = siFlag(Cfg(QStringLiteral("AsignacionAutomaticaDeLoteING"))); });
  p.step([] { gAsignacionAutomaticaDeLoteINGOP = siFlag(Cfg(QStringLiteral("AsignacionAutomaticaDeLoteINGOP"))); });
  p.step([] {
    qint16 condIva = 0;
    entero16(QStringLiteral("CONDIVAEMPRESA"), condIva);
    if (condIva == 0) entero16(QStringLiteral("CONDIVA"), condIva);
    gCondIvaEmpresa = condIva == 0 ? 1 : condIva;
  });
  p.step([] {
    gTopDefault = Cfg(QStringLiteral("Top_Default"));
    if (gTopDefault.trimmed().isEmpty()) gTopDefault = QStringLiteral("1000");
  });
}
