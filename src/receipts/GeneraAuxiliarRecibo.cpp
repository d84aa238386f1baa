/*
 * Writes the print rows of a receipt or payment order into AUX_MV_CPTE under the workstation key
 * and hands back the report parameters. All writing runs with the station lock taken and inside
 * one transaction, and `EscritorAux` notes each failing step in the `ResultadoImpresion`. First
 * come settings and accounts and the deletion of the station's old rows. Then the applied amounts
 * are checked, the grouped applications and the entry lines are opened, and `lineas` walks both
 * side by side into rows. Jointly printed vouchers, blank padding rows, extra copies, header
 * withholdings and the parameters follow in that order.
 */
#include "receipts/GeneraAuxiliarRecibo.h"

#include <QLoggingCategory>
#include <algorithm>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/LecturaCampo.h"
#include "data/TiposComprobante.h"
#include "platform/suite/Utilidades.h"
#include "printdata/BloqueoEstacion.h"
#include "printdata/ContextoComprobante.h"
#include "receipts/CuentaIVADF.h"
#include "receipts/EstadoRecibo.h"
#include "startup/Configuracion.h"

namespace {

Q_LOGGING_CATEGORY(lcRecibos, "zentora.receipts")

constexpr qint32 kMaxCopias = 99;
// Upper bounds for `acota`; values beyond them are clamped with a warning.
constexpr qint32 kMaxItems = 1000;

qint64 cuenta(adodb::Recordset& rs) {
  // An empty recordset is at both Eof and Bof and is not moved; otherwise MoveLast makes the count
  // complete and MoveFirst leaves the recordset ready to walk.
  if (rs.Eof() && rs.Bof()) return 0;
  rs.MoveLast();
  const qint64 n = rs.RecordCount();
  rs.MoveFirst();
  return n;
}

void sumaMitadAplicada(EstadoRecibo& r) {
  // Reads back the amounts the left half wrote as text, so the totals follow what the row holds.
  auto suma = [&](const QString& columna) { return gUtil().TextoAMoneda(textoFila(r.fila, columna)); };
  r.importeCpte += suma(QStringLiteral("COLUMNA9"));
  r.importeAplicado += suma(QStringLiteral("COLUMNA3"));
  r.importeSaldo += suma(QStringLiteral("COLUMNA11"));
}

void mitadIzquierda(EstadoRecibo& r) {
  // Without a current application the row's left half stays empty.
  if (r.aplicaciones.Eof()) return;
  // The applied voucher that cannot be printed is named, so that the clerk knows which one to mend.
  try {
    MitadAplicada(r);
  } catch (const rt::VbError& e) {
    const QString aplicado = textoDe(r.aplicaciones, QStringLiteral("Tco_Origen")).trimmed() + QLatin1Char(' ') +
                             textoDe(r.aplicaciones, QStringLiteral("IDCOMPROBANTE_ORIGEN"));
    // Number and source are kept; only the description gains the applied voucher's type and id.
    throw rt::VbError(e.record().number, e.record().description + QStringLiteral(" en el comprobante aplicado ") + aplicado,
                      e.record().source);
  }
  // Written after MitadAplicada, so COLUMNA3 holds the grouped sum of the applied amount.
  r.fila.pon(QStringLiteral("COLUMNA3"), importeImpreso(campos::TextoNumero(r.aplicaciones, QStringLiteral("Importe"))));
}

void lineas(EstadoRecibo& r) {
  // The recordset with more records guides the loop, applications on a tie; the other advances
  // with it only while both have records.
  adodb::Recordset& guia = r.aplicacionesGuian ? r.aplicaciones : r.asientos;
  adodb::Recordset& otro = r.aplicacionesGuian ? r.asientos : r.aplicaciones;
  const QString paso = QStringLiteral("líneas del recibo");
  while (!guia.Eof()) {
    r.fila = r.nuevaFila();
    r.db.protegido(paso, [&] {
      mitadIzquierda(r);
      sumaMitadAplicada(r);
      // ArmaMedioDePago can move the entry lines past lines it passes over, so a guiding entry
      // recordset can reach its end early.
      if (!r.asientos.Eof()) ArmaMedioDePago(r);
    });
    r.db.inserta(paso, r.fila);
    if (!guia.Eof()) guia.MoveNext();
    if (!guia.Eof() && !otro.Eof()) otro.MoveNext();
  }
  // Entry lines passed over can end the loop before every applied voucher had its row.
  if (r.aplicacionesGuian || r.aplicaciones.Eof()) return;
  // Starts with MoveNext because the last loop turn printed the current application without
  // advancing it. Example: 4 entry lines, 3 applications, and two counterpart lines passed over in
  // the first row. The loop above writes two rows and this loop the third.
  for (r.aplicaciones.MoveNext(); !r.aplicaciones.Eof(); r.aplicaciones.MoveNext()) {
    r.fila = r.nuevaFila();
    r.db.protegido(paso, [&] {
      mitadIzquierda(r);
      sumaMitadAplicada(r);
    });
    r.db.inserta(paso, r.fila);
  }
}

// Other vouchers recorded under this voucher's print key: credit notes and receipts used in a receipt,
// vouchers of the payment group in a payment order. The voucher's own applications never count here.
void impresosJuntos(EstadoRecibo& r) {
  QString tipos;
  // Other voucher types print nothing jointly.
  if (tipos::En(r.tc, tipos::Cobranzas())) tipos = QStringLiteral(" AND TC IN ('NC', 'CB', 'CBCT', 'CBFP')");
  else if (tipos::En(r.tc, tipos::Pagos()))
    tipos = QStringLiteral(" AND TC IN ('NCC', 'NCCP', 'ND', 'FC', 'PG', 'OPG', 'CJA', 'CC', 'RC')");
  else return;
  QVector<rt::Value> p{rt::Value(r.tcAncho), rt::Value(r.idComprobante())};
  QString sql = QStringLiteral("SELECT * FROM MV_APLICACION WHERE TC_PRINT = ? AND IDCOMPROBANTE_PRINT = ?") + tipos;
  if (!r.cuenta.trimmed().isEmpty()) {
    sql += QStringLiteral(" AND CUENTA = ?");
    p << rt::Value(r.cuenta.trimmed());
  }
  // The voucher's own TC is compared trimmed on both sides, so its padded four-character form
  // still matches.
  sql += QStringLiteral(" AND NOT (LTRIM(RTRIM(TC)) = ? AND IDCOMPROBANTE = ?) ORDER BY IDCOMPROBANTE_PRINT");
  p << rt::Value(r.tc.trimmed()) << rt::Value(r.idComprobante());
  const QString paso = QStringLiteral("comprobantes impresos juntos");
  adodb::Recordset rs;
  if (!r.db.abre(paso, sql, p, rs)) return;
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString tc = textoDe(rs, QStringLiteral("TC"));
    const rt::Currency importe = campos::Moneda(rs, QStringLiteral("Importe"));
    FilaAux f = r.nuevaFila();
    f.pon(QStringLiteral("COLUMNA4"), tc)
        .pon(QStringLiteral("COLUMNA6"), tc + QLatin1Char(' ') + textoDe(rs, QStringLiteral("IdComprobante")))
        .pon(QStringLiteral("COLUMNA8"), importeImpreso(importe.toString()))
        .pon(QStringLiteral("COLUMNA10"), QStringLiteral("   1"));
    // An amount counts into `mediosDePago` only once its row is stored.
    if (r.db.inserta(paso, f)) r.mediosDePago += importe;
  }
}

