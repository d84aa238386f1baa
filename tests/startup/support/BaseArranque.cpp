#include "BaseArranque.h"

#include <QFile>
#include <QtTest>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"

void BaseArranque::cierra(DB_Dll& db) {
  try {
    if (db.gCnn.State() != 0) db.gCnn.Close();
  } catch (...) {
  }
  db.gOpenFlag = false;
  db.gServidor.clear();
  db.gDBName.clear();
  db.gUsuario.clear();
  db.gUserPassWord.clear();
  db.gConnString.clear();
  db.gProveedor.clear();
  db.gEsAdmin = false;
}

BaseArranque::BaseArranque(bool conEstadisticas) : BaseArranque(OpcionesBase{.estadisticas = conEstadisticas}) {}

BaseArranque::BaseArranque(const OpcionesBase& opciones) : BaseDatos(opciones) {
  if (!valida()) qFatal("database: %s", qPrintable(error()));
  reiniciaConexiones();
}

BaseArranque::~BaseArranque() { reiniciaConexiones(); }

void BaseArranque::reiniciaConexiones() {
  cierra(gDB());
  cierra(gDBEstadisticas());
  gPrograma() = ContextoPrograma{};
}

void BaseArranque::conecta() {
  // The embedded database lets in only its own users, once it has any.
  ejecuta(empresa(), QStringLiteral("INSERT INTO ta_usuarios (nombre, Administrador) SELECT 'admin', 1 WHERE EXISTS "
                                    "(SELECT 1 FROM ta_usuarios) AND NOT EXISTS (SELECT 1 FROM ta_usuarios WHERE nombre = 'admin')"));
  gDB().gServidor = QStringLiteral("SQLITE");
  gDB().gDBName = QStringLiteral("empresa.db");
  gDB().gUsuario = QStringLiteral("admin");
  gDB().OpenServerADODB(false, 3, QString(), true, false);
  QVERIFY2(gDB().gOpenFlag, "company database opens");
  if (QFile::exists(estadisticas())) {
    gDBEstadisticas().gServidor = QStringLiteral("SQLITE");
    gDBEstadisticas().gDBName = QStringLiteral("QV_ESTADISTICAS");
    gDBEstadisticas().gUsuario = QStringLiteral("QV_ESTADISTICAS");
    gDBEstadisticas().OpenServerADODB(false, 3, QString(), true, false);
  }
}
