#pragma once
#include <QDialog>
#include <QList>

#include "lookup/VentanasConsulta.h"

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The tree lookup window: codes shown as a hierarchy (families, or parents found from code prefixes),
// one search box that jumps to a code or description, F5 to search descriptions on the server, one pick or
// several check marks that carry down to the children.
class Lib_FrmCons3Tree : public QDialog, public VentanaConsultaArbol {
  Q_OBJECT
 public:
  explicit Lib_FrmCons3Tree(QWidget* parent = nullptr);
  ~Lib_FrmCons3Tree() override;

  void MuestraModal() override;

  void Form_Load();
  void CmbSearch_Change();
  bool CmbSearch_KeyDown(int KeyCode);
  void CmdAceptar_Click();
  void CmdCancelar_Click();
  void CmdNueva_Click();
  void TreeV_NodeCheck(QTreeWidgetItem* nodo);

  QTreeWidget* arbol() const { return TreeV; }
  QComboBox* cajaBusqueda() const { return CmbSearch; }
  // Nodes in the order they were added (the root first).
  const QList<QTreeWidgetItem*>& nodos() const { return m_nodos; }
  static QString clave(const QTreeWidgetItem* nodo);

  void reject() override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void arma();
  bool teclaArbol(class QKeyEvent* k);

  QString SqlBase;
  bool m_cargada = false;
  bool m_propagando = false;
  QTreeWidget* TreeV = nullptr;
  QComboBox* CmbSearch = nullptr;
  QPushButton *CmdAceptar = nullptr, *CmdCancelar = nullptr, *CmdNueva = nullptr;
  QList<QTreeWidgetItem*> m_nodos;
};
