/*
 * Holds a lookup's result rows as a table model over a cell store that is moved in, shows each
 * cell as text, and maps display rows to stored rows through m_orden only after a sort makes one.
 * A fill runs carga or reinicia, then agregaFila for each row, then termina: carga opens a model
 * reset that termina closes, so rows added in between send no insert notices. Marks and colours
 * are kept per stored row and made only when first needed, so they follow a row through sorts.
 * Sorting first checks cheaply whether the rows already show in order, else builds lower-cased
 * keys once, stable-sorts the display order and moves persistent indexes to where their stored
 * rows went.
 */
#include "lookup/ventanas/ModeloFilasConsulta.h"

#include <QColor>
#include <algorithm>
#include <cstring>
#include <numeric>

#include "lookup/BusquedaConsulta.h"
#include "platform/adodb/SqliteTextOrder.h"
#include "platform/suite/Utilidades.h"

namespace {

bool blancoAscii(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
char minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Trims only ASCII blanks from both ends, and works on a view, so no bytes are copied.
QByteArrayView recortaAscii(QByteArrayView t) {
  while (!t.isEmpty() && blancoAscii(t.front())) t = t.sliced(1);
  while (!t.isEmpty() && blancoAscii(t.back())) t.chop(1);
  return t;
}

// Trailing blanks do not count in an order, as the database's collation has it.
QByteArrayView sinBlancosAlFinal(QByteArrayView t) {
  while (!t.isEmpty() && t.back() == ' ') t.chop(1);
  return t;
}

// An empty text counts as ASCII.
bool esAscii(QByteArrayView t) {
  for (const char c : t)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// 1 match, 0 no match, -1 undecided here (the text starts with a byte beyond ASCII).
int empiezaConAscii(QByteArrayView celda, const QByteArray& buscado) {
  // Leading blanks are skipped, as the first column's shown text is trimmed; buscado is already
  // lower-cased ASCII. Example: cell "  Abc" with buscado "ab" gives i = 2, then 'a' and 'b'
  // match, so the result is 1.
  qsizetype i = 0;
  while (i < celda.size() && blancoAscii(celda[i])) ++i;
  if (i < celda.size() && static_cast<unsigned char>(celda[i]) >= 0x80) return -1;
  // Fewer bytes than the ASCII search text means fewer characters too, so the cell cannot match.
  if (celda.size() - i < buscado.size()) return 0;
  for (qsizetype k = 0; k < buscado.size(); ++k) {
    const char c = celda[i + k];
    if (static_cast<unsigned char>(c) >= 0x80) return -1;  // an accented letter matches its plain one
    if (minuscula(c) != buscado[k]) return 0;
  }
  return 1;
}

}  // namespace

// Drops the rows and all per-row state but keeps the titles and headers; it is only called from
// carga, inside a model reset.
void ModeloFilasConsulta::vacia() {
  m_celdas.clear();
  m_filas = 0;
  m_orden.clear();
  m_marcas.clear();
  m_colores.clear();
  // Rows that have a colour are also drawn with this bold font (see data's FontRole).
  m_negrita.setBold(true);
}

void ModeloFilasConsulta::carga(const QStringList& titulos, adodb::CellStore celdas) {
  // A carga made while already filling reuses the open reset, so begin and end stay paired until
  // termina.
  if (!m_llenando) beginResetModel();
  vacia();
  m_titulos = titulos;
  m_celdas = std::move(celdas);
  // Example: 30 cells under 3 titles give 10 rows; with no titles there are no rows, and the
  // division by zero is avoided.
  m_filas = titulos.isEmpty() ? 0 : static_cast<int>(m_celdas.size() / titulos.size());
  m_llenando = true;
}

void ModeloFilasConsulta::reinicia(const QStringList& titulos) {
  m_encabezados.clear();
  carga(titulos, adodb::CellStore());
}

void ModeloFilasConsulta::termina() {
  // Ends only a reset that carga opened; a second call does nothing.
  if (!m_llenando) return;
  m_llenando = false;
  endResetModel();
}

void ModeloFilasConsulta::agregaFila(const QStringList& celdas, bool marcada, int rgb) {
  // Outside a fill the views must be told of the new row; inside one, the pending reset covers it.
  const bool avisa = !m_llenando;
  if (avisa) beginInsertRows({}, m_filas, m_filas);
  for (int c = 0; c < m_titulos.size(); ++c) {
    // A short list stores empty text for the missing cells, so each row keeps m_titulos.size()
    // cells and celda's arithmetic holds.
    const QByteArray u = celdas.value(c).toUtf8();
    m_celdas.appendText(u.constData(), static_cast<int>(u.size()));
  }
  // Once a sort has made a display order, the new row is added at its end, unsorted.
  if (!m_orden.empty()) m_orden.push_back(m_filas);
  // Keeps the marks vector one entry per stored row, so indexing by stored row stays in range.
  if (!m_marcas.empty()) m_marcas.push_back(0);
  ++m_filas;
  // Called after ++m_filas, so a first mark's assign also covers this row.
  if (marcada) marcaGuardada(m_filas - 1, true);
  // A coloured row, or a colour vector that already exists, goes through colorCargado, which grows
  // the vector to m_filas with -1 for no colour.
  if (rgb >= 0 || !m_colores.empty()) colorCargado(m_filas - 1, rgb);
  if (avisa) endInsertRows();
}

void ModeloFilasConsulta::colorCargado(int fila, int rgb) {
  if (m_colores.empty()) {
    if (rgb < 0) return;
    m_colores.assign(static_cast<size_t>(m_filas), -1);
  }
  // Rows added after the vector was made are padded with -1 before the indexing below.
  if (m_colores.size() < static_cast<size_t>(m_filas)) m_colores.resize(static_cast<size_t>(m_filas), -1);
  m_colores[static_cast<size_t>(fila)] = rgb;
}

void ModeloFilasConsulta::marcaGuardada(int guardada, bool si) {
  if (m_marcas.empty()) {
    // With no vector yet, unmarking has nothing to change.
    if (!si) return;
    m_marcas.assign(static_cast<size_t>(m_filas), 0);
  }
  m_marcas[static_cast<size_t>(guardada)] = si ? 1 : 0;
}

void ModeloFilasConsulta::setCasillas(bool si) {
  // During a fill the pending reset will show the change; otherwise a reset redraws the check
  // column, and it is skipped when the value is unchanged.
  if (m_llenando) {
    m_casillas = si;
    return;
  }
  if (si == m_casillas) return;
  beginResetModel();
  m_casillas = si;
  endResetModel();
}

int ModeloFilasConsulta::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_filas; }
int ModeloFilasConsulta::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_titulos.size()); }

