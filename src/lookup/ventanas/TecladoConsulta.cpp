/*
 * Turns a key press into the text it types and appends that text to the lookup's search box.
 */
#include "lookup/ventanas/TecladoConsulta.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

QString TextoTecleado(const QKeyEvent* k) {
  if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return QString();
  const QString texto = k->text();
  if (texto.size() != 1 || !texto[0].isPrint()) return QString();
  // Keypad navigation keys type nothing; keypad digits type digits.
  if ((k->modifiers() & Qt::KeypadModifier) && !texto[0].isDigit()) return QString();
  return texto;
}

void AgregaABusqueda(QComboBox* caja, const QString& texto) {
  // The whole text is set again, old text plus the new one, through setEditText.
  caja->setEditText(caja->currentText() + texto);
  caja->setFocus(Qt::OtherFocusReason);
  caja->lineEdit()->end(false);
}
