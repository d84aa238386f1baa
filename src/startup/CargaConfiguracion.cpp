#include "startup/CargaConfiguracion.h"

#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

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

using C = ContextoPrograma;

// The readings of a value returned by Cfg (a missing key reads as one blank). No value: the member keeps
// the one it had.
namespace lee {
std::optional<QString> texto(const QString& v) { return v.trimmed(); }
std::optional<QString> tal(const QString& v) { return v; }
std::optional<bool> si(const QString& v) { return valorcfg::siFlag(v); }
std::optional<bool> siRecortado(const QString& v) { return valorcfg::siFlagRecortado(v); }
std::optional<bool> noNo(const QString& v) { return valorcfg::noNoFlag(v); }
// On unless the value is "NO": a missing key is on.
std::optional<bool> salvoNo(const QString& v) { return v.trimmed().compare(QStringLiteral("NO"), Qt::CaseInsensitive) != 0; }
// A number that does not fit 16 bits gives nothing.
std::optional<qint16> entero16(const QString& v) {
  bool ok = false;
  const qint16 n = valorcfg::entero16(v, &ok);
  return ok ? std::optional<qint16>(n) : std::nullopt;
}
std::optional<rt::Currency> moneda(const QString& v) { return valorcfg::moneda(v); }
std::optional<qint32> color(const QString& v) { return valorcfg::color(v); }
}  // namespace lee

bool vacio(const QString& v) { return v.trimmed().isEmpty(); }
template <class T>
bool vacio(const T& v) {
  return v == T{};
}

// One key of the configuration table: the member it fills, how its value is read, and what replaces a
// reading that comes out empty (blank text, 0).
template <class T>
struct Clave {
  QString clave;
  T C::*campo;
  std::optional<T> (*lector)(const QString&);
  std::optional<T> siVacio;
};

// A step that is no plain key: `RutaApp` is the program folder.
struct Paso {
  void (*hace)(C&, const QString& RutaApp);
};

using Ajuste = std::variant<Clave<QString>, Clave<bool>, Clave<qint16>, Clave<qint32>, Clave<rt::Currency>, Paso>;

template <class T>
Ajuste clave(const char* nombre, T C::*campo, std::optional<T> (*lector)(const QString&),
             std::type_identity_t<std::optional<T>> siVacio = std::nullopt) {
  return Clave<T>{QString::fromLatin1(nombre), campo, lector, siVacio};
}

Ajuste paso(void (*hace)(C&, const QString&)) { return Paso{hace}; }

void aplica(C& g, const Paso& p, const QString& RutaApp) { p.hace(g, RutaApp); }

template <class T>
void aplica(C& g, const Clave<T>& k, const QString&) {
  const std::optional<T> v = k.lector(Cfg(k.clave));
  if (!v) return;
  g.*k.campo = k.siVacio && vacio(*v) ? *k.siVacio : *v;
}

// The sales programs of the suite take their amounts' decimals from a key of their own when it is set.
void decimalesDeVentas(C& g, const QString&) {
  if (!hermanos::EnLista(hermanos::Lista::DecimalesVentas, NombrePrograma())) return;
  const QString v = Cfg(QStringLiteral("CantidadDecimalesVentas"));
  if (rt::Val(v) > 0) g.gCantidadDecimales = v;
}

