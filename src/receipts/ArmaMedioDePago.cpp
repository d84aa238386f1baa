/*
 * Fills the right half of the current receipt row from the entry lines of `r.asientos`, by the
 * kind of the line's account. A withholding or discount line only adds to its running total. A
 * cash, cheque, bank, debit or card line writes the payment columns and adds to `mediosDePago`.
 * Each such case returns with the recordset still on that line, and the caller's row loop moves
 * past it. Only lines that fit no case, among them the payment order's own account, are passed
 * over here, so one row can consume several entry lines.
 */
#include "data/LecturaCampo.h"
#include "platform/suite/Utilidades.h"
#include "printdata/ContextoComprobante.h"
#include "receipts/ClasificaCuentas.h"
#include "receipts/EstadoRecibo.h"
#include "startup/Configuracion.h"

namespace {

bool igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

rt::Currency importeLinea(adodb::Recordset& rs) { return campos::Moneda(rs, QStringLiteral("Importe")); }

}  // namespace

void ArmaMedioDePago(EstadoRecibo& r) {
  adodb::Recordset& as = r.asientos;
  EscritorAux& db = r.db;
  while (!as.Eof()) {
    const QString cuentaAsiento = textoDe(as, QStringLiteral("Cuenta"));
    const rt::Currency importe = importeLinea(as);

    bool contrapartida = false;
    // A line on the payment order's own account is its counterpart and never prints as a medium:
    // either the current application is on that account too, or the account is a cash or
    // withholding one. The classifier call also refreshes `descripcionMedio`.
    if (!r.cuenta.isEmpty() && !r.aplicaciones.Eof() && igual(textoDe(r.aplicaciones, QStringLiteral("CUENTA")), r.cuenta) &&
        igual(cuentaAsiento, r.cuenta))
      contrapartida = true;
    else if (EsCuentaEfectivoORetencion(db, QString(), r.descripcionMedio, cuentaAsiento) && igual(r.cuenta, cuentaAsiento))
      contrapartida = true;
    // Clearing the discount account lasts for the rest of the build, so no later line counts as a
    // discount.
    if (!contrapartida && igual(r.cuenta, r.cuentaDescuento)) r.cuentaDescuento.clear();

    // The concept comes from the first line read while it is still blank.
    if (r.concepto.trimmed().isEmpty()) r.concepto = textoDe(as, QStringLiteral("Detalle")).trimmed();

    // A line without an account is no withholding and no discount, whatever the look-ups answer for "".
    const bool conCuenta = !cuentaAsiento.isEmpty();
    // Each look-up answers the code itself when it is a withholding account of its kind, else "",
    // so equality picks the kind.
    if (conCuenta && igual(cuentaAsiento, CuentaRetencionRO(db, cuentaAsiento))) {
      // The per-account setting decides between the SUSS total and the other withholdings.
      if (igual(Cfg(QStringLiteral("CTA_RET_OTRA_") + cuentaAsiento), QStringLiteral("SU"))) r.retSUSS += importe;
      else r.retOtras += importe;
      return;
    }
    if (conCuenta && igual(cuentaAsiento, CuentaRetencionRI(db, cuentaAsiento))) {
      r.retIVA += importe;
      return;
    }
    if (conCuenta && igual(cuentaAsiento, CuentaRetencionRB(db, cuentaAsiento))) {
      r.retIBrutos += importe;
      return;
    }
    if (conCuenta && igual(cuentaAsiento, CuentaRetencionRG(db, cuentaAsiento))) {
      r.retGanancias += importe;
      return;
    }
    if (conCuenta && igual(cuentaAsiento, r.cuentaDescuento)) {
      r.descuentos += importe;
      return;
    }
    if (EsCuentaEfectivoORetencion(db, QString(), r.descripcionMedio, cuentaAsiento) && !contrapartida) {
      r.fila.pon(QStringLiteral("COLUMNA4"), r.descripcionMedio);
      // A Null amount prints as zero.
      r.fila.pon(QStringLiteral("COLUMNA8"), importeMedio(importe));
      r.mediosDePago += importe;
      r.fila.pon(QStringLiteral("COLUMNA10"), QStringLiteral("   1"));
      return;
    }
    // Copies are passed because the bank and debit classifiers write the found code back into
    // their account argument. All three calls run, so `descripcionMedio` ends as set by the last
    // one that found the account.
    QString copia = cuentaAsiento, otra = cuentaAsiento;
    const bool cheque = EsCuentaCheque(db, QString(), r.descripcionMedio, cuentaAsiento);
    const bool banco = EsCuentaBancoOCheque(db, QString(), copia, r.descripcionMedio);
    const bool debito = EsCuentaDebito(db, QString(), otra, r.descripcionMedio);
    if ((cheque || banco || debito) && !contrapartida) {
      LineaChequeBanco(r);
      return;
    }
    if (EsCuentaTarjeta(db, QString(), r.descripcionMedio, cuentaAsiento) && !contrapartida) {
      LineaTarjeta(r);
      return;
    }
    as.MoveNext();
  }
}

