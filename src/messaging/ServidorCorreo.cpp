#include "messaging/ServidorCorreo.h"

#include "platform/adodb/ServerAddress.h"
#include "platform/runtime/Conversions.h"
#include "platform/suite/AjustesDeSeguridad.h"
#include "platform/suite/ProgramConfig.h"

namespace {

bool esTipo(const QString& tipo, const char* nombre) { return tipo.trimmed().compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0; }

int puertoDe(const QString& texto) {
  const double v = rt::Val(texto);
  return v >= 0 && v <= 65535 ? int(v) : -1;
}

// The type's host and port, before a port written with the host is looked at.
DestinoSmtp porTipo(const QString& tipo, const QString& servidorOtro, int configurado, bool cuentaIntegrada) {
  using suite::ProgramConfig;
  if (esTipo(tipo, "Hotmail"))
    return {ProgramConfig::value(QStringLiteral("correo.servidor.hotmail"), QStringLiteral("smtp-mail.outlook.com")), 587};
  if (esTipo(tipo, "Gmail"))
    return {ProgramConfig::value(QStringLiteral("correo.servidor.gmail"), QStringLiteral("smtp.gmail.com")),
            configurado == 0 ? 465 : configurado};
  // The built-in account's port is the installation's setting; an account of its own always uses 25.
  if (esTipo(tipo, "Otro")) return {servidorOtro, cuentaIntegrada && configurado != 0 ? configurado : 25};
  return {QString(), configurado};
}

}  // namespace

DestinoSmtp ServidorPorTipo(const QString& tipo, const QString& servidorOtro, const QString& puerto, bool cuentaIntegrada) {
  DestinoSmtp d = porTipo(tipo, servidorOtro, puertoDe(puerto), cuentaIntegrada);
  // A relay written "host:587" is reached on the port written with it.
  const adodb::ServerAddress escrito = adodb::ServerAddress::parse(d.host.trimmed());
  if (escrito.hasPort && !escrito.port.trimmed().isEmpty()) {
    bool numero = false;
    const int p = escrito.port.trimmed().toInt(&numero);
    d.host = escrito.host.trimmed();
    d.puerto = numero && p >= 0 && p <= 65535 ? p : -1;
  }
  return d;
}

mail::OpcionesSmtp OpcionesCorreo() {
  using suite::ProgramConfig;
  mail::OpcionesSmtp o;
  // A certificate file that cannot be used fails the send before anything connects, with the key named.
  o.archivoCA = suite::archivoDeCertificados(QStringLiteral("correo.archivo_ca"), o.ajusteInvalido);
  o.segundosConexion = ProgramConfig::intValue(QStringLiteral("correo.espera_conexion"), o.segundosConexion);
  o.segundosSinProgreso = ProgramConfig::intValue(QStringLiteral("correo.espera_transferencia"), o.segundosSinProgreso);
  return o;
}
