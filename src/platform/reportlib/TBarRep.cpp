#include "platform/reportlib/TBarRep.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

#include "platform/reportlib/ToolbarStyle.h"
#include "platform/ui/KeyCodes.h"

namespace reportlib {

TBarRep::TBarRep(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TBarRep"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(2);
  addButton(QStringLiteral("PANTALLA"), QStringLiteral("Pantalla"), QStringLiteral("Vista previa en pantalla (F5)"), QStyle::SP_FileDialogContentsView);
  addButton(QStringLiteral("IMPRESORA"), QStringLiteral("Impresora"), QStringLiteral("Imprimir (F6)"), QStyle::SP_DialogSaveButton);
  addButton(QStringLiteral("MENSAJE"), QStringLiteral("Mensaje"), QStringLiteral("Enviar por correo (F7)"), QStyle::SP_FileDialogNewFolder);
  addButton(QStringLiteral("CONSULTAR"), QStringLiteral("Consultar"), QStringLiteral("Consultar el campo (F3)"), QStyle::SP_FileDialogDetailedView);
  layout->addStretch(1);
  addButton(QStringLiteral("CERRAR"), QStringLiteral("Cerrar"), QStringLiteral("Cerrar (Esc)"), QStyle::SP_DialogCloseButton);
  setStyleBar(m_style);
}

QToolButton* TBarRep::addButton(const QString& key, const QString& text, const QString& tip, int icon) {
  auto* b = new QToolButton(this);
  b->setObjectName(key);
  b->setText(text);
  b->setToolTip(tip);
  b->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
  b->setFocusPolicy(Qt::NoFocus);  // the fields keep the focus; keys reach the toolbar through ProcesaTecla
  connect(b, &QToolButton::clicked, this, [this, key] { emit BotonClick(key); });
  static_cast<QHBoxLayout*>(layout())->addWidget(b);
  m_buttons.insert(key, b);
  return b;
}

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
    default: return false;
  }
  QToolButton* b = m_buttons.value(key);
  if (!b->isEnabled()) return false;
  emit BotonClick(key);
  return true;
}

}  // namespace reportlib
