/*
 * The grid lookup dialog. It runs the statement in `sql`, shows its rows through
 * ModeloFilasConsulta with a search box above each column, and on accept fills ValorDevuelto or
 * Valores. Form_Load reads the columns (Encolumnar), the caller's captions (ColumnasDelLlamador)
 * and the cells with colours and checks (Leer), then applies stored widths and sizes the window.
 * It runs once, on first need, from DesmarcaTodas, MuestraModal or ListaOpciones, guarded by
 * m_cargada. Keys reach the handlers through eventFilter on the list and the boxes; F5 rewrites
 * sql and reloads, and Reinicia returns the object to a new window's state so it can be reused.
 */
#include "lookup/ventanas/Lib_FrmCons3.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "data/AjustesDatos.h"
#include "data/DB_Dll.h"
#include "data/ManejaError.h"
#include "data/SqlLiterals.h"
#include "lookup/AnchosColumnas.h"
#include "lookup/BusquedaConsulta.h"
#include "lookup/ventanas/LanzaPrograma.h"
#include "lookup/ventanas/ModeloFilasConsulta.h"
#include "lookup/ventanas/PintorCeldasLista.h"
#include "lookup/ventanas/TecladoConsulta.h"
#include "platform/adodb/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/Utilidades.h"
#include "platform/ui/CachedScrollBar.h"
#include "platform/ui/KeyCodes.h"

namespace {

const QString kAyudaBusqueda = QStringLiteral("F5 realiza nueva busqueda");

// The focused search box is painted cyan, whatever the skin, so the user sees which column a typed
// letter searches.
void pintaCaja(QComboBox* c, bool foco) {
  // An empty style sheet hands the box back to the skin.
  c->setStyleSheet(foco ? QStringLiteral("QComboBox { background: #00ffff; color: black; }") : QString());
}

// The list takes the input method's text, so that a dead key typed on it composes with the letter after it
// (eventFilter hands the text to the search box). A view takes it only on an editable row of its own.
class ListaConTecleo : public QTableView {
 public:
  using QTableView::QTableView;
  // Claims input-method support for the whole view, so composed text reaches eventFilter even with
  // no editor open.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
    return query == Qt::ImEnabled ? QVariant(true) : QTableView::inputMethodQuery(query);
  }
};

}  // namespace

// Widgets are built once; the size and sort indicator captured at the end are what Reinicia
// restores.
Lib_FrmCons3::Lib_FrmCons3(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Lib_FrmCons3"));
  setWindowTitle(QStringLiteral("Consulta..."));
  setSizeGripEnabled(true);

  Label1 = new QLabel(QStringLiteral("CONSULTA"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont titulo = Label1->font();
  titulo.setBold(true);
  titulo.setPointSize(titulo.pointSize() + 2);
  Label1->setFont(titulo);
  CmdTodos = new QPushButton(QStringLiteral("&Marcar"), this);
  CmdTodos->setObjectName(QStringLiteral("CmdTodos"));
  CmdNuevo = new QPushButton(QStringLiteral("N&uevo"), this);
  CmdNuevo->setObjectName(QStringLiteral("CmdNuevo"));
  // Neither button takes Enter as the default button.
  for (QPushButton* b : {CmdTodos, CmdNuevo}) b->setAutoDefault(false);

  picFields = new QWidget(this);
  picFields->setObjectName(QStringLiteral("picFields"));
  ListView1 = new ListaConTecleo(this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setHorizontalScrollBar(new ui::CachedScrollBar(Qt::Horizontal));
  ListView1->setVerticalScrollBar(new ui::CachedScrollBar(Qt::Vertical));
  m_modelo = new ModeloFilasConsulta(this);
  ListView1->setModel(m_modelo);
  ListView1->setItemDelegate(new PintorCeldasLista(ListView1));
  // A table view keeps nothing per row, so a large result costs the view no memory or time of its own.
  ListView1->verticalHeader()->hide();
  ListView1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ListView1->setShowGrid(false);
  ListView1->setWordWrap(false);
  ListView1->setCornerButtonEnabled(false);
  ListView1->setAlternatingRowColors(true);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);  // texts are never edited in place
  ListView1->setTabKeyNavigation(false);                          // Tab leaves the list for the buttons, as in every other control
  ListView1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  ListView1->horizontalHeader()->setStretchLastSection(false);
  ListView1->horizontalHeader()->setSectionsClickable(true);
  ListView1->horizontalHeader()->setSectionsMovable(false);
  QFont negrita = ListView1->font();
  negrita.setBold(true);
  negrita.setPointSize(10);
  ListView1->setFont(negrita);
  // Every row is the bold font's height plus 4 px, and the Fixed mode stops per-row resizing.
  ListView1->verticalHeader()->setDefaultSectionSize(QFontMetrics(negrita).height() + 4);
  ListView1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ListView1->horizontalHeader()->setHighlightSections(false);
  // Key and input-method events of the list pass through eventFilter before the view sees them.
  ListView1->installEventFilter(this);

  Frame1 = new QFrame(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setFrameShape(QFrame::StyledPanel);
  CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), Frame1);
  CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
  CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), Frame1);
  CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
  CmdNueva = new QPushButton(QStringLiteral("&Nueva Busqueda"), Frame1);
  CmdNueva->setObjectName(QStringLiteral("CmdNueva"));
  // Enter belongs to the list and the search boxes, which accept through their own handlers.
  for (QPushButton* b : {CmdAceptar, CmdCancelar, CmdNueva}) {
    b->setAutoDefault(false);
    // Each button is at least 120 px wide, or wider if its text needs it.
    b->setMinimumWidth(qMax(120, b->sizeHint().width()));
  }
  m_botones = new QHBoxLayout(Frame1);
  m_botones->addWidget(CmdAceptar);
  m_botones->addStretch(1);
  m_botones->addWidget(CmdCancelar);
  m_botones->addStretch(1);
  m_botones->addWidget(CmdNueva);

  auto* arriba = new QHBoxLayout;
  arriba->addWidget(Label1, 1);
  arriba->addWidget(CmdTodos);
  arriba->addWidget(CmdNuevo);
  auto* todo = new QVBoxLayout(this);
  todo->addLayout(arriba);
  todo->addWidget(picFields);
  todo->setSpacing(4);
  todo->addWidget(ListView1, 1);
  todo->addWidget(Frame1);

  // At least one box always exists from here on, so its size hint sets the strip's height and
  // later code may use box 0.
  caja(0);
  picFields->setFixedHeight(CmbSearch[0]->sizeHint().height());
  // Tab goes from the search boxes to the list and its buttons; "Marcar" and "Nuevo", placed first on the
  // window, come last so that neither takes the focus when the window opens.
  setTabOrder(CmdNueva, CmdTodos);
  setTabOrder(CmdTodos, CmdNuevo);

  connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
  connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
  connect(CmdNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
  connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
  connect(CmdTodos, &QPushButton::clicked, this, [this] { CmdTodos_Click(); });
  // A double-click accepts, as Enter does.
  connect(ListView1, &QTableView::doubleClicked, this, [this] { CmdAceptar_Click(); });
  connect(ListView1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ListView1_ColumnClick(c); });
  // The boxes follow the columns on resize, on layout changes and on horizontal scroll.
  connect(ListView1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { colocaCajas(); });
  connect(ListView1->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { colocaCajas(); });
  connect(ListView1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { colocaCajas(); });
  // Handled by Form_KeyDown, which acts only in article lookups.
  auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
  connect(f12, &QShortcut::activated, this, [this] { Form_KeyDown(ui::vbKeyF12); });
  // The new window's size and sort indicator, restored by Reinicia.
  m_tamanoNuevo = size();
  m_indicadorNuevo = ListView1->horizontalHeader()->sortIndicatorSection();
  m_ordenIndicadorNuevo = ListView1->horizontalHeader()->sortIndicatorOrder();
}

