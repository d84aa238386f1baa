#include "startup/Credenciales.h"

#include "platform/suite/ProgramConfig.h"

namespace credenciales {

namespace {
// A missing key is stored with its default the first time, so the file lists every built-in value.
QString valor(const QString& clave, const QString& defecto) {
  const QString v = suite::ProgramConfig::valueOrCreate(clave, [&] { return defecto; });
  return v.isEmpty() ? defecto : v;
}
}  // namespace

QString UsuarioEstadisticas() { return valor(QStringLiteral("estadisticas.usuario"), QStringLiteral("QV_ESTADISTICAS")); }
QString PasswordEstadisticas() { return valor(QStringLiteral("estadisticas.password"), QStringLiteral("QF_IWZYASJSLTFS")); }
QString UsuarioIniDefecto() { return valor(QStringLiteral("ini.usuario"), QStringLiteral("Quorvel")); }
QString PasswordIniDefecto() { return valor(QStringLiteral("ini.password"), QStringLiteral("marujon")); }
QString SupervisorAcceso() { return valor(QStringLiteral("acceso.supervisor"), QStringLiteral("PMCDRSLQUO EZGQIQK WJ")); }

// The sending address and host are this installation's own; the password keeps the suite's value.
QString CorreoTipo() { return valor(QStringLiteral("correo.tipo"), QStringLiteral("Otro")); }
QString CorreoServidor() { return valor(QStringLiteral("correo.servidor"), QStringLiteral("smtp.zentora.example")); }
QString CorreoPuerto() { return valor(QStringLiteral("correo.puerto"), QStringLiteral("25")); }
QString CorreoUsuario() { return valor(QStringLiteral("correo.usuario"), QStringLiteral("envios@zentora.example")); }
QString CorreoPassword() { return valor(QStringLiteral("correo.password"), QStringLiteral("R/KWXPD4mJ")); }

}  // namespace credenciales
