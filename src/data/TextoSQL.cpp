/*
 * Scans SQL text for the runs that lie outside single-quoted literals and builds replacing and
 * whole-word searching on that one scan. recorreFuera hands each outside run to a callback.
 * ReemplazaFueraDeLiterales copies the literal text between runs untouched and rewrites only the
 * runs. BuscaPalabra stops at the first run that holds an acceptable match.
 */
#include "data/TextoSQL.h"

#include <algorithm>

namespace textosql {
namespace {

// Calls `fuera(inicio, fin)` for each run of text outside literals, in order.
template <typename F>
void recorreFuera(const QString& t, F fuera) {
  qsizetype i = 0, inicio = 0;
  const qsizetype n = t.size();
  while (i < n) {
    if (t[i] != QLatin1Char('\'')) {
      ++i;
      continue;
    }
    // The run ends at the opening quote, and it is reported even when it is empty (two literals
    // back to back).
    fuera(inicio, i);
    ++i;  // opening quote
    while (i < n) {
      if (t[i] == QLatin1Char('\'')) {
        // A doubled quote is an escaped quote inside the literal, so both characters are skipped
        // and the literal goes on; 'it''s' stays one literal.
        if (i + 1 < n && t[i + 1] == QLatin1Char('\'')) {
          i += 2;
          continue;
        }
        break;
      }
      ++i;
    }
    ++i;  // closing quote (or past the end of an unterminated literal)
    inicio = i;
  }
  // Text after the last literal is reported only when something remains after its closing quote.
  if (inicio < n) fuera(inicio, n);
}

}  // namespace

bool EsCaracterDeNombre(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#') || c == QLatin1Char('$');
}

QString ReemplazaFueraDeLiterales(const QString& texto, const QString& de, const QString& a) {
  if (de.isEmpty()) return texto;
  QString out;
  out.reserve(texto.size());
  qsizetype copiado = 0;
  recorreFuera(texto, [&](qsizetype inicio, qsizetype fin) {
    // `copiado` trails the end of the previous run, so the slice from it up to this run's start is
    // the literal in between, copied as written.
    out += QStringView(texto).mid(copiado, inicio - copiado);  // the literal before this run
    QString tramo = texto.mid(inicio, fin - inicio);
    tramo.replace(de, a, Qt::CaseInsensitive);
    out += tramo;
    copiado = fin;
  });
  out += QStringView(texto).mid(copiado);
  return out;
}

qsizetype BuscaPalabra(const QString& texto, const QString& palabra, qsizetype desde, bool finDePalabra) {
  qsizetype hallado = -1;
  recorreFuera(texto, [&](qsizetype inicio, qsizetype fin) {
    if (hallado >= 0) return;
    qsizetype p = std::max(inicio, desde);
    // indexOf searches the whole text from p, so a hit that ends past `fin` (inside a literal or a
    // later run) ends the loop for this run; a later run searches again from its own start.
    while ((p = texto.indexOf(palabra, p, Qt::CaseInsensitive)) >= 0 && p + palabra.size() <= fin) {
      // A hit preceded by a name character is part of a longer name; searching "FROM" in "xFROM"
      // rejects the hit at 1 because of the "x".
      const bool antesOk = p == 0 || !EsCaracterDeNombre(texto[p - 1]);
      const qsizetype tras = p + palabra.size();
      const bool despuesOk = !finDePalabra || tras >= texto.size() || !EsCaracterDeNombre(texto[tras]);
      if (antesOk && despuesOk) {
        hallado = p;
        return;
      }
      // Moving on by one character lets an overlapping later hit be tried.
      ++p;
    }
  });
  return hallado;
}

}  // namespace textosql
