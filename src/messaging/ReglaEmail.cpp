/*
 * Chooses the mailing rule of a voucher type in two stages. The database returns every active rule
 * whose codigoactivador contains the type as text, and NombraTipo then marks the ones that name it
 * as a whole word. Each row becomes a Candidata. A stable sort moves the whole-word matches to the
 * front without disturbing the query's codigoactivador order, and the first candidate wins.
 */
#include "messaging/ReglaEmail.h"

#include <QList>
#include <algorithm>

#include "data/DB_Dll.h"
#include "platform/adodb/Recordset.h"
#include "startup/RegistraAcceso.h"

namespace {

// These are the characters that continue a word in the whole-word test.
bool esDePalabra(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('@') || c == QLatin1Char('_'); }

// Holds one rule read from the view, together with whether its activator names the type as a whole
// word.
struct Candidata {
  QString activador;
  ReglaEmail regla;
  bool exacta = false;
};

}  // namespace

bool NombraTipo(const QString& codigoactivador, const QString& TC) {
  const QString tipo = TC.trimmed();
  if (tipo.isEmpty()) return false;
  qsizetype desde = 0;
  while ((desde = codigoactivador.indexOf(tipo, desde, Qt::CaseInsensitive)) >= 0) {
    const qsizetype fin = desde + tipo.size();
    // A side is a boundary at the text's edge, next to a non-word character, or when the type's
    // own end character is not a word character. For example, "FC" in "FCE,FC" fails at 0
    // (followed by "E") and matches at 4.
    const bool antes = desde == 0 || !esDePalabra(codigoactivador.at(desde - 1)) || !esDePalabra(tipo.front());
    const bool despues = fin == codigoactivador.size() || !esDePalabra(codigoactivador.at(fin)) || !esDePalabra(tipo.back());
    if (antes && despues) return true;
    // The search advances one character, not past the match, so overlapping occurrences are found
    // too.
    ++desde;
  }
  return false;
}

bool BuscaReglaEmail(const QString& TC, ReglaEmail& regla) {
  const QString tipo = TC.trimmed();
  if (tipo.isEmpty()) return false;
  DB_Dll& db = gDB();
  const QString sql =
      db.SS_TSinonimos(QStringLiteral("SELECT codigoactivador, SinConfirmacion, De, Para, Asunto, mensaje FROM v_ma_email "
                                      "WHERE codigoactivador LIKE ? ESCAPE '\\' AND baja = 0 ORDER BY codigoactivador"));
  // PatronContiene builds the LIKE pattern from the type, and ESCAPE makes the backslash its
  // escape character.
  adodb::Recordset rs = db.gCnn.Execute(sql, {rt::Value(PatronContiene(tipo))});
  QList<Candidata> candidatas;
  for (; rs.State() == adodb::adStateOpen && !rs.Eof(); rs.MoveNext()) {
    Candidata c;
    c.activador = rs.Fields(QStringLiteral("codigoactivador")).Value().toString();
    const rt::Value sin = rs.Fields(QStringLiteral("SinConfirmacion")).Value();
    // Null or empty counts as false before any conversion, as in MailsComprobante.
    c.regla.SinConfirmacion = !sin.isNull() && !sin.isEmpty() && sin.toBool();
    c.regla.De = rs.Fields(QStringLiteral("De")).Value();
    c.regla.Para = rs.Fields(QStringLiteral("Para")).Value();
    c.regla.Asunto = rs.Fields(QStringLiteral("Asunto")).Value();
    c.regla.mensaje = rs.Fields(QStringLiteral("mensaje")).Value();
    c.exacta = NombraTipo(c.activador, tipo);
    candidatas << c;
  }
  if (candidatas.isEmpty()) return false;
  // The comparator only ranks whole-word matches before the rest, and stable_sort keeps the query
  // order within each group. For type "FC", rows "AFC" then "FC" become "FC" then "AFC".
  std::stable_sort(candidatas.begin(), candidatas.end(), [](const Candidata& a, const Candidata& b) { return a.exacta && !b.exacta; });
  // Only the winner's rule is copied out. `regla` is left untouched when false is returned.
  regla = candidatas.front().regla;
  return true;
}