QString ModeloFilasConsulta::textoGuardado(int guardada, int columna) const {
  const QString t = gUtil().TextoNoNulo(m_celdas.at(celda(guardada, columna)));
  // Column 0 is trimmed; the sort keys and the prefix search trim it the same way.
  return columna == 0 ? t.trimmed() : t;
}

QString ModeloFilasConsulta::texto(int fila, int columna) const {
  // An out-of-range position gives an empty text instead of reading the store.
  if (fila < 0 || fila >= m_filas || columna < 0 || columna >= columnCount()) return QString();
  return textoGuardado(guardada(fila), columna);
}

// Builds keys in two passes over the stored rows: the first adds up the bytes of cells stored as
// text so bytes is reserved once, the second writes the keys. Cells not stored as text can add
// more, and the resize below then grows the buffer.
ModeloFilasConsulta::ClavesOrden ModeloFilasConsulta::clavesOrden(int columna) const {
  ClavesOrden c;
  c.claves.resize(static_cast<size_t>(m_filas));
  qsizetype total = 0;  // the buffer is made to measure: it is the sort's largest part
  for (int g = 0; g < m_filas; ++g)
    if (const std::optional<QByteArrayView> t = m_celdas.utf8At(celda(g, columna))) total += t->size();
  c.bytes.reserve(total);
  for (int g = 0; g < m_filas; ++g) {
    std::optional<QByteArrayView> t = m_celdas.utf8At(celda(g, columna));
    QByteArray hecho;
    if (!t) {  // a number, a date, Null: its shown text
      hecho = textoGuardado(g, columna).toUtf8();
      t = QByteArrayView(hecho);
    } else if (columna == 0) {
      // Trimmed as textoGuardado trims column 0, so the key matches the shown text.
      t = recortaAscii(*t);
    }
    Clave& k = c.claves[static_cast<size_t>(g)];
    if (esAscii(*t)) {
      k.desde = static_cast<qint32>(c.bytes.size());
      k.largo = static_cast<qint32>(t->size());
      c.bytes.resize(c.bytes.size() + t->size());
      char* o = c.bytes.data() + k.desde;
      // Example: "AbC" is written as "abc" at offset desde.
      for (const char ch : *t) *o++ = minuscula(ch);
    } else {
      k.desde = static_cast<qint32>(c.otros.size());
      k.largo = -1;
      c.otros.push_back(textoGuardado(g, columna).toUtf8());
    }
  }
  return c;
}

