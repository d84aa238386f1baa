/*
 * Writes the task rows ("TA") of a voucher, or of the one task idTarea names, under a title band.
 * Rows come from the voucher's task view. A named task with no row there is looked up in the
 * daily-log view instead; that view reads other fields and writes zero prices. Hours are formatted
 * from a numeric count. An OT with hidden amounts gets blanks in the hour column.
 */
#include "data/FormatoHoras.h"
#include "data/LecturaCampo.h"
#include "platform/runtime/Conversions.h"
#include "platform/suite/Utilidades.h"
#include "printdata/ContextoComprobante.h"
#include "startup/FmtMoneda.h"

namespace {

const QString kCabezaRtf = QStringLiteral("{\\rtf1\\ansi\\deff0 ");

// The task's text: plain description, or an RTF head with the additional text after a line break.
QString textoLargo(const QString& descripcion, const QString& adicional) {
  // When the additional text is blank after cleaning, the description is returned as plain text.
  // Otherwise the RTF head opens the text, and the untrimmed additional text follows after a CRLF.
  if (gUtil().LimpiaTexto(adicional.trimmed()).isEmpty()) return descripcion.trimmed();
  return kCabezaRtf + descripcion.trimmed() + QStringLiteral("\r\n ") + adicional;
}

// Minutes as hours; a count that is no number leaves the column empty and is noted.
QString horas(ContextoComprobante& c, const rt::Value& minutos) {
  // Null, empty and blank text all leave the hour column empty, and no note is written.
  if (minutos.isNull() || minutos.isEmpty() || (minutos.isText() && minutos.asText().trimmed().isEmpty())) return QString();
  const std::optional<rt::Value> v = minutos.isText() ? campos::NumeroDeLaBase(minutos.asText()) : minutos;
  if (!v) {
    c.db.anota(QStringLiteral("tareas"), QStringLiteral("los minutos \"") + minutos.asText() + QStringLiteral("\" no son un número"));
    return QString();
  }
  qint32 h = 0, m = 0;
  // h and m are out-values here and are not used.
  return FormatoHoras(rt::CDbl(*v), h, m, false);
}

void fila(ContextoComprobante& c, adodb::Recordset& rs, bool diario) {
  FilaAux f = c.fila(QStringLiteral("TA"));
  f.pon(QStringLiteral("Columna1"), textoDe(rs, QStringLiteral("IDTAREA")).trimmed());
  f.pon(QStringLiteral("Columna2"),
        textoLargo(textoDe(rs, QStringLiteral("Descripcion")),
                   textoDe(rs, diario ? QStringLiteral("Observaciones") : QStringLiteral("descripcionadicional"))));
  f.pon(QStringLiteral("Columna3"), QStringLiteral(" "));
  // Hidden amounts blank only the hours, not the price columns.
  const bool oculta = c.esTipo(QStringLiteral("OT")) && c.ocultaImportesOT;
  f.pon(QStringLiteral("Columna4"),
        oculta ? QStringLiteral("      ") : horas(c, valorDe(rs, diario ? QStringLiteral("Minutos") : QStringLiteral("Horas"))));
  if (diario) {
    for (const char* col : {"Columna5", "Columna6", "Columna7"}) f.pon(QString::fromLatin1(col), QStringLiteral("0"));
  } else {
    f.pon(QStringLiteral("Columna5"), FmtMoneda(campos::TextoNumero(rs, QStringLiteral("ValorHora")), -1, false));
    f.pon(QStringLiteral("Columna6"), FmtMoneda(campos::TextoNumero(rs, QStringLiteral("Total")), -1, false));
    f.pon(QStringLiteral("Columna7"), FmtMoneda(campos::TextoNumero(rs, QStringLiteral("valorHora_S_Iva")), -1, false));
  }
  c.db.inserta(QStringLiteral("tareas"), f);
}

}  // namespace

void PasoTareas(ContextoComprobante& c) {
  QString filtro = c.filtro();
  QVector<rt::Value> parametros = c.parametros();
  if (!c.idTarea.isEmpty()) {
    filtro += QStringLiteral(" AND IDTAREA = ?");
    parametros << rt::Value(c.idTarea);
  }
  adodb::Recordset rs;
  if (!c.db.abre(QStringLiteral("tareas"), QStringLiteral("SELECT * FROM V_MV_CPTETAREAS") + filtro + QStringLiteral(" ORDER BY ID"),
                 parametros, rs))
    return;
  bool diario = false;
  if (rs.Eof()) {
    // Without a named task, an empty view means the voucher has no tasks, so nothing is written,
    // not even the band.
    if (c.idTarea.isEmpty()) return;
    diario = true;
    if (!c.db.abre(QStringLiteral("tareas"), QStringLiteral("SELECT * FROM V_MV_DIARIOS") + filtro + QStringLiteral(" ORDER BY ID"),
                   parametros, rs))
      return;
  }
  // Quotes (PR) and work orders (OT) print tasks still to be done. Every other type prints tasks
  // already done.
  c.bandaTitulo(c.esTipo(QStringLiteral("PR")) || c.esTipo(QStringLiteral("OT")) ? QStringLiteral("Detalles de Tareas a Realizar")
                                                                                 : QStringLiteral("Detalles de Tareas Realizadas"));
  for (; !rs.Eof(); rs.MoveNext()) c.protegido(QStringLiteral("tareas"), [&] { fila(c, rs, diario); });
}
