#include "printing/ImprimirComprobante.h"

#include <functional>
#include <vector>

#include "data/ConsultasTabla.h"
#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/ManejaError.h"
#include "data/NombrePrograma.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/Equipo.h"
#include "platform/suite/ProgramConfig.h"
#include "platform/suite/Utilidades.h"
#include "printing/Comandera.h"
#include "printing/ConsultaImpresion.h"
#include "printing/EjecutorReporte.h"
#include "printing/EleccionFamilia.h"
#include "printing/ImprimeCopias.h"
#include "printing/ImprimirAsientos.h"
#include "printing/NombreReporte.h"
#include "printing/ObtieneImpresoraComprobante.h"
#include "printing/ObtienePagosComprobante.h"
#include "startup/Configuracion.h"
#include "startup/DatosEmpresa.h"

using consultas::TextoSeguro;

namespace {

bool es(const QString& a, const QString& b) { return a.trimmed().compare(b, Qt::CaseInsensitive) == 0; }

bool existeTipo(const QString& tc, const QString& sistema) {
  auto rs = consultaImpresion(QStringLiteral("SELECT Codigo FROM V_TA_CPTE WHERE Codigo = ? AND SISTEMA = ?"),
                              {rt::Value(tc), rt::Value(sistema)});
  return !rs.Eof();
}

QString cfgT(const char* clave) { return Cfg(QString::fromLatin1(clave)); }

// Runs the steps in order; a failure asks the central dialog: Retry repeats the step, Ignore goes on with the
// next, anything else leaves (false).
bool corre(const std::vector<std::function<bool()>>& pasos) {
  for (size_t i = 0; i < pasos.size();) {
    rt::ErrorRecord falla;
    try {
      if (!pasos[i]()) return true;  // a step that ends the print
      ++i;
      continue;
    } catch (const AbandonaImpresion&) {
      return false;
    } catch (const rt::VbError& e) {
      falla = e.record();
    } catch (const std::exception& e) {
      falla = rt::ErrorRecord{5, QString::fromLocal8Bit(e.what()), QStringLiteral("Zentora")};
    }
    const int r = ManejaError(falla, 18, QStringLiteral("ImprimirComprobante"));
    if (r == 5) ++i;
    else if (r != 4) return false;
  }
  return true;
}

}  // namespace

QString ProgramaImpresionDiferida() {
  return suite::ProgramConfig::value(QStringLiteral("programa_impresion_diferida"), QStringLiteral("ImpresionDiferida"));
}

