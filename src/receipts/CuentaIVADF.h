#pragma once
#include <QString>

#include "printdata/EscritorAux.h"

// The accounts that withholdings and discounts are booked on, from the first row of TA_CUENTASIVA: the
// collection columns (CB_) when `EsCobranza`, else the payment ones (PG_); an empty withholding column falls
// back to the general one (CFI_), an empty discount column to the setting "CuentaDesCuentosObtenidos" as it
// is stored. No row: three empty withholding accounts and the discount account from the setting. A failing
// read is noted in the build's result and leaves the accounts as they were.
void CuentaIVADF(EscritorAux& db, QString& CuentaRetIVA, QString& CuentaRetIB, QString& CuentaRetGan, QString& CuentaDescuento,
                 bool EsCobranza);
