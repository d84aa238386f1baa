/*
 * Writes the item rows ("IN") of the current document from its V_MV_CPTEINSUMOS lines.
 * PasoArticulos opens the lines, writes a title band and calls `linea` for each line under
 * `protegido`. `linea` builds one row from the shared columns plus quantity, amounts, batch text
 * and program-dependent extras, inserts it and adds its customs note. Each line's batch text is
 * appended to `listaLotes`, which is handed to ListaLotesDocumento once per document after the
 * loop.
 */
#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/LecturaCampo.h"
#include "data/SqlLiterals.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/Utilidades.h"
#include "printdata/ContextoComprobante.h"
#include "printdata/Despachos.h"
#include "printdata/FilaInsumo.h"
#include "printdata/ListasLotes.h"
#include "startup/Configuracion.h"
#include "startup/FmtMoneda.h"

namespace {

constexpr int kAnchoLote = 50;

// base + base x tasa / 100, rounded half to even at the fourth decimal, without a step in between.
rt::Currency conIva(rt::Currency base, rt::Currency tasa) {
  using i128 = __int128;
  const i128 den = i128(rt::Currency::kScale) * 100;
  const i128 num = i128(base.raw()) * tasa.raw();
  i128 q = num / den, r = num % den;
  if (r < 0) r = -r;
  // `r` is made non-negative to compare it with half of `den`. The quotient truncates toward zero,
  // so rounding moves one step away from zero, and a tie goes to the even quotient. For example,
  // base 10 at rate 10.5 gives 11.05.
  if (r * 2 > den || (r * 2 == den && q % 2 != 0)) q += num < 0 ? -1 : 1;
  return base + rt::Currency::fromRaw(static_cast<std::int64_t>(q));
}

// A number field the way the data layer writes an "@" literal: "." as decimal point, no quotes.
QString numero(adodb::Recordset& rs, const QString& campo) {
  return sql::SQLValue(rt::Value(campos::TextoNumero(rs, campo)), QStringLiteral("@"));
}

bool seIncrementaIva(ContextoComprobante& c, adodb::Recordset& rs, bool robaIva) {
  // IVA is added only when the setting is on, the line type is FP or NCFP, the document's
  // CondicionIva is "1", and the line amount equals its amount without IVA at a positive rate.
  if (!robaIva) return false;
  const QString tcLinea = textoDe(rs, QStringLiteral("TC")).trimmed();
  if (tcLinea.compare(QStringLiteral("FP"), Qt::CaseInsensitive) != 0 && tcLinea.compare(QStringLiteral("NCFP"), Qt::CaseInsensitive) != 0)
    return false;
  if (c.campo(QStringLiteral("CondicionIva")).trimmed() != QLatin1String("1")) return false;
  return campos::Moneda(rs, QStringLiteral("Importe")) == campos::Moneda(rs, QStringLiteral("Importe_S_IVA")) &&
         campos::Moneda(rs, QStringLiteral("AlicIVA")) > rt::Currency();
}

void linea(ContextoComprobante& c, adodb::Recordset& rs, bool robaIva, QString& listaLotes) {
  const Utilidades& u = gUtil();
  FilaAux f = c.fila(QStringLiteral("IN"));
  PonColumnasInsumo(f, rs);
  f.pon(QStringLiteral("Columna4"), campos::TextoNumero(rs, QStringLiteral("Cantidad")));

  rt::Currency importe = campos::Moneda(rs, QStringLiteral("Importe")), total = campos::Moneda(rs, QStringLiteral("Total"));
  if (seIncrementaIva(c, rs, robaIva)) {
    const rt::Currency tasa = campos::Moneda(rs, QStringLiteral("AlicIVA"));
    // Both the amount and the total get the rate; Columna7 still shows the amount without IVA.
    importe = conIva(importe, tasa);
    total = conIva(total, tasa);
  }
  f.pon(QStringLiteral("Columna5"), FmtMoneda(importe.toString(), -1, false))
      .pon(QStringLiteral("Columna6"), FmtMoneda(total.toString(), -1, false))
      .pon(QStringLiteral("Columna7"), FmtMoneda(campos::TextoNumero(rs, QStringLiteral("Importe_S_IVA")), -1, false));

  const QString nroLote = textoDe(rs, QStringLiteral("Nro_Lote"));
  // The serial field serves as the quantity list paired with the batches.
  QString lote = Cuenta_Series_Lotes(nroLote, textoDe(rs, QStringLiteral("Nro_Serie")));
  QString acotado = lote;
  // For NC documents the gathered list uses the raw Nro_Lote with its 0xFF marks turned into "|",
  // instead of the filtered batches.
  if (c.esTipo(QStringLiteral("NC"))) {
    acotado = nroLote;
    u.ReemplazaCaracter(acotado, QString(QChar(0xFF)), QStringLiteral("|"));
  }
  // Only a text longer than 50 characters after trimming goes through RellenaDerecha at width 50.
  if (acotado.trimmed().size() > kAnchoLote) acotado = u.RellenaDerecha(acotado.trimmed(), kAnchoLote);
  if (!lote.trimmed().isEmpty()) lote = TextoDespacho(c, lote);
  else lote = nroLote;
  f.pon(QStringLiteral("Columna8"), u.RellenaDerecha(lote.trimmed(), kAnchoLote));
  listaLotes += QLatin1Char(' ') + acotado.trimmed();

  f.pon(QStringLiteral("CANTIDAD_ORIGEN"), campos::Moneda(rs, QStringLiteral("CANTIDAD_ORIGEN")));
  if (gPrograma().gMaderera) {
    f.pon(QStringLiteral("COLUMNA16"), textoDe(rs, QStringLiteral("Ud_Pr")))
        .pon(QStringLiteral("COLUMNA17"), numero(rs, QStringLiteral("Importe_Ud")));
  } else {
    // Outside gMaderera each line costs one supplier-code lookup; a missing article gives an empty
    // footer column.
    const auto proveedor = c.db.primerValor(
        QStringLiteral("artículos"), QStringLiteral("SELECT CodigoArtProveedor FROM V_MA_ARTICULOS WHERE LTRIM(RTRIM(IdArticulo)) = ?"),
        {rt::Value(textoDe(rs, QStringLiteral("IdArticulo")).trimmed())});
    f.pon(QStringLiteral("COLUMNA17"), numero(rs, QStringLiteral("AlicIVA")))
        .pon(QStringLiteral("Columna16"), u.RellenaDerecha(DescripcionInsumo(rs), kAnchoLote))
        .pon(QStringLiteral("PiedePagina"), proveedor.value_or(QString()).trimmed());
  }
  // A failed insert shows the last failure, and the line still goes on to its customs note.
  if (!c.db.inserta(QStringLiteral("artículos"), f)) rt::MsgBox(c.db.ultimaFalla(), rt::vbOKOnly, QStringLiteral("Zentora"));

  // A lone "|" counts as no batch, so it gets no customs note.
  if (lote.trimmed() == QLatin1String("|")) lote.clear();
  if (!lote.trimmed().isEmpty()) NotaDespacho(c, lote);
}

}  // namespace

