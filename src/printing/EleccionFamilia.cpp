#include "printing/EleccionFamilia.h"

#include <vector>

#include "data/ConsultasTabla.h"
#include "data/TiposComprobante.h"
#include "platform/suite/Utilidades.h"

using consultas::TextoSeguro;

namespace {

const QStringList kCertificados{QStringLiteral("RETIGAN"), QStringLiteral("RETIBR"), QStringLiteral("RETIVA"), QStringLiteral("RETSUSS")};

// The complement goes into formulas unquoted, so only a whole number is let through.
QString complemento(const QString& c) {
  bool ok = false;
  const qlonglong n = c.trimmed().toLongLong(&ok);
  return ok ? QString::number(n) : QStringLiteral("0");
}

}  // namespace

void AgregaCondicion(QString& seleccion, const QString& condicion) {
  if (!seleccion.trimmed().isEmpty()) seleccion += QStringLiteral(" AND ");
  seleccion += condicion;
}

namespace {

// One voucher's family steps, over the texts its conditions are built from.
class PorFamilia {
 public:
  // The step of a family's row; `clave` is the report key the row names (the type key when it names none).
  using Paso = void (PorFamilia::*)(const QString& clave);

  PorFamilia(EleccionFamilia& e, const EligeReporte& eligeReporte) : m_e(e), m_eligeReporte(eligeReporte) {
    auto& u = gUtil();
    s.tc = e.tc.trimmed();
    s.id = TextoSeguro(e.idComprobante.trimmed());
    s.tipo = TextoSeguro(u.AnchoFijo(s.tc, 4));
    s.claveTipo = s.tc + QLatin1Char('-') + e.idComprobante.mid(12, 1);
    s.comp = complemento(e.idComplemento);
    s.estacion = TextoSeguro(e.estacion);
    s.equipo = TextoSeguro(e.claveEquipo);
    s.filtra = !e.sinFiltroComprobante;
  }

  const QString& tc() const { return s.tc; }
  void corre(Paso paso, const QString& clave) { (this->*paso)(clave.isEmpty() ? s.claveTipo : clave); }

  // Stock vouchers, before their family's own step.
  void stock() {
    agrega(QStringLiteral(" {V_MV_STOCK.TC} = '") + TextoSeguro(s.tc) + QLatin1Char('\''));
    if (s.filtra) agrega(QStringLiteral("{V_MV_STOCK.IDCOMPROBANTE} = '") + s.id + QStringLiteral("' "));
    m_e.orden[0] = QString();
    elige(QStringLiteral("STK5"));
  }

  void ventas(const QString& clave) {
    agrega(QStringLiteral(" {V_MV_CPTE.TC} = '") + s.tipo + QLatin1Char('\''));
    if (s.filtra)
      agrega(filtroConComplemento(QStringLiteral("V_MV_CPTE")) + QStringLiteral(" AND {Aux_MV_CPte.USUARIO} = '") + s.equipo +
             QLatin1Char('\''));
    elige(clave, QString(), m_e.idComprobante.trimmed());
    // The second form of a work order: every file's name with "2" before its extension.
    if (m_e.claveReporte.trimmed().compare(QStringLiteral("OT2"), Qt::CaseInsensitive) == 0) {
      auto dos = [](QString& f) { f = f.left(qMax(0, f.size() - 4)) + QStringLiteral("2.rpt"); };
      dos(m_e.archivoReporte);
      for (QString& f : m_e.archivos) dos(f);
    }
  }

  void produccion(const QString& clave) {
    agrega(QStringLiteral(" {V_MV_CPTE.TC} = '") + s.tipo + QLatin1Char('\''));
    if (s.filtra) agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + s.id + QStringLiteral("' "));
    m_e.orden[0] = QStringLiteral("+{V_Mv_CpteInsumos.Id}");
    elige(clave);
  }

  // The consumption part reads the orders' view: without the order's own conditions it would print every
  // order of the company under the first one's number.
  void parteDeConsumo(const QString& clave) {
    agrega(QStringLiteral(" {V_MV_CPTE.TC} = '") + s.tipo + QLatin1Char('\''));
    if (s.filtra) agrega(filtroConComplemento(QStringLiteral("V_MV_CPTE")));
    m_e.orden[0] = QString();
    elige(clave);
  }

