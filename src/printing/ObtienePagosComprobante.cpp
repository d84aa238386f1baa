/*
 * Finds how an invoice was paid and formats the result as a report footer formula.
 * ObtienePagosComprobante goes from the invoice to the receipt applied to it through
 * MV_APLICACION, then sums that receipt's cash and card entry lines. FormulaPieDePagina turns the
 * two totals and descriptions into the PieDePagina formula that the voucher print appends to its
 * formulas.
 */
#include "printing/ObtienePagosComprobante.h"

#include "data/ConsultasTabla.h"
#include "data/DB_Dll.h"
#include "data/LecturaCampo.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Value.h"
#include "platform/suite/Utilidades.h"
#include "printing/ConsultaImpresion.h"

using consultas::TextoSeguro;

void ObtienePagosComprobante(const QString& TC, const QString& IdComprobante, rt::Currency& TotalEfectivo, rt::Currency& TotalTarjeta,
                             QString& DescEfectivo, QString& DescTarjeta) {
  const QString recibo =
      TC.trimmed().compare(QStringLiteral("FP"), Qt::CaseInsensitive) == 0 ? QStringLiteral("CBFP") : QStringLiteral("CBCT");
  // The outputs are cleared first, so an invoice with no receipt returns zeros and blanks.
  TotalEfectivo = rt::Currency();
  TotalTarjeta = rt::Currency();
  DescEfectivo.clear();
  DescTarjeta.clear();
  // The first application found names the receipt: no order is asked of the table.
  auto ap = consultaImpresion(
      QStringLiteral("SELECT * FROM MV_APLICACION WHERE tc = ? AND sucursal_origen = ? AND "
                     "numero_origen = ? AND letra_origen = ?"),
      {rt::Value(recibo), rt::Value(IdComprobante.left(4)), rt::Value(IdComprobante.mid(4, 8)), rt::Value(IdComprobante.mid(12, 1))});
  // The id was split into its first four characters, the next eight and the thirteenth; no
  // matching application leaves the cleared outputs.
  if (ap.Eof()) return;
  // The receipt's own branch, number and letter key the entry lines below.
  const QString suc = textoCampo(ap, QStringLiteral("Sucursal")), num = textoCampo(ap, QStringLiteral("Numero")),
                let = textoCampo(ap, QStringLiteral("letra"));
  // Read as the receipt builder reads the same lines: a user without the administrator flag gets the
  // restricted synonyms, so a restricted account never shows in "Su pago".
  auto rs = consultaImpresion(
      gDB().SS_TSinonimos(QStringLiteral("SELECT a.Cuenta, a.Importe, a.MedioDePago, a.\"DEBE-HABER\" AS DebeHaber, c.Descripcion "
                                         "FROM MV_ASIENTOS a INNER JOIN MA_CUENTAS c ON a.Cuenta = c.Codigo WHERE a.TC = ? "
                                         "AND a.SUCURSAL = ? AND a.NUMERO = ? AND a.LETRA = ? AND a.MedioDePago IS NOT NULL")),
      {rt::Value(recibo), rt::Value(suc), rt::Value(num), rt::Value(let)});
  rt::Currency efectivo, tarjeta;
  QString primeraEf, primeraTj;
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString medio = textoCampo(rs, QStringLiteral("MedioDePago")).trimmed();
    const QString desc = textoCampo(rs, QStringLiteral("Descripcion"));
    const rt::Currency importe = campos::Moneda(rs, QStringLiteral("Importe"));
    // D lines add and all others subtract: cash lines D 100 and H 30 give 70.
    const bool debe = textoCampo(rs, QStringLiteral("DebeHaber")).trimmed().compare(QStringLiteral("D"), Qt::CaseInsensitive) == 0;
    auto suma = [&](rt::Currency& total, QString& primera, QString& descripcion, const QString& palabra) {
      if (primera.isEmpty()) primera = desc;
      // Each line sets the description afresh: "Caja" then "Caja 2" gives "EFECTIVO", but "Caja",
      // "Caja 2", "Caja" gives "Caja" again.
      descripcion = desc.compare(primera, Qt::CaseInsensitive) == 0 ? desc : palabra;
      total = debe ? total + importe : total - importe;
    };
    // Lines with any other payment medium are not counted.
    if (medio.compare(QStringLiteral("EF"), Qt::CaseInsensitive) == 0) suma(efectivo, primeraEf, DescEfectivo, QStringLiteral("EFECTIVO"));
    else if (medio.compare(QStringLiteral("TJ"), Qt::CaseInsensitive) == 0)
      suma(tarjeta, primeraTj, DescTarjeta, QStringLiteral("TARJETA"));
  }
  // The totals are written only after the loop, so a failure while reading leaves them at 0, while
  // the descriptions are already set line by line.
  TotalEfectivo = efectivo;
  TotalTarjeta = tarjeta;
}

QString FormulaPieDePagina(const rt::Currency& TotalEfectivo, const rt::Currency& TotalTarjeta, const QString& DescEfectivo,
                           const QString& DescTarjeta) {
  // A zero card amount is left blank, while its description and the cash amount are always
  // written.
  const QString tarjeta = TotalTarjeta == rt::Currency() ? QString() : rt::CStr(rt::Value(TotalTarjeta));
  return QStringLiteral("PieDePagina = 'Su pago: ") + TextoSeguro(DescEfectivo) + QLatin1Char(' ') + rt::CStr(rt::Value(TotalEfectivo)) +
         QLatin1Char(' ') + TextoSeguro(DescTarjeta) + QLatin1Char(' ') + tarjeta + QLatin1Char('\'');
}
