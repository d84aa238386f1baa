/*
 * Fills the columns that every V_MV_CPTEINSUMOS line row shares, reading the current record of
 * `rs` and adding each value to `f` through chained `pon` calls. The caller supplies the row under
 * construction and sets the remaining columns itself.
 */
#include "printdata/FilaInsumo.h"

#include "data/LecturaCampo.h"
#include "platform/suite/Utilidades.h"
#include "printdata/ContextoComprobante.h"

QString DescripcionInsumo(adodb::Recordset& rs) {
  QString descripcion = textoDe(rs, QStringLiteral("Descripcion")).trimmed();
  return gUtil().ReemplazaCaracter(descripcion, QStringLiteral("'"));
}

void PonColumnasInsumo(FilaAux& f, adodb::Recordset& rs) {
  const Utilidades& u = gUtil();
  QString serie = textoDe(rs, QStringLiteral("Nro_Serie"));
  // The "|" separators are taken out of the serial text before LimpiaTexto prepares it for
  // Columna9.
  u.ReemplazaCaracter(serie, QStringLiteral("|"));
  // Columns 4 to 8 (quantity, amounts and batch text) are not set here. PasoArticulos adds them
  // for item rows.
  f.pon(QStringLiteral("Columna1"), textoDe(rs, QStringLiteral("IdArticulo")).trimmed())
      .pon(QStringLiteral("Columna2"), DescripcionInsumo(rs))
      .pon(QStringLiteral("Columna3"), textoDe(rs, QStringLiteral("IdUnidad")))
      .pon(QStringLiteral("Columna9"), u.LimpiaTexto(serie))
      .pon(QStringLiteral("Columna10"), campos::TextoNumero(rs, QStringLiteral("PorcDto")))
      .pon(QStringLiteral("Columna11"), campos::TextoNumero(rs, QStringLiteral("Impuestos")))
      .pon(QStringLiteral("Columna12"), u.TextoAMoneda(textoDe(rs, QStringLiteral("ControladoPor"))).toString())
      .pon(QStringLiteral("Columna13"), campos::TextoNumero(rs, QStringLiteral("CantidadUd")))
      .pon(QStringLiteral("Columna14"), textoDe(rs, QStringLiteral("IdUnidadBase")))
      .pon(QStringLiteral("Columna15"), campos::TextoNumero(rs, QStringLiteral("Equiv_UDBase")));
}
