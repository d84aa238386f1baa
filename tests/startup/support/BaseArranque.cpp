/*
 * Prepares and tears down the shared connections a test uses over the folder that BaseDatos sets
 * up. The constructor stops the process if that folder is not valid, then closes both shared
 * connections and resets the start-up globals. conecta opens them, and the destructor resets
 * everything again. abre and cierra are static so that other helpers, such as FuenteOdbc, can open
 * and close gDB the same way.
 */
#include "startup/support/BaseArranque.h"

#include <QFile>
#include <QtTest>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"

void BaseArranque::cierra(DB_Dll& db) {
  try {
    // Any exception from closing is swallowed, so the login fields below are still cleared on a
    // connection left half-open.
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

bool BaseArranque::abre(DB_Dll& db, const QString& base, const QString& usuario) {
  db.gServidor = QStringLiteral("SQLITE");
  db.gDBName = base;
  db.gUsuario = usuario;
  db.OpenServerADODB(false, 3, QString(), true, false);
  // OpenServerADODB's own result is not used; gOpenFlag tells whether the connection opened.
  return db.gOpenFlag;
}

BaseArranque::BaseArranque(bool conEstadisticas) : BaseArranque(OpcionesBase{.estadisticas = conEstadisticas}) {}

BaseArranque::BaseArranque(const OpcionesBase& opciones) : BaseDatos(opciones) {
  // qFatal ends the whole test program, so no test runs on a folder that failed to build.
  if (!valida()) qFatal("database: %s", qPrintable(error()));
  reiniciaConexiones();
}

BaseArranque::~BaseArranque() { reiniciaConexiones(); }

void BaseArranque::reiniciaConexiones() {
  cierra(gDB());
  cierra(gDBEstadisticas());
  // Replaces the program context with a default one, so no start-up state carries over from the
  // previous test.
  gPrograma() = ContextoPrograma{};
}

void BaseArranque::conecta() {
  // The embedded database lets in only its own users, once it has any.
  ejecuta(empresa(), QStringLiteral("INSERT INTO ta_usuarios (nombre, Administrador) SELECT 'admin', 1 WHERE EXISTS "
                                    "(SELECT 1 FROM ta_usuarios) AND NOT EXISTS (SELECT 1 FROM ta_usuarios WHERE nombre = 'admin')"));
  QVERIFY2(abre(gDB(), QStringLiteral("empresa.db"), QStringLiteral("admin")), "company database opens");
  // The statistics connection opens only when its file exists, and its result is ignored, so a
  // failure there does not fail the test.
  if (QFile::exists(estadisticas())) abre(gDBEstadisticas(), QStringLiteral("QV_ESTADISTICAS"), QStringLiteral("QV_ESTADISTICAS"));
}
