#include "startup/CargaConfiguracion.h"

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/NombrePrograma.h"
#include "data/ProgramasHermanos.h"
#include "data/SqlLiterals.h"
#include "platform/adodb/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/Utilidades.h"
#include "startup/Configuracion.h"
#include "startup/ValoresConfiguracion.h"

namespace {

QString texto(const QString& clave) { return Cfg(clave).trimmed(); }

// A 16-bit setting that does not fit leaves the global unchanged, as a failed step does.
void entero16(const QString& clave, qint16& global) {
  bool ok = false;
  const qint16 v = valorcfg::entero16(Cfg(clave), &ok);
  if (ok) global = v;
}

void filaDelUsuario(ContextoPrograma& g) {
  adodb::Recordset rs;
  QString sentencia = QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ") + sql::SQLValue(g.gUsuarioLogeado);
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  pasos.step([&] {
    gDB().AbrirRecordset(sentencia, rs);
    if (rs.State() == adodb::adStateClosed || rs.Bof()) return;
    g.gUNegocio = gUtil().TextoNoNulo(rs.Fields(QStringLiteral("UNegocio")).Value());
    if (g.gUsaFacturaProforma) g.gUsaFacturaProforma = rs.Fields(QStringLiteral("verproforma")).Value().toBool();
  });
  pasos.step([&] {
    if (g.gUNegocio.isEmpty()) g.gUNegocio = QStringLiteral("   1");
  });
  pasos.step([&] { gDB().CierraRecordset(rs); });
}

}  // namespace