namespace {
// The variables the lookup class sets, with the values of a new window.
struct VariablesNuevas final : VentanaConsultaGrilla {
  // Empty bodies only so the struct can be built; Reinicia copies just its variables.
  void DesmarcaTodas() override {}
  void MuestraModal() override {}
  void Descarga() override {}
};
}  // namespace

void Lib_FrmCons3::Reinicia() {
  // Hidden first, so the clearing below is never shown.
  hide();
  // Assigning to the base part resets every public variable and result to its default, with
  // Valores and Cantidades back to nullptr.
  static_cast<VentanaConsultaGrilla&>(*this) = VariablesNuevas();
  static_cast<EstadoConsultaGrilla&>(*this) = EstadoConsultaGrilla();
  m_modelo->reinicia({});
  m_modelo->setCasillas(false);
  m_modelo->termina();
  for (int i = 0; i < CmbSearch.size(); ++i) {
    // Without the blocker, clearing the text would fire CmbSearch_Change.
    const QSignalBlocker callada(CmbSearch[i]);
    CmbSearch[i]->setEditText(QString());
    // Repainted only when the cyan style is on.
    if (!CmbSearch[i]->styleSheet().isEmpty()) pintaCaja(CmbSearch[i], false);
    // Boxes are kept, not deleted; with no columns, colocaCajas shows only box 0.
    m_camposCajas[i].clear();
  }
  QHeaderView* h = ListView1->horizontalHeader();
  h->setSortIndicatorShown(false);
  h->setSortIndicator(m_indicadorNuevo, m_ordenIndicadorNuevo);
  setWindowTitle(QStringLiteral("Consulta..."));
  // Undoes what ListaOpciones changed.
  CmdNueva->show();
  cancelaBotonNueva(false);
  resize(m_tamanoNuevo);
  colocaCajas();
}

// Children outlive this class's part of the object while QDialog destroys them: nothing of theirs may
// call back into it.
Lib_FrmCons3::~Lib_FrmCons3() {
  ListView1->removeEventFilter(this);
  ListView1->horizontalHeader()->disconnect(this);
  ListView1->horizontalScrollBar()->disconnect(this);
  for (QComboBox* c : CmbSearch) {
    c->removeEventFilter(this);
    c->lineEdit()->removeEventFilter(this);
    c->disconnect(this);
  }
}

