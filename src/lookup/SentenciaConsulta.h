#pragma once
#include <QString>
#include <optional>

#include "lookup/MascaraConsulta.h"

// The statement building of a lookup, one function per way a request becomes a SELECT.
namespace consultas {

// A condition longer than one character that does not start with "(" comes back as " (cond) ".
QString EnvuelveCondicion(const QString& Where);

// The row cap from the setting "TopConsArt": its number rounded half to even; 1000 when it is no number
// or 0 or below; at most 2147483647.
qint64 TopeFilas(const QString& valorTopConsArt);

// Statement mode: "V_MA_ARTICULOS" becomes "VT_MA_ARTICULOS", and a condition joins the statement before
// its GROUP BY / HAVING / ORDER BY, with " WHERE " or, when the statement already filters, " AND ".
QString DesdeSentencia(const QString& sql, const QString& Where);

// Mask mode with a matching record. Empty `CampoBusqueda` takes the record's first column; nullopt when
// the record lists a single column and no search column was given (the lookup must be configured).
std::optional<QString> DesdeMascara(const mascaras::MascaraLeida& m, qint64 tope, QString& CampoBusqueda, const QString& Where);

// From the table's columns (read with "select top 1 *" through gDB); `SentenciaOpcional` wins when given.
QString DesdeColumnas(const QString& tabla, qint64 tope, QString& CampoBusqueda, const QString& Where, const QString& SentenciaOpcional);

}  // namespace consultas
