#pragma once
#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>
#include <vector>

#include "platform/adodb/CellStore.h"

// The rows of the grid lookup: the texts stay in one compact cell store (row by row), with a check mark,
// a text colour (bold when set) and a display order per row. Sorting only reorders the display order.
class ModeloFilasConsulta : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // A fill: reinicia (no rows, these columns), agregaFila for each row, termina (the views see it).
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
  void setTitulo(int columna, const QString& t);

 private:
  qint64 celda(int fila, int columna) const;
  adodb::CellStore m_celdas;
  QStringList m_titulos;
  std::vector<int> m_orden;      // display row -> stored row
  std::vector<char> m_marcas;    // per stored row
  std::vector<int> m_colores;    // per stored row
  bool m_casillas = false;
  bool m_llenando = false;
  QFont m_negrita;
};