// 1440 twips make an inch; at 96 dpi, 50 twips is qRound(3.33) = 3 px.
int Lib_FrmCons3::pixeles(double enTwips) const { return qRound(enTwips * logicalDpiX() / 1440.0); }
double Lib_FrmCons3::twips(int enPixeles) const { return enPixeles * 1440.0 / logicalDpiX(); }

// Creates boxes up to index i on demand, so caja(i) is valid for any i ≥ 0. Each new box gets an
// empty field name, keeping m_camposCajas as long as CmbSearch, and a tab position after the box
// before it.
QComboBox* Lib_FrmCons3::caja(int i) {
  while (CmbSearch.size() <= i) {
    const int n = static_cast<int>(CmbSearch.size());
    auto* c = new QComboBox(picFields);
    c->setObjectName(QStringLiteral("CmbSearch%1").arg(n));
    // Editable with a line edit of its own: the list that drops down is made only if it is ever opened
    // (setEditable makes it at once, and a box costs a third less without it).
    auto* texto = new QLineEdit(c);
    // The line edit takes the box's palette so it looks like the box.
    texto->setPalette(c->palette());
    // The boxes hold no items, so the completer a box makes on its list would never complete anything: one
    // with no list, set first, takes its place and spares the box a model proxy tied to that list.
    auto* completa = new QCompleter(texto);
    completa->setCaseSensitivity(Qt::CaseInsensitive);
    completa->setCompletionMode(QCompleter::InlineCompletion);
    texto->setCompleter(completa);
    c->setLineEdit(texto);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setToolTip(kAyudaBusqueda);
    c->lineEdit()->setPlaceholderText(kAyudaBusqueda);
    c->installEventFilter(this);
    c->lineEdit()->installEventFilter(this);
    // n is captured by value, so each box searches its own column.
    connect(c, &QComboBox::editTextChanged, this, [this, n] { CmbSearch_Change(n); });
    if (n > 0) setTabOrder(CmbSearch[n - 1], c);
    CmbSearch << c;
    m_camposCajas << QString();
  }
  return CmbSearch[i];
}

// Each box sits over its column's viewport x and is 50 twips narrower, at least 16 px; at 96 dpi a
// 100 px column gets a 97 px box. Boxes past the last column are hidden, except box 0 when there
// are no columns, which then spans the viewport (at least 80 px).
void Lib_FrmCons3::colocaCajas() {
  QHeaderView* h = ListView1->horizontalHeader();
  // The frame shifts the viewport inside the list.
  const int desde = ListView1->frameWidth();
  for (int i = 0; i < CmbSearch.size(); ++i) {
    QComboBox* c = CmbSearch[i];
    if (i >= m_modelo->columnCount()) {
      c->setVisible(i == 0 && m_modelo->columnCount() == 0);
      if (c->isVisible()) c->setGeometry(desde, 0, qMax(80, ListView1->viewport()->width()), picFields->height());
      continue;
    }
    const int x = desde + h->sectionViewportPosition(i);
    c->setGeometry(x, 0, qMax(16, h->sectionSize(i) - pixeles(50)), picFields->height());
    c->setVisible(true);
  }
}

// ---------------------------------------------------------------- loading

