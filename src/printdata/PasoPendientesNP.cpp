/*
 * Lists, under a title band, the supply lines that are still pending on the order note (NP) a
 * voucher was made from. Each line of the note is checked against the pending view by voucher and
 * article. Only lines with at least one pending row become "IN" print rows.
 */
#include "data/LecturaCampo.h"
#include "platform/suite/Utilidades.h"
#include "printdata/ContextoComprobante.h"
#include "printdata/FilaInsumo.h"
#include "startup/FmtMoneda.h"

namespace {

void linea(ContextoComprobante& c, adodb::Recordset& rs) {
  const Utilidades& u = gUtil();
  const auto pendiente = c.db.primerValor(
      QStringLiteral("pendientes de la nota de pedido"),
      QStringLiteral("SELECT COUNT(*) FROM VT_V_MV_Insumos_NPPendiente WHERE TC = 'NP' AND IDCOMPROBANTE = ? AND IDARTICULO = ?"),
      {valorDe(rs, QStringLiteral("IdComprobante")), valorDe(rs, QStringLiteral("IdArticulo"))});
  // When there is no value, or the count is 0, the line counts as not pending and is skipped.
  if (!pendiente || pendiente->toLongLong() == 0) return;

  QString lote = textoDe(rs, QStringLiteral("Nro_Lote"));
  u.ReemplazaCaracter(lote, QStringLiteral("|"));
  FilaAux f = c.fila(QStringLiteral("IN"));
  PonColumnasInsumo(f, rs);
  f.pon(QStringLiteral("Columna4"), QStringLiteral("0"))
      .pon(QStringLiteral("Columna5"), FmtMoneda(campos::TextoNumero(rs, QStringLiteral("Importe")), -1, false))
      .pon(QStringLiteral("Columna6"), FmtMoneda(campos::TextoNumero(rs, QStringLiteral("Total")), -1, false))
      .pon(QStringLiteral("Columna7"), FmtMoneda(campos::TextoNumero(rs, QStringLiteral("Importe_S_IVA")), -1, false))
      .pon(QStringLiteral("Columna8"), u.LimpiaTexto(lote).trimmed())
      .pon(QStringLiteral("CANTIDAD_ORIGEN"), campos::Moneda(rs, QStringLiteral("Cantidad")));
  c.db.inserta(QStringLiteral("pendientes de la nota de pedido"), f);
}

}  // namespace

void PasoPendientesNP(ContextoComprobante& c) {
  // Runs only for a voucher whose origin is set and whose origin type is NP, with case and
  // surrounding spaces ignored.
  if (c.valorCampo(QStringLiteral("ComprobanteOrigen")).isNull() || c.valorCampo(QStringLiteral("ComprobanteOrigen")).isEmpty()) return;
  if (c.campo(QStringLiteral("TcOrigen")).trimmed().compare(QStringLiteral("NP"), Qt::CaseInsensitive) != 0) return;
  adodb::Recordset rs;
  if (!c.db.abre(QStringLiteral("pendientes de la nota de pedido"),
                 QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = ? ORDER BY ID"),
                 {rt::Value(c.campo(QStringLiteral("ComprobanteOrigen")))}, rs) ||
      rs.Eof())
    return;
  // The band is written as soon as the note has any line, before any line is checked as pending.
  c.bandaTitulo(QStringLiteral("Insumos - Materiales Utilizados - Productos (Sin Preparación)"));
  for (; !rs.Eof(); rs.MoveNext()) c.protegido(QStringLiteral("pendientes de la nota de pedido"), [&] { linea(c, rs); });
}
