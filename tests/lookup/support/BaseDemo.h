#pragma once
#include <QHash>
#include <QString>
#include <QTemporaryDir>

// A program folder of its own (ZEN_APP_DIR) holding the demo company "demo.db" made by the demo
// generator, with gDB connected to it as a given user; settings read from a table of the test's own.
class BaseDemo {
 public:
  BaseDemo();
  ~BaseDemo();

  QString carpeta() const { return m_dir.path(); }
  bool valida() const { return m_valida; }
  // Connects gDB to the demo as "admin" (administrator) or "ana" (restricted).
  bool conecta(const QString& usuario);
  static void desconecta();

  // The settings the code under test reads: a missing key reads as one blank, as the settings store does.
  static QHash<QString, QString>& ajustes();

 private:
  QTemporaryDir m_dir;
  QByteArray m_appDirAnterior, m_configAnterior;
  bool m_valida = false;
};
