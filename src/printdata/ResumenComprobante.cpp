#include "data/DB_Dll.h"
#include "data/LecturaCampo.h"
#include "platform/runtime/Conversions.h"
#include "platform/suite/Utilidades.h"
#include "printdata/ContextoComprobante.h"

// What the paper prints of the document beside its lines, in the header row (the document's first row, which
// the report's page and footer bands read): the layouts then read nothing but the print rows and the views
// the suite gives. Amounts go through the amount reader (a corrupt one stops the build) and are written as
// invariant numbers, which the layouts print in the regional form.
namespace {

QString importe(ContextoComprobante& c, const QString& campo) {
  const rt::Value v = c.numeroCampo(campo);
  if (v.isNull() || v.isEmpty()) return {};
  return rt::CCur(v).toInvariantString();
}

// The day's rate for the header row; "" for the local currency, a currency without a rate column or a day
// without a load.
QString tasaDelDia(ContextoComprobante& c) {
  if (c.moneda == QLatin1String("1")) return {};
  const rt::Value fecha = c.valorCampo(QStringLiteral("Fecha"));
  if (!fecha.isDate()) return {};
  const rt::Value tasa = CotizacionDelDia(c, QStringLiteral("cotización"), fecha.asDate().date());
  return tasa.isNull() || tasa.isEmpty() ? QString() : rt::CCur(tasa).toInvariantString();
}

}  // namespace

bool MonedaConColumnaDeTasa(const QString& moneda) {
  for (QChar ch : moneda)
    if (!ch.isDigit() || ch.unicode() >= 128) return false;
  return true;
}

rt::Value CotizacionDelDia(ContextoComprobante& c, const QString& paso, const QDate& dia) {
  // The code goes into the statement as part of a column name: only digits ever do.
  if (!MonedaConColumnaDeTasa(c.moneda)) return rt::Value::null();
  const QString columna = QStringLiteral("MONEDA") + c.moneda;
  // A currency the rate table keeps no column for has no rate; the document prints without one.
  if (!gDB().ExisteCampoDB(QStringLiteral("TA_COTIZACION"), columna)) return rt::Value::null();
  adodb::Recordset rs;
  if (!c.db.abre(paso,
                 QStringLiteral("SELECT ") + columna +
                     QStringLiteral(" FROM TA_COTIZACION WHERE FECHA_HORA >= ? AND FECHA_HORA < ? ORDER BY ID DESC"),
                 {rt::Value(QDateTime(dia, QTime(0, 0))), rt::Value(QDateTime(dia.addDays(1), QTime(0, 0)))}, rs) ||
      rs.Eof())
    return rt::Value::null();
  return campos::Numero(rs, columna);
}

void ResumenEnCabecera(ContextoComprobante& c, FilaAux& cabecera, const QString& nombreMoneda, const rt::Value& vencimientoCAE) {
  QString neto = importe(c, QStringLiteral("ImporteNeto")), iva21 = importe(c, QStringLiteral("IVA21")),
          iva105 = importe(c, QStringLiteral("IVA105")), iva27 = importe(c, QStringLiteral("IVA27"));
  // IVA without its net would not add up to the total: without a net the paper prints the total alone.
  if (neto.isEmpty()) {
    iva21.clear();
    iva105.clear();
    iva27.clear();
  }
  cabecera.pon(QStringLiteral("Columna8"), vencimientoCAE.isDate() ? vencimientoCAE.asDate().date().toString(Qt::ISODate) : QString())
      .pon(QStringLiteral("Columna9"), c.moneda)
      .pon(QStringLiteral("Columna10"), c.letra)
      .pon(QStringLiteral("Columna11"), neto)
      .pon(QStringLiteral("Columna12"), iva21)
      .pon(QStringLiteral("Columna13"), iva105)
      .pon(QStringLiteral("Columna14"), iva27)
      .pon(QStringLiteral("Columna15"), tasaDelDia(c))
      .pon(QStringLiteral("Columna16"), nombreMoneda);
}
