/*
 * Turns the six range texts of the booklet window into a report request. LeeRangos parses and
 * checks them once; ArmaSolicitud builds the view, report name, selection and ranges line from
 * that parsed result; ArmaEncabezado reads the header settings; ValidaCampo checks one date field
 * when Enter is pressed. Dates reach the selection only in the form FechaFormula returns and
 * numbers only as parsed integers, and account texts pass through TextoSeguro.
 */
#include "report/SolicitudBonos.h"

#include <QRegularExpression>

#include "data/ConsultasTabla.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/runtime/Value.h"
#include "platform/suite/Utilidades.h"

namespace {

// The date as the formula writes it; nullopt for a text that is no date.
std::optional<QString> fechaFormula(const QString& texto) {
  // FechaFormula reports a text that is no date by throwing VbError; any other exception passes
  // on.
  try {
    return gUtil().FechaFormula(texto);
  } catch (const rt::VbError&) {
    return std::nullopt;
  }
}

// The whole number; nullopt for anything else (decimals, thousands, letters).
std::optional<qint64> numeroEntero(const QString& texto) {
  // At most 18 digits, so every match fits in qint64 and toLongLong cannot overflow: "-123"
  // passes, while "1.000", "12a" and " 5" do not.
  static const QRegularExpression entero(QStringLiteral("^[+-]?[0-9]{1,18}$"));
  if (!entero.match(texto).hasMatch()) return std::nullopt;
  return texto.toLongLong();
}

}  // namespace

QString MensajeFechaIncorrecta() {
  // The regional form in the clerk's letters: d day, m month, a year.
  QString forma;
  // Only M and y are translated; d and the separators stay, so "dd/MM/yyyy" becomes "dd/mm/aaaa".
  for (const QChar c : rt::RegionalSettings::current().shortDateFormat) {
    if (c == QLatin1Char('M')) forma += QLatin1Char('m');
    else if (c == QLatin1Char('y')) forma += QLatin1Char('a');
    else forma += c;
  }
  return kFechaIncorrecta + QStringLiteral("\r\nIngrese la fecha como ") + forma;
}

std::variant<RangosLeidos, RangoIncorrecto> LeeRangos(const RangosBonos& r) {
  // The texts are kept as typed for the printed ranges line; the parsed values start empty,
  // meaning open ends.
  RangosLeidos l{r, {}, {}, {}, {}};
  // The assignment inside the test stores the parsed value and fails on nullopt, so the first
  // wrong field in the order FD, FH, ND, NH is returned.
  if (!r.FD.isEmpty() && !(l.fechaDesde = fechaFormula(r.FD)))
    return RangoIncorrecto{QStringLiteral("fecha_desde"), MensajeFechaIncorrecta()};
  if (!r.FH.isEmpty() && !(l.fechaHasta = fechaFormula(r.FH)))
    return RangoIncorrecto{QStringLiteral("fecha_hasta"), MensajeFechaIncorrecta()};
  if (!r.ND.isEmpty() && !(l.numeroDesde = numeroEntero(r.ND))) return RangoIncorrecto{QStringLiteral("Numero_Desde"), kNumeroIncorrecto};
  if (!r.NH.isEmpty() && !(l.numeroHasta = numeroEntero(r.NH))) return RangoIncorrecto{QStringLiteral("Numero_Hasta"), kNumeroIncorrecto};
  // Accounts compare as the database compares them: letter case ignored.
  if (!r.CD.isEmpty() && !r.CH.isEmpty() && r.CD.compare(r.CH, Qt::CaseInsensitive) > 0)
    return RangoIncorrecto{QStringLiteral("Cuenta_Hasta"), kCuentaDesdeMayor};
  // Numbers compare as values, so the range "9" to "10" is accepted although the texts alone would
  // be reversed.
  if (l.numeroDesde && l.numeroHasta && *l.numeroDesde > *l.numeroHasta)
    return RangoIncorrecto{QStringLiteral("Numero_Hasta"), kNumeroDesdeMayor};
  return l;
}

