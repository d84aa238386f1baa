#pragma once
#include <QString>
#include <optional>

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
// A field that holds a number (an amount, a rate, a quantity), as a number: a text the database gave (a
// column whose type it does not declare, or one its driver cannot tell) is read in the database's own form
// ("1522.65", "1.0e-05"), never in the regional one, where "." groups thousands. A text that is no number
// raises error 6 as a corrupt amount does; Null and Empty stay.
rt::Value Numero(adodb::Recordset& rs, const QString& nombre);
// The text of a number as a database writes it ("1522.65", "1.0e-05"): exact as a currency amount up to
// four decimals, a floating-point number beyond; nullopt for a text that is no such number.
std::optional<rt::Value> NumeroDeLaBase(const QString& texto);
// That number as the platform writes it in the regional form ("" for Null or a missing field), for the
// routines that read a number as typed at the workstation (FmtMoneda, ImporteEnLetras, TextoAMoneda).
QString TextoNumero(adodb::Recordset& rs, const QString& nombre);
// That number as a currency amount; 0 for Null or a missing field.
rt::Currency Moneda(adodb::Recordset& rs, const QString& nombre);
// An amount the paper cannot go without (a document's total, a receipt's applied amount and its applied
// voucher's total and balance), as Numero reads it: Null raises error 6 like an empty text, so it never
// prints as zero.
rt::Value ImporteObligatorio(adodb::Recordset& rs, const QString& nombre);

}  // namespace campos
