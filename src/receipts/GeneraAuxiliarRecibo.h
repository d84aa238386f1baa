#pragma once
#include <QString>
#include <QStringList>

#include "printdata/EscritorAux.h"

// Writes the print rows of one collection receipt or payment order into AUX_MV_CPTE for this workstation
// (key gEstacion) and returns its report parameters; document printing then prints the voucher's report,
// which reads the rows by TC, IdComprobante and Usuario and takes `Parametros` as formulas.
//
// Entry point of the automatic voucher mailing: for TC "CB", "CBCT", "CBFP" pass an empty `Cuenta`; for
// "PG", "PGFP", "OPG", "IBR", "IVA", "GAN" the voucher's account. `Sucursal`, `Numero` and `Letra` are
// characters 1-4, 5-12 and 13 of the voucher's IdComprobante. `CopiasPorPagina` (settings
// "CobranzasCopiasPorPagina") prints the body that many times on one page (kinds "1", "2", ...; clamped to
// 1..99); `CantidadItems` ("CobranzasItems") fills the body with blank lines up to that many (-1: no filling;
// at most 1000).
//
// Each printed line (kind "1") pairs an applied voucher (date, id, total, applied amount, balance) with one
// means of payment (cash, cheque, bank, debit, card); withholdings and discounts are only totalled. The
// vouchers printed together with this one follow, then blank lines and copies.
//
// The workstation's earlier rows are deleted first. `Parametros` keeps its entry 0 and receives the 11
// formulas "Prm_... = '<value>'" at 1..11, unless the voucher has neither applications nor entry lines (then
// no row is written, `Parametros` is untouched and the result counts no document). The result lists every failing statement; when it is
// not ok() the rows may be incomplete and the voucher must not be sent. The delete and the rows are committed
// together when the build ends, so a process killed in the middle leaves no half receipt behind.
ResultadoImpresion GeneraAuxiliarRecibo_PagoCobranza(const QString& TC, const QString& Sucursal, const QString& Numero,
                                                     const QString& Letra, const QString& Cuenta, QStringList& Parametros,
                                                     qint32 CopiasPorPagina, qint32 CantidadItems);
