/*
 * Finds this workstation's order-printer record in the fixed-width "Comanderas.cfg" file. It reads
 * the file record by record into the shared gComandera record. A record matches when its key
 * equals "machine|user" and it names a printer, or names the wanted printer when one is given.
 */
#include <QFile>

#include "platform/runtime/Text1252.h"
#include "platform/suite/Equipo.h"
#include "platform/suite/Utilidades.h"
#include "printing/Comandera.h"
#include "printing/NombreReporte.h"

namespace {

QString campo(const QByteArray& r, int desde, int ancho) { return rt::fromWin1252(r.mid(desde, ancho)); }

}  // namespace

RegistroComandera RegistroComandera::desdeBytes(const QByteArray& r) {
  RegistroComandera c;
  c.ClaveEquipo = campo(r, 0, 254);
  c.NombreImpresora = campo(r, 254, 150);
  c.Puerto = campo(r, 404, 5);
  // Bytes 409 and 410, between Puerto and MuestraNombre, are not read. Bytes 866 to 906 and the
  // last two bytes are not read either.
  c.MuestraNombre = campo(r, 411, 1);
  c.TextoNombre = campo(r, 412, 150);
  c.MuestraDireccion = campo(r, 562, 1);
  c.TextoDireccion = campo(r, 563, 150);
  c.MuestraComprobante = campo(r, 713, 1);
  c.MuestraCliente = campo(r, 714, 1);
  c.MuestraPie = campo(r, 715, 1);
  c.TextoPie = campo(r, 716, 150);
  c.DetalleExtendido = campo(r, 907, 1);
  return c;
}

RegistroComandera& gComandera() {
  static RegistroComandera r;
  return r;
}

bool ExisteComandera(const QString& Impresora) {
  auto& u = gUtil();
  QFile f(CarpetaPrograma() + QStringLiteral("Comanderas.cfg"));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QString estacion = (gEquipo().NombreEquipo() + QLatin1Char('|') + gEquipo().NombreUsuario()).trimmed();
  const QString buscada = Impresora.trimmed();
  // A trailing partial record is never read: a file of 2000 bytes gives 2 records.
  const qint64 registros = f.size() / RegistroComandera::Largo;
  for (qint64 i = 0; i < registros; ++i) {
    const QByteArray bytes = f.read(RegistroComandera::Largo);
    if (bytes.size() != RegistroComandera::Largo) return false;
    // Each record read overwrites gComandera, so after a miss it holds the last record read.
    gComandera() = RegistroComandera::desdeBytes(bytes);
    if (u.LimpiaBuffer(gComandera().ClaveEquipo).trimmed().compare(estacion, Qt::CaseInsensitive) != 0) continue;
    const QString nombre = u.LimpiaBuffer(gComandera().NombreImpresora).trimmed();
    if (nombre.isEmpty()) continue;
    if (buscada.isEmpty() || nombre.compare(buscada, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}
