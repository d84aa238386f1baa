#pragma once
#include <QString>

class QComboBox;
class QKeyEvent;

// Type-ahead of the lookup windows: what a key pressed on the list or tree writes, and where it goes.

// The one printable character the key writes; "" for keys that write nothing (with Ctrl or Alt, keypad
// navigation keys, control keys).
QString TextoTecleado(const QKeyEvent* k);

// Appends the text to the search box, which then searches, and gives the box the focus with the cursor
// at the end.
void AgregaABusqueda(QComboBox* caja, const QString& texto);
