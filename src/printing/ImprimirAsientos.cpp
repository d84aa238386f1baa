/*
 * Prints accounting entries through the report runner. ImprimirAsientosComprobante finds the
 * distinct entries a voucher produced on one day and passes each to ImprimirAsiento.
 * ImprimirAsiento builds the selection, picks the layout and runs it to screen, to printer or to a
 * file destination the caller set.
 */
#include "printing/ImprimirAsientos.h"

#include <QDate>

#include "data/ConsultasTabla.h"
#include "data/ContextoPrograma.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/suite/Utilidades.h"
#include "printing/ConsultaImpresion.h"
#include "printing/EjecutorReporte.h"
#include "startup/Configuracion.h"

using consultas::TextoSeguro;

namespace {

QString citado(const QString& v) { return QLatin1Char('\'') + TextoSeguro(v) + QLatin1Char('\''); }

// Returns the number in canonical form, so " 007 " becomes 7 in the selection; any text that is
// not a whole number raises error 13.
QString entero(const QString& texto) {
  bool ok = false;
  const qlonglong n = texto.trimmed().toLongLong(&ok);
  if (!ok) throw rt::VbError(rt::errTypeMismatch, rt::errorDescription(rt::errTypeMismatch) + QStringLiteral(": ") + texto.trimmed());
  return QString::number(n);
}

}  // namespace

void ImprimirAsientosComprobante(const QString& TC, const QString& IdComprobante, const QString& Fecha, bool CentroCosto) {
  const auto dia = fechaDe(Fecha);
  if (!dia) return;
  // The first 4 characters, the next 8 and the character at position 12 are matched to SUCURSAL,
  // NUMERO and LETRA.
  const QString suc = IdComprobante.left(4), num = IdComprobante.mid(4, 8), let = IdComprobante.mid(12, 1);
  // The day is the range from that day up to the next, so entries stamped with a time still match;
  // the GROUP BY yields one row per entry.
  auto rs = consultaImpresion(
      QStringLiteral("SELECT TC, SUCURSAL, NUMERO, LETRA, \"NUMERO ASIENTO\" AS NumeroAsiento, MES_OPERATIVO, PERIODO "
                     "FROM MV_ASIENTOS WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ? AND FECHA >= ? AND FECHA < ? "
                     "GROUP BY TC, SUCURSAL, NUMERO, LETRA, \"NUMERO ASIENTO\", MES_OPERATIVO, PERIODO "
                     "ORDER BY PERIODO, MES_OPERATIVO, \"NUMERO ASIENTO\""),
      {rt::Value(TC.trimmed()), rt::Value(suc), rt::Value(num), rt::Value(let), rt::Value(dia->toString(Qt::ISODate)),
       rt::Value(dia->addDays(1).toString(Qt::ISODate))});
  // Every entry found is previewed in the standard or cost-centre layout, never the 80 mm one.
  for (; !rs.Eof(); rs.MoveNext())
    ImprimirAsiento(TC, suc, num, let, textoCampo(rs, QStringLiteral("MES_OPERATIVO")), textoCampo(rs, QStringLiteral("NumeroAsiento")),
                    rt::Value(textoCampo(rs, QStringLiteral("PERIODO"))), CentroCosto, true, false);
}

void ImprimirAsiento(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra, const QString& MesOperativo,
                     const QString& NumeroAsiento, const rt::Value& Periodo, bool CentroCosto, bool Pantalla, bool Formato80mm) {
  QString periodo = gUtil().TextoNoNulo(Periodo).trimmed();
  if (periodo.isEmpty()) periodo = QStringLiteral("0");
  const QString voucher = QStringLiteral("{MV_ASIENTOS.TC} = ") + citado(TC.trimmed()) + QStringLiteral(" AND {MV_ASIENTOS.SUCURSAL} = ") +
                          citado(Sucursal.trimmed()) + QStringLiteral(" AND {MV_ASIENTOS.NUMERO} = ") + citado(Numero.trimmed()) +
                          QStringLiteral(" AND {MV_ASIENTOS.LETRA} = ") + citado(Letra.trimmed());
  QString seleccion;
  // A period whose currency value is zero, such as "0" or "0.00", selects by voucher only. Any
  // other period adds the quoted period plus the month and entry number as unquoted integers.
  if (gUtil().TextoAMoneda(periodo) == rt::Currency()) {
    seleccion = voucher;
  } else {
    seleccion = QStringLiteral("{MV_ASIENTOS.PERIODO} = ") + citado(periodo) + QStringLiteral(" AND ") + voucher +
                QStringLiteral(" AND {MV_ASIENTOS.MES_OPERATIVO} = ") + entero(MesOperativo) +
                QStringLiteral(" AND {MV_ASIENTOS.NUMERO ASIENTO} = ") + entero(NumeroAsiento);
  }
  auto& r = ejecutorReporte();
  // The mailing sets the file destination before it prints; an entry then goes to that file.
  if (r.Destino() != 2 && r.Destino() != 3) r.setDestino(Pantalla ? 0 : 1);
  // An entry prints with its own two formulas only: the voucher's header formulas of an earlier run are
  // cleared, as are the indicator and formulas after it.
  r.Formulas({QString()}, 0);
  r.setIndicador(true);
  // The cost-centre layout takes precedence over the 80 mm one.
  const QString reporte = CentroCosto   ? QStringLiteral("AsientoCCosto")
                          : Formato80mm ? QStringLiteral("Asientos_80mm")
                                        : QStringLiteral("Asientos");
  // EMPRESA carries the configured company name; only the cost-centre layout also gets the
  // AsientoSueldosCC subreport.
  r.EjecutaReporte(reporte, {QString()}, seleccion, gPrograma().gCadenaODBC,
                   {QStringLiteral("EMPRESA = ") + citado(Cfg(QStringLiteral("NOMBRE"))), QStringLiteral("ENQUEMONEDA = '1'"), {}, {}, {}},
                   {CentroCosto ? QStringLiteral("AsientoSueldosCC") : QString(), QString(), QString()});
  r.setIndicador(false);
  r.Espera(10);
}
