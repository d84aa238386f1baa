#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/runtime/Currency.h"

// One 910-byte record of "Comanderas.cfg" (program folder, Windows-1252, fixed-width fields).
struct RegistroComandera {
  QString ClaveEquipo, NombreImpresora, Puerto;
  QString MuestraNombre, TextoNombre, MuestraDireccion, TextoDireccion, MuestraComprobante, MuestraCliente, MuestraPie, TextoPie,
      DetalleExtendido;
  static constexpr int Largo = 910;
  static RegistroComandera desdeBytes(const QByteArray& registro);
  static bool marcado(const QString& bandera) { return bandera.trimmed().compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0; }
};

// The record the last look-up read.
RegistroComandera& gComandera();

// True when "Comanderas.cfg" holds a record for this workstation and user naming a printer (that printer,
// when `Impresora` is not blank; case ignored); the matching record is left in gComandera. Read-only: a
// missing or unreadable file answers false.
bool ExisteComandera(const QString& Impresora);

// Prints the order ticket of a voucher on the order printer the destination text names ("Comandera :" and
// a printer name, or the name alone): the full ticket, or the kitchen (`Cocina`) or bar (`Barra`) ticket.
// Reports its own failures in messages.
void ImprimeEnComandera(const QString& TC, const QString& IdComprobante, const QString& Impresora, bool Cocina, bool Barra);

// A ticket line of `Ancho` columns: the text left, "$ " and the amount right-aligned in 7 columns (wider
// amounts push the line out rather than lose digits).
QString FormateaLineaImporte(const QString& Texto, const rt::Currency& Importe, double Ancho);

// What a ticket prints, read from the voucher; `lineas` in print order.
struct LineaComanda {
  QString descripcion;
  rt::Currency importe;  // unit price
  double cantidad = 0, preparada = 0, aFacturar = 0;
  bool pesable = false;
  QString talle;  // "C" kitchen, "B" bar
};
struct DatosComanda {
  QString tc, idComprobante, mesa, mozo, cliente;
  rt::Currency total;
  QList<LineaComanda> lineas;
  QString nombreCfg, calleCfg;  // the settings behind blank header texts: NOMBRE; CALLE NUMERO - LOCALIDAD
};
// The writes of one ticket, in order.
QList<QByteArray> TicketComanda(const RegistroComandera& r, const DatosComanda& d, bool cocina, bool barra, const QDateTime& ahora);
