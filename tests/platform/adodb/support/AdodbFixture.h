#pragma once
#include <QString>
#include <QTemporaryDir>

// A company database file in a temporary program folder (ZEN_APP_DIR points at it).
class AdodbFixture {
 public:
  AdodbFixture();
  ~AdodbFixture();
  QString folder() const { return m_dir.path(); }
  QString file() const { return m_dir.path() + QStringLiteral("/empresa.db"); }
  // The launch form the data-access object builds for the embedded database.
  static QString connectionString(const QString& database = QStringLiteral("empresa.db"));
  // Runs SQL directly on the file (bypassing the layer), for set-up and checks.
  void exec(const QString& sql) const;
  QString scalar(const QString& sql) const;

 private:
  QTemporaryDir m_dir;
  QByteArray m_oldAppDir;
};

// Raw ODBC driver set-up of the test's own: ODBCSYSINI names a folder with an odbcinst.ini.
class OdbcDriverFixture {
 public:
  OdbcDriverFixture();
  bool available() const { return m_ok; }
  QString connectionString(const QString& file) const;

 private:
  QTemporaryDir m_dir;
  bool m_ok = false;
};

#define EXPECT_VB_ERROR(statement, expectedNumber_)                                         \
  do {                                                                             \
    bool raised_ = false;                                                          \
    try {                                                                          \
      statement;                                                                   \
    } catch (const rt::VbError& e_) {                                              \
      raised_ = true;                                                              \
      QCOMPARE(e_.record().number, qint32(expectedNumber_));                       \
    }                                                                              \
    QVERIFY2(raised_, "no run-time error raised by: " #statement);                 \
  } while (0)
