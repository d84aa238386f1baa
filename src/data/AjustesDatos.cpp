/*
 * Keeps the configuration reader in a function-local static, which LeeConfiguracion consults and
 * setLectorConfiguracion replaces, and reads the connection wait from the program configuration.
 */
#include "data/AjustesDatos.h"

#include "platform/suite/ProgramConfig.h"

namespace {
std::function<QString(const QString&)>& lector() {
  static std::function<QString(const QString&)> f;
  return f;
}
}  // namespace

QString LeeConfiguracion(const QString& clave) { return lector() ? lector()(clave) : QString(); }

void setLectorConfiguracion(std::function<QString(const QString&)> l) { lector() = std::move(l); }

int TiempoConexion() { return suite::ProgramConfig::intValue(QStringLiteral("TiempoConexion"), 15, 0); }
