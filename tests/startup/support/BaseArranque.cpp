#include "BaseArranque.h"

#include <QFile>
#include <QtTest>

#include <sqlite3.h>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "db/Database.h"
#include "platform/adodb/SqliteCollation.h"

namespace {

sqlite3* abre(const QString& archivo) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    qFatal("cannot open %s", qPrintable(archivo));
  }
  adodb::registerSqliteExtensions(db);
  return db;
}

void limpia(DB_Dll& db) {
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

}  // namespace

BaseArranque::BaseArranque(bool conEstadisticas)
    : m_appDirAnterior(qgetenv("ZEN_APP_DIR")), m_configAnterior(qgetenv("ZEN_CONFIG_FILE")) {
  QVERIFY2(m_dir.isValid(), "temporary folder");
  qputenv("ZEN_APP_DIR", QFile::encodeName(m_dir.path()));
  qputenv("ZEN_CONFIG_FILE", QFile::encodeName(m_dir.filePath(QStringLiteral("zentora.conf"))));
  reiniciaConexiones();
  QString error;
  if (!db::createDatabase(empresa(), db::Kind::Company, &error)) qFatal("company database: %s", qPrintable(error));
  if (conEstadisticas && !db::createDatabase(estadisticas(), db::Kind::Statistics, &error))
    qFatal("statistics database: %s", qPrintable(error));
}

BaseArranque::~BaseArranque() {
  reiniciaConexiones();
  qputenv("ZEN_APP_DIR", m_appDirAnterior);
  qputenv("ZEN_CONFIG_FILE", m_configAnterior);
}

void BaseArranque::reiniciaConexiones() {
  limpia(gDB());
  limpia(gDBEstadisticas());
  gPrograma() = ContextoPrograma{};
}

void BaseArranque::ejecuta(const QString& archivo, const QString& sentencia) {
  sqlite3* db = abre(archivo);
  char* msg = nullptr;
  const int rc = sqlite3_exec(db, sentencia.toUtf8().constData(), nullptr, nullptr, &msg);
  const QString texto = QString::fromUtf8(msg ? msg : "");
  sqlite3_free(msg);
  sqlite3_close(db);
  if (rc != SQLITE_OK) qFatal("%s: %s", qPrintable(sentencia), qPrintable(texto));
}

QList<QStringList> BaseArranque::consulta(const QString& archivo, const QString& sentencia) {
  sqlite3* db = abre(archivo);
  sqlite3_stmt* st = nullptr;
  QList<QStringList> filas;
  if (sqlite3_prepare_v2(db, sentencia.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
    qFatal("%s: %s", qPrintable(sentencia), sqlite3_errmsg(db));
  while (sqlite3_step(st) == SQLITE_ROW) {
    QStringList fila;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
      fila << (sqlite3_column_type(st, i) == SQLITE_NULL
                   ? QStringLiteral("<null>")
                   : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
    filas << fila;
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return filas;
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
