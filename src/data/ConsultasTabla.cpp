/*
 * Builds SQL Server text that tests for a row, fetches it, or takes a maximum or minimum, keyed on
 * one column's value. The value becomes a literal according to the caller's type number: 8 a
 * trimmed quoted string, 7 a date, 3 to 5 a plain number, anything else judged by its look. The
 * literal builders are also exported for other callers.
 */
#include "data/ConsultasTabla.h"

#include <QRegularExpression>
#include <cmath>

#include "data/SqlLiterals.h"
#include "platform/runtime/Conversions.h"

namespace consultas {
namespace {

// Matches a whole single-quoted literal whose inner apostrophes are all doubled: 'O''Neil'
// matches, 'a'b' does not.
bool esLiteralCitado(const QString& v) {
  static const QRegularExpression re(QStringLiteral("^'([^']|'')*'$"));
  return re.match(v).hasMatch();
}

// The WHERE clause of an existence test: by type, as the callers expect the comparison.
QString comparacion(const QString& C, const QString& V, int tipo, const QString& trasIgual8) {
  // trasIgual8 closes the type 8 literal. With C = Nombre, V = " Ana " and "'", the result is
  // LTRIM(RTRIM(Nombre)) ='Ana'.
  switch (tipo) {
    case 8: return QStringLiteral("LTRIM(RTRIM(") + C + QStringLiteral(")) ='") + TextoSeguro(V.trimmed()) + trasIgual8;
    case 7: return C + QStringLiteral(" = ") + FechaLiteral(V.trimmed()) + QLatin1Char(' ');
    case 3:
    case 4:
    case 5: return C + QStringLiteral(" = ") + NumeroPlano(V) + QLatin1Char(' ');
    default: return C + QStringLiteral(" = ") + ValorLiteral(V);
  }
}

// WHERE is added only when K does not already contain " WHERE " with spaces around it, in any
// case.
QString condicionExtra(const QString& base, const QString& K) {
  return base + (K.contains(QStringLiteral(" WHERE "), Qt::CaseInsensitive) ? QStringLiteral(" ") : QStringLiteral(" WHERE ")) + K;
}

}  // namespace

QString TextoSeguro(const QString& v) { return QString(v).replace(QLatin1Char('\''), QStringLiteral("''")); }

// Whole values below 1e15 print as integers (12 gives "12"). Other values print with ten decimals,
// then lose trailing zeros and a bare point: 2.5 goes from "2.5000000000" to "2.5".
QString NumeroPlano(const QString& v) {
  const double d = rt::Val(v);
  if (std::isfinite(d) && std::fabs(d) < 1e15 && d == std::trunc(d)) return QString::number(static_cast<qint64>(d));
  QString t = QString::number(d, 'f', 10);
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  return t;
}

QString FechaLiteral(const QString& v) {
  // A quoted literal passes unchanged, and a date the regional reader accepts becomes a typed SQL
  // literal. Anything else is quoted as text with its apostrophes doubled.
  if (esLiteralCitado(v)) return v;
  if (const auto d = rt::parseRegionalDate(v)) return sql::SQLValue(rt::Value(*d), QStringLiteral("'"));
  return QLatin1Char('\'') + TextoSeguro(v) + QLatin1Char('\'');
}

QString ValorLiteral(const QString& v) {
  static const QRegularExpression plano(QStringLiteral(R"(^\s*-?\d+(\.\d+)?\s*$|^\s*(True|False)\s*$)"),
                                        QRegularExpression::CaseInsensitiveOption);
  // Plain numbers such as -3.5, True/False and already quoted literals go through as written;
  // anything else is quoted.
  if (plano.match(v).hasMatch() || esLiteralCitado(v.trimmed())) return v;
  return QLatin1Char('\'') + TextoSeguro(v) + QLatin1Char('\'');
}

QString ExisteEnTabla(const QString& T, const QString& V, const QString& C, int tipo, const QString& K) {
  // A non-empty K replaces the value test entirely, so V, C and tipo are ignored.
  if (!K.isEmpty()) return condicionExtra(QStringLiteral("SELECT TOP 1 * FROM ") + T + QStringLiteral(" with(nolock) "), K);
  if (tipo == 8)
    return QStringLiteral("SELECT TOP 1  * FROM ") + T + QStringLiteral(" with(nolock)  WHERE ") +
           comparacion(C, V, tipo, QStringLiteral("'"));
  return QStringLiteral("SELECT TOP 1 * FROM ") + T + QStringLiteral(" with(nolock)  WHERE ") + comparacion(C, V, tipo, QString());
}

QString ExisteEnTablaST(const QString& T, const QString& V, const QString& C, int tipo, const QString& K) {
  const QString base = QStringLiteral("SELECT * FROM ") + T + QStringLiteral(" with(nolock)  ");
  if (!K.isEmpty()) return condicionExtra(base, K);
  if (tipo == 8)  // compares the value as given, untrimmed
    return base + QStringLiteral(" WHERE ") + C + QStringLiteral(" ='") + TextoSeguro(V) + QLatin1Char('\'');
  return base + QStringLiteral(" WHERE ") + comparacion(C, V, tipo, QString());
}

QString DatosTabla(const QString& T, const QString& V, const QString& C, int tipo, const QString& K, bool UsaTrim) {
  QString s = QStringLiteral("SELECT TOP 1 * FROM ") + T + QStringLiteral(" with(nolock)  WHERE ");
  if (tipo == 8 && UsaTrim) s += comparacion(C, V, 8, QStringLiteral("' "));
  else if (tipo == 8) s += C + QStringLiteral(" ='") + TextoSeguro(V) + QStringLiteral("' ");
  else if (tipo == 7) s += C + QStringLiteral(" = ") + FechaLiteral(V.trimmed()) + QLatin1Char(' ');
  else if (tipo == 3 || tipo == 4 || tipo == 5) s += C + QStringLiteral(" = ") + NumeroPlano(V);
  else s += C + QStringLiteral(" = ") + ValorLiteral(V);
  // K is appended even when blank; only a non-blank K is joined with AND.
  if (!K.trimmed().isEmpty()) s += QStringLiteral(" AND ");
  return s + K;
}

QString BuscaMaximo(const QString& T, const QString& C, const std::optional<QString>& K) {
  QString s = QStringLiteral("SELECT MAX(") + C + QStringLiteral(") AS MAYOR FROM ") + T;
  // Any engaged K, even a blank one, adds WHERE. BuscaUltimoCodigo instead skips a blank K and
  // does not trim it.
  if (K) s += QStringLiteral(" WHERE ") + K->trimmed();
  return s;
}

QString BuscaMinimo(const QString& T, const QString& C, const std::optional<QString>& K) {
  QString s = QStringLiteral("SELECT MIN(") + C + QStringLiteral(") AS MENOR FROM ") + T + QStringLiteral("  with(nolock) ");
  if (K) s += QStringLiteral(" WHERE ") + K->trimmed();
  return s;
}

QString BuscaUltimoCodigo(const QString& T, const QString& C, const QString& K) {
  QString s = QStringLiteral("SELECT MAX(") + C + QStringLiteral(") AS MAYOR FROM ") + T;
  if (!K.trimmed().isEmpty()) s += QStringLiteral(" WHERE ") + K;
  return s;
}

}  // namespace consultas
