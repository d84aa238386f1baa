/*
 * Checks that db::createDatabase builds company and statistics database files from the ordered
 * schema scripts, reading each result straight from the file through SQLite with the project's
 * extensions registered. Every slot makes its own file in the one temporary folder `m_dir` that
 * lives for the whole test case, so file names must not repeat between slots. The checks cover the
 * tables and views made, unique text keys that ignore case and trailing blanks, column types and
 * widths as an adodb::Connection reports them, the restricted accounts view, refusing an existing
 * file and failing on a place that cannot be written.
 */
#include <QtTest>

#include <sqlite3.h>

#include "db/Database.h"
#include "platform/adodb/AdoConstants.h"
#include "platform/adodb/Connection.h"
#include "platform/adodb/SqliteCollation.h"

// Fresh database files made from the compiled-in schema.
class TestDatabase : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  // Opens a file with the project's collation, runs `sql` and returns the first column of every row.
  static QStringList consulta(const QString& archivo, const QString& sql, bool* ok = nullptr) {
    sqlite3* h = nullptr;
    QStringList out;
    // Opened read-write without SQLITE_OPEN_CREATE, so a missing file is a failure rather than a
    // new empty database.
    bool bien = sqlite3_open_v2(QFile::encodeName(archivo).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    // Each step runs only while `bien` holds, so the first failure skips the rest but still
    // reaches finalize and close, both of which accept a null handle.
    bien = bien && adodb::registerSqliteExtensions(h) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    // Only the first statement of `sql` is prepared; any text after it is ignored.
    bien = bien && sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK;
    int rc = SQLITE_DONE;
    // A NULL value comes back as an empty string, because sqlite3_column_text gives a null pointer
    // for it.
    while (bien && (rc = sqlite3_step(st)) == SQLITE_ROW)
      out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // A statement that returns no rows, such as an INSERT, ends in SQLITE_DONE and counts as
    // success; a constraint failure ends in another code and clears it.
    bien = bien && rc == SQLITE_DONE;
    sqlite3_finalize(st);
    sqlite3_close(h);
    // Callers that pass no `ok` get an empty or partial list on failure and cannot tell.
    if (ok) *ok = bien;
    return out;
  }

 private slots:
  void initTestCase() { QVERIFY(m_dir.isValid()); }

  // Sorting the bare file names and comparing shows the scripts come back in file name order, with
  // 001_configuracion first.
  void scriptsInFileNameOrder() {
    const QStringList empresa = db::schemaScripts(db::Kind::Company);
    QVERIFY(empresa.size() >= 6);
    QStringList nombres;
    for (const QString& f : empresa) nombres << QFileInfo(f).fileName();
    QStringList ordenados = nombres;
    ordenados.sort();
    QCOMPARE(nombres, ordenados);
    QVERIFY(empresa.first().endsWith(QStringLiteral("/001_configuracion.sql")));
    QVERIFY(!db::schemaScripts(db::Kind::Statistics).isEmpty());
  }

  void companyDatabase() {
    // The "datos" subfolder does not exist yet, so creation has to make it.
    const QString archivo = m_dir.filePath("datos/empresa.db");  // the folder is made too
    QString error;
    QVERIFY2(db::createDatabase(archivo, db::Kind::Company, &error), qPrintable(error));
    // upper() lets the check ignore how each name is capitalised in the schema.
    const QStringList objetos = consulta(archivo, QStringLiteral("SELECT upper(name) FROM sqlite_master WHERE type IN ('table','view')"));
    for (const char* t :
         {"TA_CONFIGURACION", "TA_USUARIOS", "CONTROL_ACCESO", "AUX_ERR", "TA_TAREAS", "TA_MENU", "MA_CUENTAS", "SS_MA_CUENTAS"})
      QVERIFY2(objetos.contains(QString::fromLatin1(t)), t);
    QVERIFY(QDir(m_dir.filePath("datos")).entryList(QDir::Files | QDir::Hidden).size() == 1);  // no staging file left
  }

  void textComparesWithoutCaseAndTrailingBlanks() {
    const QString archivo = m_dir.filePath("colacion.db");
    QVERIFY(db::createDatabase(archivo, db::Kind::Company));
    bool ok = false;
    // The name carries two trailing blanks and is then found as 'ANA'.
    consulta(archivo, QStringLiteral("INSERT INTO ta_usuarios (nombre, Administrador) VALUES ('Ana  ', 1)"), &ok);
    QVERIFY(ok);
    QCOMPARE(consulta(archivo, QStringLiteral("SELECT Administrador FROM ta_usuarios WHERE nombre = 'ANA'")), QStringList{"1"});
    // 'ana' differs from the stored 'Ana  ' only in case and trailing blanks, so this insert must
    // break the key.
    consulta(archivo, QStringLiteral("INSERT INTO ta_usuarios (nombre) VALUES ('ana')"), &ok);
    QVERIFY2(!ok, "the key must be unique without regard to case and trailing blanks");
  }

  // Text columns read with the server's types and widths (callers size fields and columns by them); a text
  // longer than its column is refused, except in the error table, whose rows must not be lost.
  void columnWidthsOfTheServer() {
    const QString archivo = m_dir.filePath("anchos.db");
    QVERIFY(db::createDatabase(archivo, db::Kind::Company));
    // Points the program folder at the temporary folder where anchos.db was just made.
    qputenv("ZEN_APP_DIR", m_dir.path().toUtf8());
    adodb::Connection cn;
    cn.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=SQLITE;Database=anchos.db;UId=sa;Pwd=x;"));
    struct Ancho {
      const char* tabla;
      const char* columna;
      int tipo;
      qint32 tamano;
    };
    for (const Ancho& a :
         {Ancho{"TA_CONFIGURACION", "CLAVE", adodb::adVarChar, 100}, Ancho{"TA_CONFIGURACION", "VALOR", adodb::adVarChar, 255},
          Ancho{"TA_CONFIGURACION", "VALORAUX", adodb::adLongVarChar, 2147483647}, Ancho{"ta_usuarios", "nombre", adodb::adVarChar, 50},
          Ancho{"ta_usuarios", "UNegocio", adodb::adVarChar, 4}, Ancho{"Control_Acceso", "Ingreso", adodb::adVarChar, 20},
          Ancho{"AUX_ERR", "Descripcion", adodb::adVarChar, 250}}) {
      // SELECT * on the still empty table is enough to read each column's type and width.
      adodb::Recordset rs = cn.Execute(QStringLiteral("SELECT * FROM ") + QLatin1String(a.tabla));
      QCOMPARE(rs.Fields(QLatin1String(a.columna)).Type(), a.tipo);
      QCOMPARE(rs.Fields(QLatin1String(a.columna)).DefinedSize(), a.tamano);
    }
    cn.Close();
    bool ok = true;
    // '   12' is five characters against UNegocio's width of 4; the leading blanks count.
    consulta(archivo, QStringLiteral("INSERT INTO ta_usuarios (nombre, UNegocio) VALUES ('beto', '   12')"), &ok);
    QVERIFY(!ok);
    // printf('%.256c', 'v') builds 256 'v's, one more than VALOR's 255.
    consulta(archivo, QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('X', printf('%.256c', 'v'))"), &ok);
    QVERIFY(!ok);
    // Both refused inserts must leave the two tables without rows.
    QCOMPARE(consulta(archivo, QStringLiteral("SELECT COUNT(*) FROM ta_usuarios UNION ALL SELECT COUNT(*) FROM TA_CONFIGURACION")),
             (QStringList{"0", "0"}));
    // A process name of 80 characters and a PC name of 300 must both be stored.
    consulta(archivo, QStringLiteral("INSERT INTO AUX_ERR (Proceso, PC) VALUES (printf('%.80c', 'p'), printf('%.300c', 'q'))"), &ok);
    QVERIFY(ok);
  }

  void restrictedAccountsView() {
    const QString archivo = m_dir.filePath("vista.db");
    QVERIFY(db::createDatabase(archivo, db::Kind::Company));
    consulta(archivo, QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Restringida) VALUES "
                                     "('1', 'Caja', 0), ('2', 'Sueldos directorio', 1)"));
    // Of the two accounts, only the one with Restringida = 0 may show through the view.
    QCOMPARE(consulta(archivo, QStringLiteral("SELECT Codigo FROM SS_MA_CUENTAS")), QStringList{"1"});
  }

  void statisticsDatabase() {
    const QString archivo = m_dir.filePath("QV_ESTADISTICAS.db");
    QVERIFY(db::createDatabase(archivo, db::Kind::Statistics));
    // its settings and the program's mark of the order its indexes are in
    const QStringList tablas = consulta(archivo, QStringLiteral("SELECT upper(name) FROM sqlite_master WHERE type='table' ORDER BY 1"));
    QCOMPARE(tablas, (QStringList{"TA_CONFIGURACION", "ZEN_ORDEN_TEXTOS"}));
  }

  void refusesToReplaceAFile() {
    const QString archivo = m_dir.filePath("existente.db");
    QFile f(archivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("datos");
    f.close();
    QString error;
    QVERIFY(!db::createDatabase(archivo, db::Kind::Company, &error));
    QVERIFY(error.contains(QStringLiteral("exists")));
    // Reading the file back proves the failed call left its five bytes untouched.
    f.open(QIODevice::ReadOnly);
    QCOMPARE(f.readAll(), QByteArray("datos"));
  }

  void unwritablePlaceLeavesNothing() {
    QString error;
    // New folders cannot be made under /proc on Linux, so creation must fail with an error text.
    QVERIFY(!db::createDatabase(QStringLiteral("/proc/zentora-no/empresa.db"), db::Kind::Company, &error));
    QVERIFY(!error.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
