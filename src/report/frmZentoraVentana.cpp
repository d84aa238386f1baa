// The controls of the report window, their layout and the routing of their events to the handlers.
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/reportlib/TBarRep.h"
#include "platform/ui/KeyCodes.h"
#include "report/frmZentora.h"

namespace {

struct DefCampo {
  const char* dataField;
  const char* tag;
  int largo;     // maximum length (0: none)
  int columnas;  // visible characters
};

// In index order, which is also the tab order.
constexpr DefCampo kCampos[] = {
    {"fecha_desde", "FECHA", 10, 15},       {"fecha_hasta", "FECHA", 10, 15}, {"Cuenta_Desde", "ma_cuentas", 25, 15},
    {"Cuenta_Hasta", "ma_cuentas", 25, 15}, {"Numero_Desde", "", 0, 15},      {"Numero_Hasta", "", 0, 15},
};

// A focus change that only follows the window (a box or the calendar opening over it) is no change of
// field: the field neither loses nor regains the focus.
bool deVentana(const QEvent* e) {
  const Qt::FocusReason r = static_cast<const QFocusEvent*>(e)->reason();
  return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

}  // namespace

void frmZentora::construye() {
  setObjectName(QStringLiteral("frmZentora"));
  setWindowTitle(QStringLiteral("Reporte de Chequeras de Bonos"));

  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* raiz = new QVBoxLayout(central);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);

  TBarRep1 = new reportlib::TBarRep(central);
  TBarRep1->setObjectName(QStringLiteral("TBarRep1"));
  raiz->addWidget(TBarRep1);
  connect(TBarRep1, &reportlib::TBarRep::BotonClick, this, &frmZentora::TBarRep1_BotonClick);

  auto* cuerpo = new QHBoxLayout;
  cuerpo->setContentsMargins(12, 10, 12, 12);
  cuerpo->setSpacing(12);
  raiz->addLayout(cuerpo, 1);

  auto* rangosCol = new QVBoxLayout;
  rangosCol->setSpacing(8);
  cuerpo->addLayout(rangosCol, 1);

  for (int i = 0; i < int(std::size(kCampos)); ++i) {
    auto* t = new QLineEdit(central);
    const DefCampo& d = kCampos[i];
    t->setObjectName(QStringLiteral("txtfields_%1").arg(i));
    t->setProperty("DataField", QString::fromLatin1(d.dataField));
    t->setProperty("Tag", QString::fromLatin1(d.tag));
    t->setProperty("Index", i);
    if (d.largo > 0) t->setMaxLength(d.largo);
    // The key filter lets only digits, sign and separators into a booklet number.
    if (QByteArray(d.tag).isEmpty()) t->setProperty("Numerico", true);
    t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QLatin1Char('0')) * d.columnas + 16);
    t->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    t->setContextMenuPolicy(Qt::PreventContextMenu);  // the right button opens the field's lookup
    t->installEventFilter(this);
    txtfields << t;
  }
  txtfields[0]->setToolTip(QStringLiteral("Fecha de carga (clic derecho o F3: calendario)"));
  txtfields[1]->setToolTip(txtfields[0]->toolTip());
  txtfields[2]->setToolTip(QStringLiteral("Código de cuenta (clic derecho o F3: consulta de cuentas)"));
  txtfields[3]->setToolTip(txtfields[2]->toolTip());

  // One frame per range, "Desde" and "Hasta" aligned across the frames.
  auto marco = [&](const QString& titulo, int desde) {
    auto* g = new QGroupBox(titulo, central);
    auto* l = new QGridLayout(g);
    l->setHorizontalSpacing(8);
    l->setContentsMargins(12, 8, 12, 10);
    auto* ld = new QLabel(QStringLiteral("Desde"), g);
    auto* lh = new QLabel(QStringLiteral("Hasta"), g);
    ld->setBuddy(txtfields[desde]);
    lh->setBuddy(txtfields[desde + 1]);
    l->addWidget(ld, 0, 0);
    l->addWidget(txtfields[desde], 0, 1);
    l->addItem(new QSpacerItem(16, 1, QSizePolicy::Fixed), 0, 2);
    l->addWidget(lh, 0, 3);
    l->addWidget(txtfields[desde + 1], 0, 4);
    l->setColumnStretch(5, 1);
    l->setColumnMinimumWidth(5, 10);  // room a skin's frame border takes
    rangosCol->addWidget(g);
    return g;
  };
  Frame2 = marco(QStringLiteral("Fecha Carga"), 0);
  Frame1 = marco(QStringLiteral("Cuenta"), 2);
  Frame4 = marco(QStringLiteral("Numero"), 4);
  rangosCol->addStretch(1);

  auto* opcionesCol = new QVBoxLayout;
  opcionesCol->setSpacing(8);
  cuerpo->addLayout(opcionesCol);
  Frame3 = new QGroupBox(QStringLiteral("Estados"), central);
  auto* le = new QVBoxLayout(Frame3);
  for (const char* texto : {"Pendientes", "Facturados", "Anulados", "Todos", "Recepcionados"}) {
    auto* o = new QRadioButton(QString::fromLatin1(texto), Frame3);
    o->setObjectName(QStringLiteral("OptEstado_%1").arg(OptEstado.size()));
    le->addWidget(o);
    OptEstado << o;
  }
  OptEstado[3]->setChecked(true);
  // As in an option group of the suite's windows: Tab enters the group on the ticked option and the next Tab
  // leaves it; the arrows move the tick.
  const auto soloLaMarcadaConTab = [this] {
    for (QRadioButton* o : std::as_const(OptEstado)) o->setFocusPolicy(o->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  };
  for (QRadioButton* o : std::as_const(OptEstado)) connect(o, &QRadioButton::toggled, this, soloLaMarcadaConTab);
  soloLaMarcadaConTab();
  opcionesCol->addWidget(Frame3);
  Frame5 = new QGroupBox(QStringLiteral("Tipo de Listado"), central);
  auto* lt = new QVBoxLayout(Frame5);
  OptTipo << new QRadioButton(QStringLiteral("Resumido"), Frame5);
  OptTipo[0]->setObjectName(QStringLiteral("OptTipo_0"));
  OptTipo[0]->setChecked(true);
  lt->addWidget(OptTipo[0]);
  opcionesCol->addWidget(Frame5);
  opcionesCol->addStretch(1);

  // The fields in index order, then the options.
  QWidget* previo = txtfields[0];
  for (QWidget* w : QList<QWidget*>(txtfields.begin() + 1, txtfields.end()) + QList<QWidget*>(OptEstado.begin(), OptEstado.end()) +
                        QList<QWidget*>{OptTipo[0]}) {
    setTabOrder(previo, w);
    previo = w;
  }
  // The toolbar's keys also act from the options, where Enter leaves the last field.
  for (QRadioButton* o : OptEstado + OptTipo) o->installEventFilter(this);
  txtfields[0]->setFocus();
  setMinimumSize(minimumSizeHint());
  resize(sizeHint());
}

