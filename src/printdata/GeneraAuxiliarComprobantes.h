#pragma once
#include <QString>

#include "platform/runtime/Value.h"
#include "printdata/EscritorAux.h"

// Writes the print rows of sales documents into AUX_MV_CPTE (and their images into AUX_MV_CPTEQR) for this
// workstation, so that a report can print them: per document a header row, the QR images, task rows, item
// rows with batches and customs notes, pending order-note lines, other-concept rows and a footer row, then
// the amount in words and the header text on every row of the document.
//
// `TC` comes back fitted to four characters (in "Todo" mode: the type of the listed ID). Documents are
// chosen by the first rule that applies: `ListaIdComprobante` (quoted IdComprobante values), `ListaID`
// (V_MV_CPTE IDs; with TC "Todo" one ID of any type), or the key range (only the lower key: that document).
// `IdTarea` prints only that task (or its diary) and no header, footer or other sections. The workstation's
// earlier rows are deleted first unless `NoBorrarAux` is True (or Null).
//
// The rows carry the key "computer|user" (Equipo names, as they are); the build holds that key
// (BloqueoEstacion) from the delete to its last row. A failing statement leaves its row out and the build
// goes on; the result lists every failure, a corrupt amount or quantity (beyond the currency range, infinite,
// not a number) among them, by field. The delete and the rows are committed together when the build ends:
// a process killed in the middle leaves the earlier rows, never part of a document.
ResultadoImpresion GeneraAuxiliarComprobantes(QString& TC, const QString& SucursalDesde, const QString& NumeroDesde,
                                              const QString& LetraDesde, const QString& ComplementoDesde, qint16 LineasTitulo,
                                              const QString& SucursalHasta = QString(), const QString& NumeroHasta = QString(),
                                              const QString& LetraHasta = QString(), const QString& ComplementoHasta = QString(),
                                              const QString& ListaID = QString(), const QString& ListaIdComprobante = QString(),
                                              const QString& IdTarea = QString(), const rt::Value& NoBorrarAux = rt::Value(false));

// The key of the sales-document print rows: computer name, "|", user name, as the workstation reports them.
QString ClaveFilasComprobante();
