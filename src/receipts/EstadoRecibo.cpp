/*
 * Helpers of the build state and of the row values: the account filter and its parameter, a new
 * row's key columns, and the text and amount formats the rows print.
 */
#include "receipts/EstadoRecibo.h"

#include "platform/runtime/Format.h"
#include "platform/suite/Utilidades.h"
#include "startup/FmtMoneda.h"

// Keeps step with `conCuenta`: both test the same trimmed account, so the placeholder and its
// value are always added together.
QString EstadoRecibo::filtroCuenta() const { return cuenta.trimmed().isEmpty() ? QString() : QStringLiteral(" AND CUENTA = ?"); }

QVector<rt::Value> EstadoRecibo::conCuenta(QVector<rt::Value> parametros) const {
  if (!cuenta.trimmed().isEmpty()) parametros << rt::Value(cuenta.trimmed());
  return parametros;
}

FilaAux EstadoRecibo::nuevaFila(const QString& tipo) const {
  FilaAux f;
  f.pon(QStringLiteral("Usuario"), clave)
      .pon(QStringLiteral("TC"), tc)
      .pon(QStringLiteral("IdComprobante"), idComprobante())
      .pon(QStringLiteral("IdComplemento"), 0)
      .pon(QStringLiteral("Tipo"), tipo);
  return f;
}

QString textoFila(const FilaAux& fila, const QString& columna) { return gUtil().TextoNoNulo(fila.valor(columna)); }

QString importeImpreso(const QString& texto) { return FmtMoneda(texto, -1, false); }

QString importeMedio(const rt::Currency& importe) { return rt::Format(rt::Value(importe), QStringLiteral("########0.00")); }
