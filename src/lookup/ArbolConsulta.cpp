/*
 * Builds flat lists of NodoArbol (key, text, parent) for lookup trees from query rows. leeFilas
 * opens a recordset and takes its rows column by column, and arma runs each row through a
 * StepRunner with the given error handler. Arbol keeps every key unique and requires each parent
 * to exist, with all keys rooted under "A". NodosFamilias takes a row's parent from the query's
 * third column, while NodosAutomaticos uses the longest key prefix already added.
 */
#include "lookup/ArbolConsulta.h"

#include <QHash>
#include <QSet>

#include "data/DB_Dll.h"
#include "data/ManejaError.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/StepRunner.h"

// The relative column is the largest IdFamilia below the row's own whose trimmed length is
// shorter; it becomes the row's parent.
const QString kSentenciaFamilias = QStringLiteral(
    "SELECT     TOP 100 PERCENT IdFamilia, Descripcion, "
    "(SELECT     TOP 1 idfamilia FROM @Admin_v_ta_familias a  "
    " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia)))) "
    " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER BY IdFamilia");

namespace {

// The tree under construction, with its keys indexed for the uniqueness and parent checks.
class Arbol {
 public:
  // The root "A" has no parent and is added directly, bypassing the checks in agregaHijo.
  Arbol() { agrega({QStringLiteral("A"), QStringLiteral("Consulta..."), QString()}); }

  bool existe(const QString& clave) const { return m_claves.contains(clave); }

  void agregaHijo(const QString& clave, const QString& texto, const QString& padre) {
    // Rows must arrive parents first: a repeated key or an unknown parent raises a VbError for the
    // StepRunner's handler.
    if (existe(clave)) throw rt::VbError(errClaveRepetida, QStringLiteral("La clave no es única en la colección"));
    if (!existe(padre)) throw rt::VbError(errNodoNoEncontrado, QStringLiteral("No se encontró el elemento"));
    agrega({clave, texto, padre});
  }

  // The longest earlier key that starts `clave` (letter case ignored); of equal ones the first added.
  QString padrePorPrefijo(const QString& clave) const {
    const QString k = clave.toLower();
    // With keys A, A01 and A0102 present, "A010203" tries A010203, then A01020, then A0102, and
    // matches there.
    for (qsizetype n = k.size(); n >= 1; --n) {
      const auto it = m_primeraPorMinusculas.constFind(k.left(n));
      if (it != m_primeraPorMinusculas.constEnd()) return m_nodos[*it].clave;
    }
    return QStringLiteral("A");
  }

  QList<NodoArbol> nodos() const { return m_nodos; }

 private:
  void agrega(const NodoArbol& n) {
    m_claves.insert(n.clave);
    // Only the first key of each lowercase spelling is indexed, which is why the first added wins
    // a tie.
    if (!m_primeraPorMinusculas.contains(n.clave.toLower())) m_primeraPorMinusculas.insert(n.clave.toLower(), m_nodos.size());
    m_nodos.append(n);
  }

  QList<NodoArbol> m_nodos;
  QSet<QString> m_claves;
  QHash<QString, qsizetype> m_primeraPorMinusculas;
};

QString codigo(const rt::Value& v) {
  if (v.isNull()) throw rt::VbError(rt::errInvalidNull, QStringLiteral("Uso no válido de Null"));
  return rt::CStr(v);
}

QString texto(const rt::Value& v) { return v.isNull() || v.isEmpty() ? QString() : rt::CStr(v); }

// Rows are indexed [column][row], so the row count is the length of the first column.
qsizetype filasDe(const FilasConsulta& f) { return f.isEmpty() ? 0 : f[0].size(); }

template <typename PorFila>
QList<NodoArbol> arma(const FilasConsulta& filas, const ManejadorArbol& maneja, PorFila porFila) {
  Arbol arbol;
  rt::StepRunner pasos(maneja);
  // The loop also ends early once pasos.left() returns true.
  for (qsizetype i = 0; i < filasDe(filas) && !pasos.left(); ++i) pasos.step([&] { porFila(arbol, i); });
  return arbol.nodos();
}

FilasConsulta leeFilas(const QString& sql, const ManejadorArbol& maneja) {
  FilasConsulta filas;
  adodb::Recordset rs;
  rt::StepRunner pasos(maneja);
  pasos.step([&] { gDB().AbrirRecordset(sql, rs, &gDB().gCnn, 0, 1, -1, true); });
  pasos.step([&] {
    // A closed recordset or one with no rows leaves filas empty.
    if (rs.State() != 0 && !(rs.Bof() && rs.Eof())) filas = rs.GetRows();
  });
  return filas;
}

}  // namespace

QList<NodoArbol> NodosFamilias(const FilasConsulta& filas, const ManejadorArbol& maneja) {
  return arma(filas, maneja, [&](Arbol& arbol, qsizetype i) {
    const QString id = codigo(filas[0][i]);
    // With no third column, or a null value in it, the node hangs from the root "A".
    const rt::Value padre = filas.size() > 2 ? filas[2][i] : rt::Value::null();
    // Keys are "A" plus the id; the text is "id - description", with an empty description for
    // null.
    arbol.agregaHijo(QStringLiteral("A") + id, id + QStringLiteral(" - ") + texto(filas.value(1).value(i)),
                     padre.isNull() ? QStringLiteral("A") : QStringLiteral("A") + codigo(padre));
  });
}

QList<NodoArbol> NodosAutomaticos(const FilasConsulta& filas, const ManejadorArbol& maneja) {
  return arma(filas, maneja, [&](Arbol& arbol, qsizetype i) {
    const QString id = codigo(filas[0][i]);
    const QString clave = QStringLiteral("A") + id;
    arbol.agregaHijo(clave, id + QStringLiteral(" - ") + texto(filas.value(1).value(i)), arbol.padrePorPrefijo(clave));
  });
}

QList<NodoArbol> ArmarTreeVFamilias(QString& sql) {
  // The caller receives the statement that was run through `sql`.
  sql = kSentenciaFamilias;
  const ManejadorArbol maneja = DialogoError(QStringLiteral("ArmarTreeVFamilias"));
  return NodosFamilias(leeFilas(sql, maneja), maneja);
}

QList<NodoArbol> ArmarTreeVAutomatico(const QString& sql) {
  const ManejadorArbol maneja = DialogoError(QStringLiteral("ArmarTreeVAutomatico"));
  return NodosAutomaticos(leeFilas(sql, maneja), maneja);
}
