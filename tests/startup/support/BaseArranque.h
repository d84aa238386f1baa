#pragma once
#include "db/support/BaseDatos.h"

class DB_Dll;

// A program folder of its own holding a fresh company database "empresa.db" and, when asked, the
// statistics database "QV_ESTADISTICAS.db"; the shared connections and the start-up globals are reset on
// entry and on exit.
class BaseArranque : public BaseDatos {
 public:
  explicit BaseArranque(bool conEstadisticas = true);
  ~BaseArranque();

  QString empresa() const { return archivo(); }

  // Opens gDB on the company database (and gDBEstadisticas on the statistics one when it exists).
  void conecta();

  static void reiniciaConexiones();
  // Opens a shared connection on the embedded database `base` of the program folder as `usuario`; whether
  // it opened.
  static bool abre(DB_Dll& db, const QString& base, const QString& usuario);
  // Closes a shared connection and forgets its server, database and login.
  static void cierra(DB_Dll& db);

 protected:
  explicit BaseArranque(const OpcionesBase& opciones);
};