bool frmZentora::eventFilter(QObject* watched, QEvent* event) {
  if (m_descargando) return QMainWindow::eventFilter(watched, event);
  const int i = txtfields.indexOf(qobject_cast<QLineEdit*>(watched));
  if (i < 0) {
    if (event->type() == QEvent::KeyPress && qobject_cast<QRadioButton*>(watched)) {
      auto* k = static_cast<QKeyEvent*>(event);
      bool tomada = false;
      protege([&] { tomada = TBarRep1->ProcesaTecla(ui::vbKeyCode(k), ui::vbShiftState(k->modifiers())); });
      if (tomada) return true;
    }
    return QMainWindow::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::FocusIn:
      // The focus that comes with the window's activation is an arrival too when the field did not hold it
      // already: the first field as the window opens, or a field given the focus while a box was up (the
      // field that held it then left it).
      if (!deVentana(event) || m_campoConFoco != i) {
        const int antes = m_campoConFoco;
        if (antes >= 0 && antes != i) protege([&] { saleDeCampo(antes); });
        protege([&] { entraEnCampo(i); });
      }
      break;
    case QEvent::FocusOut:
      if (!deVentana(event)) protege([&] { saleDeCampo(i); });
      break;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(event);
      int codigo = ui::vbKeyCode(k);
      const bool enter = codigo == ui::vbKeyReturn;
      bool consumida = false;
      if (codigo != 0) {
        const int antes = codigo;
        protege([&] { txtfields_KeyDown(i, codigo, ui::vbShiftState(k->modifiers())); });
        // Enter is the window's (next field); a key the toolbar took is not typed into the field.
        consumida = enter || codigo != antes || codigo == 0;
      }
      if (consumida) return true;
      if (k->text().size() == 1 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int original = k->text().at(0).unicode();
        int caracter = original;
        protege([&] { txtfields_KeyPress(i, caracter); });
        if (caracter == 0) return true;
        if (caracter != original) {
          txtfields[i]->insert(QString(QChar(char16_t(caracter))));
          return true;
        }
      }
      break;
    }
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() == Qt::RightButton) {
        protege([&] { txtfields_MouseDown(i, 2); });
        return true;
      }
      break;
    }
    default: break;
  }
  return QMainWindow::eventFilter(watched, event);
}
