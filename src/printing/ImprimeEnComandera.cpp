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
  return t.isEmpty() ? 0.0 : static_cast<double>(gUtil().TextoAMoneda(t).raw()) / 10000.0;
}

DatosComanda leeComanda(const QString& TC, const QString& IdComprobante) {
  DatosComanda d;
  d.tc = TC;
  d.idComprobante = IdComprobante;
  auto cab = consultaImpresion(QStringLiteral("SELECT * FROM MV_CPTE WHERE TC = ? AND IdComprobante = ?"),
                               {rt::Value(TC), rt::Value(IdComprobante)});
  if (cab.Eof()) throw rt::VbError(3021, QStringLiteral("No existe el comprobante ") + TC + QLatin1Char(' ') + IdComprobante);
  d.mesa = textoCampo(cab, QStringLiteral("transporte"));
  d.cliente = textoCampo(cab, QStringLiteral("Nombre"));
  d.total = gUtil().TextoAMoneda(textoCampo(cab, QStringLiteral("Importe")));
  auto moz = consultaImpresion(QStringLiteral("SELECT Nombre FROM V_TA_VENDEDORES WHERE IdVendedor = ?"),
                               {rt::Value(textoCampo(cab, QStringLiteral("IdVendedor")).trimmed())});
  d.mozo = textoCampo(moz, QStringLiteral("Nombre")).trimmed();
  auto lin = consultaImpresion(
      QStringLiteral("SELECT b.Descripcion, b.Cantidad, b.Cantidadpreparada, b.CANTIDADAFACTURAR, b.Importe, a.Pesable, "
                     "a.talledefault FROM MV_CPTEINSUMOS b LEFT JOIN MA_ARTICULOS a ON b.IdArticulo = a.IdArticulo "
                     "WHERE b.TC = ? AND b.IdComprobante = ? ORDER BY b.ID"),
      {rt::Value(TC), rt::Value(IdComprobante)});
  for (; !lin.Eof(); lin.MoveNext()) {
    LineaComanda l;
    l.descripcion = textoCampo(lin, QStringLiteral("Descripcion"));
    l.cantidad = numero(lin, QStringLiteral("Cantidad"));
    l.preparada = numero(lin, QStringLiteral("Cantidadpreparada"));
    l.aFacturar = numero(lin, QStringLiteral("CANTIDADAFACTURAR"));
    l.importe = gUtil().TextoAMoneda(textoCampo(lin, QStringLiteral("Importe")));
    l.pesable = numero(lin, QStringLiteral("Pesable")) != 0;
    l.talle = textoCampo(lin, QStringLiteral("talledefault"));
    d.lineas << l;
  }
  d.nombreCfg = Cfg(QStringLiteral("NOMBRE"));
  d.calleCfg = Cfg(QStringLiteral("CALLE")) + QLatin1Char(' ') + Cfg(QStringLiteral("NUMERO")) + QStringLiteral(" - ") +
               Cfg(QStringLiteral("LOCALIDAD"));
  return d;
}

PuertoSerie& puerto() {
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
  // Steps run one by one; a failure asks the central dialog (Retry repeats, Ignore goes on, else leave).
  enum { Numero, Abre, Lee, Envia, Cierra, Fin };
  int paso = Numero;
  int numeroPuerto = 0;
  DatosComanda datos;
  QList<QByteArray> escrituras;
  int enviadas = 0;
  while (paso != Fin) {
    try {
      switch (paso) {
        case Numero: {
          QString n = reg.Puerto;
          n.remove(QStringLiteral("COM"), Qt::CaseInsensitive);
          bool ok = false;
          numeroPuerto = n.trimmed().toInt(&ok);
          if (!ok) throw rt::VbError(13, QStringLiteral("Type mismatch: ") + reg.Puerto.trimmed());
          p.setCommPort(numeroPuerto);
          break;
        }
        case Abre:
          try {
            p.setPortOpen(true);
          } catch (const rt::VbError&) {
            rt::MsgBox(QStringLiteral("Error de Comunicacion con el Puerto seleccionado (") + reg.Puerto +
                           QStringLiteral(") verifiquelo y vuelva a intentarlo. EL COMPROBANTE NO SE HA IMPRESO"),
                       rt::vbCritical | rt::vbOKOnly, QStringLiteral("Aviso al operador!!"));
            return;
          }
          break;
        case Lee:
          datos = leeComanda(TC, IdComprobante);
          escrituras = TicketComanda(reg, datos, Cocina, Barra, QDateTime::currentDateTime());
          break;
        case Envia:
          for (; enviadas < escrituras.size(); ++enviadas) p.Output(escrituras[enviadas]);
          break;
        case Cierra:
          p.setPortOpen(false);
          break;
      }
      ++paso;
    } catch (const rt::VbError& e) {
      const int r = ManejaError(e.record(), 18, QStringLiteral("ImprimeEnComandera"));
      if (r == 4) continue;
      if (r == 5) {
        if (paso == Envia) ++enviadas;
        if (paso == Envia && enviadas < escrituras.size()) continue;
        ++paso;
        continue;
      }
      p.setPortOpen(false);
      return;
    }
  }
}
