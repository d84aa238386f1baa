/*
 * Shows a modal tree lookup: a search box over a tree of codes, with Aceptar, Cancelar and Nueva
 * Busqueda buttons. Form_Load and arma rebuild the tree from the nodes that ArmarTreeVFamilias or
 * ArmarTreeVAutomatico make of sql. Typing jumps to a matching node, and F5 rewrites sql and
 * reloads. Accepting turns the current node, or every checked node, into ValorDevuelto or Valores,
 * according to CampoDevuelto. m_propagando stops itemChanged from being handled while the tree is
 * built or check marks are carried down.
 */
#include "lookup/ventanas/Lib_FrmCons3Tree.h"
#include "lookup/ventanas/TecladoConsulta.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/DB_Dll.h"
#include "data/ManejaError.h"
#include "lookup/ArbolConsulta.h"
#include "lookup/BusquedaConsulta.h"
#include "platform/adodb/Recordset.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/Utilidades.h"
#include "platform/ui/KeyCodes.h"

namespace {
// The data role that holds each node's key; accepting drops the key's first character to get the
// code.
constexpr int kRolClave = Qt::UserRole + 1;
// The depth limit for carrying a check mark down: six generations below the checked node; deeper
// nodes keep their own state.
constexpr int kNivelesMarcados = 6;
}  // namespace

Lib_FrmCons3Tree::Lib_FrmCons3Tree(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Lib_FrmCons3Tree"));
  setWindowTitle(QStringLiteral("Consulta..."));
  setSizeGripEnabled(true);
  CmbSearch = new QComboBox(this);
  CmbSearch->setObjectName(QStringLiteral("CmbSearch0"));
  CmbSearch->setEditable(true);
  CmbSearch->setInsertPolicy(QComboBox::NoInsert);
  CmbSearch->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
  CmbSearch->lineEdit()->setPlaceholderText(CmbSearch->toolTip());
  CmbSearch->installEventFilter(this);
  CmbSearch->lineEdit()->installEventFilter(this);
  TreeV = new QTreeWidget(this);
  TreeV->setObjectName(QStringLiteral("TreeV"));
  TreeV->setHeaderHidden(true);
  TreeV->setUniformRowHeights(true);
  TreeV->installEventFilter(this);
  auto* marco = new QFrame(this);
  marco->setObjectName(QStringLiteral("Frame1"));
  marco->setFrameShape(QFrame::StyledPanel);
  CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), marco);
  CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), marco);
  CmdNueva = new QPushButton(QStringLiteral("&Nueva Busqueda"), marco);
  auto* botones = new QHBoxLayout(marco);
  botones->addWidget(CmdAceptar);
  botones->addStretch(1);
  botones->addWidget(CmdCancelar);
  botones->addStretch(1);
  botones->addWidget(CmdNueva);
  for (QPushButton* b : {CmdAceptar, CmdCancelar, CmdNueva}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(120);
  }
  auto* todo = new QVBoxLayout(this);
  todo->addWidget(CmbSearch);
  todo->addWidget(TreeV, 1);
  todo->addWidget(marco);
  resize(520, 560);
  // The tree comes first for the focus: the window opens on it, the root selected.
  setTabOrder(TreeV, CmbSearch);
  setTabOrder(CmbSearch, CmdAceptar);

  connect(CmbSearch, &QComboBox::editTextChanged, this, [this] { CmbSearch_Change(); });
  connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
  connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
  connect(CmdNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
  connect(TreeV, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });
  // itemChanged also fires for every setCheckState made by arma and TreeV_NodeCheck, so
  // m_propagando keeps those from starting a new propagation.
  connect(TreeV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) {
    if (!m_propagando) TreeV_NodeCheck(n);
  });
}

// Children outlive this class's part of the object while QDialog destroys them.
Lib_FrmCons3Tree::~Lib_FrmCons3Tree() {
  // Removes the filters and connections so that eventFilter and the lambdas, which use this
  // class's members, cannot run while QDialog deletes the children.
  TreeV->removeEventFilter(this);
  TreeV->disconnect(this);
  CmbSearch->removeEventFilter(this);
  CmbSearch->lineEdit()->removeEventFilter(this);
  CmbSearch->disconnect(this);
}

QString Lib_FrmCons3Tree::clave(const QTreeWidgetItem* nodo) { return nodo ? nodo->data(0, kRolClave).toString() : QString(); }

void Lib_FrmCons3Tree::Form_Load() {
  // m_cargada is set first, so MuestraModal will not load again; Valores is replaced, which drops
  // the results of any earlier lookup.
  m_cargada = true;
  Valores = nuevaColeccion();
  arma();
}