void LineaChequeBanco(EstadoRecibo& r) {
  adodb::Recordset& as = r.asientos;
  const rt::Value propio = valorDe(as, QStringLiteral("ChPropio"));
  // A Null or empty ChPropio counts as not own.
  const bool esPropio = !propio.isNull() && !propio.isEmpty() && propio.toBool();
  r.fila.pon(QStringLiteral("COLUMNA4"), r.descripcionMedio + (esPropio ? QStringLiteral("(Propio)") : QString()));

  const QString numero = textoDe(as, QStringLiteral("NROCOMPROBANTEBANCARIO")).toUpper();
  QString observacion = textoDe(as, QStringLiteral("tj_observaciones")).trimmed();
  // With the setting on, dashes in the observation become slashes: number 123 with observation
  // "20-1-3" gives "123 (20/1/3)".
  if (r.incluirCuitLibrador && !observacion.isEmpty())
    r.fila.pon(QStringLiteral("COLUMNA5"), numero + QStringLiteral(" (") +
                                               gUtil().ReemplazaCaracter(observacion, QStringLiteral("-"), QStringLiteral("/")) +
                                               QLatin1Char(')'));
  else r.fila.pon(QStringLiteral("COLUMNA5"), numero);

  const QString banco = textoDe(as, QStringLiteral("IdBanco"));
  // The bank is looked up by its trimmed id but printed as read; a failed or empty look-up leaves
  // the name blank.
  const QString nombre = r.db.primerValor(QStringLiteral("bancos"), QStringLiteral("SELECT DESCRIPCION FROM V_TA_BANCOS WHERE IDBANCO = ?"),
                                          {rt::Value(banco.trimmed())})
                             .value_or(QString());
  r.fila.pon(QStringLiteral("COLUMNA6"), banco + QLatin1Char('-') + nombre);
  r.fila.pon(QStringLiteral("COLUMNA7"), textoDe(as, QStringLiteral("Vencimiento")));

  const rt::Currency importe = importeLinea(as);
  r.fila.pon(QStringLiteral("COLUMNA8"), importeMedio(importe));
  r.mediosDePago += importe;
  r.fila.pon(QStringLiteral("COLUMNA10"), QStringLiteral("   1"));
}

void LineaTarjeta(EstadoRecibo& r) {
  adodb::Recordset& as = r.asientos;
  // Card lines always carry the "(Propio)" mark.
  r.fila.pon(QStringLiteral("COLUMNA4"), r.descripcionMedio + QStringLiteral("(Propio)"));
  r.fila.pon(QStringLiteral("COLUMNA5"), textoDe(as, QStringLiteral("TJ_NroCupon")).toUpper());
  const rt::Value socio = valorDe(as, QStringLiteral("TJ_NroSocio"));
  // A missing member number leaves the column Null rather than a bare label.
  r.fila.pon(QStringLiteral("COLUMNA6"),
             socio.isNull() || socio.isEmpty() ? rt::Value::null() : rt::Value(QStringLiteral("Socio: ") + socio.toString()));
  r.fila.pon(QStringLiteral("COLUMNA7"), QStringLiteral(" Nº Cuotas ") + textoDe(as, QStringLiteral("TJ_cuotas")));
  const rt::Currency importe = importeLinea(as);
  r.fila.pon(QStringLiteral("COLUMNA8"), importeMedio(importe));
  r.mediosDePago += importe;
  r.fila.pon(QStringLiteral("COLUMNA10"), QStringLiteral("   1"));
}
