#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A program folder of its own (ZEN_APP_DIR, program configuration file inside it) holding a fresh company
// database "empresa.db" and, when asked, the statistics database "QV_ESTADISTICAS.db"; the shared
// connections and the start-up globals are reset on entry and on exit.
class BaseArranque {
 public:
  explicit BaseArranque(bool conEstadisticas = true);
  ~BaseArranque();

  QString carpeta() const { return m_dir.path(); }
  QString empresa() const { return m_dir.filePath(QStringLiteral("empresa.db")); }
  QString estadisticas() const { return m_dir.filePath(QStringLiteral("QV_ESTADISTICAS.db")); }

  // Runs statements straight on a database file (set-up and checks, outside the code under test).
  static void ejecuta(const QString& archivo, const QString& sentencia);
  // Rows of a query as texts (Null as "<null>").
  static QList<QStringList> consulta(const QString& archivo, const QString& sentencia);

  // Opens gDB on the company database (and gDBEstadisticas on the statistics one when it exists).
  void conecta();

  static void reiniciaConexiones();

 private:
  QTemporaryDir m_dir;
  QByteArray m_appDirAnterior, m_configAnterior;
};