// Two ASCII keys compare byte for byte once trailing spaces are dropped: "ab " equals "ab", and
// "ab" sorts before "abc" because the shorter one wins a common prefix. If either key is beyond
// ASCII, both are compared as UTF-8 by adodb::text::compare.
int ModeloFilasConsulta::comparaClaves(const ClavesOrden& c, int a, int b) const {
  const Clave& x = c.claves[static_cast<size_t>(a)];
  const Clave& y = c.claves[static_cast<size_t>(b)];
  if (x.largo >= 0 && y.largo >= 0) {
    const QByteArrayView kx = sinBlancosAlFinal(QByteArrayView(c.bytes.constData() + x.desde, x.largo));
    const QByteArrayView ky = sinBlancosAlFinal(QByteArrayView(c.bytes.constData() + y.desde, y.largo));
    const int r = std::memcmp(kx.data(), ky.data(), static_cast<size_t>(qMin(kx.size(), ky.size())));
    if (r != 0) return r;
    return kx.size() == ky.size() ? 0 : (kx.size() < ky.size() ? -1 : 1);
  }
  // Beyond ASCII the rows sort as the database sorts them: accented letters beside their letter. An ASCII
  // key is its text lower-cased, which the collation compares alike.
  const auto utf8 = [&c](const Clave& k) {
    return k.largo < 0 ? QByteArrayView(c.otros[static_cast<size_t>(k.desde)]) : QByteArrayView(c.bytes.constData() + k.desde, k.largo);
  };
  const QByteArrayView tx = utf8(x), ty = utf8(y);
  return adodb::text::compare(int(tx.size()), tx.data(), int(ty.size()), ty.data());
}

// Walks the rows in display order and returns the first match. For ASCII search text, each cell
// stored as text is first tried on its own bytes; undecided or non-text cells fall back to
// busqueda::EmpiezaCon on the shown text.
int ModeloFilasConsulta::buscaPrefijo(int columna, const QString& valor) const {
  if (columna < 0 || columna >= columnCount()) return -1;
  const QString v = valor.trimmed();
  if (v.isEmpty()) return m_filas > 0 ? 0 : -1;
  // Typed text is nearly always ASCII: then the cells' own bytes are compared, with no text made per row.
  bool ascii = true;
  for (const QChar c : v) ascii = ascii && c.unicode() < 0x80;
  QByteArray buscado;
  if (ascii) {
    // toLatin1 keeps each ASCII character as one byte, and the text is lower-cased once, so only
    // the cell side goes through minuscula.
    buscado = v.toLatin1();
    for (char& c : buscado) c = minuscula(c);
  }
  for (int r = 0; r < m_filas; ++r) {
    const int g = guardada(r);
    if (ascii) {
      if (const std::optional<QByteArrayView> b = m_celdas.utf8At(celda(g, columna))) {
        const int e = empiezaConAscii(*b, buscado);
        // 1 and 0 settle the row; -1 falls through to the full comparison below.
        if (e == 1) return r;
        if (e == 0) continue;
      }
    }
    if (busqueda::EmpiezaCon(textoGuardado(g, columna), v)) return r;
  }
  return -1;
}

rt::Value ModeloFilasConsulta::valorCargado(int fila, int columna) const {
  if (fila < 0 || fila >= m_filas || columna < 0 || columna >= columnCount()) return rt::Value();
  return m_celdas.at(celda(fila, columna));
}

void ModeloFilasConsulta::setTexto(int fila, int columna, const QString& t) {
  if (fila < 0 || fila >= m_filas || columna < 0 || columna >= columnCount()) return;
  // Writes the stored row behind the display row and signals only that one cell.
  m_celdas.set(celda(guardada(fila), columna), rt::Value(t));
  emit dataChanged(index(fila, columna), index(fila, columna));
}

bool ModeloFilasConsulta::marcada(int fila) const { return fila >= 0 && fila < m_filas && marcaDe(guardada(fila)); }

void ModeloFilasConsulta::setMarcada(int fila, bool si) {
  if (fila < 0 || fila >= m_filas) return;
  marcaGuardada(guardada(fila), si);
  // Only the check-state role is named, so views need not fetch the texts again.
  emit dataChanged(index(fila, 0), index(fila, 0), {Qt::CheckStateRole});
}

QVariant ModeloFilasConsulta::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int g = guardada(index.row());
  // Looked up by stored row, so the colour follows the row through sorts.
  const int color = m_colores.empty() ? -1 : m_colores[static_cast<size_t>(g)];
  switch (role) {
    case Qt::DisplayRole: return textoGuardado(g, index.column());
    case Qt::ToolTipRole: {
      const QString t = textoGuardado(g, index.column());
      // Only texts longer than 40 characters get a tooltip.
      return t.size() > 40 ? QVariant(t) : QVariant();
    }
    case Qt::CheckStateRole:
      // Returning an empty value means no check box is drawn outside column 0 or while casillas is
      // off.
      if (!m_casillas || index.column() != 0) return {};
      return marcaDe(g) ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole: return color < 0 ? QVariant() : QVariant(QColor(QRgb(color)));
    case Qt::FontRole: return color < 0 ? QVariant() : QVariant(m_negrita);
    default: return {};
  }
}

