/*
 * Builds a table order ticket as a list of byte chunks: text lines converted with rt::toWin1252,
 * each ending in a newline, and printer control sequences between blocks. A header comes first:
 * name, address, date and time, table and waiter, and an optional voucher and client. One or more
 * lines per item follow, then a closing block. With neither `cocina` nor `barra` it is the priced
 * ticket with a total and footer. With either, only that section's pending items are listed, under
 * a section banner, with no prices, total or footer.
 */
#include <QDateTime>

#include "platform/runtime/RegionalSettings.h"
#include "platform/runtime/Text1252.h"
#include "platform/suite/Utilidades.h"
#include "printing/Comandera.h"

namespace {

// Two fixed control sequences, the first followed by `n` and a carriage return, the second by `m`;
// each block below starts with one.
QByteArray modo(char n, char m) { return QByteArray("\x1b\x21", 2) + n + '\r' + QByteArray("\x1b\x61", 2) + m; }
QByteArray linea(const QString& texto) { return rt::toWin1252(texto) + '\n'; }

// An amount with two decimals (halves to even), the regional decimal separator and no thousands separator.
QString dos(const rt::Currency& c) {
  // raw counts ten-thousandths: 12.5 gives 125000, printed as 12 and 50, so "12,50" with a comma
  // separator; -0.05 gives -500, sign apart, so "-0,05".
  const qint64 raw = c.rounded(2).raw();
  const qint64 a = raw < 0 ? -raw : raw;
  return (raw < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 10000) + rt::RegionalSettings::current().decimalSeparator +
         QStringLiteral("%1").arg((a % 10000) / 100, 2, 10, QLatin1Char('0'));
}
QString dos(double v) { return dos(rt::Currency::fromDouble(v)); }

}  // namespace

QString FormateaLineaImporte(const QString& Texto, const rt::Currency& Importe, double Ancho) {
  auto& u = gUtil();
  // Nine columns are kept for "$ " and a seven-wide amount, so at width 33 the text is cut and
  // padded to 24.
  const int izquierda = qMax(0, static_cast<int>(Ancho) - 9);
  return u.RellenaDerecha(Texto.left(izquierda), izquierda) + QStringLiteral("$ ") + u.RellenaIzquierda(dos(Importe), 7);
}

QList<QByteArray> TicketComanda(const RegistroComandera& r, const DatosComanda& d, bool cocina, bool barra, const QDateTime& ahora) {
  auto& u = gUtil();
  const bool separado = cocina || barra;
  const auto& rs = rt::RegionalSettings::current();
  QList<QByteArray> w;
  if (RegistroComandera::marcado(r.MuestraNombre)) {
    w << modo(0x20, 0x01);
    const QString t = u.LimpiaBuffer(r.TextoNombre).trimmed();
    w << linea(t.isEmpty() ? d.nombreCfg : t);
  }
  if (RegistroComandera::marcado(r.MuestraDireccion)) {
    w << modo(0x00, 0x01);
    const QString t = u.LimpiaBuffer(r.TextoDireccion).trimmed();
    w << linea(t.isEmpty() ? d.calleCfg : t);
  }
  w << modo(0x00, 0x02) << QByteArray("\n");
  const QChar sd = rs.dateSeparator(), st = rs.timeSeparator();
  w << linea(ahora.toString(QStringLiteral("dd")) + sd + ahora.toString(QStringLiteral("MM")) + sd + ahora.toString(QStringLiteral("yy")) +
             QLatin1Char(' ') + ahora.toString(QStringLiteral("HH")) + st + ahora.toString(QStringLiteral("mm")));
  w << linea(QStringLiteral("MESA:") + d.mesa.trimmed() + QStringLiteral("  Mozo:") + u.RellenaDerecha(d.mozo, 15).trimmed());
  if (RegistroComandera::marcado(r.MuestraComprobante)) w << modo(0x00, 0x02) << linea(d.tc + QLatin1Char(' ') + d.idComprobante);
  if (RegistroComandera::marcado(r.MuestraCliente))
    w << modo(0x00, 0x00) << linea(d.cliente.trimmed()) << QByteArray("\n") << QByteArray("\n");
  const bool extendido = RegistroComandera::marcado(r.DetalleExtendido);
  for (const LineaComanda& l : d.lineas) {
    double cantidad = l.cantidad;
    if (cocina) {
      // The kitchen prints only what is not yet prepared, and only for lines whose talle holds a C
      // in either case; the bar does the same with what is not yet billed and a B.
      cantidad = l.cantidad - l.preparada;
      if (cantidad == 0 || !l.talle.contains(QLatin1Char('C'), Qt::CaseInsensitive)) continue;
    } else if (barra) {
      cantidad = l.cantidad - l.aFacturar;
      if (cantidad == 0 || !l.talle.contains(QLatin1Char('B'), Qt::CaseInsensitive)) continue;
    }
    // Weighable articles print the quantity weighed, like any other.
    const rt::Currency importe = (l.importe * rt::Currency::fromDouble(cantidad)).rounded(2);
    if (extendido) w << modo(0x00, 0x00);
    if (separado) {
      w << linea(dos(cantidad) + QStringLiteral("  ") + l.descripcion.left(27));
      // Continuation lines of 27 characters, indented, stop at character 81: a 100-character
      // description prints its first 81 over three lines.
      for (int desde = 27; desde < qMin<int>(81, l.descripcion.size()); desde += 27)
        w << linea(QStringLiteral("      ") + l.descripcion.mid(desde, 27));
    } else {
      const QString corchete = QLatin1Char('[') + dos(cantidad) + QStringLiteral(" X $ ") + dos(l.importe) + QLatin1Char(']');
      // Extended detail puts the bracket on its own line; otherwise the bracket leads the
      // description, and both share the 24 text columns.
      if (extendido) w << linea(corchete) << linea(FormateaLineaImporte(l.descripcion, importe, 33));
      else w << linea(FormateaLineaImporte(corchete + QLatin1Char(' ') + l.descripcion, importe, 33));
    }
  }
  w << QByteArray("\n") << QByteArray("\n") << modo(0x20, 0x02);
  // Section tickets print a blank line where the priced ticket prints its total.
  w << (separado ? QByteArray("\n") : linea(QStringLiteral("TOTAL $") + u.RellenaIzquierda(dos(d.total), 9)));
  w << QByteArray("\n");
  if (cocina) w << linea(QStringLiteral("** COCINA **"));
  if (barra) w << linea(QStringLiteral("** BARRA **"));
  w << QByteArray("\n") << QByteArray("\n");
  if (RegistroComandera::marcado(r.MuestraPie) && !separado) w << modo(0x00, 0x01) << linea(u.LimpiaBuffer(r.TextoPie).trimmed());
  w << QByteArray("\n") << QByteArray("\n") << QByteArray("\n") << QByteArray("\x1d\x56\x00", 3);
  return w;
}
