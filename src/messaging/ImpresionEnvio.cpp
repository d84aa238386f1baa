/*
 * Wraps ImprimirComprobante for single prints of the mailing and builds the account selection
 * formula for purchase vouchers.
 */
#include "messaging/ImpresionEnvio.h"

#include "data/ConsultasTabla.h"
#include "platform/reportlib/Reporte.h"
#include "printing/ImprimirComprobante.h"

void ImprimeComprobanteEnvio(const QString& TC, const QString& IdComprobante, QString& Seleccion, const QStringList& Parametros,
                             const QString& Formulario) {
  // The order, destination and accounting flag are locals, so nothing the print does to them
  // reaches the caller. The destination is the report runner's current one.
  QStringList orden{QString()};
  int destino = reportlib::gReporte().Destino();
  bool contable = false;
  ImprimirComprobante(TC, IdComprobante, QStringLiteral("0"), TC, orden, Seleccion, Parametros, destino, false, QString(), Formulario,
                      contable, true);
}

QString SeleccionCompra(const QString& Cuenta) {
  // Account " 1001 " gives {C_MV_CPTE.CUENTA}= '1001'. The value is trimmed before TextoSeguro
  // prepares it for the literal.
  return QStringLiteral("{C_MV_CPTE.CUENTA}= '") + consultas::TextoSeguro(Cuenta.trimmed()) + QLatin1Char('\'');
}