void lineasEnBlanco(EstadoRecibo& r, qint32 cantidadItems) {
  if (cantidadItems == -1) return;
  const QString paso = QStringLiteral("líneas en blanco");
  const auto n =
      r.db.primerValor(paso, QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE TC = ? AND IDCOMPROBANTE = ? AND USUARIO = ?"),
                       {rt::Value(r.tc), rt::Value(r.idComprobante()), rt::Value(r.clave)});
  if (!n) return;
  const qint64 escritas = n->toLongLong();
  // Pads the rows written so far, joint vouchers included and copies not yet made, with blank rows
  // up to the item count. With 3 rows and 10 items, 7 are added; with no rows, or already enough,
  // none are.
  if (escritas == 0 || escritas >= cantidadItems) return;
  for (qint64 i = escritas; i < cantidadItems; ++i)
    if (!r.db.inserta(paso, r.nuevaFila().pon(QStringLiteral("COLUMNA4"), QStringLiteral("  ")))) return;
}

void copias(EstadoRecibo& r, qint32 copiasPorPagina) {
  const QString columnas = QStringLiteral(
      "Seccion, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA4, COLUMNA5, COLUMNA6, COLUMNA7, "
      "COLUMNA8, Encabezado, PieDePagina, COLUMNA9, COLUMNA10, COLUMNA11");
  // Each extra copy repeats every TIPO '1' row with its number as TIPO: 3 copies per page add TIPO
  // 2 and 3. Because this runs after the padding, the copies include the blank rows; the first
  // failure stops the copying.
  for (qint32 n = 2; n <= copiasPorPagina; ++n)
    if (!r.db.ejecuta(QStringLiteral("copias"),
                      QStringLiteral("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, ") + columnas +
                          QStringLiteral(") SELECT TC, USUARIO, ?, ") + columnas +
                          QStringLiteral(" FROM AUX_MV_CPTE WHERE IDCOMPROBANTE = ? AND TC = ? AND USUARIO = ? AND TIPO = '1' ORDER BY ID"),
                      {rt::Value(QString::number(n)), rt::Value(r.idComprobante()), rt::Value(r.tc), rt::Value(r.clave)}))
      return;
}

