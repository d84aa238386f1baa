/*
 * Runs the print of one voucher as a fixed sequence of steps over a private state. The steps
 * classify the type and print the accounting entries instead when the voucher is accounting-only.
 * Otherwise they gather company data and header formulas, read the printer settings, adjust copies
 * for electronic vouchers, choose report files by family, add the payment footer and pass the
 * formulas to the report runner. They then set the destination, divert to the order printer or
 * stop for destinations that print no report, and finally print the copies. Order, selection,
 * destination and the accounting flag are held by reference, so the caller sees what the steps
 * left in them.
 */
#include "printing/ImprimirComprobante.h"

#include "data/ConsultasTabla.h"
#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/ManejaError.h"
#include "data/NombrePrograma.h"
#include "data/TiposComprobante.h"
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

// Case-insensitive equality, so "fc" matches "FC"; used for every type, form and destination
// comparison below.
bool es(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Only whether V_TA_CPTE has a row for this code and system is read, not its content.
bool existeTipo(const QString& tc, const QString& sistema) {
  auto rs = consultaImpresion(QStringLiteral("SELECT Codigo FROM V_TA_CPTE WHERE Codigo = ? AND SISTEMA = ?"),
                              {rt::Value(tc), rt::Value(sistema)});
  return !rs.Eof();
}

QString cfgT(const char* clave) { return Cfg(QString::fromLatin1(clave)); }

// The print of one voucher, step by step over its state. A step that returns false ends the print there;
// a failing step asks the central dialog under "ImprimirComprobante" (Retry repeats it, Ignore goes on with
// the next, anything else leaves).
class ImpresionComprobante {
 public:
  // The type is trimmed once here, so every later comparison sees it trimmed. The copies record
  // starts with the report key as its file, and familia later replaces that with the chosen file.
  ImpresionComprobante(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, const QString& ClaveReporte,
                       QStringList& Orden, QString& Seleccion, const QStringList& FormulasAdicionales, int& Destino,
                       bool SinFiltroComprobante, const QString& Fecha, const QString& Formulario, bool& EsContable, bool UnaCopia)
      : m_orden(Orden),
        m_seleccion(Seleccion),
        m_destino(Destino),
        m_esContable(EsContable),
        m_pasos(PasosManejaError(QStringLiteral("ImprimirComprobante"))) {
    s.tc = TC.trimmed();
    s.idComprobante = IdComprobante;
    s.idComplemento = IdComplemento;
    s.claveReporte = ClaveReporte;
    s.formulasAdicionales = FormulasAdicionales;
    s.sinFiltroComprobante = SinFiltroComprobante;
    s.fecha = Fecha;
    s.formulario = Formulario;
    s.unaCopia = UnaCopia;
    s.copias.tc = s.tc;
    s.copias.idComprobante = IdComprobante;
    s.copias.claveCaller = ClaveReporte;
    s.copias.archivoReporte = ClaveReporte;
  }

  void imprime() {
    using Paso = bool (ImpresionComprobante::*)();
    static constexpr Paso kPasos[] = {
        &ImpresionComprobante::clasifica,  &ImpresionComprobante::asientos,    &ImpresionComprobante::empresa,
        &ImpresionComprobante::encabezado, &ImpresionComprobante::impresora,   &ImpresionComprobante::electronico,
        &ImpresionComprobante::familia,    &ImpresionComprobante::pieDePago,   &ImpresionComprobante::formulas,
        &ImpresionComprobante::destino,    &ImpresionComprobante::otroDestino, &ImpresionComprobante::copias,
    };
    try {
      // Runs the steps in the order of kPasos; later steps read what earlier ones stored in the
      // state, such as the default destination that impresora fills for familia and destino.
      for (const Paso paso : kPasos) {
        bool sigue = true;
        // The runner returns false when the dialog answer is neither Retry nor Ignore, which
        // leaves at once without waiting for the runner; with Ignore, sigue stays true and the
        // next step runs.
        if (!m_pasos.step([&] { sigue = (this->*paso)(); })) return;
        // Breaking, unlike returning, still reaches the wait on the runner below.
        if (!sigue) break;
      }
    } catch (const AbandonaImpresion&) {
      // A step that throws AbandonaImpresion ends the print without waiting for the runner.
      return;
    }
    // Only the entries print skips the wait; a step that stopped the loop by returning false still
    // waits.
    if (!s.terminado) ejecutorReporte().Espera(30);
  }

 private:
  struct Estado {
    // what the caller asked
    QString tc, idComprobante, idComplemento, claveReporte, fecha, formulario;
    QStringList formulasAdicionales;
    bool sinFiltroComprobante = false, unaCopia = false;
    // what the steps find
    bool esStock = false;
    bool terminado = false;  // the entries were printed instead
    QString nombreEmpresa, cuit, impresora, destinoDefault;
    qint16 cantCopias = 0, cantLineas = 0;
    QStringList formulas;
    EleccionFamilia familia;
    CopiasComprobante copias;
  };

  // Classification; accounting-only vouchers print their entries and nothing else.
  bool clasifica() {
    // NCPE and RN count as accounting even without a CONTABLE row. The flag is only ever set here
    // and never cleared, so a caller passing true gets the entries printed whatever the type.
    if (existeTipo(s.tc, QStringLiteral("CONTABLE")) || es(s.tc, "NCPE") || es(s.tc, "RN")) m_esContable = true;
    s.esStock = existeTipo(s.tc, QStringLiteral("STOCK"));
    return true;
  }

  bool asientos() {
    if (!m_esContable) return true;
    // The last argument is true only when the form is "Asientos con Centro de Costo", trimmed and
    // in any case.
    ImprimirAsientosComprobante(s.tc, s.idComprobante, s.fecha, es(s.formulario.trimmed(), "Asientos con Centro de Costo"));
    s.terminado = true;
    // Returning false breaks the loop, and terminado makes imprime skip the wait.
    return false;
  }

  // The company of the voucher's business unit.
  bool empresa() {
    DatosEmpresaComprobante(s.tc, s.idComprobante, s.nombreEmpresa, s.cuit);
    // The copies need the company name for their own printing.
    s.copias.nombreEmpresa = s.nombreEmpresa;
    return true;
  }

  // The header formulas: company, address, tax condition, and the caller's.
  bool encabezado() {
    // Cleared so that a retried step does not add the formulas twice.
    s.formulas.clear();
    const QString direccion = QStringLiteral("Direccion = '") + TextoSeguro(cfgT("CALLE")) + QLatin1Char(' ') +
                              TextoSeguro(cfgT("NUMERO")) + QStringLiteral("  ") + TextoSeguro(cfgT("PISO")) + QLatin1Char(' ') +
                              TextoSeguro(cfgT("Departamento")) + QLatin1Char('\'');
    const QString localidad = QStringLiteral("Localidad= '") + TextoSeguro(cfgT("LOCALIDAD")) + QLatin1Char('\'');
    const QString cp = QStringLiteral("CodigoPostal= '") + TextoSeguro(cfgT("CPOSTAL")) + QLatin1Char('\'');
    const QString tel = QStringLiteral("Telefono= 'Telefono:") + TextoSeguro(cfgT("TELEFONO").trimmed()) + QLatin1Char('\'');
    // The accounting flag can still be true here when the entries step failed and was ignored;
    // such vouchers, like stock ones, get no header formulas of their own.
    const bool propio = !m_esContable && !s.esStock;
    // Type IR gets no name or address formulas, but its address still reaches the copies below.
    if (!es(s.tc, "IR") && propio) {
      s.formulas << QStringLiteral("NombreEmpresa = '") + TextoSeguro(s.nombreEmpresa) + QLatin1Char('\'');
      s.formulas << direccion << localidad << cp << tel;
    }
    // Every non-stock voucher hands the four address lines to the copies, whether or not they went
    // into the formulas.
    if (!s.esStock) s.copias.direcciones = {direccion, localidad, cp, tel};
    // The tax condition and CUIT lines are left out for those four report keys and for types T3
    // and IR.
    if (!gUtil().EstaEnLista(s.claveReporte.trimmed(), {"STK5", "STK7", "RMC", "STK5CLIENTE"}) && !es(s.tc, "T3") && !es(s.tc, "IR") &&
        propio) {
      const QString iva = gDB()
                              .DatosTabla(QStringLiteral("TA_CONDIVA"), cfgT("CONDIVA"), QStringLiteral("DESCRIPCION"),
                                          QStringLiteral("Codigo"), 8, QString(), true, false)
                              .toString();
      s.formulas << QStringLiteral("Condicion IVA= 'IVA:") + TextoSeguro(iva) + QLatin1Char('\'');
      s.formulas << QStringLiteral("CUIT= 'CUIT:") + TextoSeguro(s.cuit) + QLatin1Char('\'');
    }
    // The caller's extra formulas go after the header lines; pieDePago appends the footer after
    // them.
    if (propio) s.formulas << s.formulasAdicionales;
    return true;
  }

  bool impresora() {
    QString usuario;
    // PEC uses the settings of PE. The letter is the thirteenth character of the id (index 12),
    // and an id shorter than that gives an empty letter. usuario is blank, so the lookup uses this
    // workstation's row.
    ObtieneImpresoraComprobante(es(s.tc, "PEC") ? QStringLiteral("PE") : s.tc, s.idComprobante.mid(12, 1), s.impresora, s.cantCopias,
                                s.cantLineas, s.destinoDefault, usuario);
    return true;
  }

  // Electronic vouchers print the copies the setting asks for.
  bool electronico() {
    auto& db = gDB();
    if (db.ExisteEnTabla(QStringLiteral("V_MV_CPTE_ELECTRONICOS"), s.tc, QStringLiteral("TC"), nullptr, 8,
                         QStringLiteral(" TC=") + db.SQLValue(rt::Value(s.tc)).toString() + QStringLiteral(" AND IDCOMPROBANTE=") +
                             db.SQLValue(rt::Value(s.idComprobante)).toString(),
                         true)) {
      const qint32 n = gUtil().TextoAEntero(cfgT("copias_efactura"));
      // A setting that reads as 0 gives one copy; 3 gives 3, and 40000 is bounded to 32767 before
      // the 16-bit cast.
      s.cantCopias = static_cast<qint16>(n == 0 ? 1 : qBound(-32768, n, 32767));
      s.copias.electronico = true;
    }
    // UnaCopia overrides both the printer setting and the electronic count.
    if (s.unaCopia) s.cantCopias = 1;
    return true;
  }

  // The report files, order and selection of the voucher's family.
  bool familia() {
    EleccionFamilia& e = s.familia;
    e.tc = s.tc;
    e.idComprobante = s.idComprobante;
    e.idComplemento = s.idComplemento;
    e.claveReporte = s.claveReporte;
    e.destinoDefault = s.destinoDefault;
    e.esStock = s.esStock;
    e.sinFiltroComprobante = s.sinFiltroComprobante;
    e.estacion = gPrograma().gEstacion;
    e.claveEquipo = gEquipo().NombreEquipo() + QLatin1Char('|') + gEquipo().NombreUsuario();
    e.archivoReporte = s.copias.archivoReporte;
    // An empty order is passed as a list of one empty element.
    e.orden = m_orden.isEmpty() ? QStringList{QString()} : m_orden;
    e.seleccion = m_seleccion;
    e.destino = m_destino;
    // A default that prints no report (the order printer, "Selectivo", the fiscal printer) needs no report
    // file: the choice is not made, so a missing file warns nobody.
    const bool sinReporte = destinoSinReporte() != SinReporte::No;
    // With a destination that prints no report, the callback hands back the key itself, so
    // NombreReporte is never called and no missing-file warning appears.
    EligePorFamilia(e, [sinReporte](const QString& clave, const QString& estacion, QStringList& archivos, const QString& id) {
      if (sinReporte) return clave;
      QString nombre = clave;
      return NombreReporte(nombre, estacion, &archivos, id);
    });
    s.copias.archivoReporte = e.archivoReporte;
    s.copias.archivos = e.archivos;
    // Order, selection and destination go back to the caller's variables, which copias and destino
    // then read.
    m_orden = e.orden;
    m_seleccion = e.seleccion;
    m_destino = e.destino;
    if (e.destinoRunner >= 0) ejecutorReporte().setDestino(e.destinoRunner);
    return true;
  }

  // Invoices print how they were paid.
  bool pieDePago() {
    if (es(s.tc, "FC") || es(s.tc, "FP")) {
      rt::Currency ef, tj;
      QString dEf, dTj;
      ObtienePagosComprobante(s.tc, s.idComprobante, ef, tj, dEf, dTj);
      s.formulas << FormulaPieDePagina(ef, tj, dEf, dTj);
    }
    return true;
  }

  bool formulas() {
    QStringList lista = s.formulas;
    // A copy is used so that a retried step does not leave a second empty element in the state's
    // list.
    lista << QString();  // the list always ends with one empty element
    ejecutorReporte().Formulas(lista, 0);
    return true;
  }

  // The destination: the caller's, else the voucher type's default; the printer of the type.
  bool destino() {
    const QString d = s.destinoDefault.trimmed();
    // A caller's -1 means "use the type's default". Pantalla and Ninguno give 0, Impresora gives 1
    // and E-M@ail gives 3; for example, Destino -1 with default "Impresora" becomes 1 and the
    // type's printer is applied.
    if (m_destino == -1) {
      if (es(d, "Pantalla") || es(d, "Ninguno")) m_destino = 0;
      else if (es(d, "Impresora")) m_destino = 1;
      else if (es(d, "E-M@ail")) m_destino = 3;
    }
    // Any other default text, or none, falls back to 0.
    if (m_destino == -1) m_destino = 0;
    auto& r = ejecutorReporte();
    r.setDestino(m_destino);
    // The printer is applied only when the runner reports destination 1 after being set.
    if (r.Destino() == 1) AplicaImpresora(s.impresora);
    // No settings row leaves 0 copies, which becomes one copy here.
    if (s.cantCopias <= 0) s.cantCopias = 1;
    return true;
  }

  enum class SinReporte { No, Nada, Comandera };
  // Defaults that print elsewhere or not at all: selective, the fiscal printer, the order printer.
  SinReporte destinoSinReporte() const {
    const QString d = s.destinoDefault.trimmed();
    if (es(d, "Selectivo")) return SinReporte::Nada;
    // "Controlador Fiscal:" prints nothing except inside the deferred-printing program;
    // "Comandera" matches anywhere in the default text.
    if (es(d, "Controlador Fiscal:") && NombrePrograma().compare(ProgramaImpresionDiferida(), Qt::CaseInsensitive) != 0)
      return SinReporte::Nada;
    if (d.contains(QStringLiteral("Comandera"), Qt::CaseInsensitive)) return SinReporte::Comandera;
    return SinReporte::No;
  }

  bool otroDestino() {
    const SinReporte sin = destinoSinReporte();
    // Nada breaks the loop, so no copies print, but imprime still waits on the runner.
    if (sin == SinReporte::Nada) return false;
    if (sin == SinReporte::No) return true;
    // Every type beginning with PE is sent as PE; the flags mark PECO and the PEBA/PEBR types.
    const bool pe = s.tc.left(2).compare(QStringLiteral("PE"), Qt::CaseInsensitive) == 0;
    ImprimeEnComandera(pe ? QStringLiteral("PE") : s.tc, s.idComprobante, s.destinoDefault, es(s.tc, "PECO"),
                       es(s.tc, "PEBA") || es(s.tc, "PEBR"));
    // Returning false skips the copies step: the order printer replaces the report.
    return false;
  }

  bool copias() {
    CopiasComprobante& c = s.copias;
    c.orden = m_orden;
    c.seleccion = m_seleccion;
    c.cantCopias = s.cantCopias;
    c.impresora = s.impresora;
    c.idComplemento = s.idComplemento;
    const QString formulario = s.formulario.trimmed();
    if (formulario.isEmpty() || es(formulario, "Todos")) ImprimeCopias(c);
    else ImprimeFormulario(c, s.formulario);
    return true;
  }

  // The four references are the caller's variables; the object is a temporary inside
  // ImprimirComprobante, so they outlive it.
  QStringList& m_orden;
  QString& m_seleccion;
  int& m_destino;
  bool& m_esContable;
  rt::StepRunner m_pasos;
  Estado s;
};

}  // namespace

QString ProgramaImpresionDiferida() {
  // "ImpresionDiferida" is the default value passed with the key.
  return suite::ProgramConfig::value(QStringLiteral("programa_impresion_diferida"), QStringLiteral("ImpresionDiferida"));
}

void ImprimirComprobante(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, const QString& ClaveReporte,
                         QStringList& Orden, QString& Seleccion, const QStringList& FormulasAdicionales, int& Destino,
                         bool SinFiltroComprobante, const QString& Fecha, const QString& Formulario, bool& EsContable, bool UnaCopia) {
  // A temporary runs the whole print; the results reach the caller through the reference
  // parameters.
  ImpresionComprobante(TC, IdComprobante, IdComplemento, ClaveReporte, Orden, Seleccion, FormulasAdicionales, Destino, SinFiltroComprobante,
                       Fecha, Formulario, EsContable, UnaCopia)
      .imprime();
}
