/*
 * Fills the applied-voucher half of one receipt print row from the current row of r.aplicaciones:
 * the voucher's printed id, its date and total, and its balance. MitadAplicada reads the origin
 * fields, fits them into an Origen, and sends every look-up through busca, which adds the
 * receipt's account filter to each query. Date and total come from the first source that returns a
 * row, in an order set by r.aplicacionesGuian, and the balance from a separate look-up. Of r.fila
 * it writes COLUMNA1, COLUMNA2, COLUMNA9 and COLUMNA11.
 */
#include "data/LecturaCampo.h"
#include "platform/suite/Utilidades.h"
#include "printdata/ContextoComprobante.h"
#include "receipts/EstadoRecibo.h"

namespace {

// The application's origin voucher with each part made non-null text; every look-up keys on these
// values.
struct Origen {
  QString tipo;  // fitted to four characters
  QString sucursal, numero, letra;
};

// Date and amount as printable text, both taken from the same row.
struct Hallado {
  QString fecha, importe;
};

// The first row of a look-up, its date read null-safe; a look-up that fails or finds nothing gives nullopt, so
// no value of an earlier look-up can reach the row. A row found without its amount (the voucher's total, its
// balance) raises error 6: it would print and add up as zero.
std::optional<Hallado> busca(EstadoRecibo& r, const QString& sql, const QVector<rt::Value>& parametros, const QString& fecha,
                             const QString& importe, const QString& fechaAlternativa = QString()) {
  adodb::Recordset rs;
  // The receipt's account filter is appended to every query and its parameters pass through
  // conCuenta, so all look-ups here are limited the same way.
  if (!r.db.abre(QStringLiteral("comprobantes aplicados"), sql + r.filtroCuenta(), r.conCuenta(parametros), rs) || rs.Eof())
    return std::nullopt;
  const QString monto = gUtil().TextoNoNulo(campos::ImporteObligatorio(rs, importe));
  QString f = textoDe(rs, fecha);
  // An alternative date column that holds a value wins over the first: a ledger row with
  // FECHASUBDIARIO set prints that date, and one with it null prints FECHA.
  if (!fechaAlternativa.isEmpty() && !valorDe(rs, fechaAlternativa).isNull() && !valorDe(rs, fechaAlternativa).isEmpty())
    f = textoDe(rs, fechaAlternativa);
  return Hallado{f, monto};
}

// The movement tables key a voucher by type plus one IdComprobante string, made of sucursal,
// numero and letra joined with no separator.
QVector<rt::Value> idCompleto(const Origen& o) { return {rt::Value(o.tipo), rt::Value(o.sucursal + o.numero + o.letra)}; }

std::optional<Hallado> vistaVentas(EstadoRecibo& r, const Origen& o) {
  return busca(r, QStringLiteral("SELECT FECHA,IMPORTE FROM V_MV_CPTE WHERE TC = ? AND IDCOMPROBANTE = ?"), idCompleto(o),
               QStringLiteral("FECHA"), QStringLiteral("IMPORTE"));
}

bool esDeCompras(EstadoRecibo& r, const QString& tipoOrigen) {
  const auto sistema =
      r.db.primerValor(QStringLiteral("tipos de comprobante"), QStringLiteral("SELECT SISTEMA FROM V_TA_CPTE WHERE Codigo = ?"),
                       {rt::Value(tipoOrigen.trimmed())});
  // A type not found, or one without SISTEMA, counts as not purchases and goes to the sales view.
  return sistema && sistema->trimmed().compare(QStringLiteral("COMPRAS"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void MitadAplicada(EstadoRecibo& r) {
  adodb::Recordset& a = r.aplicaciones;
  const rt::Value tipo = valorDe(a, QStringLiteral("Tco_Origen"));
  const rt::Value suc = valorDe(a, QStringLiteral("SUCURSAL_ORIGEN"));
  const rt::Value num = valorDe(a, QStringLiteral("numero_Origen"));
  const rt::Value letra = valorDe(a, QStringLiteral("LETRA_ORIGEN"));
  // One missing part nulls the whole column rather than printing a partial id; COLUMNA2 uses the
  // type as read, not the four-character form used by the look-ups.
  auto nulo = [](const rt::Value& v) { return v.isNull() || v.isEmpty(); };
  if (nulo(tipo) || nulo(suc) || nulo(num) || nulo(letra)) r.fila.pon(QStringLiteral("COLUMNA2"), rt::Value::null());
  else r.fila.pon(QStringLiteral("COLUMNA2"), tipo.toString() + QLatin1Char('-') + suc.toString() + num.toString() + letra.toString());

  const Origen o{gUtil().AnchoFijo(gUtil().TextoNoNulo(tipo), 4), gUtil().TextoNoNulo(suc), gUtil().TextoNoNulo(num),
                 gUtil().TextoNoNulo(letra)};
  std::optional<Hallado> h;
  // When applications lead, the voucher's system picks the purchases or the sales movements, and
  // the ledger is the fallback in both cases.
  if (r.aplicacionesGuian) {
    if (esDeCompras(r, gUtil().TextoNoNulo(tipo)))
      h = busca(r, QStringLiteral("SELECT FECHA,IMPORTE FROM C_MV_CPTE WHERE TC = ? AND IDCOMPROBANTE = ?"), idCompleto(o),
                QStringLiteral("FECHA"), QStringLiteral("IMPORTE"));
    else h = vistaVentas(r, o);
    if (!h)
      h = busca(r, QStringLiteral("SELECT FECHA,IMPORTE FROM MV_ASIENTOS WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ?"),
                {rt::Value(o.tipo), rt::Value(o.sucursal), rt::Value(o.numero), rt::Value(o.letra)}, QStringLiteral("FECHA"),
                QStringLiteral("IMPORTE"));
  } else {
    // Otherwise only the sales view is tried before the ledger, where the header amount CABIMPORTE
    // stands for the total and FECHASUBDIARIO may replace the date.
    h = vistaVentas(r, o);
    if (!h)
      h = busca(r,
                QStringLiteral("SELECT FECHA,CABIMPORTE, FECHASUBDIARIO FROM MV_ASIENTOS WHERE TC = ? AND SUCURSAL = ? "
                               "AND NUMERO = ? AND LETRA = ?"),
                {rt::Value(o.tipo), rt::Value(o.sucursal), rt::Value(o.numero), rt::Value(o.letra)}, QStringLiteral("FECHA"),
                QStringLiteral("CABIMPORTE"), QStringLiteral("FECHASUBDIARIO"));
  }
  // Not found anywhere: an empty date and a zero total.
  r.fila.pon(QStringLiteral("COLUMNA1"), h ? h->fecha : QString());
  r.fila.pon(QStringLiteral("COLUMNA9"), importeImpreso(h ? h->importe : QString()));

  // The balance view has no date, so a NULL column is selected to give busca one to read; the date
  // it yields is not used.
  const auto saldo = busca(r,
                           QStringLiteral("SELECT SALDO, NULL AS SinFecha FROM VE_SALDOAPLICACION WHERE TCO_ORIGEN = ? "
                                          "AND SUCURSAL_ORIGEN = ? AND NUMERO_ORIGEN = ? AND LETRA_ORIGEN = ?"),
                           {rt::Value(o.tipo), rt::Value(o.sucursal), rt::Value(o.numero), rt::Value(o.letra)}, QStringLiteral("SinFecha"),
                           QStringLiteral("SALDO"));
  // No balance row: the balance prints as zero.
  r.fila.pon(QStringLiteral("COLUMNA11"), saldo ? importeImpreso(saldo->importe) : QStringLiteral("0"));
}