void CargaConfiguracion(const QString& RutaApp) {
  using namespace valorcfg;
  ContextoPrograma& g = gPrograma();
  rt::StepRunner p = rt::StepRunner::skipSilently();
  p.step([&] { g.gTablaConfiguracion = QStringLiteral("ta_configuracion"); });
  p.step([&] { g.gMostrarStockenConsultas = siFlag(gUtil().TextoNoNulo(rt::Value(Cfg(QStringLiteral("MostrarStockenConsultas"))))); });
  p.step([&] { g.gTituloClientes = texto(QStringLiteral("TituloClientes")); });
  p.step([&] { g.gTituloProveedores = texto(QStringLiteral("TituloProveedores")); });
  p.step([&] { g.gArchivoDocTareas = RutaApp + QStringLiteral("QVDOCTareas.qvl"); });
  p.step([&] { g.gExigeClaveConsultaLikeArticulos = siFlag(Cfg(QStringLiteral("EXIGECLAVECONSULTALIKEARTICULOS"))); });
  p.step([&] { g.gUsaConsultaLike = siFlag(Cfg(QStringLiteral("UsaConsultaLike"))); });
  p.step([&] { g.gCantidadDecimales = Cfg(QStringLiteral("CantidadDecimales")); });
  p.step([&] { g.gSSConfidencialidad = siFlag(Cfg(QStringLiteral("SS_CONFIDENCIALIDAD"))); });
  p.step([&] {
    if (!hermanos::EnLista(hermanos::Lista::DecimalesVentas, NombrePrograma())) return;
    const QString v = Cfg(QStringLiteral("CantidadDecimalesVentas"));
    if (rt::Val(v) > 0) g.gCantidadDecimales = v;
  });
  p.step([&] { g.gUsaMultilesMonedas = siFlag(Cfg(QStringLiteral("UsaMultilesMonedas"))); });
  p.step([&] { g.gUsaFacturaProforma = siFlag(Cfg(QStringLiteral("UsaFacturaProforma"))); });
  p.step([&] { g.gUsaCCosto = siFlag(Cfg(QStringLiteral("USACCOSTO"))); });
  p.step([&] { g.gUsaStkStockUdKg = siFlag(Cfg(QStringLiteral("USA_STK_STOCK_UDKG"))); });
  p.step([&] { filaDelUsuario(g); });
  p.step([&] { g.gUnidadDeMedidaM3 = texto(QStringLiteral("UNIDADDEMEDIDA_M3")); });
  p.step([&] { g.gUnidadDeMedidaBL = texto(QStringLiteral("UNIDADDEMEDIDA_BL")); });
  p.step([&] { g.gUnidadDeMedidaKG = texto(QStringLiteral("UNIDADDEMEDIDA_KG")); });
  p.step([&] { entero16(QStringLiteral("PERIODO"), g.gPeriodo); });
  p.step([&] { g.gRazonSocialPorUneg = siFlagRecortado(Cfg(QStringLiteral("RazonSocialPorUneg"))); });
  p.step([&] { g.gValidaCodigoBarra = siFlagRecortado(Cfg(QStringLiteral("VALIDACODIGOBARRA"))); });
  p.step([&] {
    g.gColorFondo = color(Cfg(QStringLiteral("CFondo")));
    if (g.gColorFondo == 0) g.gColorFondo = 0xFFFF00;
  });
  p.step([&] { g.gColorLetra = color(Cfg(QStringLiteral("CLetra"))); });
  p.step([&] {
    g.gModuloOrdenDeTrabajo = Cfg(QStringLiteral("ModuloOrdenDeTrabajo")).trimmed().compare(QStringLiteral("NO"), Qt::CaseInsensitive) != 0;
  });
  p.step([&] { g.gVModificaCPrecio = noNoFlag(Cfg(QStringLiteral("V_ModificaCPrecio"))); });
  p.step([&] { g.gCModificaCPrecio = noNoFlag(Cfg(QStringLiteral("C_ModificaCPrecio"))); });
  p.step([&] { g.gMaderera = noNoFlag(Cfg(QStringLiteral("MADERERA"))); });
  p.step([&] { g.gMadTiras = texto(QStringLiteral("MAD_TIRAS")); });
  p.step([&] { g.gMadP2 = texto(QStringLiteral("MAD_P2")); });
  p.step([&] { g.gMadML = texto(QStringLiteral("MAD_ML")); });
  p.step([&] { g.gMadM2 = texto(QStringLiteral("MAD_M2")); });
  p.step([&] { g.gMadHojas = texto(QStringLiteral("MAD_HOJAS")); });
  p.step([&] { g.gMadMLP2 = texto(QStringLiteral("MAD_ML_P2")); });
  p.step([&] { g.gMadM2P2 = texto(QStringLiteral("MAD_M2_P2")); });
  p.step([&] { g.gMadMLM2 = texto(QStringLiteral("MAD_ML_M2")); });
  p.step([&] { g.gCuentaCtroDist = texto(QStringLiteral("CuentaCtroDist")); });
  p.step([&] { g.gMaxDto = moneda(Cfg(QStringLiteral("MaxDto"))); });
  p.step([&] { g.gMaxDtoProforma = moneda(Cfg(QStringLiteral("MaxDtoProforma"))); });
  p.step([&] { g.gPideClaveStockNeg = noNoFlag(Cfg(QStringLiteral("PideClave_StockNeg"))); });
  p.step([&] { g.gPideClaveMarkUpBase = noNoFlag(Cfg(QStringLiteral("PideClave_MarkUpBase"))); });
  p.step([&] { g.gPideClaveLimiteCredito = noNoFlag(Cfg(QStringLiteral("PideClave_LimiteCredito"))); });
  p.step([&] { g.gSSBloqueoActivo = siFlag(Cfg(QStringLiteral("SS_BloqueoActivo"))); });
  p.step([&] { g.gUtilizarFechaDia = siFlag(Cfg(QStringLiteral("UTILIZARFECHADIA"))); });
  p.step([&] { g.gAsignacionAutomaticaDeLoteING = siFlag(Cfg(QStringLiteral("AsignacionAutomaticaDeLoteING"))); });
  p.step([&] { g.gAsignacionAutomaticaDeLoteINGOP = siFlag(Cfg(QStringLiteral("AsignacionAutomaticaDeLoteINGOP"))); });
  p.step([&] {
    qint16 condIva = 0;
    entero16(QStringLiteral("CONDIVAEMPRESA"), condIva);
    if (condIva == 0) entero16(QStringLiteral("CONDIVA"), condIva);
    g.gCondIvaEmpresa = condIva == 0 ? 1 : condIva;
  });
  p.step([&] {
    g.gTopDefault = Cfg(QStringLiteral("Top_Default"));
    if (g.gTopDefault.trimmed().isEmpty()) g.gTopDefault = QStringLiteral("1000");
  });
}