void Lib_FrmCons3Tree::arma() {
  m_propagando = true;
  TreeV->clear();
  m_nodos.clear();
  QList<NodoArbol> nodos;
  rt::StepRunner pasos = PasosManejaError(QStringLiteral("FORM_LOAD"));
  pasos.step([&] {
    // The builder is chosen by whether the statement names v_ta_familias, in any case.
    nodos = sql.contains(QStringLiteral("v_ta_familias"), Qt::CaseInsensitive) ? ArmarTreeVFamilias(sql) : ArmarTreeVAutomatico(sql);
  });
  QHash<QString, QTreeWidgetItem*> porClave;
  for (const NodoArbol& n : nodos) {
    // A parent is found only among nodes already added, so a node whose parent key is empty or not
    // seen yet becomes a top-level item. If a key repeats, later children attach to the node added
    // last.
    QTreeWidgetItem* padre = porClave.value(n.clavePadre);
    auto* item = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(TreeV);
    item->setText(0, n.texto);
    item->setData(0, kRolClave, n.clave);
    if (CheckBoxes) item->setCheckState(0, Qt::Unchecked);
    porClave.insert(n.clave, item);
    m_nodos << item;
  }
  // The first node is expanded and made current, so the window opens on it.
  if (!m_nodos.isEmpty()) {
    m_nodos.first()->setExpanded(true);
    TreeV->setCurrentItem(m_nodos.first());
  }
  m_propagando = false;
}

void Lib_FrmCons3Tree::CmbSearch_Change() {
  const QString texto = CmbSearch->currentText();
  for (QTreeWidgetItem* n : m_nodos) {
    const QString t = n->text(0);
    // Splits at the first hyphen: "01 - Bebidas" gives code "01" and description "Bebidas". With
    // no hyphen, the code is empty and the whole text is the description. Empty search text
    // matches the first node.
    const qsizetype guion = t.indexOf(QLatin1Char('-'));
    const QString codigo = guion < 0 ? QString() : t.left(guion).trimmed();
    const QString descripcion = guion < 0 ? t : t.mid(guion + 1).trimmed();
    if (codigo.startsWith(texto, Qt::CaseInsensitive) || descripcion.startsWith(texto, Qt::CaseInsensitive)) {
      TreeV->setCurrentItem(n);
      TreeV->scrollToItem(n);
      return;
    }
  }
}

bool Lib_FrmCons3Tree::CmbSearch_KeyDown(int KeyCode) {
  if (KeyCode == ui::vbKeyF5) {
    // Text that EsBuscable rejects gets a warning, and the key is consumed without a search.
    if (!busqueda::EsBuscable(CmbSearch->currentText())) {
      rt::MsgBox(busqueda::MensajeNoBuscable, rt::vbExclamation, QStringLiteral("Aviso"));
      return true;
    }
    sql = busqueda::SentenciaF5Arbol(sql, CmbSearch->currentText());
    // Clearing the box fires CmbSearch_Change over the old nodes before Form_Load rebuilds the
    // tree from the rewritten sql.
    CmbSearch->setEditText(QString());
    SqlBase = sql;
    Form_Load();
    return true;
  }
  // These keys only move the focus to the tree; returning true consumes them, so this press does
  // not move the selection.
  if (KeyCode == ui::vbKeyDown || KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyPageDown || KeyCode == ui::vbKeyPageUp) {
    TreeV->setFocus();
    return true;
  }
  return false;
}

