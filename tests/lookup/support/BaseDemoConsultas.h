#pragma once
#include <QHash>
#include <QString>

#include "startup/support/BaseArranque.h"

// A program folder of its own holding the demo company "demo.db" (and its statistics database), with gDB
// connected to it as a given user; settings read from a table of the test's own.
class BaseDemoConsultas : public BaseDatos {
 public:
  BaseDemoConsultas();
  ~BaseDemoConsultas();

  // Connects gDB to the demo as "admin" (administrator) or "ana" (restricted).
  bool conecta(const QString& usuario);
  static void desconecta();

  // The settings the code under test reads: a missing key reads as one blank, as the settings store does.
  static QHash<QString, QString>& ajustes();
  // The reader of those settings, installed while a BaseDemoConsultas lives.
  static QString ajuste(const QString& clave);
};
