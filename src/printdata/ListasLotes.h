#pragma once
#include <QString>
#include <QStringList>

// Batch and serial lists of a voucher line: texts whose elements are separated by "|" (one leading "|"
// ignored, blanks around elements dropped, a trailing "|" adds nothing), paired by position with a list of
// quantities.

// The elements of the list, followed by one empty slot (an empty text gives just that slot).
void Cuenta_Series_Y_Lotes(const QString& TextoLista, QStringList& Elementos);

// The batches whose quantity is above zero, each followed by one blank; "" when there is none. The 0xFF
// marks of the stored batch text are dropped first. A failure goes to the data-access error dialog
// (Retry repeats, Ignore goes on, anything else leaves with what was gathered).
QString Cuenta_Series_Lotes(QString ListaLotes, const QString& ListaCantidades);
