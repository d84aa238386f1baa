/*
 * Sets up a temporary program folder and settings file, creates a company database in it, and
 * fills MA_CUENTAS with `cuentas` rows through raw SQLite in a single transaction. After closing
 * that handle, it connects gDB to the file as admin, routes settings reads to Cfg and writes the
 * default query masks.
 */
#include "EntornoCuentas.h"

#include <sqlite3.h>

#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "data/AjustesDatos.h"
#include "data/DB_Dll.h"
#include "db/Database.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascaraConsulta.h"
#include "platform/adodb/SqliteCollation.h"
#include "startup/Configuracion.h"

EntornoCuentas::EntornoCuentas(int cuentas) {
  qputenv("ZEN_APP_DIR", QFile::encodeName(dir.path()));
  qputenv("ZEN_CONFIG_FILE", QFile::encodeName(dir.filePath(QStringLiteral("zentora.conf"))));
  const QString archivo = dir.filePath(QStringLiteral("empresa.db"));
  QString error;
  if (!db::createDatabase(archivo, db::Kind::Company, &error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    std::exit(1);
  }
  sqlite3* db = nullptr;
  sqlite3_open(QFile::encodeName(archivo).constData(), &db);
  adodb::registerSqliteExtensions(db);
  // The BEGIN here makes every insert in the loop part of one transaction, committed after the
  // loop.
  sqlite3_exec(db, "INSERT INTO ta_usuarios (nombre, Administrador) VALUES ('admin', 1); BEGIN;", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Localidad) VALUES (?, ?, 'Rosario')", -1, &st, nullptr);
  for (int i = 0; i < cuentas; ++i) {
    char codigo[16], descripcion[64];
    std::snprintf(codigo, sizeof codigo, "C%07d", i);
    // Codes follow row order, while descriptions are scattered: with cuentas=100000 and i=1 the
    // row is "C0000001" and "Cliente 07919 de la zona 1".
    std::snprintf(descripcion, sizeof descripcion, "Cliente %05d de la zona %d", (i * 7919) % cuentas, i % 97);
    // SQLITE_TRANSIENT makes SQLite copy the stack buffers, which are overwritten on the next
    // pass.
    sqlite3_bind_text(st, 1, codigo, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, descripcion, -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(db);

  gDB().gServidor = QStringLiteral("SQLITE");
  gDB().gDBName = QStringLiteral("empresa.db");
  gDB().gUsuario = QStringLiteral("admin");
  gDB().OpenServerADODB(false, 3, QString(), true, false);
  // Any failure to open exits the benchmark with status 1.
  if (!gDB().gOpenFlag) {
    std::fprintf(stderr, "cannot open the benchmark database\n");
    std::exit(1);
  }
  setLectorConfiguracion([](const QString& clave) { return Cfg(clave); });
  gLibConsulta().gUsarMascarasConsultas = true;
  gLibConsulta().gRutaMascaraConsultas = dir.filePath(QStringLiteral("consultas.qvl"));
  CreaMascarasConsultasDefault();
}