// Withholdings and discounts of the voucher header, for a voucher without entry lines, and its SUSS
// withholding whenever the entry lines had none.
void retencionesCabecera(EstadoRecibo& r, qint64 asientos) {
  const QString sql = QStringLiteral("SELECT * From V_MV_CPTE  WHERE TC = ? AND IDCOMPROBANTE = ?");
  const QVector<rt::Value> p{rt::Value(r.tcAncho), rt::Value(r.idComprobante())};
  const QString paso = QStringLiteral("retenciones del encabezado");
  auto campo = [](adodb::Recordset& rs, const char* nombre) { return campos::Moneda(rs, QLatin1String(nombre)); };
  // Header totals are taken only when there are no entry lines and the four totals sum to zero;
  // RetOtras is never read from the header.
  if ((r.retGanancias + r.retIVA + r.retIBrutos + r.descuentos) == rt::Currency() && asientos == 0) {
    adodb::Recordset rs;
    if (r.db.abre(paso, sql, p, rs) && !rs.Eof()) {
      r.retGanancias = campo(rs, "RetGan_Importe");
      r.retIVA = campo(rs, "RetIVA_importe");
      r.retIBrutos = campo(rs, "RETIBR_Importe");
      r.descuentos = campo(rs, "ImpDescuento1");
      r.retSUSS = campo(rs, "retsuss_importe");
    }
  }
  // SUSS is read again whenever it is still zero, even right after the first read set it to zero.
  if (r.retSUSS == rt::Currency()) {
    adodb::Recordset rs;
    if (r.db.abre(paso, sql, p, rs) && !rs.Eof()) r.retSUSS = campo(rs, "retsuss_importe");
  }
}

qint32 acota(qint32 valor, qint32 minimo, qint32 maximo, const char* nombre) {
  const qint32 v = std::clamp(valor, minimo, maximo);
  // E.g. 150 copies are taken as 99 and logged.
  if (v != valor) qCWarning(lcRecibos, "receipt print data: %s %d taken as %d", nombre, valor, v);
  return v;
}

// The applications are summed in SQL, where a text that is no number adds 0 and a Null nothing: each applied
// amount goes through the amount reader first, and a corrupt or Null one stops the build before a row is
// written.
bool importesAplicadosValidos(EstadoRecibo& r) {
  const QString paso = QStringLiteral("aplicaciones");
  adodb::Recordset rs;
  if (!r.db.abre(paso, QStringLiteral("SELECT IMPORTE FROM MV_APLICACION WHERE TC_PRINT = ? AND IDCOMPROBANTE_PRINT = ?"),
                 {rt::Value(r.tcAncho), rt::Value(r.idComprobante())}, rs))
    return false;
  bool validos = false;
  r.db.protegido(paso, [&] {
    // `validos` is set only when every amount was read without the reader stopping the loop.
    for (; !rs.Eof(); rs.MoveNext()) campos::ImporteObligatorio(rs, QStringLiteral("IMPORTE"));
    validos = true;
  });
  return validos;
}

}  // namespace