void ImprimirComprobante(const QString& TCEntrada, const QString& IdComprobante, const QString& IdComplemento,
                         const QString& ClaveReporte, QStringList& Orden, QString& Seleccion,
                         const QStringList& FormulasAdicionales, int& Destino, bool SinFiltroComprobante,
                         const QString& Fecha, const QString& Formulario, bool& EsContable, bool UnaCopia) {
  auto& u = gUtil();
  auto& r = ejecutorReporte();
  const QString TC = TCEntrada.trimmed();
  CopiasComprobante c;
  c.tc = TC;
  c.idComprobante = IdComprobante;
  c.claveCaller = ClaveReporte;
  c.archivoReporte = ClaveReporte;
  bool esStock = false;
  QString nombreEmpresa, cuit, impresora, destinoDefault;
  qint16 cantCopias = 0, cantLineas = 0;
  QStringList formulas;
  auto agregaFormula = [&](const QString& f) { formulas << f; };
  bool terminado = false;

  std::vector<std::function<bool()>> pasos;
  // Classification; accounting-only vouchers print their entries and nothing else.
  pasos.push_back([&] {
    if (existeTipo(TC, QStringLiteral("CONTABLE")) || es(TC, QStringLiteral("NCPE")) || es(TC, QStringLiteral("RN"))) EsContable = true;
    esStock = existeTipo(TC, QStringLiteral("STOCK"));
    return true;
  });
  pasos.push_back([&] {
    if (!EsContable) return true;
    ImprimirAsientosComprobante(TC, IdComprobante, Fecha, es(Formulario, QStringLiteral("Asientos con Centro de Costo")));
    terminado = true;
    return false;
  });
  pasos.push_back([&] {
    QString unidad;
    if (u.EstaEnLista(TC, {"OT", "PR", "RM", "FC", "FCE", "NC", "NCFP", "ND", "FP", "NP", "GF", "TK", "TKFC", "CB", "CBFP",
                           "CBCT", "OPG", "PG", "REC"})) {
      auto rs = consultaImpresion(QStringLiteral("SELECT UNegocio FROM MV_CPTE WHERE TC = ? AND IdComprobante = ?"),
                                  {rt::Value(TC), rt::Value(IdComprobante)});
      unidad = textoCampo(rs, QStringLiteral("UNegocio"));
    }
    DatosEmpresa(unidad, nombreEmpresa, cuit);
    c.nombreEmpresa = nombreEmpresa;
    return true;
  });
  pasos.push_back([&] {
    formulas.clear();
    const QString direccion = QStringLiteral("Direccion = '") + TextoSeguro(cfgT("CALLE")) + QLatin1Char(' ') + TextoSeguro(cfgT("NUMERO")) +
                              QStringLiteral("  ") + TextoSeguro(cfgT("PISO")) + QLatin1Char(' ') + TextoSeguro(cfgT("Departamento")) + QLatin1Char('\'');
    const QString localidad = QStringLiteral("Localidad= '") + TextoSeguro(cfgT("LOCALIDAD")) + QLatin1Char('\'');
    const QString cp = QStringLiteral("CodigoPostal= '") + TextoSeguro(cfgT("CPOSTAL")) + QLatin1Char('\'');
    const QString tel = QStringLiteral("Telefono= 'Telefono:") + TextoSeguro(cfgT("TELEFONO").trimmed()) + QLatin1Char('\'');
    if (!es(TC, QStringLiteral("IR")) && !EsContable && !esStock) {
      agregaFormula(QStringLiteral("NombreEmpresa = '") + TextoSeguro(nombreEmpresa) + QLatin1Char('\''));
      formulas << direccion << localidad << cp << tel;
    }
    if (!esStock) c.direcciones = {direccion, localidad, cp, tel};
    if (!u.EstaEnLista(ClaveReporte.trimmed(), {"STK5", "STK7", "RMC", "STK5CLIENTE"}) && !es(TC, QStringLiteral("T3")) &&
        !es(TC, QStringLiteral("IR")) && !EsContable && !esStock) {
      const QString iva = gDB().DatosTabla(QStringLiteral("TA_CONDIVA"), cfgT("CONDIVA"), QStringLiteral("DESCRIPCION"),
                                           QStringLiteral("Codigo"), 8, QString(), true, false).toString();
      agregaFormula(QStringLiteral("Condicion IVA= 'IVA:") + TextoSeguro(iva) + QLatin1Char('\''));
      agregaFormula(QStringLiteral("CUIT= 'CUIT:") + TextoSeguro(cuit) + QLatin1Char('\''));
    }
    if (!EsContable && !esStock)
      for (const QString& f : FormulasAdicionales) agregaFormula(f);
    return true;
  });
  pasos.push_back([&] {
    QString usuario;
    ObtieneImpresoraComprobante(es(TC, QStringLiteral("PEC")) ? QStringLiteral("PE") : TC, IdComprobante.mid(12, 1), impresora,
                                cantCopias, cantLineas, destinoDefault, usuario);
    return true;
  });
  pasos.push_back([&] {
    if (gDB().ExisteEnTabla(QStringLiteral("V_MV_CPTE_ELECTRONICOS"), TC, QStringLiteral("TC"), nullptr, 8,
                            QStringLiteral(" TC=") + gDB().SQLValue(rt::Value(TC)).toString() + QStringLiteral(" AND IDCOMPROBANTE=") +
                                gDB().SQLValue(rt::Value(IdComprobante)).toString(),
                            true)) {
      const qint32 n = u.TextoAEntero(cfgT("copias_efactura"));
      cantCopias = static_cast<qint16>(n == 0 ? 1 : qBound(-32768, n, 32767));
      c.electronico = true;
    }
    if (UnaCopia) cantCopias = 1;
    return true;
  });
  EleccionFamilia e;
  pasos.push_back([&] {
    e.tc = TC;
    e.idComprobante = IdComprobante;
    e.idComplemento = IdComplemento;
    e.claveReporte = ClaveReporte;
    e.destinoDefault = destinoDefault;
    e.esStock = esStock;
    e.sinFiltroComprobante = SinFiltroComprobante;
    e.estacion = gPrograma().gEstacion;
    e.claveEquipo = gEquipo().NombreEquipo() + QLatin1Char('|') + gEquipo().NombreUsuario();
    e.archivoReporte = c.archivoReporte;
    e.orden = Orden.isEmpty() ? QStringList{QString()} : Orden;
    e.seleccion = Seleccion;
    e.destino = Destino;
    EligePorFamilia(e, [](const QString& clave, const QString& estacion, QStringList& archivos, const QString& id) {
      QString nombre = clave;
      return NombreReporte(nombre, estacion, &archivos, id);
    });
    c.archivoReporte = e.archivoReporte;
    c.archivos = e.archivos;
    Orden = e.orden;
    Seleccion = e.seleccion;
    Destino = e.destino;
    if (e.destinoRunner >= 0) r.setDestino(e.destinoRunner);
    return true;
  });
  pasos.push_back([&] {
    if (es(TC, QStringLiteral("FC")) || es(TC, QStringLiteral("FP"))) {
      rt::Currency ef, tj;
      QString dEf, dTj;
      ObtienePagosComprobante(TC, IdComprobante, ef, tj, dEf, dTj);
      agregaFormula(FormulaPieDePagina(ef, tj, dEf, dTj));
    }
    return true;
  });
  pasos.push_back([&] {
    QStringList lista = formulas;
    lista << QString();  // the list always ends with one empty element
    r.Formulas(lista, 0);
    return true;
  });
  pasos.push_back([&] {
    if (Destino == -1) {
      if (es(destinoDefault, QStringLiteral("Pantalla")) || es(destinoDefault, QStringLiteral("Ninguno"))) Destino = 0;
      else if (es(destinoDefault, QStringLiteral("Impresora"))) Destino = 1;
      else if (es(destinoDefault, QStringLiteral("E-M@ail"))) Destino = 3;
    }
    if (Destino == -1) Destino = 0;
    r.setDestino(Destino);
    if (r.Destino() == 1) AplicaImpresora(impresora);
    if (cantCopias <= 0) cantCopias = 1;
    return true;
  });
  pasos.push_back([&] {
    if (es(destinoDefault, QStringLiteral("Selectivo"))) return false;
    if (es(destinoDefault, QStringLiteral("Controlador Fiscal:")) &&
        NombrePrograma().compare(ProgramaImpresionDiferida(), Qt::CaseInsensitive) != 0)
      return false;
    if (destinoDefault.contains(QStringLiteral("Comandera"), Qt::CaseInsensitive)) {
      const bool pe = TC.left(2).compare(QStringLiteral("PE"), Qt::CaseInsensitive) == 0;
      ImprimeEnComandera(pe ? QStringLiteral("PE") : TC, IdComprobante, destinoDefault, es(TC, QStringLiteral("PECO")),
                         es(TC, QStringLiteral("PEBA")) || es(TC, QStringLiteral("PEBR")));
      return false;
    }
    return true;
  });
  pasos.push_back([&] {
    c.orden = Orden;
    c.seleccion = Seleccion;
    c.cantCopias = cantCopias;
    c.impresora = impresora;
    c.idComplemento = IdComplemento;
    if (Formulario.trimmed().isEmpty() || es(Formulario, QStringLiteral("Todos"))) ImprimeCopias(c);
    else ImprimeFormulario(c, Formulario);
    return true;
  });
  if (!corre(pasos) || terminado) return;
  r.Espera(30);
}
