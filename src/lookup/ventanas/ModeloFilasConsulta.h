#pragma once
#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>
#include <vector>

#include "platform/adodb/CellStore.h"
#include "platform/runtime/Value.h"

// The rows of the grid lookup: the cells stay in the recordset's own store (row-major, moved in, never
// copied), shown as texts (Null as "", the first column trimmed). Per row: a check mark, a text colour
// (bold when set) and a place in the display order; sorting only reorders the display order. The per-row
// vectors exist only once something needs them (a sort, a mark, a colour), so an untouched list of many
// rows costs no more than its cells.
class ModeloFilasConsulta : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The rows of a statement: `celdas` holds titulos.size() cells a row.
  void carga(const QStringList& titulos, adodb::CellStore celdas);
  // A fill by hand: reinicia (no rows, these columns, no headers but the titles), agregaFila for each row,
  // termina.
  void reinicia(const QStringList& titulos);
  void agregaFila(const QStringList& celdas, bool marcada, int rgb);  // rgb -1: no colour
  void termina();
  void setCasillas(bool si);
  bool casillas() const { return m_casillas; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  void sort(int column, Qt::SortOrder order) override;

  // Row `fila` in display order.
  QString texto(int fila, int columna) const;
  void setTexto(int fila, int columna, const QString& t);
  bool marcada(int fila) const;
  void setMarcada(int fila, bool si);
  QString titulo(int columna) const { return m_titulos.value(columna); }
  // What the headers show in place of the titles, by column ("" or missing: the title), until reinicia.
  void setEncabezados(const QStringList& encabezados);
  // The first row (display order) whose cell starts with `valor` as busqueda::EmpiezaCon matches: a letter
  // with or without its accent, any case; -1 when none. An empty value matches the first row.
  int buscaPrefijo(int columna, const QString& valor) const;

  // Row `fila` in load order (before any sort), for the load's own pass over the rows.
  rt::Value valorCargado(int fila, int columna) const;
  void marcaCargada(int fila, bool si) { marcaGuardada(fila, si); }
  void colorCargado(int fila, int rgb);

 private:
  qint64 celda(int guardada, int columna) const { return static_cast<qint64>(guardada) * m_titulos.size() + columna; }
  QString textoGuardado(int guardada, int columna) const;
  // A sort's keys, made once per sort: each stored row's shown text of the column, in lower case in one
  // buffer when it is plain ASCII (so a comparison is a memcmp), else kept as UTF-8 for the collation's.
  struct Clave {
    qint32 desde;  // offset in bytes; for a text beyond ASCII, its place in otros
    qint32 largo;  // -1: a text beyond ASCII
  };
  struct ClavesOrden {
    QByteArray bytes;
    std::vector<Clave> claves;
    std::vector<QByteArray> otros;  // texts beyond ASCII, as UTF-8
  };
  ClavesOrden clavesOrden(int columna) const;
  bool enOrdenAscii(int columna, Qt::SortOrder order) const;
  // Two stored rows ordered as their shown texts compare ignoring case.
  int comparaClaves(const ClavesOrden& c, int a, int b) const;
  int guardada(int fila) const { return m_orden.empty() ? fila : m_orden[static_cast<size_t>(fila)]; }
  bool marcaDe(int guardada) const { return !m_marcas.empty() && m_marcas[static_cast<size_t>(guardada)]; }
  void marcaGuardada(int guardada, bool si);
  void vacia();

  adodb::CellStore m_celdas;
  QStringList m_titulos;
  QStringList m_encabezados;
  int m_filas = 0;
  std::vector<int> m_orden;    // display row -> stored row; empty while rows show in load order
  std::vector<char> m_marcas;  // per stored row; empty while no row is marked
  std::vector<int> m_colores;  // per stored row; empty when no row has a colour
  bool m_casillas = false;
  bool m_llenando = false;
  QFont m_negrita;
};
