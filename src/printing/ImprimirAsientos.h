#pragma once
#include <QString>

#include "platform/runtime/Value.h"

// Prints (one run each) the accounting entries a voucher generated on its date. The date is compared as a
// date; a text that is no date finds nothing. Failures raise rt::VbError to the caller.
void ImprimirAsientosComprobante(const QString& TC, const QString& IdComprobante, const QString& Fecha, bool CentroCosto);

// One entry through the report runner: the cost-centre, 80 mm or standard layout, selected by voucher and,
// for a period other than 0, by period, operating month and entry number. `Pantalla` previews, else prints;
// a file destination the caller set stays in force. A month or entry number that is not a whole number
// raises error 13.
void ImprimirAsiento(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra, const QString& MesOperativo,
                     const QString& NumeroAsiento, const rt::Value& Periodo, bool CentroCosto, bool Pantalla, bool Formato80mm);