bool ModeloFilasConsulta::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only check-box edits are taken, and only while boxes are shown; anything but Qt::Checked
  // unmarks the row.
  if (!index.isValid() || role != Qt::CheckStateRole || !m_casillas) return false;
  setMarcada(index.row(), value.toInt() == Qt::Checked);
  return true;
}

Qt::ItemFlags ModeloFilasConsulta::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (m_casillas && index.column() == 0) f |= Qt::ItemIsUserCheckable;
  return f;
}

void ModeloFilasConsulta::setEncabezados(const QStringList& encabezados) {
  m_encabezados = encabezados;
  // All columns are announced; with no titles there is no column to announce.
  if (!m_titulos.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(m_titulos.size()) - 1);
}

QVariant ModeloFilasConsulta::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole) {
    const QString encabezado = m_encabezados.value(section);
    // An empty or missing header falls back to the title.
    return encabezado.isEmpty() ? m_titulos.value(section) : encabezado;
  }
  return QAbstractTableModel::headerData(section, o, role);
}

// Rows whose texts are all ASCII and show in the asked order already, read straight from the cells: a
// lookup's rows most often come so, and making the keys costs a pass and a copy of every text. False also
// when a text is beyond ASCII or not stored as text; the keys then decide.
bool ModeloFilasConsulta::enOrdenAscii(int columna, Qt::SortOrder order) const {
  QByteArrayView antes;
  for (int r = 0; r < m_filas; ++r) {
    std::optional<QByteArrayView> t = m_celdas.utf8At(celda(guardada(r), columna));
    if (!t || !esAscii(*t)) return false;
    // Trimmed as the keys are (column 0 at both ends, other columns of trailing spaces), so this
    // check agrees with comparaClaves.
    t = columna == 0 ? recortaAscii(*t) : sinBlancosAlFinal(*t);
    if (r > 0) {  // as comparaClaves compares two ASCII keys
      const qsizetype n = qMin(antes.size(), t->size());
      qsizetype i = 0;
      while (i < n && (*t)[i] == antes[i]) ++i;  // codes share long prefixes byte for byte
      while (i < n && minuscula((*t)[i]) == minuscula(antes[i])) ++i;
      // Example, ascending: antes "ab12" and t "AB3" differ at byte 0, the lower-case loop passes
      // "ab", then '3' against '1' gives 1, so the pair is in order.
      const int c = i < n ? (minuscula((*t)[i]) < minuscula(antes[i]) ? -1 : 1)
                          : (t->size() == antes.size() ? 0 : (t->size() < antes.size() ? -1 : 1));
      // A single pair out of order hands the sort to the keys; equal pairs count as in order.
      if (order == Qt::AscendingOrder ? c < 0 : c > 0) return false;
    }
    antes = *t;
  }
  return true;
}

void ModeloFilasConsulta::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= columnCount()) return;
  // This check needs no keys; only when it fails are the keys built.
  if (enOrdenAscii(column, order)) return;
  const ClavesOrden claves = clavesOrden(column);
  // Equal texts keep the order they show in (a sort by one column, then by another, orders by both).
  const auto antesQue = [&](int a, int b) {
    const int c = comparaClaves(claves, a, b);
    return order == Qt::AscendingOrder ? c < 0 : c > 0;
  };
  // Rows that show in this order already (a lookup's rows often come by their code) stay as they are: no
  // display order is made and the views are not told of a change, which would cost them a pass over every row.
  bool enOrden = true;
  // antesQue takes stored rows; no pair of neighbours may compare reversed.
  for (int r = 1; r < m_filas && enOrden; ++r) enOrden = !antesQue(guardada(r), guardada(r - 1));
  if (enOrden) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Persistent indexes are noted by stored row before the order changes, so they can be moved to
  // each row's new display place.
  const QModelIndexList antes = persistentIndexList();
  std::vector<int> guardadas;
  for (const QModelIndex& i : antes) guardadas.push_back(guardada(i.row()));
  if (m_orden.empty()) {
    m_orden.resize(static_cast<size_t>(m_filas));
    // The first sort starts from load order: display row r shows stored row r.
    std::iota(m_orden.begin(), m_orden.end(), 0);
  }
  std::stable_sort(m_orden.begin(), m_orden.end(), antesQue);
  std::vector<int> posicion(m_orden.size());
  // posicion inverts the order, giving each stored row its new display row. Example: m_orden
  // {2,0,1} gives posicion {1,2,0}.
  for (size_t r = 0; r < m_orden.size(); ++r) posicion[static_cast<size_t>(m_orden[r])] = static_cast<int>(r);
  QModelIndexList despues;
  for (int k = 0; k < antes.size(); ++k)
    despues << index(posicion[static_cast<size_t>(guardadas[static_cast<size_t>(k)])], antes[k].column());
  changePersistentIndexList(antes, despues);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
