/*
 * Rewrites SQL text so that non-administrators reach the SS_ synonyms, then strips every "@Admin_"
 * prefix. reemplaza makes one table's textual substitution in fixed delimiter contexts. Aplica
 * chooses which tables to rewrite from the administrator flag, the confidentiality flag and the
 * program's sibling lists.
 */
#include "data/Sinonimos.h"

#include "data/ProgramasHermanos.h"

namespace sinonimos {
namespace {

struct Contexto {
  const char* antes;
  const char* despues;
};

// The five contexts every table has; MA_CUENTAS adds the report-formula field reference "{T.".
constexpr Contexto kContextos[] = {{" ", " "}, {"(", " "}, {" ", "."}, {"(", "."}, {",", "."}};

// Matching depends on delimiters: " MA_CUENTAS " or "(V_TA_CAJAS." is rewritten, while a name
// directly after "_" or "@" is not, which leaves prefixed names untouched.
void reemplaza(QString& sql, const QString& tabla, const QString& sinonimo, bool conLlave) {
  auto uno = [&](const char* antes, const char* despues) {
    const QString a = QString::fromLatin1(antes), d = QString::fromLatin1(despues);
    sql.replace(a + tabla + d, a + sinonimo + d, Qt::CaseInsensitive);
  };
  for (const Contexto& c : kContextos) uno(c.antes, c.despues);
  if (conLlave) uno("{", ".");
}

}  // namespace

QString QuitaPrefijoAdmin(QString sql) {
  sql.remove(QStringLiteral("@Admin_"), Qt::CaseInsensitive);
  return sql;
}

QString Aplica(const QString& sql, bool esAdmin, bool confidencialidad, const QString& programa) {
  if (esAdmin) return QuitaPrefijoAdmin(sql);
  // SQL that mentions MV_ASIENTOS is not rewritten at all while confidentiality is off.
  if (sql.contains(QStringLiteral("MV_ASIENTOS"), Qt::CaseInsensitive) && !confidencialidad) return QuitaPrefijoAdmin(sql);

  QString t = sql;
  reemplaza(t, QStringLiteral("MA_CUENTAS"), QStringLiteral("SS_MA_CUENTAS"), true);
  // Runs after the MA_CUENTAS pass, so an explicit "@Admin_MA_CUENTAS" ends up as the real table.
  t.replace(QStringLiteral("@Admin_MA_CUENTAS"), QStringLiteral("MA_CUENTAS"), Qt::CaseInsensitive);
  if (!hermanos::EnLista(hermanos::Lista::SinSinonimoDeposito, programa))
    reemplaza(t, QStringLiteral("V_TA_DEPOSITO"), QStringLiteral("SS_V_TA_DEPOSITO"), false);
  reemplaza(t, QStringLiteral("MV_ASIENTOS"), QStringLiteral("SS_MV_ASIENTOS"), false);
  if (!hermanos::EnLista(hermanos::Lista::SinSinonimoFamilias, programa))
    reemplaza(t, QStringLiteral("V_TA_FAMILIAS"), QStringLiteral("SS_V_TA_FAMILIAS"), false);
  reemplaza(t, QStringLiteral("V_TA_CAJAS"), QStringLiteral("SS_V_TA_CAJAS"), false);
  reemplaza(t, QStringLiteral("AC_CUENTASDIARIO"), QStringLiteral("SS_AC_CUENTASDIARIO"), false);
  reemplaza(t, QStringLiteral("AC_CUENTASDIARIO_CCOSTO"), QStringLiteral("SS_AC_CUENTAS_DIARIO_CCOSTO"), false);
  return QuitaPrefijoAdmin(t);
}

}  // namespace sinonimos