void Lib_FrmCons3Tree::CmdAceptar_Click() {
  rt::StepRunner pasos = PasosManejaError(QStringLiteral("CmdAceptar_Click"));
  const QString campo = CampoDevuelto.toUpper();
  // The stored value of the code, from the first table that has it; "" when none does.
  auto busca = [&](const QStringList& tablas, const QString& codigo) -> std::optional<QString> {
    for (const QString& t : tablas) {
      adodb::Recordset rs;
      // Tables are tried in order, and the first one that has the code wins; a null field gives
      // "".
      if (gDB().ExisteEnTabla(t, codigo, campo, &rs, 8, QString(), true)) return gUtil().TextoNoNulo(rs.Fields(CampoDevuelto).Value());
    }
    return std::nullopt;
  };
  // Single pick: for example, CODIGO looks in TA_CCOSTO, then MA_CUENTAS. Any other field leaves
  // the step with ValorDevuelto unchanged, and a code found nowhere gives "".
  if (!CheckBoxes) {
    pasos.step([&] {
      QTreeWidgetItem* n = TreeV->currentItem();
      if (!n) rt::raise(rt::errObjectNotSet);
      const QString codigo = clave(n).mid(1);
      QStringList tablas;
      if (campo == QLatin1String("IDFAMILIA")) tablas = {QStringLiteral("@admin_V_TA_FAMILIAS")};
      else if (campo == QLatin1String("IDPOSICION")) tablas = {QStringLiteral("MA_POSICIONES")};
      else if (campo == QLatin1String("CODIGO")) tablas = {QStringLiteral("TA_CCOSTO"), QStringLiteral("MA_CUENTAS")};
      else return;
      ValorDevuelto = busca(tablas, codigo).value_or(QString());
    });
  } else {
    pasos.step([&] {
      // Valores may have been reset by a cancel. For IDFAMILIA and CODIGO, the trimmed code itself
      // is added; for IDPOSICION, only a value that was found is added.
      if (!Valores) Valores = nuevaColeccion();
      for (QTreeWidgetItem* n : m_nodos) {
        if (n->checkState(0) != Qt::Checked) continue;
        const QString codigo = clave(n).mid(1);
        if (campo == QLatin1String("IDFAMILIA") || campo == QLatin1String("CODIGO")) {
          Valores->append(codigo.trimmed());
        } else if (campo == QLatin1String("IDPOSICION")) {
          if (const std::optional<QString> v = busca({QStringLiteral("MA_POSICIONES")}, codigo)) Valores->append(*v);
        }
      }
    });
  }
  // While pasos reports steps left, the window is not accepted and stays open.
  if (pasos.left()) return;
  QDialog::accept();
}

void Lib_FrmCons3Tree::CmdCancelar_Click() {
  // Clears both results; reject routes here, so Escape and the close box cancel the same way.
  ValorDevuelto = QString();
  Valores.reset();
  QDialog::reject();
}

void Lib_FrmCons3Tree::reject() { CmdCancelar_Click(); }

// Rebuilds from the current sql but, unlike Form_Load, keeps Valores and the search box's text.
void Lib_FrmCons3Tree::CmdNueva_Click() { arma(); }

void Lib_FrmCons3Tree::TreeV_NodeCheck(QTreeWidgetItem* nodo) {
  if (!nodo) return;
  m_propagando = true;
  // Each child takes its parent's new state, then passes it to its own children. Calls run from
  // nivel 1 to 6 and return at 7.
  const std::function<void(QTreeWidgetItem*, int)> baja = [&](QTreeWidgetItem* padre, int nivel) {
    if (nivel > kNivelesMarcados) return;
    for (int i = 0; i < padre->childCount(); ++i) {
      QTreeWidgetItem* hijo = padre->child(i);
      hijo->setCheckState(0, padre->checkState(0));
      baja(hijo, nivel + 1);
    }
  };
  baja(nodo, 1);
  m_propagando = false;
}

void Lib_FrmCons3Tree::MuestraModal() {
  // The tree is loaded only on the first show.
  if (!m_cargada) Form_Load();
  TreeV->setFocus(Qt::OtherFocusReason);
  exec();
}

// On the tree, a typed character goes to the search box as if typed there (codes and descriptions are
// searched alike), and F5 searches with the box's text; Enter accepts; Space checks a node.
bool Lib_FrmCons3Tree::teclaArbol(QKeyEvent* k) {
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    CmdAceptar_Click();
    return true;
  }
  if (k->key() == Qt::Key_F5 && k->modifiers() == Qt::NoModifier) return CmbSearch_KeyDown(ui::vbKeyF5);
  const QString texto = TextoTecleado(k);
  // With check boxes, Space goes to the tree to toggle the check. Keys that type no text also go
  // to the tree, for navigation.
  if (texto.isEmpty() || (texto[0] == QLatin1Char(' ') && CheckBoxes)) return false;
  AgregaABusqueda(CmbSearch, texto);
  return true;
}

bool Lib_FrmCons3Tree::eventFilter(QObject* o, QEvent* e) {
  if (o == TreeV && e->type() == QEvent::KeyPress && teclaArbol(static_cast<QKeyEvent*>(e))) return true;
  if ((o == CmbSearch || o == CmbSearch->lineEdit()) && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Enter in the search box accepts the tree's current node, not the typed text.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      CmdAceptar_Click();
      return true;
    }
    if (CmbSearch_KeyDown(ui::vbKeyCode(k))) return true;
  }
  return QDialog::eventFilter(o, e);
}
