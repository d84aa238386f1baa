/*
 * Builds throwaway SQLite databases for the database tests. A BaseDatos object owns a temporary
 * folder and can point ZEN_APP_DIR and ZEN_CONFIG_FILE there for its lifetime. It fills its file
 * with a new company database, a copy of the demo data, a copy of the suite variant of that data,
 * or nothing, then optionally adds a statistics database and runs an extra schema script. The demo
 * folders are made once per process by carpetaDemo and carpetaDemoSuite and copied for each
 * object. ejecuta, consulta and importesComoTexto each open and close their own raw sqlite3
 * connection.
 */
#include "db/support/BaseDatos.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <sqlite3.h>

#include "db/Database.h"
#include "db/SuiteSchema.h"
#include "platform/adodb/SqliteCollation.h"

namespace {

sqlite3* abre(const QString& archivo) {
  sqlite3* db = nullptr;
  // The file is opened read-write without the create flag, so it must already exist; the handle is
  // closed even on failure, as SQLite requires.
  if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    qFatal("cannot open %s", qPrintable(archivo));
  }
  // Every helper connection registers the adodb SQLite extensions, so statements that rely on them
  // can run here.
  adodb::registerSqliteExtensions(db);
  return db;
}

void restaura(const char* variable, bool habia, const QByteArray& valor) {
  // A variable that was unset before is removed again rather than left set to an empty value.
  if (habia) qputenv(variable, valor);
  else qunsetenv(variable);
}

QString copiaDe(const QDir& demo, const QString& carpeta, const QString& archivo, bool estadisticas) {
  for (const QString& nombre : demo.entryList(QDir::Files)) {
    const bool empresa = nombre == QLatin1String("demo.db");
    // demo.db is always copied, under the requested file name; the other files are copied only
    // when statistics are wanted.
    if (!empresa && !estadisticas) continue;
    const QString copia = QDir(carpeta).filePath(empresa ? archivo : nombre);
    // QFile::copy does not overwrite, so any earlier copy is removed first.
    QFile::remove(copia);
    if (!QFile::copy(demo.filePath(nombre), copia)) return QStringLiteral("cannot copy ") + nombre;
    // The copy is made owner read-write so the test can change it whatever the source's
    // permissions were.
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
  }
  // An empty string means every file was copied; otherwise the message names the first file that
  // failed.
  return {};
}

}  // namespace

QString BaseDatos::copiaDemo(const QString& carpeta, const QString& archivo, bool estadisticas) {
  return copiaDe(QDir(carpetaDemo()), carpeta, archivo, estadisticas);
}

QString BaseDatos::copiaDemoSuite(const QString& carpeta, const QString& archivo, bool estadisticas) {
  return copiaDe(QDir(carpetaDemoSuite()), carpeta, archivo, estadisticas);
}

QString BaseDatos::carpetaDemoSuite() {
  // The static folder and flag make the suite data once per process. It is derived from the demo
  // database, and the other demo files are copied beside it unchanged.
  static QTemporaryDir carpeta;
  static bool hecha = false;
  if (!hecha) {
    const QDir demo(carpetaDemo());
    QString error;
    if (!db::createSuiteDatabase(carpeta.filePath(QStringLiteral("demo.db")), demo.filePath(QStringLiteral("demo.db")), &error))
      qFatal("the suite's schema could not be made: %s", qPrintable(error));
    for (const QString& nombre : demo.entryList(QDir::Files))
      if (nombre != QLatin1String("demo.db") && !QFile::copy(demo.filePath(nombre), carpeta.filePath(nombre)))
        qFatal("cannot copy %s", qPrintable(nombre));
    hecha = true;
  }
  return carpeta.path();
}

BaseDatos::BaseDatos(const OpcionesBase& opciones)
    : m_archivo(opciones.archivo),
      m_carpetaPrograma(opciones.carpetaPrograma),
      m_appDirAnterior(qgetenv("ZEN_APP_DIR")),
      m_configAnterior(qgetenv("ZEN_CONFIG_FILE")),
      m_habiaAppDir(qEnvironmentVariableIsSet("ZEN_APP_DIR")),
      m_habiaConfig(qEnvironmentVariableIsSet("ZEN_CONFIG_FILE")) {
  if (!m_dir.isValid()) qFatal("cannot make a temporary folder");
  if (m_carpetaPrograma) {
    // The program folder and configuration file point into the temporary folder only when this is
    // requested.
    qputenv("ZEN_APP_DIR", QFile::encodeName(m_dir.path()));
    qputenv("ZEN_CONFIG_FILE", QFile::encodeName(m_dir.filePath(QStringLiteral("zentora.conf"))));
  }
  switch (opciones.contenido) {
    case OpcionesBase::Contenido::Empresa: db::createDatabase(archivo(), db::Kind::Company, &m_error); break;
    case OpcionesBase::Contenido::Demo: m_error = copiaDemo(carpeta(), m_archivo, opciones.estadisticas); break;
    case OpcionesBase::Contenido::DemoSuite: m_error = copiaDemoSuite(carpeta(), m_archivo, opciones.estadisticas); break;
    case OpcionesBase::Contenido::Vacia: break;
  }
  // Statistics are created fresh only when the copy did not already bring a statistics file. Any
  // earlier error skips this step and the schema script.
  if (m_error.isEmpty() && opciones.estadisticas && !QFile::exists(estadisticas()))
    db::createDatabase(estadisticas(), db::Kind::Statistics, &m_error);
  if (m_error.isEmpty() && !opciones.esquema.isEmpty()) {
    // abre cannot create files, so an empty database gets an empty file before the schema runs.
    if (opciones.contenido == OpcionesBase::Contenido::Vacia) QFile(archivo()).open(QIODevice::WriteOnly);
    ejecuta(archivo(), opciones.esquema);
  }
}

