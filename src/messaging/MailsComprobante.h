#pragma once
#include <QString>

// The addresses a voucher of type `TC` of account `Cuenta` goes to, separated by ";" (none at the end):
// the account's contacts with an address that receive that kind of voucher (flag MAILOT for "OT", MAILOC for
// "OC", mailPGCB for every other type), in the order the database returns them; when there is none, the
// account's own address (MA_CUENTASADIC.Mail). May be empty. Errors raise (rt::VbError).
QString ObtieneMailsComprobante(const QString& TC, const QString& Cuenta);
