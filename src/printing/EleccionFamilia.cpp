#include "printing/EleccionFamilia.h"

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

void EligePorFamilia(EleccionFamilia& e, const EligeReporte& eligeReporte) {
  auto& u = gUtil();
  const QString tc = e.tc.trimmed();
  const QString id = TextoSeguro(e.idComprobante.trimmed());
  const QString letra = e.idComprobante.mid(12, 1);
  const QString tipo = TextoSeguro(u.AnchoFijo(tc, 4));
  const QString claveTipo = tc + QLatin1Char('-') + letra;
  const QString comp = complemento(e.idComplemento);
  const QString estacion = TextoSeguro(e.estacion);
  const QString equipo = TextoSeguro(e.claveEquipo);
  const bool filtra = !e.sinFiltroComprobante;
  auto agrega = [&](const QString& c) { AgregaCondicion(e.seleccion, c); };
  auto elige = [&](const QString& clave, const QString& estacionTexto = QString(), const QString& idv = QString()) {
    e.archivoReporte = eligeReporte(clave, estacionTexto, e.archivos, idv);
  };

  if (e.esStock) {
    agrega(QStringLiteral(" {V_MV_STOCK.TC} = '") + TextoSeguro(tc) + QLatin1Char('\''));
    if (filtra) agrega(QStringLiteral("{V_MV_STOCK.IDCOMPROBANTE} = '") + id + QStringLiteral("' "));
    e.orden[0] = QString();
    elige(QStringLiteral("STK5"));
  }

  using tipos::En;
  if (En(tc, tipos::Ventas())) {
    agrega(QStringLiteral(" {V_MV_CPTE.TC} = '") + tipo + QLatin1Char('\''));
    if (filtra)
      agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {V_MV_CPTE.IDCOMPLEMENTO} = ") + comp +
             QStringLiteral(" AND {Aux_MV_CPte.USUARIO} = '") + equipo + QLatin1Char('\''));
    elige(claveTipo, QString(), e.idComprobante.trimmed());
    if (e.claveReporte.trimmed().compare(QStringLiteral("OT2"), Qt::CaseInsensitive) == 0) {
      auto dos = [](QString& f) { f = f.left(qMax(0, f.size() - 4)) + QStringLiteral("2.rpt"); };
      dos(e.archivoReporte);
      for (QString& f : e.archivos) dos(f);
    }
  } else if (En(tc, {"OP"})) {
    agrega(QStringLiteral(" {V_MV_CPTE.TC} = '") + tipo + QLatin1Char('\''));
    if (filtra) agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' "));
    e.orden[0] = QStringLiteral("+{V_Mv_CpteInsumos.Id}");
    elige(claveTipo);
  } else if (En(tc, {"PE"})) {
    e.orden[0] = QString();
    elige(QStringLiteral("ParteConsumoPE"));
  } else if (En(tc, {"IR"})) {
    agrega(QStringLiteral(" {V_MV_STOCK.TC} = 'IR'"));
    if (filtra) agrega(QStringLiteral("{V_MV_STOCK.IDCOMPROBANTE} = '") + id + QStringLiteral("' "));
    e.orden[0] = QString();
    elige(QStringLiteral("IR-OC"));
  } else if (En(tc, {"PEC", "PECO", "PEBA", "PEBR"})) {
    if (En(tc, {"PEC"})) {
      if (e.destinoDefault.trimmed().compare(QStringLiteral("Impresora"), Qt::CaseInsensitive) == 0) {
        e.destino = e.destinoImpresora;
        e.destinoRunner = e.destinoImpresora;
      } else {
        e.destinoRunner = e.destinoPantalla;
      }
    }
    agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {V_MV_CPTE.TC} = 'PE'"));
    const QString clave = En(tc, {"PECO"})   ? QStringLiteral("COMANDA_COCINA")
                          : En(tc, {"PEBA"}) ? QStringLiteral("COMANDA_BAR")
                          : En(tc, {"PEBR"}) ? QStringLiteral("COMANDA_BAR2")
                                             : QStringLiteral("COMANDA");
    elige(clave);
  } else if (En(tc, {"T3"})) {
    if (filtra) e.seleccion = QStringLiteral("({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' )");
    elige(QStringLiteral("RP_MV_3ros"), e.estacion);
  } else if (En(tc, {"LQ"})) {
    e.seleccion = QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {V_MV_CPTE.TC} = 'OT'");
    elige(QStringLiteral("RP_Liq_Com"), e.estacion);
  } else if (En(tc, {"STK5", "STK7"})) {
    if (e.archivoReporte.compare(QStringLiteral("STK5CLIENTE"), Qt::CaseInsensitive) != 0) elige(claveTipo);
  } else if (En(tc, {"OPG"})) {
    e.seleccion.clear();
    agrega(QStringLiteral("{V_MV_CPTE.TC} = '") + tipo + QLatin1Char('\''));
    if (!u.EstaEnLista(e.archivoReporte, kCertificados)) {
      elige(claveTipo);
      if (filtra)
        agrega(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' and {AUX_MV_CPTE.USUARIO} = '") + estacion +
               QLatin1Char('\''));
    } else if (filtra) {
      agrega(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + id + QLatin1Char('\''));
    }
  } else if (En(tc, {"PG", "PGFP"})) {
    e.seleccion.clear();
    if (u.EstaEnLista(e.archivoReporte, kCertificados)) {
      agrega(QStringLiteral("{V_MV_CPTE.TC} = '") + tipo + QLatin1Char('\''));
      if (filtra) agrega(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + id + QLatin1Char('\''));
      elige(e.archivoReporte);
    } else {
      agrega(QStringLiteral("{AUX_MV_CPTE.TC} = '") + tipo + QLatin1Char('\''));
      agrega(QStringLiteral("{AUX_MV_CPTE.USUARIO} = '") + estacion + QLatin1Char('\''));
      if (filtra)
        agrega(QStringLiteral(" {AUX_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = ") + comp);
      elige(QStringLiteral("LiqOPG"));
    }
  } else if (En(tc, tipos::Cobranzas())) {
    agrega(QStringLiteral(" {AUX_MV_CPTE.TC} = '") + tipo + QLatin1Char('\''));
    agrega(QStringLiteral(" {AUX_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = ") + comp);
    agrega(QStringLiteral(" {AUX_MV_CPTE.USUARIO} = '") + estacion + QLatin1Char('\''));
    e.orden = QStringList{QString()};
    elige(claveTipo);
  } else if (tc.compare(QStringLiteral("AutOt"), Qt::CaseInsensitive) == 0) {
    agrega(QStringLiteral(" {V_MV_CPTE.TC} = '") + u.AnchoFijo(QStringLiteral("OT"), 4) + QLatin1Char('\''));
    if (filtra)
      agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {V_MV_CPTE.IDCOMPLEMENTO} = ") + comp +
             QStringLiteral(" AND {Aux_MV_CPte.USUARIO} = '") + equipo + QLatin1Char('\''));
    e.orden[0] = QStringLiteral("+{Aux_Mv_Cpte.ID}");
    elige(QStringLiteral("AutOT"));
    for (QString& f : e.archivos) f = e.archivoReporte;
  } else if (En(tc, tipos::ComprasConLiquidacion())) {
    elige(claveTipo);
    agrega(QStringLiteral("{C_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {C_MV_CPTE.TC} = '") + TextoSeguro(tc) +
           QLatin1Char('\''));
  }
}