void PasoArticulos(ContextoComprobante& c) {
  if (!c.idTarea.isEmpty()) return;
  QString listaLotes;
  adodb::Recordset rs;
  if (c.db.abre(QStringLiteral("artículos"), QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS") + c.filtro() + QStringLiteral(" ORDER BY ID"),
                c.parametros(), rs) &&
      !rs.Eof()) {
    // The setting is read once per document, not per line.
    const bool robaIva = CfgSi(QStringLiteral("RobaIvaProforma"));
    // PR and OT documents list materials "a Utilizar", all others "Utilizados".
    c.bandaTitulo(c.esTipo(QStringLiteral("PR")) || c.esTipo(QStringLiteral("OT"))
                      ? QStringLiteral("Insumos - Materiales a Utilizar - Productos")
                      : QStringLiteral("Insumos - Materiales Utilizados - Productos"));
    for (; !rs.Eof(); rs.MoveNext()) c.protegido(QStringLiteral("artículos"), [&] { linea(c, rs, robaIva, listaLotes); });
  }
  // Each line added a leading blank; trimming leaves the list empty when no line had batch text,
  // and then ListaLotesDocumento is not called.
  listaLotes = listaLotes.trimmed();
  if (!listaLotes.isEmpty()) ListaLotesDocumento(c, listaLotes);
}
