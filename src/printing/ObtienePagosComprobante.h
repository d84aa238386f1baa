#pragma once
#include <QString>

#include "platform/runtime/Currency.h"

// How an invoice was paid, from the receipt applied to it ("CBFP" for "FP", "CBCT" for the others) and that
// receipt's entry lines: signed sums of the cash ("EF") and card ("TJ") lines and their descriptions (the
// account's, or "EFECTIVO" / "TARJETA" when the last line's differs from the first's). Null amounts and
// descriptions read as 0 and "". Query failures raise rt::VbError with the totals left at 0.
void ObtienePagosComprobante(const QString& TC, const QString& IdComprobante, rt::Currency& TotalEfectivo, rt::Currency& TotalTarjeta,
                             QString& DescEfectivo, QString& DescTarjeta);

// The footer formula: "PieDePagina = 'Su pago: " cash description, cash amount, card description and the
// card amount unless it is 0, the amounts in the regional number form.
QString FormulaPieDePagina(const rt::Currency& TotalEfectivo, const rt::Currency& TotalTarjeta, const QString& DescEfectivo,
                           const QString& DescTarjeta);
