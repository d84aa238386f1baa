/*
 * Sets up the demo company for the lookup tests. The constructor empties the shared settings table
 * and installs ajuste as the settings reader, conecta reopens gDB as the given user, and the
 * destructor closes gDB and removes the reader.
 */
#include "lookup/support/BaseDemoConsultas.h"

#include "data/AjustesDatos.h"
#include "data/DB_Dll.h"

BaseDemoConsultas::BaseDemoConsultas()
    : BaseDatos(OpcionesBase{.contenido = OpcionesBase::Contenido::Demo, .archivo = QStringLiteral("demo.db"), .estadisticas = true}) {
  ajustes().clear();
  setLectorConfiguracion(ajuste);
}

BaseDemoConsultas::~BaseDemoConsultas() {
  desconecta();
  setLectorConfiguracion({});
}

QHash<QString, QString>& BaseDemoConsultas::ajustes() {
  static QHash<QString, QString> a;
  return a;
}

// Keys are looked up upper-cased, so tests must insert them in upper case to be found.
QString BaseDemoConsultas::ajuste(const QString& clave) { return ajustes().value(clave.toUpper(), QStringLiteral(" ")); }

bool BaseDemoConsultas::conecta(const QString& usuario) {
  desconecta();
  return BaseArranque::abre(gDB(), QStringLiteral("demo.db"), usuario);
}

void BaseDemoConsultas::desconecta() { BaseArranque::cierra(gDB()); }