SolicitudBonos ArmaSolicitud(const RangosLeidos& l, EstadoBonos estado, bool resumido) {
  const RangosBonos& r = l.texto;
  SolicitudBonos s;
  const bool recepcionados = estado == EstadoBonos::Recepcionados;
  // Received booklets read their own view; every other state reads v_mv_bonos.
  s.origen = recepcionados ? QStringLiteral("v_bonos_recepcion") : QStringLiteral("v_mv_bonos");
  if (resumido) s.reporte = QStringLiteral("RP_V_MV_BONOS");
  // The received report wins over the summary one when both apply; with neither, reporte stays
  // empty.
  if (recepcionados) s.reporte = QStringLiteral("rp_v_mv_bonos_recepcionados");

  const QString T = s.origen;
  // Conditions are joined with AND, and each starts with a space, so the formula begins with one.
  auto agrega = [&s](const QString& parte) {
    if (!s.seleccion.isEmpty()) s.seleccion += QStringLiteral(" AND ");
    s.seleccion += parte;
  };
  if (!r.CD.isEmpty()) agrega(QStringLiteral(" {%1.Cuenta} >= '%2'").arg(T, consultas::TextoSeguro(r.CD)));
  if (!r.CH.isEmpty()) agrega(QStringLiteral(" {%1.Cuenta} <= '%2'").arg(T, consultas::TextoSeguro(r.CH)));
  // Numbers are written from the parsed qint64, never from the typed text.
  if (l.numeroDesde) agrega(QStringLiteral(" {%1.IdBono} >= %2").arg(T).arg(*l.numeroDesde));
  if (l.numeroHasta) agrega(QStringLiteral(" {%1.IdBono} <= %2").arg(T).arg(*l.numeroHasta));
  if (l.fechaDesde) agrega(QStringLiteral(" {%1.FechaCarga} >= %2").arg(T, *l.fechaDesde));
  if (l.fechaHasta) agrega(QStringLiteral(" {%1.FechaCarga} <= %2").arg(T, *l.fechaHasta));
  switch (estado) {
    case EstadoBonos::Pendientes:
      agrega(QStringLiteral(" isnull({%1.idcomprobante})").arg(T));
      agrega(QStringLiteral(" {%1.anulado}=false").arg(T));
      break;
    case EstadoBonos::Facturados:
      agrega(QStringLiteral(" not isnull({%1.idcomprobante})").arg(T));
      agrega(QStringLiteral(" {%1.anulado}=false").arg(T));
      break;
    case EstadoBonos::Anulados: agrega(QStringLiteral(" {%1.anulado}=true").arg(T)); break;
    case EstadoBonos::Recepcionados: agrega(QStringLiteral(" {%1.recepcionados}>0").arg(T)); break;
    case EstadoBonos::Todos: break;
  }
  // The ranges line repeats the texts as typed, so an open end shows as nothing beside its dash,
  // as in "Numero: 5 - ".
  s.parametros = QStringLiteral("parametros= 'Fecha: ") + r.FD + QStringLiteral(" - ") + r.FH + QStringLiteral("  Cuenta:") + r.CD +
                 QStringLiteral(" - ") + r.CH + QStringLiteral(" Numero: ") + r.ND + QStringLiteral(" - ") + r.NH + QStringLiteral("'");
  return s;
}

EncabezadoBonos ArmaEncabezado(const std::function<QString(const QString&)>& cfg) {
  // A setting that cannot be read leaves its part empty; the header still prints.
  auto lee = [&cfg](const char* clave) {
    try {
      return cfg(QString::fromLatin1(clave));
    } catch (const std::exception&) {
      return QString();
    }
  };
  EncabezadoBonos e;
  e.empresa = QStringLiteral("NombreEmpresa = '") + lee("NOMBRE") + QStringLiteral("'");
  e.direccion = QStringLiteral("Direccion = '") + lee("CALLE") + QStringLiteral(" ") + lee("NUMERO") + QStringLiteral(" ") + lee("PISO") +
                QStringLiteral("'");
  e.localidad = QStringLiteral("Localidad = '") + lee("LOCALIDAD") + QStringLiteral("'");
  e.telefono = QStringLiteral("Telefono = '") + lee("Telefono") + QStringLiteral("'");
  return e;
}

ErrorCampo ValidaCampo(const QString& dataField, const QString& texto, const QString& textoDesde) {
  const QString t = texto.trimmed();
  const QString nombre = dataField.trimmed();
  // An empty field is an open end and passes.
  if (t.isEmpty()) return {};
  // Field names compare trimmed and ignoring case; every field other than the two dates passes
  // here.
  if (nombre.compare(QLatin1String("FECHA_DESDE"), Qt::CaseInsensitive) == 0) {
    if (!rt::IsDate(rt::Value(t))) return {MensajeFechaIncorrecta(), false};
    return {};
  }
  if (nombre.compare(QLatin1String("FECHA_HASTA"), Qt::CaseInsensitive) != 0) return {};
  const QString desde = textoDesde.trimmed();
  // A wrong desde date is reported first, with enDesde set so the focus goes back to it, before
  // the hasta text itself is checked.
  if (!desde.isEmpty() && !rt::IsDate(rt::Value(desde))) return {MensajeFechaIncorrecta(), true};
  if (!rt::IsDate(rt::Value(t))) return {MensajeFechaIncorrecta(), false};
  // The two dates compare as values after CDate, and only once both have parsed.
  if (!desde.isEmpty() && rt::CDate(rt::Value(desde)) > rt::CDate(rt::Value(t))) return {kDesdeMayor, false};
  return {};
}