// The logged user's business unit, and his own permission for pro-forma invoices in place of the company's
// switch when that is on.
void filaDelUsuario(C& g, const QString&) {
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

// The company's VAT condition, from the older key when the newer one gives 0; 1 when both do.
void condicionIva(C& g, const QString&) {
  std::optional<qint16> condIva = lee::entero16(Cfg(QStringLiteral("CONDIVAEMPRESA")));
  if (condIva.value_or(0) == 0) condIva = lee::entero16(Cfg(QStringLiteral("CONDIVA")));
  g.gCondIvaEmpresa = condIva.value_or(0) == 0 ? 1 : *condIva;
}

// Everything the load sets, in the order it reads the database.
const std::vector<Ajuste>& ajustes() {
  static const std::vector<Ajuste> tabla{
      paso([](C& g, const QString&) { g.gTablaConfiguracion = QStringLiteral("ta_configuracion"); }),
      paso([](C&, const QString&) { CompruebaTablaConfiguracion(); }),
      clave("MostrarStockenConsultas", &C::gMostrarStockenConsultas, lee::si),
      clave("TituloClientes", &C::gTituloClientes, lee::texto),
      clave("TituloProveedores", &C::gTituloProveedores, lee::texto),
      paso([](C& g, const QString& RutaApp) { g.gArchivoDocTareas = RutaApp + QStringLiteral("QVDOCTareas.qvl"); }),
      clave("EXIGECLAVECONSULTALIKEARTICULOS", &C::gExigeClaveConsultaLikeArticulos, lee::si),
      clave("UsaConsultaLike", &C::gUsaConsultaLike, lee::si),
      clave("CantidadDecimales", &C::gCantidadDecimales, lee::tal),
      clave("SS_CONFIDENCIALIDAD", &C::gSSConfidencialidad, lee::si),
      paso(decimalesDeVentas),
      clave("UsaMultilesMonedas", &C::gUsaMultilesMonedas, lee::si),
      clave("UsaFacturaProforma", &C::gUsaFacturaProforma, lee::si),
      clave("USACCOSTO", &C::gUsaCCosto, lee::si),
      clave("USA_STK_STOCK_UDKG", &C::gUsaStkStockUdKg, lee::si),
      paso(filaDelUsuario),
      clave("UNIDADDEMEDIDA_M3", &C::gUnidadDeMedidaM3, lee::texto),
      clave("UNIDADDEMEDIDA_BL", &C::gUnidadDeMedidaBL, lee::texto),
      clave("UNIDADDEMEDIDA_KG", &C::gUnidadDeMedidaKG, lee::texto),
      clave("PERIODO", &C::gPeriodo, lee::entero16),
      clave("RazonSocialPorUneg", &C::gRazonSocialPorUneg, lee::siRecortado),
      clave("VALIDACODIGOBARRA", &C::gValidaCodigoBarra, lee::siRecortado),
      clave("CFondo", &C::gColorFondo, lee::color, 0xFFFF00),  // cyan
      clave("CLetra", &C::gColorLetra, lee::color),
      clave("ModuloOrdenDeTrabajo", &C::gModuloOrdenDeTrabajo, lee::salvoNo),
      clave("V_ModificaCPrecio", &C::gVModificaCPrecio, lee::noNo),
      clave("C_ModificaCPrecio", &C::gCModificaCPrecio, lee::noNo),
      clave("MADERERA", &C::gMaderera, lee::noNo),
      clave("MAD_TIRAS", &C::gMadTiras, lee::texto),
      clave("MAD_P2", &C::gMadP2, lee::texto),
      clave("MAD_ML", &C::gMadML, lee::texto),
      clave("MAD_M2", &C::gMadM2, lee::texto),
      clave("MAD_HOJAS", &C::gMadHojas, lee::texto),
      clave("MAD_ML_P2", &C::gMadMLP2, lee::texto),
      clave("MAD_M2_P2", &C::gMadM2P2, lee::texto),
      clave("MAD_ML_M2", &C::gMadMLM2, lee::texto),
      clave("CuentaCtroDist", &C::gCuentaCtroDist, lee::texto),
      clave("MaxDto", &C::gMaxDto, lee::moneda),
      clave("MaxDtoProforma", &C::gMaxDtoProforma, lee::moneda),
      clave("PideClave_StockNeg", &C::gPideClaveStockNeg, lee::noNo),
      clave("PideClave_MarkUpBase", &C::gPideClaveMarkUpBase, lee::noNo),
      clave("PideClave_LimiteCredito", &C::gPideClaveLimiteCredito, lee::noNo),
      clave("SS_BloqueoActivo", &C::gSSBloqueoActivo, lee::si),
      clave("UTILIZARFECHADIA", &C::gUtilizarFechaDia, lee::si),
      clave("AsignacionAutomaticaDeLoteING", &C::gAsignacionAutomaticaDeLoteING, lee::si),
      clave("AsignacionAutomaticaDeLoteINGOP", &C::gAsignacionAutomaticaDeLoteINGOP, lee::si),
      paso(condicionIva),
      clave("Top_Default", &C::gTopDefault, lee::tal, QStringLiteral("1000")),
  };
  return tabla;
}

}  // namespace

void CargaConfiguracion(const QString& RutaApp) {
  ContextoPrograma& g = gPrograma();
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  for (const Ajuste& a : ajustes()) pasos.step([&] { std::visit([&](const auto& x) { aplica(g, x, RutaApp); }, a); });
}
