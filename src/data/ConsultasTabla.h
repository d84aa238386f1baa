#pragma once
#include <QString>
#include <optional>

// The SQL texts of the data-access object's one-row look-ups. Values from callers are written as safe
// literals: texts with their quotes doubled, numbers as plain decimals, dates as ISO text.
namespace consultas {

QString ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo, int Tipodato, const QString& Condicion);
QString ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo, int Tipodato, const QString& Condicion);
QString DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo, int Tipodato, const QString& Condicion,
                   bool UsaTrim);
// `Condicion` not given: no WHERE; given (even empty): " WHERE " and the trimmed condition.
QString BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const std::optional<QString>& Condicion);
QString BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const std::optional<QString>& Condicion);
QString BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const QString& Condicion);

// Literal pieces.
QString TextoSeguro(const QString& v);   // quotes doubled (no delimiters)
QString NumeroPlano(const QString& v);   // leading number of v, "." decimal point, no exponent
QString FechaLiteral(const QString& v);  // 'yyyy-MM-ddTHH:mm:ss' for a date; an already quoted literal
                                         // kept; anything else a quoted text
QString ValorLiteral(const QString& v);  // a plain number or True/False as written, else a quoted text

}  // namespace consultas
