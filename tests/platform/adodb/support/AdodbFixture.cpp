#include "AdodbFixture.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include "platform/adodb/SqliteCollation.h"

namespace {

const char* kSchema = R"SQL(
CREATE TABLE TA_TIPOS (Id int PRIMARY KEY, Nombre varchar(20) COLLATE ZEN_CI);
CREATE TABLE ta_usuarios (
  nombre varchar(30) COLLATE ZEN_CI PRIMARY KEY CHECK (length(nombre) <= 30),
  Administrador int, Alta datetime, Saldo money, Activo bit, Nota text COLLATE ZEN_CI, Tasa float);
CREATE TABLE MA_CUENTAS (
  Codigo varchar(10) COLLATE ZEN_CI PRIMARY KEY, Nombre varchar(60) COLLATE ZEN_CI NOT NULL,
  Tipo int REFERENCES TA_TIPOS(Id));
CREATE TABLE AUX_ERR (Proceso varchar(50) COLLATE ZEN_CI, Fecha varchar(20), Error int,
  Descripcion varchar(250) COLLATE ZEN_CI, sql text COLLATE ZEN_CI, PC varchar(50), Usuario varchar(50));
CREATE VIEW V_CUENTAS AS SELECT Codigo, Nombre FROM MA_CUENTAS;
INSERT INTO TA_TIPOS VALUES (1, 'Deudor'), (2, 'Acreedor');
INSERT INTO ta_usuarios VALUES ('ana', 1, '2024-03-05 10:20:30', 1234.5678, 1, NULL, 0.5);
INSERT INTO ta_usuarios VALUES ('Bruno', 0, '2023-12-31 00:00:00', 0, 0, 'nota', NULL);
INSERT INTO ta_usuarios VALUES ('carla', 2, NULL, NULL, NULL, 'x', 2.25);
)SQL";

sqlite3* openRaw(const QString& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  adodb::registerSqliteExtensions(db);
  return db;
}

}  // namespace

AdodbFixture::AdodbFixture() {
  m_oldAppDir = qgetenv("ZEN_APP_DIR");
  qputenv("ZEN_APP_DIR", m_dir.path().toUtf8());
  sqlite3* db = openRaw(file());
  char* err = nullptr;
  if (sqlite3_exec(db, kSchema, nullptr, nullptr, &err) != SQLITE_OK) qFatal("schema: %s", err);
  sqlite3_close(db);
}

AdodbFixture::~AdodbFixture() {
  if (m_oldAppDir.isEmpty()) qunsetenv("ZEN_APP_DIR");
  else qputenv("ZEN_APP_DIR", m_oldAppDir);
}

QString AdodbFixture::connectionString(const QString& database) {
  return QStringLiteral("PROVIDER=SQLOLEDB;Server=SQLITE;Database =") + database + QStringLiteral(";UId=sa;Pwd=secreto;");
}

void AdodbFixture::exec(const QString& sql) const {
  sqlite3* db = openRaw(file());
  char* err = nullptr;
  if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) qFatal("exec: %s", err);
  sqlite3_close(db);
}

QString AdodbFixture::scalar(const QString& sql) const {
  sqlite3* db = openRaw(file());
  sqlite3_stmt* st = nullptr;
  QString out;
  if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
      sqlite3_column_type(st, 0) != SQLITE_NULL)
    out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

OdbcDriverFixture::OdbcDriverFixture() {
  const QString driver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");
  if (!QFileInfo::exists(driver)) return;
  QFile ini(m_dir.path() + QStringLiteral("/odbcinst.ini"));
  if (!ini.open(QIODevice::WriteOnly)) return;
  ini.write("[ZenSQLite3]\nDescription=SQLite3 for the tests\nDriver=" + driver.toUtf8() + "\n");
  ini.close();
  QFile odbc(m_dir.path() + QStringLiteral("/odbc.ini"));
  if (odbc.open(QIODevice::WriteOnly)) odbc.close();
  qputenv("ODBCSYSINI", m_dir.path().toUtf8());
  qputenv("ODBCINSTINI", "odbcinst.ini");
  qputenv("ODBCINI", (m_dir.path() + QStringLiteral("/odbc.ini")).toUtf8());
  m_ok = true;
}

QString OdbcDriverFixture::connectionString(const QString& file) const {
  return QStringLiteral("Driver={ZenSQLite3};Database=") + file + QStringLiteral(";LoadExt=") + adodb::sqliteExtensionPath() +
         QStringLiteral(";Timeout=15000;");
}
