#pragma once
#include <QString>

#include "printdata/ContextoComprobante.h"

// The customs steps of the item rows, over the import records of batches (stk_despachos).

// The batch text extended with its import record's "controlled by" text and origin when the trimmed text is
// one batch found there; otherwise unchanged.
QString TextoDespacho(ContextoComprobante& c, const QString& lote);
// The customs note row ('XX') of a batch found there, at most once per document and text.
void NotaDespacho(ContextoComprobante& c, const QString& lote);
// The batch list row ('ZZ') of the document.
void ListaLotesDocumento(ContextoComprobante& c, const QString& lista);
