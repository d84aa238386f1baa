#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What a test database holds and where it lives.
struct OpcionesBase {
  enum class Contenido {
    Empresa,    // a fresh company database made from db/
    Demo,       // the demo company and its statistics database (zen_demo, run once per test program)
    Vacia,      // only what `esquema` makes
    DemoSuite,  // the demo company on the company database as the suite gives it (db::createSuiteDatabase),
                // made once per test program; its statistics database as the demo's
  };
  Contenido contenido = Contenido::Empresa;
  QString archivo = QStringLiteral("empresa.db");  // the name of the database file in the folder
  QString esquema = {};                            // SQL run on the file once it is made
  bool estadisticas = false;                       // also a fresh statistics database "QV_ESTADISTICAS.db"
  bool carpetaPrograma = true;                     // ZEN_APP_DIR and ZEN_CONFIG_FILE name the folder
};

// A temporary folder holding a database file made as the options say; the program folder variables
// are restored on exit. Set-up and checks reach the file straight through SQLite (with the engine's
// collation and functions), outside the code under test.
class BaseDatos {
 public:
  explicit BaseDatos(const OpcionesBase& opciones = {});
  ~BaseDatos();
  BaseDatos(const BaseDatos&) = delete;
  BaseDatos& operator=(const BaseDatos&) = delete;

  bool valida() const { return m_error.isEmpty(); }
  QString error() const { return m_error; }  // why the database could not be made
  QString carpeta() const { return m_dir.path(); }
  QString archivo() const { return m_dir.filePath(m_archivo); }
  QString estadisticas() const { return m_dir.filePath(QStringLiteral("QV_ESTADISTICAS.db")); }

  // Runs statements on a database file; a failure ends the test program.
  static void ejecuta(const QString& archivo, const QString& sentencia);
  // Rows of a query as texts (Null as "<null>"). A failure ends the test program, or clears *ok.
  static QList<QStringList> consulta(const QString& archivo, const QString& sentencia, bool* ok = nullptr);
  // Rewrites a view so that its amounts and quantities (its money and numeric columns, and those of no
  // declared type) come as the text of their numbers ("1522.65"), as a company's view may give them and as
  // an ODBC driver hands over a column whose type it cannot tell; a table is read through such a view in
  // its place. A failure ends the test program.
  static void importesComoTexto(const QString& archivo, const QString& vista);
  // The folder of the demo company, made by zen_demo the first time a test program asks.
  static QString carpetaDemo();
  // Copies the demo company into `carpeta` as `archivo` (with its statistics database when asked); an
  // error text, "" when done.
  static QString copiaDemo(const QString& carpeta, const QString& archivo, bool estadisticas);
  // The same for the demo company on the suite's schema (its folder made the first time a program asks).
  static QString carpetaDemoSuite();
  static QString copiaDemoSuite(const QString& carpeta, const QString& archivo, bool estadisticas);

 private:
  QTemporaryDir m_dir;
  QString m_archivo;
  QString m_error;
  bool m_carpetaPrograma;
  QByteArray m_appDirAnterior, m_configAnterior;
  bool m_habiaAppDir, m_habiaConfig;
};