ResultadoImpresion GeneraAuxiliarRecibo_PagoCobranza(const QString& TC, const QString& Sucursal, const QString& Numero,
                                                     const QString& Letra, const QString& Cuenta, QStringList& Parametros,
                                                     qint32 CopiasPorPagina, qint32 CantidadItems) {
  ResultadoImpresion resultado;
  DB_Dll& base = gDB();
  EscritorAux db(base.gCnn, resultado);
  if (!db.conexionAbierta(base.gOpenFlag)) return resultado;
  // No copies asked (0) is the usual setting and no reason for a log line.
  const qint32 copiasPedidas = CopiasPorPagina == 0 ? 1 : CopiasPorPagina;
  const qint32 copiasPorPagina = acota(copiasPedidas, 1, kMaxCopias, "copies per page");
  // -1 passes unclamped, as the no-padding mark.
  const qint32 cantidadItems = CantidadItems == -1 ? -1 : acota(CantidadItems, 0, kMaxItems, "item count");

  EstadoRecibo r(db);
  r.clave = gPrograma().gEstacion;
  r.tc = TC;
  r.tcAncho = gUtil().AnchoFijo(TC.trimmed(), 4);
  r.sucursal = Sucursal;
  r.numero = Numero;
  r.letra = Letra;
  r.cuenta = Cuenta;

  // The lock and the transaction live as locals until the build returns.
  const BloqueoEstacion bloqueo(r.clave);
  if (!bloqueo.tomado()) {
    db.anota(QStringLiteral("bloqueo de la estación"), bloqueo.motivo());
    return resultado;
  }

  const TransaccionAux transaccion(db);
  if (!transaccion.abierta()) return resultado;
  r.incluirCuitLibrador = CfgSi(QStringLiteral("IncluirCuitLibrador"));
  // Collection types choose the CB_ accounts, all others the PG_ ones.
  CuentaIVADF(db, r.cuentaRetIVA, r.cuentaRetIB, r.cuentaRetGan, r.cuentaDescuento, tipos::En(TC, tipos::Cobranzas()));

  if (!db.ejecuta(QStringLiteral("borrado de las filas anteriores"), QStringLiteral("DELETE FROM AUX_MV_CPTE WHERE USUARIO = ?"),
                  {rt::Value(r.clave)}))
    return resultado;  // the old rows would print with this voucher's

  // Checked before the grouped query, whose SUM would hide a bad amount.
  if (!importesAplicadosValidos(r)) return resultado;
  // One record per origin voucher and account, with its applied amounts summed.
  const bool hayAplicaciones =
      db.abre(QStringLiteral("aplicaciones"),
              QStringLiteral("SELECT CUENTA,TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, SUM(IMPORTE) AS IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT, "
                             "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN FROM MV_APLICACION WHERE TC_PRINT = ? AND "
                             "IDCOMPROBANTE_PRINT = ? GROUP BY CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, TC_PRINT, IDCOMPROBANTE_PRINT, "
                             "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN ORDER BY TCO_ORIGEN, IDCOMPROBANTE_ORIGEN"),
              {rt::Value(r.tcAncho), rt::Value(r.idComprobante())}, r.aplicaciones);
  const bool hayAsientos = db.abre(QStringLiteral("asientos"),
                                   base.SS_TSinonimos(QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE TC = ? AND SUCURSAL = ? "
                                                                     "AND NUMERO = ? AND LETRA = ?")),
                                   {rt::Value(r.tcAncho), rt::Value(Sucursal), rt::Value(Numero), rt::Value(Letra)}, r.asientos);
  if (!hayAplicaciones || !hayAsientos) return resultado;  // half a receipt is no receipt to send
  // Counting also rewinds both recordsets to their first record before the walk.
  const qint64 nAplicaciones = cuenta(r.aplicaciones);
  const qint64 nAsientos = cuenta(r.asientos);
  // Neither applications nor entry lines: the voucher is not in the database, and the build says so by its
  // count of documents (0), so no one prints or mails an empty receipt.
  if (nAplicaciones == 0 && nAsientos == 0) return resultado;
  // From here on the build counts as one document, even if later steps only note failures.
  resultado.documentos = 1;
  r.aplicacionesGuian = nAplicaciones >= nAsientos;

  lineas(r);
  impresosJuntos(r);
  lineasEnBlanco(r, cantidadItems);
  if (copiasPorPagina > 1) copias(r, copiasPorPagina);
  // Runs after the rows so that the totals summed from the entry lines decide whether the header's
  // are needed.
  retencionesCabecera(r, nAsientos);

  const QString entrada0 = Parametros.isEmpty() ? QString() : Parametros.first();
  // The caller's first entry is kept and the rest replaced by ParametrosRecibo's list.
  Parametros = QStringList{entrada0} + ParametrosRecibo(r);
  return resultado;
}
