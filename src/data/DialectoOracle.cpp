/*
 * Rewrites SQL Server text into Oracle's dialect and splits batches into statements. Dicc runs
 * AdaptaMotor (LEN and TOP) and then a fixed order of rewrites: most go through
 * ReemplazaFueraDeLiterales, which leaves quoted text alone, and the rule functions here scan the
 * raw text. NormalizaScript flattens a batch onto one line with its transaction words mapped, and
 * PrimeraSentencia then splits one statement off the front at a time.
 */
#include "data/DialectoOracle.h"

#include <QRegularExpression>
#include <QStringList>

#include "data/TextoSQL.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/suite/Utilidades.h"

using textosql::ReemplazaFueraDeLiterales;

namespace oracle {
namespace {

// TOP n to ROWNUM. With ORDER BY or GROUP BY the limit must apply to the ordered / grouped rows, so a
// plain SELECT is wrapped: SELECT * FROM (<query without TOP>) WHERE ROWNUM <= n.
QString reglaTop(const QString& t) {
  const qsizetype p = textosql::BuscaPalabra(t, QStringLiteral("top "));
  if (p < 0) return t;
  const QString prefijo = t.left(p);
  // Skips "top". Example: "SELECT TOP 10 Nombre FROM T ORDER BY Nombre" gives prefijo "SELECT ",
  // cuenta "10", cuerpo "Nombre FROM T ORDER BY Nombre".
  const QString resto = t.mid(p + 3).trimmed();
  const qsizetype blanco = resto.indexOf(QLatin1Char(' '));
  const QString cuenta = blanco < 0 ? resto : resto.left(blanco);
  QString cuerpo = blanco < 0 ? QString() : resto.mid(blanco + 1);

  // GROUP BY is looked for with a space before it, ORDER BY without, anywhere in the text.
  const qsizetype posGrupo = t.indexOf(QStringLiteral(" GROUP BY "), 0, Qt::CaseInsensitive);
  const qsizetype posOrden = t.indexOf(QStringLiteral("ORDER BY "), 0, Qt::CaseInsensitive);
  static const QRegularExpression soloSelect(QStringLiteral(R"(^\s*SELECT(\s+DISTINCT)?\s*$)"), QRegularExpression::CaseInsensitiveOption);
  // Wraps only when the prefix is just SELECT or SELECT DISTINCT: the example becomes "SELECT *
  // FROM (SELECT Nombre FROM T ORDER BY Nombre) WHERE ROWNUM <= 10".
  if ((posGrupo >= 0 || posOrden >= 0) && soloSelect.match(prefijo).hasMatch())
    return QStringLiteral("SELECT * FROM (") + prefijo + cuerpo + QStringLiteral(") WHERE ROWNUM <= ") + cuenta;

  QString grupo, orden;
  // With both clauses present, grupo runs to the end and so carries any ORDER BY after it.
  if (posGrupo >= 0) grupo = t.mid(posGrupo);
  else if (posOrden >= 0) orden = t.mid(posOrden);
  const QString limite = t.contains(QStringLiteral(" WHERE "), Qt::CaseInsensitive) ? QStringLiteral(" AND ROWNUM <= ") + cuenta
                                                                                    : QStringLiteral(" WHERE ROWNUM <= ") + cuenta;
  // The clauses are cut from the body and put back after the limit, so the ROWNUM test comes
  // before them: "SELECT TOP 5 a FROM T WHERE b=1" ends with "WHERE b=1  AND ROWNUM <= 5".
  if (!grupo.trimmed().isEmpty()) cuerpo.replace(grupo.trimmed(), QStringLiteral(" "), Qt::CaseInsensitive);
  if (!orden.trimmed().isEmpty()) cuerpo.replace(orden.trimmed(), QStringLiteral(" "), Qt::CaseInsensitive);
  return prefijo + QLatin1Char(' ') + cuerpo + QLatin1Char(' ') + limite + QLatin1Char(' ') + grupo + QLatin1Char(' ') + orden;
}

// A quoted text that the platform reads as a date (a time of day alone is no date here).
std::optional<QDate> fechaCitada(const QString& interior) {
  const auto d = rt::parseRegionalDate(interior);
  if (!d || d->date() == QDate(1899, 12, 30)) return std::nullopt;
  return d->date();
}

QString reglaFechas(QString t) {
  QStringList citados;
  qsizetype abre = t.indexOf(QLatin1Char('\''));
  // Pairs apostrophes in turn; an unpaired one raises errInvalidCall. A doubled apostrophe pairs
  // as an empty text.
  while (abre >= 0) {
    const qsizetype cierra = t.indexOf(QLatin1Char('\''), abre + 1);
    if (cierra < 0) rt::raise(rt::errInvalidCall);
    const QString interior = t.mid(abre + 1, cierra - abre - 1);
    if (fechaCitada(interior)) citados << interior;
    abre = t.indexOf(QLatin1Char('\''), cierra + 1);
  }
  // Each quoted date is replaced wherever it occurs and written back as dd/MM/yyyy, whatever the
  // form it was read in.
  for (const QString& interior : citados) {
    const QDate d = *fechaCitada(interior);
    t.replace(QLatin1Char('\'') + interior + QLatin1Char('\''),
              QStringLiteral("TO_DATE('") + d.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("','DD/MM/YYYY')"));
  }
  // A date that was already inside TO_DATE is wrapped a second time above; this collapses both the
  // doubled call and its doubled format.
  while (t.contains(QStringLiteral("TO_DATE(TO_DATE("), Qt::CaseInsensitive)) {
    t.replace(QStringLiteral("TO_DATE(TO_DATE("), QStringLiteral("TO_DATE("), Qt::CaseInsensitive);
    t.replace(QStringLiteral("'DD/MM/YYYY'),'DD/MM/YYYY')"), QStringLiteral("'DD/MM/YYYY')"), Qt::CaseInsensitive);
  }
  return t;
}

QString reglaVacios(const QString& t) {
  // Only the text from the first WHERE on changes, so "= ''" in an earlier SET clause stays; "a =
  // ''" becomes "a  IS NULL ", inside literals too.
  const qsizetype w = t.indexOf(QStringLiteral("WHERE "), 0, Qt::CaseInsensitive);
  if (w < 0) return t;
  QString cola = t.mid(w);
  cola.replace(QStringLiteral("= ''"), QStringLiteral(" IS NULL "), Qt::CaseInsensitive);
  cola.replace(QStringLiteral("=''"), QStringLiteral(" IS NULL "), Qt::CaseInsensitive);
  return t.left(w) + cola;
}

QString reglaEstilo103(QString t) {
  qsizetype p = t.indexOf(QStringLiteral("103"));
  while (p >= 0) {
    const qsizetype parentesis = t.lastIndexOf(QLatin1Char('('), p);
    // Replaces only when the nearest "(" before it belongs to TO_CHAR(, as in the "TO_CHAR(x,103)"
    // that CONVERT(NVARCHAR,x,103) became; parentesis >= 7 keeps the 8-character look-back in
    // range.
    if (parentesis >= 7 && t.mid(parentesis - 7, 8).compare(QStringLiteral("TO_CHAR("), Qt::CaseInsensitive) == 0)
      t.replace(p, 3, QStringLiteral("'DD/MM/YYYY'"));
    p = t.indexOf(QStringLiteral("103"), p + 3);
  }
  return t;
}

}  // namespace

QString AdaptaMotor(const QString& valor) {
  // A single word only has LEN mapped.
  if (gUtil().CuentaPalabras(valor) < 2)
    return valor.compare(QStringLiteral("LEN"), Qt::CaseInsensitive) == 0 ? QStringLiteral("LENGTH") : valor;
  return reglaTop(valor);
}

QString Dicc(const QString& valor) {
  // A single word and the TOP rule are the engine's adaptation; the rest is the dictionary proper.
  QString t = AdaptaMotor(valor);
  // A single word stops here, so none of the rules below touch it.
  if (gUtil().CuentaPalabras(valor) < 2) return t;
  // Each form needs a space before LEN and allows up to four spaces before "(".
  for (const char* len : {" LEN(", " LEN (", " LEN  (", " LEN   (", " LEN    ("})
    t = ReemplazaFueraDeLiterales(t, QString::fromLatin1(len), QStringLiteral(" LENGTH("));
  t = ReemplazaFueraDeLiterales(t, QStringLiteral("["), QStringLiteral("\""));
  t = ReemplazaFueraDeLiterales(t, QStringLiteral("]"), QStringLiteral("\""));
  t = reglaFechas(t);
  t = ReemplazaFueraDeLiterales(t, QStringLiteral("Charindex"), QStringLiteral("InStr"));
  t = ReemplazaFueraDeLiterales(t, QStringLiteral("CONVERT(NVARCHAR,"), QStringLiteral("TO_CHAR("));
  t = ReemplazaFueraDeLiterales(t, QStringLiteral("CONVERT(INT,"), QStringLiteral("TO_NUMBER("));
  t = reglaVacios(t);
  t = reglaEstilo103(t);
  t = ReemplazaFueraDeLiterales(t, QStringLiteral("SUBSTRING("), QStringLiteral("SUBSTR("));
  t = ReemplazaFueraDeLiterales(t, QStringLiteral("ISNULL("), QStringLiteral("NVL("));
  return t;
}

QString LimpiaSentencia(QString& sentencia) {
  if (sentencia.contains(QStringLiteral("SET NOCOUNT"), Qt::CaseInsensitive) ||
      sentencia.contains(QStringLiteral("IF NOT EXIST"), Qt::CaseInsensitive))
    sentencia.clear();
  return sentencia;
}

QString NormalizaScript(const QString& texto) {
  // Longer forms come first: mapping "BEGIN TRANS" before "BEGIN TRANSACTION" would leave "SET
  // TRANSACTIONACTION". GO is removed before the line breaks become spaces.
  static const std::pair<const char*, const char*> kPasos[] = {
      {"SET NOCOUNT ON", ""},
      {"SET NOCOUNT OFF", ""},
      {" GO ", " "},
      {"\r\nGO ", " "},
      {"\r\nGO ", " "},
      {"\r\nGO\r\n", " "},
      {"\r", " "},
      {"\n", " "},
      {"BEGIN TRANSACTION", "SET TRANSACTION"},
      {"BEGIN TRANS", "SET TRANSACTION"},
      {"COMMIT TRANSACTION", "COMMIT"},
      {"COMMIT TRANS", "COMMIT"},
      {"ROLLBACK TRANSACTION", "ROLLBACK"},
      {"ROLLBACK TRANS", "ROLLBACK"},
  };
  QString t = texto;
  for (const auto& [de, a] : kPasos) t = ReemplazaFueraDeLiterales(t, QString::fromLatin1(de), QString::fromLatin1(a));
  return t;
}

std::optional<Tramo> PrimeraSentencia(const QString& texto) {
  struct Clave {
    const char* palabra;
    bool finDePalabra;
  };
  // The transaction words may end the text with no space after them, so they are matched with a
  // word-end check instead of a trailing space.
  static const Clave kClaves[] = {
      {"INSERT ", false},        {"DELETE ", false}, {"UPDATE ", false}, {"CREATE ", false},      {"DROP ", false},    {"ALTER ", false},
      {"SET TRANSACTION", true}, {"COMMIT", true},   {"ROLLBACK", true}, {"IF NOT EXIST", false}, {"IF EXIST", false}, {"GRANT ", false},
  };
  // Gives the earliest position, at or after `desde`, of any keyword, or -1 when there is none.
  auto primera = [&](qsizetype desde) {
    qsizetype mejor = -1;
    for (const Clave& c : kClaves) {
      const qsizetype p = textosql::BuscaPalabra(texto, QString::fromLatin1(c.palabra), desde, c.finDePalabra);
      if (p >= 0 && (mejor < 0 || p < mejor)) mejor = p;
    }
    return mejor;
  };
  const qsizetype inicio = primera(0);
  if (inicio < 0) return std::nullopt;
  // The search starts one past inicio so the same keyword is not found again: "INSERT INTO T
  // VALUES (1) COMMIT" gives "INSERT INTO T VALUES (1)" and the rest "COMMIT".
  qsizetype fin = primera(inicio + 1);
  if (fin < 0) fin = texto.size();
  return Tramo{texto.mid(inicio, fin - inicio).trimmed(), texto.mid(fin).trimmed()};
}

}  // namespace oracle
