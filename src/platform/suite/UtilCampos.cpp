/*
 * Keyboard and field helpers for data-entry windows, driven by each widget's dynamic properties
 * ("MaxLength", "Numerico", "Mayusculas", "DataField") and by Qt's focus chain. The key handlers
 * take the key by reference and set it to 0 to swallow it, so a caller runs SiguienteCampo or
 * FiltraTecla first and then checks for 0 before acting on the key.
 */
#include "platform/suite/UtilCampos.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace {

// A widget takes the focus on Enter only when it is shown, enabled and its focus policy includes
// Qt::TabFocus.
bool focusable(const QWidget* w) { return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus); }

int maxLength(const QWidget* w) {
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->maxLength();
  // 0 means no limit; widgets other than QLineEdit carry their limit in the "MaxLength" property.
  return w->property("MaxLength").isValid() ? w->property("MaxLength").toInt() : 0;
}

QString currentText(const QWidget* w) {
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (const auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  return QString();
}

bool hasSelection(const QWidget* w) {
  const auto* e = qobject_cast<const QLineEdit*>(w);
  return e && e->hasSelectedText();
}

}  // namespace

bool UtilCampos::EsEnter(int Tecla) const { return Tecla == 13 || Tecla == Qt::Key_Return || Tecla == Qt::Key_Enter; }

void UtilCampos::SiguienteCampo(int& Tecla) const {
  if (!EsEnter(Tecla)) return;
  Tecla = 0;
  QWidget* current = QApplication::focusWidget();
  if (!current) return;
  // Walks the focus chain from the focused widget until it wraps back to it, passing over widgets
  // of other windows; when none qualifies, the focus stays put although the key has already been
  // cleared.
  for (QWidget* w = current->nextInFocusChain(); w && w != current; w = w->nextInFocusChain()) {
    if (w->window() == current->window() && focusable(w)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void UtilCampos::FiltraTecla(QWidget* Campo, int& Caracter) const {
  if (!Campo || Caracter < 32) return;  // control keys (backspace, Enter, Escape) always pass
  const QChar c(static_cast<char16_t>(Caracter));
  const int limit = maxLength(Campo);
  // 32767 is QLineEdit's default maximum length, so only a limit set below it blocks a character;
  // with text selected the typed character replaces the selection, so it is let through.
  if (limit > 0 && limit < 32767 && currentText(Campo).size() >= limit && !hasSelection(Campo)) {
    Caracter = 0;
    return;
  }
  if (Campo->property("Numerico").toBool()) {
    const bool ok = c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char(',') || c == QLatin1Char('.');
    if (!ok) Caracter = 0;
    return;
  }
  if (Campo->property("Mayusculas").toBool() && c.isLower()) Caracter = c.toUpper().unicode();
}

int UtilCampos::IndiceCampo(const QString& Nombre, const QList<QObject*>& Campos, int* Indice) const {
  int found = -1;
  for (int i = 0; i < Campos.size(); ++i) {
    // The first match wins; null entries are skipped.
    if (Campos[i] && Campos[i]->property("DataField").toString().compare(Nombre, Qt::CaseInsensitive) == 0) {
      found = i;
      break;
    }
  }
  if (Indice) *Indice = found;
  return found;
}

void UtilCampos::SeleccionaTexto(QWidget* Campo, bool Todo) const {
  if (!Campo || !Todo) return;
  if (auto* e = qobject_cast<QLineEdit*>(Campo)) e->selectAll();
  else if (auto* t = qobject_cast<QTextEdit*>(Campo)) t->selectAll();
  else if (auto* p = qobject_cast<QPlainTextEdit*>(Campo)) p->selectAll();
  else if (auto* s = qobject_cast<QAbstractSpinBox*>(Campo)) s->selectAll();
  else if (auto* c = qobject_cast<QComboBox*>(Campo); c && c->lineEdit()) c->lineEdit()->selectAll();
}

UtilCampos& gUtilCampos() {
  static UtilCampos instance;
  return instance;
}
