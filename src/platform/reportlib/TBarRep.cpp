/*
 * Builds the report toolbar in a horizontal layout: five tool buttons, each keyed by its object
 * name in m_buttons, with a stretch that pushes Cerrar to the right edge. A mouse click and a
 * shortcut key both end in BotonClick with the same key string. The buttons never take focus, so
 * the fields keep the keyboard and forward keys through ProcesaTecla. setStyleBar restyles every
 * button at once.
 */
#include "platform/reportlib/TBarRep.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "platform/reportlib/ToolbarStyle.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ToolbarIcons.h"

namespace reportlib {

TBarRep::TBarRep(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TBarRep"));
  setAttribute(Qt::WA_StyledBackground);  // skins paint the bar like a tool bar
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(2);
  // Buttons appear left to right in call order; the stretch sits before the last one.
  addButton(QStringLiteral("PANTALLA"), QStringLiteral("Pantalla"), QStringLiteral("Vista previa en pantalla (F5)"),
            ui::toolbarIcon(ui::ToolbarIcon::Preview));
  addButton(QStringLiteral("IMPRESORA"), QStringLiteral("Impresora"), QStringLiteral("Imprimir (F6)"),
            ui::toolbarIcon(ui::ToolbarIcon::Printer));
  addButton(QStringLiteral("MENSAJE"), QStringLiteral("Mensaje"), QStringLiteral("Enviar por correo (F7)"),
            ui::toolbarIcon(ui::ToolbarIcon::Envelope));
  addButton(QStringLiteral("CONSULTAR"), QStringLiteral("Consultar"), QStringLiteral("Consultar el campo (F3)"),
            ui::toolbarIcon(ui::ToolbarIcon::Lookup));
  layout->addStretch(1);
  addButton(QStringLiteral("CERRAR"), QStringLiteral("Cerrar"), QStringLiteral("Cerrar (Esc)"), ui::toolbarIcon(ui::ToolbarIcon::Close));
  // Must follow the addButton calls, because only buttons already in m_buttons get styled; m_style
  // starts at 1.
  setStyleBar(m_style);
}

QToolButton* TBarRep::addButton(const QString& key, const QString& text, const QString& tip, const QIcon& icon) {
  auto* b = new QToolButton(this);
  b->setObjectName(key);
  b->setText(text);
  b->setToolTip(tip);
  b->setIcon(icon);
  b->setFocusPolicy(Qt::NoFocus);  // the fields keep the focus; keys reach the toolbar through ProcesaTecla
  // The key is captured by value, so each button reports its own key.
  connect(b, &QToolButton::clicked, this, [this, key] { emit BotonClick(key); });
  // Relies on the QHBoxLayout installed at the start of the constructor.
  static_cast<QHBoxLayout*>(layout())->addWidget(b);
  m_buttons.insert(key, b);
  return b;
}

// Both Consultar accessors expect the CONSULTAR button the constructor creates.
bool TBarRep::BotonConsulta() const { return m_buttons.value(QStringLiteral("CONSULTAR"))->isEnabled(); }

void TBarRep::setBotonConsulta(bool enabled) { m_buttons.value(QStringLiteral("CONSULTAR"))->setEnabled(enabled); }

void TBarRep::setStyleBar(int style) {
  m_style = style;
  for (QToolButton* b : std::as_const(m_buttons)) applyToolbarStyle(b, style);
}

bool TBarRep::ProcesaTecla(int keyCode, int /*shift*/) {
  QString key;
  switch (keyCode) {
    case ui::vbKeyF5: key = QStringLiteral("PANTALLA"); break;
    case ui::vbKeyF6: key = QStringLiteral("IMPRESORA"); break;
    case ui::vbKeyF7: key = QStringLiteral("MENSAJE"); break;
    case ui::vbKeyF3: key = QStringLiteral("CONSULTAR"); break;
    case ui::vbKeyEscape: key = QStringLiteral("CERRAR"); break;
    // Any other key returns false, so the caller can handle it itself.
    default: return false;
  }
  QToolButton* b = m_buttons.value(key);
  // A disabled button swallows no key: F3 with Consultar disabled returns false and emits nothing.
  if (!b->isEnabled()) return false;
  emit BotonClick(key);
  return true;
}

}  // namespace reportlib
