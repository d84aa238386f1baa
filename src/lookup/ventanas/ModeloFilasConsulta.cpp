#include "lookup/ventanas/ModeloFilasConsulta.h"

#include <QColor>
#include <algorithm>

void ModeloFilasConsulta::reinicia(const QStringList& titulos) {
  if (!m_llenando) beginResetModel();
  m_titulos = titulos;
  m_celdas.clear();
  m_orden.clear();
  m_marcas.clear();
  m_colores.clear();
  m_negrita.setBold(true);
  m_llenando = true;
}

void ModeloFilasConsulta::termina() {
  if (!m_llenando) return;
  m_llenando = false;
  endResetModel();
}

void ModeloFilasConsulta::agregaFila(const QStringList& celdas, bool marcada, int rgb) {
  const bool avisa = !m_llenando;
  const int n = static_cast<int>(m_orden.size());
  if (avisa) beginInsertRows({}, n, n);
  for (int c = 0; c < m_titulos.size(); ++c) {
    const QByteArray u = celdas.value(c).toUtf8();
    m_celdas.appendText(u.constData(), static_cast<int>(u.size()));
  }
  m_orden.push_back(n);
  m_marcas.push_back(marcada ? 1 : 0);
  m_colores.push_back(rgb);
  if (avisa) endInsertRows();
}

void ModeloFilasConsulta::setCasillas(bool si) {
  if (m_llenando) {
    m_casillas = si;
    return;
  }
  if (si == m_casillas) return;
  beginResetModel();
  m_casillas = si;
  endResetModel();
}

int ModeloFilasConsulta::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_orden.size());
}
int ModeloFilasConsulta::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_titulos.size()); }

qint64 ModeloFilasConsulta::celda(int fila, int columna) const {
  return static_cast<qint64>(m_orden[static_cast<size_t>(fila)]) * m_titulos.size() + columna;
}

QString ModeloFilasConsulta::texto(int fila, int columna) const {
  if (fila < 0 || fila >= rowCount() || columna < 0 || columna >= columnCount()) return QString();
  return m_celdas.at(celda(fila, columna)).toString();
}

void ModeloFilasConsulta::setTexto(int fila, int columna, const QString& t) {
  if (fila < 0 || fila >= rowCount() || columna < 0 || columna >= columnCount()) return;
  m_celdas.set(celda(fila, columna), rt::Value(t));
  emit dataChanged(index(fila, columna), index(fila, columna));
}

bool ModeloFilasConsulta::marcada(int fila) const {
  return fila >= 0 && fila < rowCount() && m_marcas[static_cast<size_t>(m_orden[static_cast<size_t>(fila)])];
}

void ModeloFilasConsulta::setMarcada(int fila, bool si) {
  if (fila < 0 || fila >= rowCount()) return;
  m_marcas[static_cast<size_t>(m_orden[static_cast<size_t>(fila)])] = si ? 1 : 0;
  emit dataChanged(index(fila, 0), index(fila, 0), {Qt::CheckStateRole});
}

void ModeloFilasConsulta::setTitulo(int columna, const QString& t) {
  if (columna < 0 || columna >= m_titulos.size()) return;
  m_titulos[columna] = t;
  emit headerDataChanged(Qt::Horizontal, columna, columna);
}

QVariant ModeloFilasConsulta::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int guardada = m_orden[static_cast<size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return texto(index.row(), index.column());
    case Qt::ToolTipRole: {
      const QString t = texto(index.row(), index.column());
      return t.size() > 40 ? QVariant(t) : QVariant();
    }
    case Qt::CheckStateRole:
      if (!m_casillas || index.column() != 0) return {};
      return m_marcas[static_cast<size_t>(guardada)] ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole: {
      const int c = m_colores[static_cast<size_t>(guardada)];
      return c < 0 ? QVariant() : QVariant(QColor(QRgb(c)));
    }
    case Qt::FontRole:
      return m_colores[static_cast<size_t>(guardada)] < 0 ? QVariant() : QVariant(m_negrita);
    default:
      return {};
  }
}

bool ModeloFilasConsulta::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::CheckStateRole || !m_casillas) return false;
  setMarcada(index.row(), value.toInt() == Qt::Checked);
  return true;
}

Qt::ItemFlags ModeloFilasConsulta::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (m_casillas && index.column() == 0) f |= Qt::ItemIsUserCheckable;
  return f;
}

QVariant ModeloFilasConsulta::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole) return m_titulos.value(section);
  return QAbstractTableModel::headerData(section, o, role);
}

void ModeloFilasConsulta::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= columnCount()) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList antes = persistentIndexList();
  std::vector<int> guardadas;
  for (const QModelIndex& i : antes) guardadas.push_back(m_orden[static_cast<size_t>(i.row())]);
  // Texts are read once; comparing cell by cell would decode each text many times.
  std::vector<QString> claves(m_orden.size());
  for (size_t r = 0; r < m_orden.size(); ++r)
    claves[static_cast<size_t>(m_orden[r])] = m_celdas.at(static_cast<qint64>(m_orden[r]) * m_titulos.size() + column).toString();
  std::stable_sort(m_orden.begin(), m_orden.end(), [&](int a, int b) {
    const int c = claves[static_cast<size_t>(a)].compare(claves[static_cast<size_t>(b)], Qt::CaseInsensitive);
    return order == Qt::AscendingOrder ? c < 0 : c > 0;
  });
  std::vector<int> posicion(m_orden.size());
  for (size_t r = 0; r < m_orden.size(); ++r) posicion[static_cast<size_t>(m_orden[r])] = static_cast<int>(r);
  QModelIndexList despues;
  for (int k = 0; k < antes.size(); ++k)
    despues << index(posicion[static_cast<size_t>(guardadas[static_cast<size_t>(k)])], antes[k].column());
  changePersistentIndexList(antes, despues);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
