#include <QFile>
#include <QHash>

#include "data/ContextoPrograma.h"
#include "platform/qr/PyQR.h"
#include "platform/runtime/Conversions.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/CampoBinario.h"
#include "platform/suite/Utilidades.h"
#include "printdata/ContextoComprobante.h"
#include "printdata/FormateaNumeroAS400.h"
#include "startup/Configuracion.h"
#include "startup/DatosEmpresa.h"
#include "startup/FileUtils.h"

namespace {

QString sinSeparadores(QString s) {
  s.remove(QLatin1Char('-')).remove(QLatin1Char(' ')).remove(QLatin1Char('/'));
  return s;
}

// "clave=valor;clave=valor" of a setting over the defaults; keys compared in upper case.
QHash<QString, QString> mapa(const QString& clave, QHash<QString, QString> valores) {
  for (const QString& par : Cfg(clave).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const qsizetype igual = par.indexOf(QLatin1Char('='));
    if (igual > 0) valores.insert(par.left(igual).trimmed().toUpper(), par.mid(igual + 1).trimmed());
  }
  return valores;
}

// The authority's code of the receiver's identity document; a numeric type is taken as that code.
qint64 tipoDocumento(const QString& tipo) {
  const QString t = tipo.trimmed().toUpper();
  bool numero = false;
  const qint64 n = t.toLongLong(&numero);
  if (numero) return n;
  const QHash<QString, QString> codigos =
      mapa(QStringLiteral("QR_TiposDocumento"),
           {{"CUIT", "80"}, {"CUIL", "86"}, {"CDI", "87"}, {"LE", "89"}, {"LC", "90"}, {"PASAPORTE", "94"}, {"DNI", "96"}, {"CF", "99"}});
  return codigos.value(t, QStringLiteral("0")).toLongLong();
}

QString codigoMoneda(const QString& moneda) {
  return mapa(QStringLiteral("QR_Monedas"), {{"1", "PES"}}).value(moneda.toUpper(), QStringLiteral("DOL"));
}

// The day's latest rate of a currency as its fixed-width text; nullopt when the day has none.
std::optional<QString> cotizacion(ContextoComprobante& c, const QDate& dia) {
  if (!MonedaConColumnaDeTasa(c.moneda)) {
    c.db.anota(QStringLiteral("QR"), QStringLiteral("la moneda \"") + c.moneda + QStringLiteral("\" no tiene columna de cotización"));
    return std::nullopt;
  }
  const QString tasa = gUtil().TextoNoNulo(CotizacionDelDia(c, QStringLiteral("QR"), dia));
  if (tasa.trimmed().isEmpty()) return std::nullopt;
  return FormateaNumeroAS400(tasa, 13, 6);
}

QVector<rt::Value> valores(ContextoComprobante& c) {
  const rt::Value fecha = c.valorCampo(QStringLiteral("Fecha"));
  const QDate dia = fecha.isDate() ? fecha.asDate().date() : QDate();
  rt::Value moneda(QStringLiteral("PES")), ctz(1);
  if (c.moneda != QLatin1String("1")) {
    moneda = rt::Value(codigoMoneda(c.moneda));
    if (const auto tasa = cotizacion(c, dia)) ctz = rt::Value(*tasa);
  }
  // The issuer the paper prints: a business unit with a CUIT of its own issues under it.
  QString razonSocial, cuit;
  DatosEmpresaComprobante(c.tc, c.idComprobante(), razonSocial, cuit);
  QString tipoAut = Cfg(QStringLiteral("QR_TipoCodAut")).trimmed();
  if (tipoAut.isEmpty()) tipoAut = QStringLiteral("E");
  return {rt::Value(1), rt::Value(dia.toString(QStringLiteral("yyyy-MM-dd"))), rt::Value(sinSeparadores(cuit)),
          rt::Value(static_cast<qint64>(rt::Val(c.sucursal))), rt::Value(c.codigoAfip), rt::Value(static_cast<qint64>(rt::Val(c.numero))),
          rt::Value(FormateaNumeroAS400(gUtil().TextoNoNulo(c.numeroCampo(QStringLiteral("Importe"))), 13, 2)), moneda, ctz,
          rt::Value(tipoDocumento(c.campo(QStringLiteral("documentotipo")))),
          // Identity numbers are often written with thousands dots ("28.456.789"); the format wants the digits.
          rt::Value(sinSeparadores(c.campo(QStringLiteral("documentonumero"))).remove(QLatin1Char('.'))), rt::Value(tipoAut),
          rt::Value(c.cae)};
}

}  // namespace

void PasoQR(ContextoComprobante& c) {
  const CampoBinario carga;
  QByteArray imagenQR;
  // A QR without the authorisation code is no valid tax QR: a document without CAE gets its image row (the
  // logos) and no QR image, so no paper shows one.
  if (!c.cae.trimmed().isEmpty()) {
    PyQR qr;
    const QString archivo = qr.crearArchivo();
    if (qr.GenerarImagen(valores(c)).isEmpty()) c.db.anota(QStringLiteral("QR"), QStringLiteral("no se pudo generar la imagen del QR"));
    else imagenQR = carga.CargaArchivo(archivo);
    if (!archivo.isEmpty()) QFile::remove(archivo);
  }
  QString logo = RutaCompleta(Cfg(QStringLiteral("RutaImagenes")) + QStringLiteral("logo.jpg"));
  if (!ExisteArchivo(logo)) logo.clear();

  FilaAux f(QStringLiteral("AUX_MV_CPTEQR"));
  f.pon(QStringLiteral("Usuario"), gPrograma().gEstacion)
      .pon(QStringLiteral("TC"), c.tc)
      .pon(QStringLiteral("IdComprobante"), c.idComprobante())
      .pon(QStringLiteral("muestra_logo"), logo.isEmpty() ? QStringLiteral("NO") : c.logo)
      .ponImagen(QStringLiteral("QR_AFIP"), imagenQR)
      .ponImagen(QStringLiteral("IMG_AFIP"), carga.CargaImagen(suite::findFileNoCase(RutaAplicacion(), QStringLiteral("AFIP.PNG"))))
      .ponImagen(QStringLiteral("LOGO_EMPRESA"), logo.isEmpty() || c.logo == QLatin1String("NO") ? QByteArray() : carga.CargaImagen(logo));

  // The voucher's earlier image row goes, whoever wrote it; the build's transaction holds both statements.
  c.db.ejecuta(QStringLiteral("QR"), QStringLiteral("DELETE FROM AUX_MV_CPTEQR WHERE TC = ? AND IDCOMPROBANTE = ?"),
               {rt::Value(c.tc), rt::Value(c.idComprobante())});
  c.db.inserta(QStringLiteral("QR"), f);
}
