#pragma once
#include <QString>
#include <QStringList>

// One print run of a voucher for the automatic mailing, to the report runner's current destination and
// file: the voucher `TC` `IdComprobante` (complement "0", report key `TC`, one copy, only this voucher) with
// `Parametros` as further formulas and `Formulario` as report choice ("Todos" or ""). `Seleccion` carries
// from one run to the next. A print that fails writes no file; the caller looks for the file.
void ImprimeComprobanteEnvio(const QString& TC, const QString& IdComprobante, QString& Seleccion, const QStringList& Parametros,
                             const QString& Formulario);

// The selection of a purchase voucher's print: the account as a quoted formula literal (quotes doubled),
// so an apostrophe or a crafted code stays inside the value.
QString SeleccionCompra(const QString& Cuenta);