void Lib_FrmCons3::Form_Load() {
  // Set first, so the callers that load on demand never load twice.
  m_cargada = true;
  rt::StepRunner pasos = PasosManejaError(QStringLiteral("FORM_LOAD"));
  // Any statement containing "articulos" in any case, VT_MA_ARTICULOS included.
  EsConsultaArticulos = sql.contains(QStringLiteral("articulos"), Qt::CaseInsensitive);
  // Every load, a reload by F5 or Nueva Busqueda included, starts from empty collections.
  Valores = nuevaColeccion();
  Cantidades = nuevaColeccion();
  m_modelo->reinicia({});
  // With no statement the list stays empty, with box 0 spanning it.
  if (sql.trimmed().isEmpty()) {
    m_modelo->termina();
    colocaCajas();
    gUtil().PreparaFormulario(this, false);
    return;
  }
  // The space is appended before SqlInicial and SqlBase are taken from sql.
  sql += QLatin1Char(' ');
  TablaConsulta = busqueda::TablaConsulta(sql);
  // Only the first load after a reset fills it; CmdNueva_Click goes back to it.
  if (SqlInicial.isEmpty()) SqlInicial = sql;
  SqlBase = sql;

  adodb::Recordset rs;
  // The data layer reports a statement it cannot run; the window then stays usable without rows.
  pasos.step([&] { gDB().AbrirRecordset(sql, rs); });
  const bool abierta = rs.State() != 0;
  // Checkboxes are set before the cells are loaded.
  m_modelo->setCasillas(CheckBoxes);
  if (abierta) {
    Encolumnar(rs);
    pasos.step([&] { ColumnasDelLlamador(); });
    // Leer runs only when pasos.left() is false after the steps above.
    if (!pasos.left()) Leer(rs);
  }
  m_modelo->termina();
  // Widths are applied only after termina, when the view knows the new columns, and then cleared
  // so a later load does not reuse them.
  for (int i = 0; i < m_anchosColumnas.size(); ++i) ListView1->horizontalHeader()->resizeSection(i, m_anchosColumnas[i]);
  m_anchosColumnas.clear();
  if (OrdenarPorLwv && m_modelo->columnCount() > 0) {
    // An unset indicator is -1, so column 0 is used.
    m_modelo->sort(ListView1->horizontalHeader()->sortIndicatorSection() >= 0 ? ListView1->horizontalHeader()->sortIndicatorSection() : 0,
                   m_ordenAscendente ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
  // Setting the text fires CmbSearch_Change, which selects the matching row; otherwise the first
  // row is selected.
  if (!FiltroInicial.trimmed().isEmpty()) caja(0)->setEditText(FiltroInicial);
  else if (m_modelo->rowCount() > 0) seleccionaFila(0);
  if (rs.State() != 0) gDB().CierraRecordset(rs);
  // Runs after the widths from types and the caller, so stored widths override them; the window is
  // sized last, once all widths are known.
  pasos.step([&] { LeeAnchos(); });
  pasos.step([&] { CalcularAncho(); });
  gUtil().PreparaFormulario(this, false);
}

void Lib_FrmCons3::Encolumnar(adodb::Recordset& rs) {
  const int n = rs.fields().Count();
  const bool articulos = busqueda::ConTitulosDePrecios(sql);
  // "@10" in ValoresDefault selects the other width rule.
  const bool ancho10 = ValoresDefault.compare(QStringLiteral("@10"), Qt::CaseInsensitive) == 0;
  QStringList titulos;
  QList<int> anchos;
  const QFontMetrics fm(ListView1->font());
  try {
    for (int i = 0; i < n; ++i) {
      adodb::Field& f = rs.Fields(i);
      const int w = busqueda::AnchoEnLetras(f.Type(), f.DefinedSize(), articulos, ancho10);
      // Box, field name and caption are set together per column; a caption may differ from the
      // field name.
      caja(i);
      m_camposCajas[i] = f.Name();
      QString titulo = f.Name();
      if (articulos) {
        // Compiled once. In article lookups PRECIO3, for example, shows the setting NOM_PCLASE3 as
        // its caption.
        static const QRegularExpression precio(QStringLiteral("^PRECIO([1-8])$"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = precio.match(f.Name());
        if (m.hasMatch()) titulo = LeeConfiguracion(QStringLiteral("NOM_PCLASE") + m.captured(1));
      }
      titulos << titulo;
      // Width is the advance of w letters "X" in the list font.
      anchos << fm.horizontalAdvance(QString(w, QLatin1Char('X')));
    }
  } catch (const std::exception& e) {
    // The columns end where the failure was; the rows are read all the same.
    rt::MsgBox(rt::errorRecordOf(e).description, rt::vbOKOnly);
  }
  m_modelo->reinicia(titulos);
  m_anchosColumnas = anchos;  // applied once the view knows the new columns
}

// An empty header keeps the field name. Caller entries match by field name in any case, and the
// last match wins; letras, when set, replaces the width with that many "X" (10 gives the width of
// "XXXXXXXXXX").
void Lib_FrmCons3::ColumnasDelLlamador() {
  QStringList encabezados;
  const QFontMetrics fm(ListView1->font());
  for (int i = 0; i < m_modelo->columnCount(); ++i) {
    encabezados << QString();
    for (const ColumnaConsulta& c : Columnas) {
      if (c.campo.compare(m_camposCajas.value(i), Qt::CaseInsensitive) != 0) continue;
      encabezados[i] = c.titulo;
      if (c.letras > 0 && i < m_anchosColumnas.size()) m_anchosColumnas[i] = fm.horizontalAdvance(QString(c.letras, QLatin1Char('X')));
    }
  }
  m_modelo->setEncabezados(encabezados);
}

void Lib_FrmCons3::Leer(adodb::Recordset& rs) {
  // An empty result leaves the columns with no rows.
  if (rs.Bof() && rs.Eof()) return;
  const adodb::Fields& campos = rs.fields();
  const int n = campos.Count();
  // Colours only when they are shown; a record with one field is never painted.
  const bool pinta = EsConsultaArticulos && MuestraStock.compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0 && n > 1;
  // Colouring needs both columns; a missing one gives -1 and no colour.
  const int colPP = pinta ? campos.indexOf(QStringLiteral("PUNTOPEDIDO")) : -1;
  const int colStock = pinta ? campos.indexOf(QStringLiteral("Stock")) : -1;
  // Rows are pre-checked only in multi-select, by the CampoDevuelto column.
  const int colDevuelto = CheckBoxes ? campos.indexOf(CampoDevuelto) : -1;
  QStringList titulos;
  for (int i = 0; i < n; ++i) titulos << m_modelo->titulo(i);
  m_modelo->carga(titulos, rs.TakeCells());
  const Utilidades& u = gUtil();
  const int filas = m_modelo->rowCount();
  for (int r = 0; r < filas; ++r) {
    if (colPP >= 0 && colStock >= 0)
      m_modelo->colorCargado(
          r, busqueda::ColorRgb(busqueda::ColorStock(m_modelo->valorCargado(r, colPP), m_modelo->valorCargado(r, colStock), StkNivel1,
                                                     StkNivel2, StkNivel3, StkNivel4)));
    if (colDevuelto >= 0)
      m_modelo->marcaCargada(r,
                             ValoresDefault.contains(u.TextoNoNulo(m_modelo->valorCargado(r, colDevuelto)).trimmed(), Qt::CaseInsensitive));
  }
}

// Widths are stored per TablaConsulta in twips; a column with no stored value keeps its width.
void Lib_FrmCons3::LeeAnchos() {
  const QList<std::optional<double>> anchos =
      LeeAnchosColumnas(gUtil().AgregaBarra(RutaAplicacion()), TablaConsulta, m_modelo->columnCount());
  for (int i = 0; i < anchos.size(); ++i)
    if (anchos[i]) ListView1->horizontalHeader()->resizeSection(i, pixeles(*anchos[i]));
}

// The list needs its columns plus 360 twips and both frames. If that plus 360 more fits the
// screen, the window is the list plus 280 twips; otherwise it is the screen less 480. At 96 dpi,
// 600 px of columns and a 1 px frame give 626, and 626+24 < 1920 makes the window 645 px. The
// height is at least 6000 twips (400 px).
void Lib_FrmCons3::CalcularAncho() {
  int total = 0;
  for (int i = 0; i < m_modelo->columnCount(); ++i) total += ListView1->horizontalHeader()->sectionSize(i);
  const int lista = total + pixeles(360) + 2 * ListView1->frameWidth();
  const QScreen* pantalla = screen();
  const int anchoPantalla = pantalla ? pantalla->availableGeometry().width() : 1024;
  const int ancho = lista + pixeles(360) < anchoPantalla ? lista + pixeles(280) : anchoPantalla - pixeles(480);
  resize(qMax(ancho, minimumSizeHint().width()), qMax(height(), pixeles(6000)));
  colocaCajas();
}

// ---------------------------------------------------------------- searching

int Lib_FrmCons3::Busqueda(int Clave, const QString& QueValor) const { return m_modelo->buscaPrefijo(Clave < 1 ? 0 : Clave, QueValor) + 1; }

// Returns the 1-based position of the column whose trimmed caption matches in any case, or 0 when
// none does; "Cantidad" in the fourth column gives 4.
int Lib_FrmCons3::IndiceColumna(const QString& Columna) const {
  const QString buscada = Columna.trimmed();
  for (int i = 0; i < m_modelo->columnCount(); ++i)
    if (m_modelo->titulo(i).trimmed().compare(buscada, Qt::CaseInsensitive) == 0) return i + 1;
  return 0;
}

int Lib_FrmCons3::filaSeleccionada() const {
  const QModelIndexList s = ListView1->selectionModel()->selectedRows();
  // The list is single-selection, so there is at most one selected row.
  return s.isEmpty() ? -1 : s.first().row();
}

void Lib_FrmCons3::seleccionaFila(int fila) {
  const QModelIndex i = m_modelo->index(fila, 0);
  // A row out of range is ignored.
  if (!i.isValid()) return;
  ListView1->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ListView1->scrollTo(i);
}

void Lib_FrmCons3::CmbSearch_Change(int Index) {
  // Busqueda is 1-based, with 0 for no match, so a failed search leaves the selection as it was.
  const int r = Busqueda(Index, caja(Index)->currentText());
  if (r != 0) seleccionaFila(r - 1);
}

// A return of true means the key is consumed.
bool Lib_FrmCons3::CmbSearch_KeyDown(int Index, int KeyCode, int Shift) {
  Q_UNUSED(Shift);
  if (KeyCode == ui::vbKeyF5) {
    QComboBox* c = caja(Index);
    // Text that EsBuscable rejects only shows the warning; sql stays as it is.
    if (!busqueda::EsBuscable(c->currentText())) {
      rt::MsgBox(busqueda::MensajeNoBuscable, rt::vbExclamation, QStringLiteral("Aviso"));
      return true;
    }
    // The new statement is built from the current sql, SqlBase, and this box's field and text.
    sql = busqueda::SentenciaF5(sql, SqlBase, m_camposCajas.value(Index), c->currentText(), CfgUsaConsultaLIKE);
    // The box is cleared before the reload, and focus returns to it afterwards.
    c->setEditText(QString());
    SqlBase = sql;
    Form_Load();
    c->setFocus();
    return true;
  }
  // The list's own handler does nothing with these keys: the row the search chose stays chosen.
  if (KeyCode == ui::vbKeyDown || KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyPageDown || KeyCode == ui::vbKeyPageUp) {
    ListView1->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- list keys

bool Lib_FrmCons3::ListView1_KeyDown(int KeyCode, int Shift, const QString& texto) {
  // Space is consumed in multi-select even with no selected row.
  if (KeyCode == ui::vbKeySpace && CheckBoxes) {
    const int f = filaSeleccionada();
    if (f >= 0) m_modelo->setMarcada(f, !m_modelo->marcada(f));
    return true;
  }
  if (KeyCode == ui::vbKeyReturn) {
    CmdAceptar_Click();
    return true;
  }
  // Insert and Delete are consumed only when a quantity column is used; otherwise they fall
  // through.
  if ((KeyCode == ui::vbKeyInsert || KeyCode == ui::vbKeyDelete) && UsaCantidades) {
    teclaCantidad(KeyCode, Shift);
    return true;
  }
  // Always a valid box index, because box 0 exists from the constructor on.
  const int actual = qBound(0, IndiceBusquedaActual, int(CmbSearch.size()) - 1);
  // The server-side search of the current box, without a detour through the box.
  if (KeyCode == ui::vbKeyF5 && Shift == 0) return CmbSearch_KeyDown(actual, KeyCode, 0);
  // Type-ahead: what the key writes goes to the current search box, which then searches.
  QComboBox* c = caja(actual);
  // The change to the text searches again from the shortened text, and focus moves to the box.
  if (KeyCode == ui::vbKeyBack) {
    QString t = c->currentText();
    t.chop(1);
    c->setEditText(t);
    c->setFocus();
    return true;
  }
  // Only a single printable character without Ctrl or Alt; other keys go on to the view.
  if ((Shift & (ui::vbCtrlMask | ui::vbAltMask)) == 0 && texto.size() == 1 && texto[0].isPrint()) {
    AgregaABusqueda(c, texto);
    return true;
  }
  return false;
}

void Lib_FrmCons3::teclaCantidad(int KeyCode, int Shift) {
  const int fila = filaSeleccionada();
  const int p = IndiceColumna(QStringLiteral("Cantidad"));
  // A quantity column that is missing (0) or is the first column (1) leaves the key without
  // effect.
  if (fila < 0 || p < 2) return;
  const int col = p - 1;
  const QString celda = m_modelo->texto(fila, col);
  // Shift+Insert asks for the value: a number is formatted with 2, text worth 0 becomes zero, and
  // any other text is kept as typed. The row is checked either way.
  if (KeyCode == ui::vbKeyInsert && Shift == ui::vbShiftMask) {
    const QString respuesta = rt::InputBox(QStringLiteral("Ingrese la Cantidad del Articulo..."), QStringLiteral("Carga de Datos"), celda);
    QString nueva;
    if (rt::IsNumeric(rt::Value(respuesta.trimmed()))) nueva = busqueda::FormatoCantidad(rt::CDbl(rt::Value(respuesta.trimmed())), 2);
    else if (busqueda::ValorCantidad(respuesta) == 0) nueva = busqueda::FormatoCantidad(0, 2);
    else nueva = respuesta;
    m_modelo->setTexto(fila, col, nueva);
    m_modelo->setMarcada(fila, true);
  } else if (KeyCode == ui::vbKeyInsert && Shift == 0) {
    // Insert adds one, Delete takes one; reaching 0 or below unchecks the row and rewrites the
    // cell as zero, so "1" then Delete leaves an unchecked zero.
    m_modelo->setTexto(fila, col, busqueda::FormatoCantidad(busqueda::ValorCantidad(celda) + 1, 1));
    m_modelo->setMarcada(fila, true);
  } else if (KeyCode == ui::vbKeyDelete && Shift == 0) {
    const QString menos = busqueda::FormatoCantidad(busqueda::ValorCantidad(celda) - 1, 1);
    m_modelo->setTexto(fila, col, menos);
    if (busqueda::ValorCantidad(menos) <= 0) {
      m_modelo->setMarcada(fila, false);
      m_modelo->setTexto(fila, col, busqueda::FormatoCantidad(0, 2));
    }
  }
}

bool Lib_FrmCons3::eventFilter(QObject* o, QEvent* e) {
  // Input-method events on the list are always consumed; only all-printable committed text is
  // added to the current box.
  if (o == ListView1 && e->type() == QEvent::InputMethod) {
    // What the input method makes of a dead key and the letter after it is typed, as that letter would be.
    const QString texto = static_cast<QInputMethodEvent*>(e)->commitString();
    if (!texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isPrint(); }))
      AgregaABusqueda(caja(qBound(0, IndiceBusquedaActual, int(CmbSearch.size()) - 1)), texto);
    return true;
  }
  // Only key presses and focus changes are handled here.
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) return QDialog::eventFilter(o, e);
  if (o == ListView1) {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      // Keys ListView1_KeyDown does not consume reach the view as usual.
      if (ListView1_KeyDown(ui::vbKeyCode(k), ui::vbShiftState(k->modifiers()), TextoTecleado(k))) return true;
    }
    return QDialog::eventFilter(o, e);
  }
  for (int i = 0; i < CmbSearch.size(); ++i) {
    QComboBox* c = CmbSearch[i];
    if (o != c && o != c->lineEdit()) continue;
    if (e->type() == QEvent::FocusIn) {
      // The focused box becomes the one that list typing and F5 go to.
      IndiceBusquedaActual = i;
      pintaCaja(c, true);
    } else if (e->type() == QEvent::FocusOut) {
      pintaCaja(c, false);
    } else {
      auto* k = static_cast<QKeyEvent*>(e);
      // Enter in a box accepts and never reaches the box.
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        CmdAceptar_Click();
        return true;
      }
      if (CmbSearch_KeyDown(i, ui::vbKeyCode(k), ui::vbShiftState(k->modifiers()))) return true;
    }
    // The loop stops once the box is found.
    break;
  }
  return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- accept, cancel, commands

QString Lib_FrmCons3::valorDeFila(int fila, int posicion) const { return posicion >= 1 ? m_modelo->texto(fila, posicion - 1) : QString(); }

// In multi-select, an unset CampoDevuelto becomes the first column's caption and stays set. The
// value of each checked row is appended to Valores, with "" when the column is not found, and
// ValorDevuelto is left as it was.
void Lib_FrmCons3::CmdAceptar_Click() {
  rt::StepRunner pasos = PasosManejaError(QStringLiteral("CmdAceptar_Click"));
  QString s;
  if (CheckBoxes) {
    pasos.step([&] {
      if (CampoDevuelto.isEmpty()) CampoDevuelto = m_modelo->titulo(0);
    });
    pasos.step([&] {
      if (!Valores) Valores = nuevaColeccion();
      const int p = IndiceColumna(CampoDevuelto);
      for (int f = 0; f < m_modelo->rowCount(); ++f) {
        if (!m_modelo->marcada(f)) continue;
        s = valorDeFila(f, p);
        Valores->append(s);
      }
    });
  } else {
    const int fila = filaSeleccionada();
    // With no selected row the dialog still accepts, and ValorDevuelto keeps what it held.
    if (fila >= 0) {
      pasos.step([&] {
        // Extra values follow CmpsDevueltos' order, with "" for any name not found.
        if (!CmpsDevueltos) return;
        if (!Valores) Valores = nuevaColeccion();
        for (const rt::Value& nombre : *CmpsDevueltos) {
          s = valorDeFila(fila, IndiceColumna(nombre.toString()));
          Valores->append(s);
        }
      });
      pasos.step([&] {
        // With a blank CampoDevuelto, ValorDevuelto takes s as it stands: the last extra value, or
        // "" when there was none.
        if (!CampoDevuelto.trimmed().isEmpty()) s = valorDeFila(fila, IndiceColumna(CampoDevuelto));
        ValorDevuelto = s;
      });
    }
  }
  if (pasos.left()) return;  // the window stays for another try or Cancel
  // Accepting only hides the window.
  QDialog::accept();
}

// The caller sees "" and nullptr collections, CmpsDevueltos included.
void Lib_FrmCons3::CmdCancelar_Click() {
  ValorDevuelto = QString();
  CmpsDevueltos.reset();
  Valores.reset();
  QDialog::reject();
}

// Escape and the close button go through here too, so they clear the same results.
void Lib_FrmCons3::reject() { CmdCancelar_Click(); }

void Lib_FrmCons3::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The list has the focus from the start, on the row a search chose or else the first, so that typing,
  // arrows, Enter and Space act on it at once.
  if (filaSeleccionada() < 0 && m_modelo->rowCount() > 0) seleccionaFila(0);
  ListView1->setFocus(Qt::OtherFocusReason);
  // The width ListaOpciones asked for is applied once, and then its single column fills the
  // viewport.
  if (m_anchoPedido > 0) {
    resize(qMax(m_anchoPedido, minimumSizeHint().width()), height());
    ListView1->horizontalHeader()->resizeSection(0, ListView1->viewport()->width());
    m_anchoPedido = 0;
    colocaCajas();
  }
}

void Lib_FrmCons3::CmdNueva_Click() {
  // Goes back to the first load's statement, undoing every F5 filter.
  sql = SqlInicial;
  Form_Load();
  caja(0)->setFocus();
}

void Lib_FrmCons3::CmdNuevo_Click() {
  // The program and parameter for the table go to the installed launcher with a "SHELL:" prefix;
  // without a launcher nothing happens.
  const busqueda::ProgramaNuevo p = busqueda::ProgramaParaTabla(TablaConsulta);
  LanzaProgramaHermano(QStringLiteral("SHELL:") + p.programa, p.parametro);
}

void Lib_FrmCons3::CmdTodos_Click() {
  // Inverts each row's check rather than checking all.
  for (int f = 0; f < m_modelo->rowCount(); ++f) m_modelo->setMarcada(f, !m_modelo->marcada(f));
}

void Lib_FrmCons3::ListView1_ColumnClick(int columna) {
  // Every click flips the order, whatever column is clicked. The rows are sorted in the model, and
  // the statement stays as it is.
  m_ordenAscendente = !m_ordenAscendente;
  const Qt::SortOrder orden = m_ordenAscendente ? Qt::AscendingOrder : Qt::DescendingOrder;
  ListView1->horizontalHeader()->setSortIndicatorShown(true);
  ListView1->horizontalHeader()->setSortIndicator(columna, orden);
  m_modelo->sort(columna, orden);
}

void Lib_FrmCons3::Form_KeyDown(int KeyCode) {
  // Needs F12, an article lookup and a selected row.
  if (KeyCode != ui::vbKeyF12 || !EsConsultaArticulos) return;
  const int fila = filaSeleccionada();
  if (fila < 0) return;
  // Columns are found by caption; a missing one gives "".
  const QString codigo = valorDeFila(fila, IndiceColumna(QStringLiteral("idarticulo")));
  const QString descripcion = valorDeFila(fila, IndiceColumna(QStringLiteral("Descripcion")));
  const int r = rt::MsgBox(QStringLiteral("Desea informar el articulo ") + codigo.trimmed() + QLatin1Char(' ') + descripcion.trimmed() +
                               QStringLiteral("\r\ncomo un faltante de stock?"),
                           rt::vbYesNo + rt::vbQuestion, QStringLiteral("Atención!"));
  if (r != rt::vbYes) return;
  try {
    // The time goes into the text through SQLValue; the code (passed through AnchoFijo with 25),
    // the description and the user go as parameters.
    gDB().gCnn.Execute(QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values(") +
                           sql::SQLValue(rt::Value(QDateTime::currentDateTime())) + QStringLiteral(",?,?,?)"),
                       {rt::Value(gUtil().AnchoFijo(codigo, 25)), rt::Value(descripcion.trimmed()), rt::Value(gDB().gUsuario)});
  } catch (const std::exception& e) {
    rt::MsgBox(QStringLiteral("No se pudo informar el faltante de stock:\r\n") + QString::fromUtf8(e.what()), rt::vbExclamation,
               QStringLiteral("Aviso al operador"));
  }
}

// ---------------------------------------------------------------- the lookup class's side

void Lib_FrmCons3::DesmarcaTodas() {
  // Loads on the first call, which also runs the query.
  if (!m_cargada) Form_Load();
  for (int f = 0; f < m_modelo->rowCount(); ++f) m_modelo->setMarcada(f, false);
}

void Lib_FrmCons3::MuestraModal() {
  if (!m_cargada) Form_Load();
  // exec returns once accept or reject has hidden the window.
  exec();
}

void Lib_FrmCons3::Descarga() {
  // Widths are saved in twips per TablaConsulta; a failure is reported and the unload goes on. The
  // model is emptied and the window hidden, but not deleted.
  UsarUDBC = false;
  if (GrabarCfg) {
    QList<double> anchos;
    for (int i = 0; i < m_modelo->columnCount(); ++i) anchos << twips(ListView1->horizontalHeader()->sectionSize(i));
    try {
      GrabaAnchosColumnas(gUtil().AgregaBarra(RutaAplicacion()), TablaConsulta, anchos);
    } catch (const std::exception& e) {
      rt::MsgBox(QString::fromUtf8(e.what()), rt::vbCritical, QStringLiteral("Aviso al Operador"));
    }
  }
  m_modelo->reinicia({});
  m_modelo->termina();
  hide();
}

void Lib_FrmCons3::ListaOpciones(const QString& Titulo, const QStringList& filas, const QList<bool>& marcas, bool casillas,
                                 int anchoLetras) {
  // Loads first; with an empty sql that gives an empty list, which is then replaced.
  if (!m_cargada) Form_Load();
  setWindowTitle(Titulo);
  CmdNueva->hide();
  cancelaBotonNueva(true);
  // sql is cleared and OrdenarPorLwv set, so the list sorts itself and has no statement to reload.
  OrdenarPorLwv = true;
  sql.clear();
  gConnString.clear();
  // Accepting returns the one column, whose caption is the title.
  CampoDevuelto = Titulo;
  CheckBoxes = casillas;
  m_modelo->reinicia({Titulo});
  m_modelo->setCasillas(casillas);
  // A shorter marcas leaves the remaining rows unchecked.
  for (int i = 0; i < filas.size(); ++i) m_modelo->agregaFila({filas[i]}, casillas && marcas.value(i), -1);
  m_modelo->termina();
  // Box 0 now names the option column.
  m_camposCajas[0] = Titulo;
  const QScreen* pantalla = screen();
  const int anchoPantalla = pantalla ? pantalla->availableGeometry().width() : 1024;
  // 120 twips per letter, capped at the screen width: 30 letters are 3600 twips, or 240 px at 96
  // dpi.
  const int ancho = qMin(pixeles(anchoLetras * 120.0), anchoPantalla);
  m_anchoPedido = ancho;  // applied when shown, once the layout knows which buttons are hidden
  resize(qMax(ancho, minimumSizeHint().width()), qMax(height(), pixeles(5000)));
  // The column is at least the viewport's width.
  ListView1->horizontalHeader()->resizeSection(0, qMax(ListView1->viewport()->width(), ancho - 40));
  colocaCajas();
  if (m_modelo->rowCount() > 0) seleccionaFila(0);
}

// Item 3 of the button row is the stretch between Cancelar and Nueva Busqueda; the items are
// Aceptar, a stretch, Cancelar, a stretch and Nueva Busqueda.
void Lib_FrmCons3::cancelaBotonNueva(bool oculta) {
  // With "Nueva Busqueda" hidden, Cancel takes its place at the right, and both buttons may shrink so
  // that a narrow list keeps its narrow window.
  m_botones->setStretch(3, oculta ? 0 : 1);
  for (QPushButton* b : {CmdAceptar, CmdCancelar}) b->setMinimumWidth(oculta ? 0 : qMax(120, b->sizeHint().width()));
}