BaseDatos::~BaseDatos() {
  // The variables are restored only when the constructor changed them.
  if (!m_carpetaPrograma) return;
  restaura("ZEN_APP_DIR", m_habiaAppDir, m_appDirAnterior);
  restaura("ZEN_CONFIG_FILE", m_habiaConfig, m_configAnterior);
}

void BaseDatos::ejecuta(const QString& archivo, const QString& sentencia) {
  sqlite3* db = abre(archivo);
  char* msg = nullptr;
  // sqlite3_exec runs every statement in the text, so a script may hold several separated by
  // semicolons; any failure is fatal.
  const int rc = sqlite3_exec(db, sentencia.toUtf8().constData(), nullptr, nullptr, &msg);
  const QString texto = QString::fromUtf8(msg ? msg : "");
  sqlite3_free(msg);
  sqlite3_close(db);
  if (rc != SQLITE_OK) qFatal("%s: %s", qPrintable(sentencia), qPrintable(texto));
}

QList<QStringList> BaseDatos::consulta(const QString& archivo, const QString& sentencia, bool* ok) {
  sqlite3* db = abre(archivo);
  sqlite3_stmt* st = nullptr;
  QList<QStringList> filas;
  if (sqlite3_prepare_v2(db, sentencia.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
    // Without ok, a bad statement is fatal; with ok, the caller gets false and an empty list.
    if (!ok) qFatal("%s: %s", qPrintable(sentencia), sqlite3_errmsg(db));
    *ok = false;
    sqlite3_close(db);
    return filas;
  }
  while (sqlite3_step(st) == SQLITE_ROW) {
    QStringList fila;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
      fila << (sqlite3_column_type(st, i) == SQLITE_NULL ? QStringLiteral("<null>")
                                                         : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
    filas << fila;
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  if (ok) *ok = true;
  return filas;
}

void BaseDatos::importesComoTexto(const QString& archivo, const QString& vista) {
  // A missing name gives an empty row, which fails both checks below and is fatal.
  const QStringList fuente =
      consulta(archivo, QStringLiteral("SELECT type, sql FROM sqlite_master WHERE type IN ('table', 'view') AND name = '%1'").arg(vista))
          .value(0);
  static const QRegularExpression cabeza(QStringLiteral("^\\s*CREATE\\s+VIEW\\s+\\S+\\s+AS\\s"), QRegularExpression::CaseInsensitiveOption);
  const bool tabla = fuente.value(0) == QLatin1String("table");
  if (!tabla && !cabeza.match(fuente.value(1)).hasMatch())
    qFatal("no view or table %s: %s", qPrintable(vista), qPrintable(fuente.join(u' ')));
  // For example, if view V is defined as SELECT a FROM T and a has no declared type, the steps
  // become CREATE VIEW V_BASE AS SELECT a FROM T; DROP VIEW V; CREATE VIEW V AS SELECT CAST("a" AS
  // TEXT) AS "a" FROM V_BASE.
  QStringList columnas;
  for (const QStringList& c : consulta(archivo, QStringLiteral("SELECT name, lower(type) FROM pragma_table_info('%1')").arg(vista))) {
    // Columns declared as money or numeric, or with no type, as computed view columns often are,
    // are read as text; all others pass through unchanged.
    const bool numero = c[1].isEmpty() || c[1].startsWith(QLatin1String("money")) || c[1].startsWith(QLatin1String("numeric"));
    columnas << (numero ? QStringLiteral("CAST(\"%1\" AS TEXT) AS \"%1\"") : QStringLiteral("\"%1\"")).arg(c[0]);
  }
  // A table goes under another name (the views over it follow) and the view takes its place.
  ejecuta(archivo,
          (tabla ? QStringLiteral("ALTER TABLE %1 RENAME TO %1_BASE;").arg(vista)
                 : QStringLiteral("CREATE VIEW %1_BASE AS %2; DROP VIEW %1;").arg(vista, QString(fuente.value(1)).remove(cabeza))) +
              QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %1_BASE").arg(vista, columnas.join(QStringLiteral(", "))));
}

QString BaseDatos::carpetaDemo() {
  static QTemporaryDir carpeta;
  static bool hecha = false;
  if (!hecha) {
    QProcess p;
    // zen_demo is run from ZEN_BINARY_DIR with the folder as its argument. It gets two minutes and
    // must exit with 0, or the run stops.
    p.start(qEnvironmentVariable("ZEN_BINARY_DIR") + QStringLiteral("/db/zen_demo"), {carpeta.path()});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) qFatal("zen_demo failed: %s", p.readAllStandardError().constData());
    hecha = true;
  }
  return carpeta.path();
}
