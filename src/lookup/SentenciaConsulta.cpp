/*
 * Builds the SELECT a lookup runs, in one of three ways: from a statement it is given, from a mask
 * record, or from a table's own columns. Clausulas and SelectsDeSentencia walk the tokens of
 * tokenizeSql while keeping a running character offset and a bracket depth. Their offsets
 * therefore point into the original text, and only keywords outside brackets count. DesdeSentencia
 * splices a condition into the statement at the offsets Clausulas finds. DesdeMascara and
 * DesdeColumnas assemble their text from parts and may fill the caller's CampoBusqueda, which then
 * orders the rows; TopeFilas gives the TOP number they take.
 */
#include "lookup/SentenciaConsulta.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "data/DB_Dll.h"
#include "platform/adodb/SqlTokenizer.h"
#include "platform/runtime/Conversions.h"

namespace consultas {
namespace {

// Whole-string comparison in any case, with no trimming, so " ID" does not match "ID".
bool igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Only the test is trimmed, so a condition of blanks gives no WHERE at all.
QString conWhere(const QString& W) { return W.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE "); }

}  // namespace

QString EnvuelveCondicion(const QString& Where) {
  // "a=1" becomes " (a=1) ", a one-character condition stays as it is, and text already starting
  // with "(" is returned untouched whatever follows the bracket.
  if (Where.trimmed().size() > 1 && !Where.startsWith(QLatin1Char('('))) return QStringLiteral(" (") + Where + QStringLiteral(") ");
  return Where;
}

qint64 TopeFilas(const QString& valorTopConsArt) {
  // Halves go to the even neighbour: "2.5" gives 2 and "3.5" gives 4.
  const double v = rt::roundHalfEven(rt::Val(valorTopConsArt));
  // Also covers "0.4", which rounds to 0 and so falls back to 1000.
  if (!std::isfinite(v) || v <= 0) return 1000;
  return v >= 2147483647.0 ? 2147483647 : static_cast<qint64>(v);
}

ClausulasSentencia Clausulas(const QString& sql) {
  ClausulasSentencia c;
  // pos is where the current token starts, finUltimo is the end of the last significant token, and
  // antesDelFinal is the end of the text before a trailing run of top-level ";" (-1 while
  // something else follows).
  qsizetype pos = 0, finUltimo = 0, antesDelFinal = -1;
  int nivel = 0;
  for (const adodb::SqlToken& t : adodb::tokenizeSql(sql)) {
    if (t.isSymbol("(")) ++nivel;
    else if (t.isSymbol(")")) --nivel;
    else if (nivel == 0 && t.isWord("WHERE") && c.where < 0) {
      // pos has not yet moved past this token, so it is the offset of the word WHERE itself; later
      // top-level WHEREs are ignored.
      c.where = pos;
      c.finWhere = pos + t.text.size();
    } else if (nivel == 0 && (t.isWord("GROUP") || t.isWord("ORDER") || t.isWord("HAVING"))) {
      // The first top-level GROUP, ORDER or HAVING ends the scan at once, so an OR after it is
      // never seen.
      c.cola = pos;
      return c;
    } else if (nivel == 0 && c.where >= 0 && t.isWord("OR")) {
      c.oEnCondicion = true;
    }
    pos += t.text.size();
    if (!t.significant()) continue;
    // A ";" that ends the statement stays after what is added to it.
    if (nivel == 0 && t.isSymbol(";")) {
      // Only the first ";" of a run sets the value. For "SELECT a FROM t; -- x", cola ends up just
      // after "t", because the comment is not significant.
      if (antesDelFinal < 0) antesDelFinal = finUltimo;
    } else {
      // Any other significant token cancels it, so a ";" between two statements is not treated as
      // the end.
      antesDelFinal = -1;
    }
    finUltimo = pos;
  }
  c.cola = antesDelFinal >= 0 ? antesDelFinal : finUltimo;
  return c;
}

QList<SelectDeSentencia> SelectsDeSentencia(const QString& sql) {
  // Starts with one SELECT spanning the whole text; each top-level set operator closes the current
  // one where the operator begins and opens the next just after it.
  QList<SelectDeSentencia> selects{{0, sql.size()}};
  qsizetype pos = 0;
  int nivel = 0;
  bool trasOperador = false;  // the next word may be the operator's ALL or DISTINCT
  for (const adodb::SqlToken& t : adodb::tokenizeSql(sql)) {
    const qsizetype inicio = pos;
    pos += t.text.size();
    if (!t.significant()) continue;
    if (trasOperador) {
      trasOperador = false;
      // For "SELECT a FROM t UNION ALL SELECT a FROM u", the first SELECT is {0,16}. The second
      // starts at 25, just after ALL; without ALL or DISTINCT it starts at the first significant
      // token after the operator.
      selects.last().inicio = (t.isWord("ALL") || t.isWord("DISTINCT")) ? pos : inicio;
      // Only ALL or DISTINCT is skipped; any other token still goes through the bracket and
      // operator checks below, so "UNION (SELECT" counts its bracket.
      if (selects.last().inicio == pos) continue;
    }
    if (t.isSymbol("(")) ++nivel;
    else if (t.isSymbol(")")) --nivel;
    else if (nivel == 0 && (t.isWord("UNION") || t.isWord("EXCEPT") || t.isWord("INTERSECT"))) {
      selects.last().fin = inicio;
      selects.append({pos, sql.size()});
      trasOperador = true;
    }
  }
  return selects;
}

QString DesdeSentencia(const QString& sql, const QString& Where) {
  QString S = sql;
  // Replaces every occurrence, in any case, wherever it stands in the text.
  S.replace(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("VT_MA_ARTICULOS"), Qt::CaseInsensitive);
  // A blank condition gets the rename only.
  if (Where.trimmed().isEmpty()) return S;
  // Offsets are taken after the rename, because the rename lengthens the text.
  const ClausulasSentencia c = Clausulas(S);

  // A condition the caller began with WHERE loses the word: the statement gets exactly one.
  QString condicion = Where;
  // Keeps any blanks and "(" before the word, so "(WHERE a=1)" becomes "( a=1)".
  condicion.replace(QRegularExpression(QStringLiteral("^(\\s*\\(?\\s*)WHERE\\b"), QRegularExpression::CaseInsensitiveOption),
                    QStringLiteral("\\1"));
  // With no WHERE the condition goes before GROUP/HAVING/ORDER or the final ";": "SELECT a FROM t
  // ORDER BY a" plus "b=1" gives "SELECT a FROM t  WHERE b=1 ORDER BY a". With a WHERE, "... WHERE
  // x=1 OR y=2" becomes "... WHERE ( x=1 OR y=2) AND b=1 ".
  if (c.where < 0) return S.left(c.cola) + QStringLiteral(" WHERE ") + condicion + QLatin1Char(' ') + S.mid(c.cola);
  // The statement's own condition is bracketed, so an OR in it cannot swallow the added one.
  return S.left(c.finWhere) + QStringLiteral(" (") + S.mid(c.finWhere, c.cola - c.finWhere) + QStringLiteral(") AND ") + condicion +
         QLatin1Char(' ') + S.mid(c.cola);
}

std::optional<QString> DesdeMascara(const mascaras::MascaraLeida& m, qint64 tope, QString& CampoBusqueda, const QString& Where) {
  QString T = m.tabla;
  const QString F = m.campos;
  if (CampoBusqueda.isEmpty()) {
    // "Codigo,Nombre" gives "Codigo", taken untrimmed as the text before the first comma.
    if (!F.contains(QLatin1Char(','))) return std::nullopt;
    CampoBusqueda = F.left(F.indexOf(QLatin1Char(',')));
  }
  QString W = m.extra;
  // The record's extra condition wins; the caller's Where is used only when the record has none.
  if (W.isEmpty() && !Where.trimmed().isEmpty()) W = Where;
  QString filtro;
  // These default filters apply only when neither the record nor the caller gave a condition.
  if (igual(T, "VT_PROVEEDORES") || igual(T, "VT_CLIENTES")) {
    filtro = QStringLiteral("Dada_De_Baja = 0");
  } else if (igual(T, "V_MA_ARTICULOS")) {
    T = QStringLiteral("VT_MA_ARTICULOS");
    filtro = QStringLiteral("SUSPENDIDO = 0");
  }
  if (W.trimmed().isEmpty() && !filtro.isEmpty()) W = filtro;
  // With tope 1000, columns "Codigo,Nombre" and table VT_CLIENTES, the result is "SELECT TOP 1000
  // Codigo,Nombre FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY Codigo".
  const QString inicio = QStringLiteral("SELECT TOP ") + QString::number(tope) + QLatin1Char(' ') + F + QStringLiteral(" FROM ") + T;
  if (!CampoBusqueda.isEmpty())
    return inicio + QStringLiteral("  with(nolock) ") + conWhere(W) + W + QStringLiteral(" ORDER BY ") + CampoBusqueda;
  // Reached only when no search column was given and the record's columns start with a comma,
  // which leaves the taken column empty.
  return inicio + QStringLiteral(" with(nolock) ") + conWhere(W) + W;
}

QString DesdeColumnas(const QString& tabla, qint64 tope, QString& CampoBusqueda, const QString& Where, const QString& SentenciaOpcional) {
  // A given statement comes back as it is, and CampoBusqueda is left untouched.
  if (!SentenciaOpcional.isEmpty()) return SentenciaOpcional;
  QStringList listadas;  // in table order
  // Fixed columns, with no read from the database.
  if (igual(tabla, "V_TA_DEPOSITO")) {
    listadas = {QStringLiteral("UnidadNegocio"), QStringLiteral("IdDeposito"), QStringLiteral("Descripcion")};
    CampoBusqueda = QStringLiteral("IDDEPOSITO");
  } else {
    // Only for these two tables may ID and the two timestamp columns be listed and become the
    // search column; for any other table they are left out of the list entirely.
    const bool conId = igual(tabla, "v_mv_mutuales") || igual(tabla, "V_MV_TROPA_STOCK");
    QString buscada;
    adodb::Recordset rs;
    try {
      // One row is read only to learn the column names.
      gDB().AbrirRecordset(QStringLiteral("select top 1 * from ") + tabla, rs);
      // A recordset that did not open lists nothing, and the statement then uses " * ".
      if (rs.State() != 0) {
        for (int i = 0; i < rs.fields().Count(); ++i) {
          const QString C = rs.Fields(i).Name();
          // Whichever name-like column comes last wins (DESCRIPCION, NOMBRE, DETALLE, or the
          // ID-like ones for the two tables); otherwise the first listed column is used. Columns
          // ID, Codigo, Nombre on a plain table give list "Nombre,Codigo" ordered by Nombre.
          if (igual(C, "ID") || igual(C, "FECHAHORA_MODIFICACION") || igual(C, "FECHAHORA_GRABACION")) {
            if (!conId) continue;
            buscada = C;
          } else if (igual(C, "DESCRIPCION") || igual(C, "NOMBRE") || igual(C, "DETALLE")) {
            buscada = C;
          } else if (listadas.isEmpty()) {
            buscada = C;
          }
          listadas << C;
        }
      }
    } catch (const std::exception&) {
      // A table that cannot be read lists no column.
    }
    // Runs after a failure too.
    gDB().CierraRecordset(rs);
    // When no column was listed, the caller's CampoBusqueda stays.
    if (!listadas.isEmpty()) CampoBusqueda = buscada;
  }
  // The list runs in the reverse of the table's order.
  QStringList L(listadas.rbegin(), listadas.rend());
  const QString lista = L.isEmpty() ? QStringLiteral(" * ") : L.join(QLatin1Char(','));
  // The leading space makes the text read "FROM t WHERE  cond"; conWhere trims it, so a blank
  // Where still adds no WHERE.
  const QString W = QLatin1Char(' ') + Where;
  QString S =
      QStringLiteral("SELECT TOP ") + QString::number(tope) + QLatin1Char(' ') + lista + QStringLiteral(" FROM ") + tabla + conWhere(W) + W;
  // Without a search column an ORDER BY with nothing after it would not run.
  if (!CampoBusqueda.isEmpty()) S += QStringLiteral(" ORDER BY ") + CampoBusqueda;
  return S;
}

}  // namespace consultas
