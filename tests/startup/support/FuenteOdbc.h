#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// An ODBC data source over a test's company database file, as docs/configuration.md sets one up: the SQLite ODBC
// driver with the program's extension loaded. Its odbc.ini is named by ODBCINI (and ODBCSYSINI) for the
// object's life.
class FuenteOdbc {
 public:
  explicit FuenteOdbc(const QString& archivo);
  ~FuenteOdbc();
  FuenteOdbc(const FuenteOdbc&) = delete;
  FuenteOdbc& operator=(const FuenteOdbc&) = delete;

  // Why the data source could not be written ("" when it was).
  QString error() const { return m_error; }
  QString nombre() const { return m_nombre; }
  // Reopens gDB through the data source as "admin" (the statistics connection stays as it is); whether it
  // opened.
  bool conecta() const;

 private:
  QTemporaryDir m_dir;
  QString m_nombre;
  QString m_error;
  QByteArray m_odbcIni, m_odbcSysIni;
  bool m_habiaIni = false, m_habiaSysIni = false;
};
