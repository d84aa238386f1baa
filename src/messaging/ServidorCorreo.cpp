#include "messaging/ServidorCorreo.h"

#include "platform/runtime/Conversions.h"
#include "platform/suite/ProgramConfig.h"

namespace {

bool esTipo(const QString& tipo, const char* nombre) {
  return tipo.trimmed().compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}

int puertoDe(const QString& texto) {
  const double v = rt::Val(texto);
  return v >= 0 && v <= 65535 ? int(v) : -1;
}

}  // namespace

DestinoSmtp ServidorPorTipo(const QString& tipo, const QString& servidorOtro, const QString& puerto) {
  using suite::ProgramConfig;
  const int configurado = puertoDe(puerto);
  if (esTipo(tipo, "Hotmail"))
    return {ProgramConfig::value(QStringLiteral("correo.servidor.hotmail"), QStringLiteral("smtp-mail.outlook.com")), 587};
  if (esTipo(tipo, "Gmail"))
    return {ProgramConfig::value(QStringLiteral("correo.servidor.gmail"), QStringLiteral("smtp.gmail.com")),
            configurado == 0 ? 465 : configurado};
  if (esTipo(tipo, "Otro")) return {servidorOtro, 25};
  return {QString(), configurado};
}

mail::OpcionesSmtp OpcionesCorreo() {
  using suite::ProgramConfig;
  mail::OpcionesSmtp o;
  o.archivoCA = ProgramConfig::value(QStringLiteral("correo.archivo_ca")).trimmed();
  o.segundosConexion = ProgramConfig::intValue(QStringLiteral("correo.espera_conexion"), o.segundosConexion);
  o.segundosSinProgreso = ProgramConfig::intValue(QStringLiteral("correo.espera_transferencia"), o.segundosSinProgreso);
  return o;
}
