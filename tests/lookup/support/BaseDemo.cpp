/*
 * Demo database for lookup tests: it clears the shared settings table, reads configuration through
 * ajuste, opens demo.db as SQLite for a user, and disconnects on destruction.
 */
#include "BaseDemo.h"

#include "data/AjustesDatos.h"
#include "data/DB_Dll.h"

BaseDemo::BaseDemo()
    : BaseDatos(OpcionesBase{.contenido = OpcionesBase::Contenido::Demo, .archivo = QStringLiteral("demo.db"), .estadisticas = true}) {
  ajustes().clear();
  setLectorConfiguracion(ajuste);
}

BaseDemo::~BaseDemo() {
  desconecta();
  setLectorConfiguracion({});
}

QHash<QString, QString>& BaseDemo::ajustes() {
  static QHash<QString, QString> a;
  return a;
}

// Keys are matched in upper case. A missing key gives a single blank.
QString BaseDemo::ajuste(const QString& clave) { return ajustes().value(clave.toUpper(), QStringLiteral(" ")); }

bool BaseDemo::conecta(const QString& usuario) {
  desconecta();
  gDB().gServidor = QStringLiteral("SQLITE");
  gDB().gDBName = QStringLiteral("demo.db");
  gDB().gUsuario = usuario;
  gDB().OpenServerADODB(false, 3, QString(), true, false);
  return gDB().gOpenFlag;
}

void BaseDemo::desconecta() { BaseArranque::cierra(gDB()); }
