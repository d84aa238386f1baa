#pragma once
#include <QString>

#include "platform/adodb/Recordset.h"
#include "platform/runtime/Value.h"

// Field reads of the print builders and of voucher printing, the one place where amounts are read. An
// amount column (currency, decimal, floating point) whose value no currency amount can hold (text that is no
// number such as 'abc' or '1.2.3', an empty text, infinite, not a number, beyond 922,337,203,685,477, the 64-bit limit), or
// a floating-point value beyond that range in any column, raises error 6 with the field named, so a corrupt
// amount fails the print instead of printing as "cero Pesos" or as trillions.
namespace campos {

// The field of the current row; Empty when the field is missing or there is no current row.
rt::Value Valor(adodb::Recordset& rs, const QString& nombre);
// The same as text ("" for Null, a missing field or no row).
QString Texto(adodb::Recordset& rs, const QString& nombre);
// An amount the paper cannot go without (a document's total, a receipt's applied amount and its applied
// voucher's total and balance): Null raises error 6 like an empty text, so it never prints as zero.
rt::Value ImporteObligatorio(adodb::Recordset& rs, const QString& nombre);

}  // namespace campos
