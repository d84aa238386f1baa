/*
 * Writes the "OC" observation rows of a voucher into the print rows, under their own title band,
 * one row per observation in ID order. A task print (idTarea set) writes none. Each row carries
 * the observation text and its amounts. When the IgnoraImportesCeroEnOC setting is on, zero
 * amounts are left blank.
 */
#include "data/LecturaCampo.h"
#include "data/SqlLiterals.h"
#include "platform/suite/Utilidades.h"
#include "printdata/ContextoComprobante.h"
#include "startup/Configuracion.h"
#include "startup/FmtMoneda.h"

namespace {

// An amount column: empty under the zero rule for a zero amount, else formatted.
QString importe(const QString& texto, bool ignoraCeros) {
  // With the rule on, an amount of "0" reads as an empty Currency and the column stays blank. An
  // amount of "12.5" goes on to the formatter either way.
  if (ignoraCeros && gUtil().TextoAMoneda(texto) == rt::Currency()) return QString();
  return FmtMoneda(texto, -1, false);
}

// A field as text for a text column; Null stays NULL.
rt::Value textoONulo(adodb::Recordset& rs, const QString& campo) {
  const rt::Value v = valorDe(rs, campo);
  // Null and empty both become Null, so the column holds NULL rather than "".
  if (v.isNull() || v.isEmpty()) return rt::Value::null();
  return rt::Value(v.toString());
}

}  // namespace

void PasoObservaciones(ContextoComprobante& c) {
  if (!c.idTarea.isEmpty()) return;
  const bool ignoraCeros = CfgSi(QStringLiteral("IgnoraImportesCeroEnOC"));
  adodb::Recordset rs;
  if (!c.db.abre(QStringLiteral("otros conceptos"),
                 QStringLiteral("SELECT * FROM V_MV_CPTE_Observ") + c.filtro() + QStringLiteral(" AND Tipo_Obs = 'OC' ORDER BY ID"),
                 c.parametros(), rs) ||
      rs.Eof())
    return;
  // The band goes in only after the query has returned a row, so an empty result leaves no empty
  // band.
  c.bandaTitulo(QStringLiteral("Otros Conceptos - Observaciones - Comentarios"));
  // One value, built once, fills columns 3, 4, 5 and 8 of every row.
  const QString cero = sql::SQLValue(rt::Value(QString()), QStringLiteral("@"));
  for (; !rs.Eof(); rs.MoveNext())
    c.protegido(QStringLiteral("otros conceptos"), [&] {
      QString texto = textoDe(rs, QStringLiteral("Observacion")).trimmed();
      gUtil().ReemplazaCaracter(texto, QStringLiteral("'"));
      // A voucher whose ID ends in "A" prints the net amount in column 6 as well. Other vouchers
      // print the gross Importe there. Column 7 always holds the net.
      const bool letraA = textoDe(rs, QStringLiteral("IdComprobante")).right(1).compare(QStringLiteral("A"), Qt::CaseInsensitive) == 0;
      const QString neto = campos::TextoNumero(rs, QStringLiteral("Importe_S_IVA"));
      FilaAux f = c.fila(QStringLiteral("OC"));
      f.pon(QStringLiteral("Columna1"), QString())
          .pon(QStringLiteral("Columna2"), texto)
          .pon(QStringLiteral("Columna3"), cero)
          .pon(QStringLiteral("Columna4"), cero)
          .pon(QStringLiteral("Columna5"), cero)
          .pon(QStringLiteral("Columna6"), importe(letraA ? neto : campos::TextoNumero(rs, QStringLiteral("Importe")), ignoraCeros))
          .pon(QStringLiteral("Columna7"), importe(neto, ignoraCeros))
          .pon(QStringLiteral("Columna8"), cero)
          .pon(QStringLiteral("Columna12"), textoONulo(rs, QStringLiteral("fechavj")))
          .pon(QStringLiteral("Columna13"), textoONulo(rs, QStringLiteral("NroViaje")));
      c.db.inserta(QStringLiteral("otros conceptos"), f);
    });
}
