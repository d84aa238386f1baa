#pragma once
#include "platform/adodb/Recordset.h"
#include "printdata/FilaAux.h"

// What an item row and a pending order-note line take alike from a V_MV_CPTEINSUMOS line: article (1),
// description without apostrophes (2), unit (3), serials without "|" cleaned for print (9), discount (10),
// taxes (11), "controlled by" as a regional number (12), unit quantity, base unit and its equivalence (13-15).
void PonColumnasInsumo(FilaAux& f, adodb::Recordset& rs);
// The line's description, trimmed, without apostrophes.
QString DescripcionInsumo(adodb::Recordset& rs);
