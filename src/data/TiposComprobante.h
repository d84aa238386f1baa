#pragma once
#include <QString>
#include <QStringList>

// The voucher types the printing, mailing and receipt code tell apart, each group spelled once. A few
// places take a group with one type more or less; those variants are named here beside their group.
namespace tipos {

// True when `tc`, blanks around it ignored, is one of `lista` (letter case ignored).
bool En(const QString& tc, const QStringList& lista);

// Sales documents printed from their print rows: "OT", "PR", "RM", "FC", "FCE", "NC", "NCFP", "ND", "FP",
// "NP", "GF", "TK", "TKFC", "REC".
const QStringList& Ventas();
// Purchase vouchers: "RMC", "OC", "FCC", "NCCP", "NCC", "LNCC", "NDC", "LNDC", "FPC".
const QStringList& Compras();
// The purchase vouchers a mailing selects by account: Compras() without "OC".
const QStringList& ComprasPorCuenta();
// The purchase vouchers a chosen form prints with the purchase subreports: Compras() without "NCCP".
const QStringList& ComprasDeFormulario();
// The purchase vouchers whose report is chosen by type and letter: Compras() and "LQCO".
const QStringList& ComprasConLiquidacion();
// Collection receipts: "CB", "CBCT", "CBFP".
const QStringList& Cobranzas();
// Payment orders: "PG", "OPG", "PGFP".
const QStringList& Pagos();
// What the mailing prints as a payment: Pagos() and the withholding certificates "IBR", "IVA", "GAN".
const QStringList& PagosYRetenciones();
// Vouchers whose business unit names the company on the print: Ventas(), Cobranzas(), "OPG" and "PG".
const QStringList& ConUnidadDeNegocio();
// Third-party orders and commission settlements, printed with the company's slots: "T3", "LQ".
const QStringList& Terceros();
// A cash closing: "@CJA".
const QStringList& CierresDeCaja();

}  // namespace tipos
