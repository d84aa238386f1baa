#pragma once
#include <QList>
#include <QString>
#include <QVector>
#include <functional>

#include "platform/runtime/ErrorRanges.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Value.h"

// The trees of the tree lookup window, built as plain nodes (the window only draws them).
// Keys are "A" + the row's code; the root "A" ("Consulta...") comes first and every other node names the
// key of its parent, which is always an earlier node.
struct NodoArbol {
  QString clave;
  QString texto;
  QString clavePadre;  // empty for the root
  bool operator==(const NodoArbol&) const = default;
};

// The tree control's numbers for a node its collection refuses (fixed from outside: rt::kTreeErrors).
enum ErrorArbol : qint32 {
  errNodoNoEncontrado = 35601,  // no node has the key (the parent)
  errClaveRepetida = 35602,     // the key is not unique in the collection
};
// Every enumerator above, for the range check (a new one goes into both).
inline constexpr ErrorArbol kTodosErrorArbol[] = {errNodoNoEncontrado, errClaveRepetida};
static_assert(rt::kTreeErrors.containsAll(kTodosErrorArbol), "the tree control's numbers keep their range");

// Rows as the recordset's GetRows gives them: [field][row].
using FilasConsulta = QVector<QVector<rt::Value>>;

// What to do with a row that cannot become a node (duplicate code, Null code, missing parent): the error
// answer protocol (rt::vbRetry try again, rt::vbIgnore skip the row, anything else stop with the tree built so
// far).
using ManejadorArbol = std::function<int(const rt::ErrorRecord&)>;

// The families' own query: each row names its parent family in its third column ("relative").
extern const QString kSentenciaFamilias;

// Parents from the third column (Null: the root). `filas` must come ordered by code.
QList<NodoArbol> NodosFamilias(const FilasConsulta& filas, const ManejadorArbol& maneja);
// Parents from the codes: the longest earlier code that starts the row's code, ignoring case.
QList<NodoArbol> NodosAutomaticos(const FilasConsulta& filas, const ManejadorArbol& maneja);

// Run through gDB: the families query (`sql` becomes it) and any query whose first two columns are a code
// and a description. Row errors go to the central error dialog with the builder's name.
QList<NodoArbol> ArmarTreeVFamilias(QString& sql);
QList<NodoArbol> ArmarTreeVAutomatico(const QString& sql);