  void ingresoDeStock(const QString& clave) {
    agrega(QStringLiteral(" {V_MV_STOCK.TC} = 'IR'"));
    if (s.filtra) agrega(QStringLiteral("{V_MV_STOCK.IDCOMPROBANTE} = '") + s.id + QStringLiteral("' "));
    m_e.orden[0] = QString();
    elige(clave);
  }

  // A kitchen or bar ticket always names its order, filter or not.
  void comanda(const QString& clave) {
    agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + s.id + QStringLiteral("' AND {V_MV_CPTE.TC} = 'PE'"));
    elige(clave);
  }

  // The plain ticket also fixes the runner's destination: the printer when the caller's default says so,
  // else the screen (the caller's own destination then stays as it was).
  void comandaConDestino(const QString& clave) {
    if (m_e.destinoDefault.trimmed().compare(QStringLiteral("Impresora"), Qt::CaseInsensitive) == 0) {
      m_e.destino = m_e.destinoImpresora;
      m_e.destinoRunner = m_e.destinoImpresora;
    } else {
      m_e.destinoRunner = m_e.destinoPantalla;
    }
    comanda(clave);
  }

  void terceros(const QString& clave) {
    if (s.filtra)
      m_e.seleccion = QStringLiteral("({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = '") + s.id + QStringLiteral("' )");
    elige(clave, m_e.estacion);
  }

  void liquidacion(const QString& clave) {
    m_e.seleccion = QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + s.id + QStringLiteral("' AND {V_MV_CPTE.TC} = 'OT'");
    elige(clave, m_e.estacion);
  }

  void stockDelTipo(const QString& clave) {
    if (m_e.archivoReporte.compare(QStringLiteral("STK5CLIENTE"), Qt::CaseInsensitive) != 0) elige(clave);
  }

  // A withholding certificate keeps its own key and chooses no report.
  void ordenDePago(const QString& clave) {
    m_e.seleccion.clear();
    agrega(QStringLiteral("{V_MV_CPTE.TC} = '") + s.tipo + QLatin1Char('\''));
    if (!esCertificado()) {
      elige(clave);
      if (s.filtra)
        agrega(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + s.id + QStringLiteral("' and {AUX_MV_CPTE.USUARIO} = '") + s.estacion +
               QLatin1Char('\''));
    } else if (s.filtra) {
      agrega(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + s.id + QLatin1Char('\''));
    }
  }

  // A withholding certificate prints under its own key; a payment otherwise from its print rows.
  void pago(const QString& clave) {
    m_e.seleccion.clear();
    if (esCertificado()) {
      agrega(QStringLiteral("{V_MV_CPTE.TC} = '") + s.tipo + QLatin1Char('\''));
      if (s.filtra) agrega(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + s.id + QLatin1Char('\''));
      elige(m_e.archivoReporte);
      return;
    }
    agrega(QStringLiteral("{AUX_MV_CPTE.TC} = '") + s.tipo + QLatin1Char('\''));
    agrega(QStringLiteral("{AUX_MV_CPTE.USUARIO} = '") + s.estacion + QLatin1Char('\''));
    if (s.filtra) agrega(QLatin1Char(' ') + filtroConComplemento(QStringLiteral("AUX_MV_CPTE")));
    elige(clave);
  }

  void cobranza(const QString& clave) {
    agrega(QStringLiteral(" {AUX_MV_CPTE.TC} = '") + s.tipo + QLatin1Char('\''));
    agrega(QLatin1Char(' ') + filtroConComplemento(QStringLiteral("AUX_MV_CPTE")));
    agrega(QStringLiteral(" {AUX_MV_CPTE.USUARIO} = '") + s.estacion + QLatin1Char('\''));
    m_e.orden = QStringList{QString()};
    elige(clave);
  }

  void autorizacionOt(const QString& clave) {
    agrega(QStringLiteral(" {V_MV_CPTE.TC} = '") + gUtil().AnchoFijo(QStringLiteral("OT"), 4) + QLatin1Char('\''));
    if (s.filtra)
      agrega(filtroConComplemento(QStringLiteral("V_MV_CPTE")) + QStringLiteral(" AND {Aux_MV_CPte.USUARIO} = '") + s.equipo +
             QLatin1Char('\''));
    m_e.orden[0] = QStringLiteral("+{Aux_Mv_Cpte.ID}");
    elige(clave);
    for (QString& f : m_e.archivos) f = m_e.archivoReporte;
  }

  // The purchase's condition comes after its report choice.
  void compra(const QString& clave) {
    elige(clave);
    agrega(QStringLiteral("{C_MV_CPTE.IDCOMPROBANTE} = '") + s.id + QStringLiteral("' AND {C_MV_CPTE.TC} = '") + TextoSeguro(s.tc) +
           QLatin1Char('\''));
  }

 private:
  void agrega(const QString& condicion) { AgregaCondicion(m_e.seleccion, condicion); }
  void elige(const QString& clave, const QString& estacion = QString(), const QString& idComprobante = QString()) {
    m_e.archivoReporte = m_eligeReporte(clave, estacion, m_e.archivos, idComprobante);
  }
  bool esCertificado() const { return gUtil().EstaEnLista(m_e.archivoReporte, kCertificados); }
  // "{VIEW.IDCOMPROBANTE} = '<id>' AND {VIEW.IDCOMPLEMENTO} = <complement>"
  QString filtroConComplemento(const QString& vista) const {
    return QLatin1Char('{') + vista + QStringLiteral(".IDCOMPROBANTE} = '") + s.id + QStringLiteral("' AND {") + vista +
           QStringLiteral(".IDCOMPLEMENTO} = ") + s.comp;
  }

  EleccionFamilia& m_e;
  const EligeReporte& m_eligeReporte;
  struct {
    QString tc, id, tipo, claveTipo, comp, estacion, equipo;
    bool filtra = false;
  } s;
};

