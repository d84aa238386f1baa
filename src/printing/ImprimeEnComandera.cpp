/*
 * Prints a kitchen or bar order ticket on a serial command printer. ImprimeEnComandera checks that
 * the named printer is configured, then sets and opens the one shared serial port. leeComanda
 * reads the voucher header, waiter and item lines, and TicketComanda turns them into byte writes
 * that are sent in order. Each step passes through the central error dialog, and the chain stops
 * at the first step the operator leaves or when the port does not open.
 */
#include <QDateTime>
#include <QRegularExpression>

#include "data/DB_Dll.h"
#include "data/ManejaError.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
#include "platform/serial/PuertoSerie.h"
#include "platform/suite/Utilidades.h"
#include "printing/Comandera.h"
#include "printing/ConsultaImpresion.h"
#include "startup/Configuracion.h"

namespace {

double numero(adodb::Recordset& rs, const QString& campo) {
  const QString t = textoCampo(rs, campo);
  // The currency's raw integer is scaled by 10000, so raw 25000 gives 2.5; an empty field gives 0.
  return t.isEmpty() ? 0.0 : static_cast<double>(gUtil().TextoAMoneda(t).raw()) / 10000.0;
}

DatosComanda leeComanda(const QString& TC, const QString& IdComprobante) {
  DatosComanda d;
  d.tc = TC;
  d.idComprobante = IdComprobante;
  auto cab = consultaImpresion(QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC = ? AND IdComprobante = ?"),
                               {rt::Value(TC), rt::Value(IdComprobante)});
  // An unknown voucher raises a no-current-record error naming its type and id, which the calling
  // step hands to the error dialog.
  if (cab.Eof())
    throw rt::VbError(adodb::adErrNoCurrentRecord, QStringLiteral("No existe el comprobante ") + TC + QLatin1Char(' ') + IdComprobante);
  d.mesa = textoCampo(cab, QStringLiteral("transporte"));
  d.cliente = textoCampo(cab, QStringLiteral("Nombre"));
  d.total = gUtil().TextoAMoneda(textoCampo(cab, QStringLiteral("Importe")));
  auto moz = consultaImpresion(QStringLiteral("SELECT Nombre FROM V_TA_VENDEDORES WHERE IdVendedor = ?"),
                               {rt::Value(textoCampo(cab, QStringLiteral("IdVendedor")).trimmed())});
  d.mozo = textoCampo(moz, QStringLiteral("Nombre")).trimmed();
  auto lin =
      consultaImpresion(QStringLiteral("SELECT b.Descripcion, b.Cantidad, b.Cantidadpreparada, b.CANTIDADAFACTURAR, b.Importe, a.Pesable, "
                                       "a.talledefault FROM V_MV_CPTEINSUMOS b LEFT JOIN V_MA_ARTICULOS a ON b.IdArticulo = a.IdArticulo "
                                       "WHERE b.TC = ? AND b.IdComprobante = ? ORDER BY b.ID"),
                        {rt::Value(TC), rt::Value(IdComprobante)});
  for (; !lin.Eof(); lin.MoveNext()) {
    LineaComanda l;
    l.descripcion = textoCampo(lin, QStringLiteral("Descripcion"));
    l.cantidad = numero(lin, QStringLiteral("Cantidad"));
    l.preparada = numero(lin, QStringLiteral("Cantidadpreparada"));
    l.aFacturar = numero(lin, QStringLiteral("CANTIDADAFACTURAR"));
    l.importe = gUtil().TextoAMoneda(textoCampo(lin, QStringLiteral("Importe")));
    // Any non-zero Pesable value marks a weighed item.
    l.pesable = numero(lin, QStringLiteral("Pesable")) != 0;
    l.talle = textoCampo(lin, QStringLiteral("talledefault"));
    d.lineas << l;
  }
  d.nombreCfg = Cfg(QStringLiteral("NOMBRE"));
  d.calleCfg = Cfg(QStringLiteral("CALLE")) + QLatin1Char(' ') + Cfg(QStringLiteral("NUMERO")) + QStringLiteral(" - ") +
               Cfg(QStringLiteral("LOCALIDAD"));
  return d;
}

// "COM3" -> 3; error 13 when the record names no number.
int numeroDePuerto(const QString& puerto) {
  QString n = puerto;
  // Every "COM" is removed whatever its case: "com12" gives 12, while "LPT1" stays unparsable and
  // raises error 13.
  n.remove(QStringLiteral("COM"), Qt::CaseInsensitive);
  bool ok = false;
  const int numero = n.trimmed().toInt(&ok);
  if (!ok) throw rt::VbError(rt::errTypeMismatch, rt::errorDescription(rt::errTypeMismatch) + QStringLiteral(": ") + puerto.trimmed());
  return numero;
}

// A port that does not open is said in its own message, and nothing is printed.
bool abrePuerto(PuertoSerie& p, const QString& nombre) {
  try {
    p.setPortOpen(true);
    return true;
  } catch (const rt::VbError&) {
    rt::MsgBox(QStringLiteral("Error de Comunicacion con el Puerto seleccionado (") + nombre +
                   QStringLiteral(") verifiquelo y vuelva a intentarlo. EL COMPROBANTE NO SE HA IMPRESO"),
               rt::vbCritical | rt::vbOKOnly, QStringLiteral("Aviso al operador!!"));
    return false;
  }
}

PuertoSerie& puerto() {
  // One port object lives for the whole program, so its port number and open state carry from one
  // call to the next.
  static PuertoSerie p;
  return p;
}

}  // namespace

void ImprimeEnComandera(const QString& TC, const QString& IdComprobante, const QString& Impresora, bool Cocina, bool Barra) {
  QString nombre = Impresora;
  nombre.remove(QRegularExpression(QStringLiteral("Comandera :"), QRegularExpression::CaseInsensitiveOption));
  if (!ExisteComandera(nombre.trimmed())) {
    rt::MsgBox(QStringLiteral("No se ha configurado una comandera en este equipo, verifiquelo y vuelva a intentarlo!!!"),
               rt::vbCritical | rt::vbOKOnly, QStringLiteral("Aviso al operador!!! - 7"));
    return;
  }
  const RegistroComandera reg = gComandera();
  auto& p = puerto();
  // A failing step asks the central dialog; Ignore on a write goes on with the next write. Leaving closes the
  // port.
  rt::StepRunner pasos = PasosManejaError(QStringLiteral("ImprimeEnComandera"));
  bool abierto = false;
  QList<QByteArray> escrituras;
  const auto escribe = [&] {
    for (const QByteArray& escritura : escrituras)
      if (!pasos.step([&] { p.Output(escritura); })) return false;
    return true;
  };
  // The && chain stops at the first false: a step the operator left, a port that did not open, or
  // a write left during escribe. The voucher is read only once the port is open.
  const bool listo =
      pasos.step([&] { p.setCommPort(numeroDePuerto(reg.Puerto)); }) && pasos.step([&] { abierto = abrePuerto(p, reg.Puerto); }) &&
      abierto &&
      pasos.step([&] { escrituras = TicketComanda(reg, leeComanda(TC, IdComprobante), Cocina, Barra, QDateTime::currentDateTime()); }) &&
      escribe();
  // The port is closed only after every write. If the operator leaves any step, this close
  // included, the next line closes it.
  if (listo) pasos.step([&] { p.setPortOpen(false); });
  if (pasos.left()) p.setPortOpen(false);
}
