#pragma once
#include <QString>
#include <QTemporaryDir>

#include "db/support/BaseDatos.h"

// A small company database file (a few tables of the test's own) in a temporary program folder.
class AdodbFixture : public BaseDatos {
 public:
  AdodbFixture();
  QString folder() const { return carpeta(); }
  QString file() const { return archivo(); }
  // The launch form the data-access object builds for the embedded database.
  static QString connectionString(const QString& database = QStringLiteral("empresa.db"));
  // Runs SQL directly on the file (bypassing the layer), for set-up and checks.
  void exec(const QString& sql) const;
  QString scalar(const QString& sql) const;
};

// Raw ODBC driver set-up of the test's own: ODBCSYSINI names a folder with an odbcinst.ini, where the
// SQLite ODBC driver is registered under `name` and FreeTDS (when installed) as "FreeTDS".
class OdbcDriverFixture {
 public:
  explicit OdbcDriverFixture(const QString& name = QStringLiteral("ZenSQLite3"));
  bool available() const { return m_ok; }
  QString connectionString(const QString& file) const;

 private:
  QTemporaryDir m_dir;
  QString m_name;
  bool m_ok = false;
};

#define EXPECT_VB_ERROR(statement, expectedNumber_)                \
  do {                                                             \
    bool raised_ = false;                                          \
    try {                                                          \
      statement;                                                   \
    } catch (const rt::VbError& e_) {                              \
      raised_ = true;                                              \
      QCOMPARE(e_.record().number, qint32(expectedNumber_));       \
    }                                                              \
    QVERIFY2(raised_, "no run-time error raised by: " #statement); \
  } while (0)
