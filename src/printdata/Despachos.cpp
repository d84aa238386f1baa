/*
 * Turns a batch's import record in stk_despachos into print text. despacho reads the record,
 * TextoDespacho extends the batch text of an item row, NotaDespacho writes a customs note row, and
 * ListaLotesDocumento writes the batch list row. A failed query is noted by EscritorAux and
 * treated like a missing record.
 */
#include "printdata/Despachos.h"

#include "platform/suite/Utilidades.h"

namespace {

bool despacho(ContextoComprobante& c, const QString& lote, QString* controladoPor, QString* origen, bool* nuloControlado) {
  adodb::Recordset rs;
  // Both sides are trimmed, so " L1 " finds a record stored as "L1 ". Only the first matching row
  // is read.
  if (!c.db.abre(QStringLiteral("despachos"),
                 QStringLiteral("SELECT ControladoPor, Descripcion FROM stk_despachos WHERE LTRIM(RTRIM(NroLote)) = ?"),
                 {rt::Value(lote.trimmed())}, rs) ||
      rs.Eof())
    return false;
  *nuloControlado = valorDe(rs, QStringLiteral("ControladoPor")).isNull();
  *controladoPor = textoDe(rs, QStringLiteral("ControladoPor"));
  *origen = textoDe(rs, QStringLiteral("Descripcion"));
  return true;
}

}  // namespace

QString TextoDespacho(ContextoComprobante& c, const QString& lote) {
  QString controlado, origen;
  bool nulo = false;
  // When no record is found, the batch comes back as given, untrimmed.
  if (!despacho(c, lote, &controlado, &origen, &nulo)) return lote;
  QString t = lote.trimmed();
  // Example: batch "L1" controlled by "ANMAT", with a non-empty origin, gives "L1 /ANMAT/Orig."
  // followed by the adjusted origin.
  if (!controlado.trimmed().isEmpty()) t = t.trimmed() + QStringLiteral(" /") + controlado.trimmed();
  if (!origen.trimmed().isEmpty()) t = t.trimmed() + QStringLiteral("/Orig.") + gUtil().AjustaDescripcion(origen).trimmed();
  return gUtil().LimpiaTexto(t);
}

void NotaDespacho(ContextoComprobante& c, const QString& lote) {
  QString controlado, origen;
  bool nulo = false;
  if (!despacho(c, lote, &controlado, &origen, &nulo)) return;
  // A record without "controlled by" text gives the batch alone, as it always printed.
  const QString texto = gUtil().LimpiaTexto(nulo ? lote
                                                 : lote + QStringLiteral(" - ") + gUtil().AjustaDescripcion(controlado).trimmed() +
                                                       QStringLiteral(" Orig.") + origen.trimmed());
  const auto existe = c.db.primerValor(
      QStringLiteral("nota de despacho"),
      QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE Usuario = ? AND TC = ? AND IdComprobante = ? AND IdComplemento = ? "
                     "AND Tipo = 'XX' AND SECCION = ?"),
      {rt::Value(c.clave), rt::Value(c.tc), rt::Value(c.idComprobante()), rt::Value(c.complemento), rt::Value(texto)});
  // A failed count (no value) or a note with this exact text already present writes nothing, so a
  // batch repeated in a document adds one note.
  if (!existe || existe->toLongLong() > 0) return;
  c.db.inserta(QStringLiteral("nota de despacho"), c.fila(QStringLiteral("XX")).pon(QStringLiteral("SECCION"), texto));
}

void ListaLotesDocumento(ContextoComprobante& c, const QString& lista) {
  c.db.inserta(QStringLiteral("lista de lotes"), c.fila(QStringLiteral("ZZ")).pon(QStringLiteral("SECCION"), lista));
}
