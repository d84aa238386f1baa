#pragma once
#include <QList>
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

// Where a statement's own clauses stand, found with the SQL tokenizer at the statement's top level: a
// keyword inside brackets (a sub-query), a literal, a quoted name or a comment is not the statement's.
struct ClausulasSentencia {
  qsizetype where = -1;     // its WHERE; -1 when it has none
  qsizetype finWhere = -1;  // just after the word WHERE
  // Its first GROUP BY, HAVING or ORDER BY; when none, the end of its last token that is neither blank nor
  // comment (a comment at the end runs to the end of its line and would swallow what is added after it)
  // nor the ";" that ends it.
  qsizetype cola = 0;
  bool oEnCondicion = false;  // its WHERE condition holds an OR outside brackets
};
ClausulasSentencia Clausulas(const QString& sql);

// The SELECTs a UNION, EXCEPT or INTERSECT joins at the statement's top level (one for any other
// statement): each from its first token to the operator after it. The operator, with its ALL or DISTINCT,
// lies between two of them; the last one holds the ORDER BY that orders the whole.
struct SelectDeSentencia {
  qsizetype inicio = 0;
  qsizetype fin = 0;
};
QList<SelectDeSentencia> SelectsDeSentencia(const QString& sql);

// Statement mode: "V_MA_ARTICULOS" becomes "VT_MA_ARTICULOS", and a condition joins the statement before
// its GROUP BY / HAVING / ORDER BY, with " WHERE " or, when the statement already filters, " AND ".
QString DesdeSentencia(const QString& sql, const QString& Where);

// Mask mode with a matching record. Empty `CampoBusqueda` takes the record's first column; nullopt when
// the record lists a single column and no search column was given (the lookup must be configured).
std::optional<QString> DesdeMascara(const mascaras::MascaraLeida& m, qint64 tope, QString& CampoBusqueda, const QString& Where);

// From the table's columns (read with "select top 1 *" through gDB); `SentenciaOpcional` wins when given.
QString DesdeColumnas(const QString& tabla, qint64 tope, QString& CampoBusqueda, const QString& Where, const QString& SentenciaOpcional);

}  // namespace consultas
