/*
 * Builds the test database: an empty company file holding only the tables, view and rows of
 * kSchema, which is handed to the BaseDatos constructor. connectionString gives the launch text
 * that names that file, and exec and scalar work on the file directly through BaseDatos's ejecuta
 * and consulta. OdbcDriverFixture writes an odbcinst.ini and an empty odbc.ini into its own
 * temporary folder, then points the ODBC environment variables at them so that a driver name
 * resolves to the installed SQLite ODBC library. available() is true only when every one of those
 * steps succeeded.
 */
#include "platform/adodb/support/AdodbFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include "platform/adodb/SqliteCollation.h"

namespace {

// Text columns use ZEN_CI, so the tests' lookups such as 'ANA ' or 'CARLA  ' match 'ana' and
// 'carla'. The three ta_usuarios rows are the count of 3 that later tests expect, and they spread
// NULLs over Alta, Saldo, Activo, Nota and Tasa.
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

}  // namespace

// The schema text is passed as the base's esquema with the Vacia content, so the file starts with
// nothing but what kSchema creates and inserts.
AdodbFixture::AdodbFixture()
    : BaseDatos(OpcionesBase{.contenido = OpcionesBase::Contenido::Vacia, .esquema = QString::fromUtf8(kSchema)}) {}

QString AdodbFixture::connectionString(const QString& database) {
  // Tests look for "Database =empresa.db" verbatim in the string the connection reports back, so
  // the space before "=" has to stay.
  return QStringLiteral("PROVIDER=SQLOLEDB;Server=SQLITE;Database =") + database + QStringLiteral(";UId=sa;Pwd=secreto;");
}

void AdodbFixture::exec(const QString& sql) const { ejecuta(archivo(), sql); }

QString AdodbFixture::scalar(const QString& sql) const {
  bool ok = false;
  const QList<QStringList> filas = consulta(archivo(), sql, &ok);
  // Returns the first cell of the first row. It gives a null QString when there is no row, when
  // the row has no cell, or when the cell reads "<null>", so COUNT(*) comes back as its digits,
  // for example "3".
  return filas.isEmpty() || filas.first().isEmpty() || filas.first().first() == QLatin1String("<null>") ? QString() : filas.first().first();
}

OdbcDriverFixture::OdbcDriverFixture(const QString& name) : m_name(name) {
  const QString driver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");
  // Without the SQLite ODBC library at this path, m_ok stays false and no environment variable is
  // set, so tests that need ODBC fail at available().
  if (!QFileInfo::exists(driver)) return;
  QFile ini(m_dir.path() + QStringLiteral("/odbcinst.ini"));
  if (!ini.open(QIODevice::WriteOnly)) return;
  // The driver is registered under the caller's name, and connectionString later puts that name in
  // Driver={...}.
  ini.write("[" + name.toUtf8() + "]\nDescription=SQLite3 for the tests\nDriver=" + driver.toUtf8() + "\n");
  // The SQL Server driver under the name the system gives it, which the program's SQL Server logins name.
  const QString freeTds = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so");
  if (QFileInfo::exists(freeTds)) ini.write("\n[FreeTDS]\nDriver=" + freeTds.toUtf8() + "\n");
  ini.close();
  QFile odbc(m_dir.path() + QStringLiteral("/odbc.ini"));
  // odbc.ini is left empty because no data source is defined: connections name the driver
  // directly.
  if (odbc.open(QIODevice::WriteOnly)) odbc.close();
  // These variables belong to the whole process, so they hold for every later ODBC connection in
  // the test program, even after this object and its temporary folder are gone.
  qputenv("ODBCSYSINI", m_dir.path().toUtf8());
  qputenv("ODBCINSTINI", "odbcinst.ini");
  qputenv("ODBCINI", (m_dir.path() + QStringLiteral("/odbc.ini")).toUtf8());
  m_ok = true;
}

QString OdbcDriverFixture::connectionString(const QString& file) const {
  // LoadExt points the driver at the program's SQLite extension, the same library that supplies
  // the ZEN_CI collation the tables declare.
  return QStringLiteral("Driver={") + m_name + QStringLiteral("};Database=") + file + QStringLiteral(";LoadExt=") +
         adodb::sqliteExtensionPath() + QStringLiteral(";Timeout=15000;");
}