// The families, each with the report key it prints under (none: the type key, type-letter). The first row
// that holds the voucher's type applies; a type in no row changes nothing.
struct Familia {
  QStringList tipos;
  PorFamilia::Paso paso;
  QString clave;
};

const std::vector<Familia>& familias() {
  static const std::vector<Familia> tabla{
      {tipos::Ventas(), &PorFamilia::ventas, {}},
      {{"OP"}, &PorFamilia::produccion, {}},
      {{"PE"}, &PorFamilia::parteDeConsumo, QStringLiteral("ParteConsumoPE")},
      {{"IR"}, &PorFamilia::ingresoDeStock, QStringLiteral("IR-OC")},
      {{"PEC"}, &PorFamilia::comandaConDestino, QStringLiteral("COMANDA")},
      {{"PECO"}, &PorFamilia::comanda, QStringLiteral("COMANDA_COCINA")},
      {{"PEBA"}, &PorFamilia::comanda, QStringLiteral("COMANDA_BAR")},
      {{"PEBR"}, &PorFamilia::comanda, QStringLiteral("COMANDA_BAR2")},
      {{"T3"}, &PorFamilia::terceros, QStringLiteral("RP_MV_3ros")},
      {{"LQ"}, &PorFamilia::liquidacion, QStringLiteral("RP_Liq_Com")},
      {{"STK5", "STK7"}, &PorFamilia::stockDelTipo, {}},
      {{"OPG"}, &PorFamilia::ordenDePago, {}},
      {{"PG", "PGFP"}, &PorFamilia::pago, QStringLiteral("LiqOPG")},
      {tipos::Cobranzas(), &PorFamilia::cobranza, {}},
      {{"AutOt"}, &PorFamilia::autorizacionOt, QStringLiteral("AutOT")},
      {tipos::ComprasConLiquidacion(), &PorFamilia::compra, {}},
  };
  return tabla;
}

}  // namespace

void EligePorFamilia(EleccionFamilia& e, const EligeReporte& eligeReporte) {
  PorFamilia porFamilia(e, eligeReporte);
  if (e.esStock) porFamilia.stock();
  for (const Familia& f : familias())
    if (tipos::En(porFamilia.tc(), f.tipos)) return porFamilia.corre(f.paso, f.clave);
}
