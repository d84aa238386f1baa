#pragma once
#include <QString>
#include <QVariantList>

struct sqlite3;

// The fill's texts are UTF-8 literals.
inline QString u(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// A demo database file open for writing: statements with bound values, one transaction for the whole fill.
class DemoDb {
 public:
  DemoDb() = default;
  ~DemoDb();
  DemoDb(const DemoDb&) = delete;
  DemoDb& operator=(const DemoDb&) = delete;

  bool open(const QString& path);
  // Runs one statement with `?` placeholders bound to `valores` (QString, int, double, null QVariant).
  bool ejecuta(const QString& sentencia, const QVariantList& valores = {});
  QString error() const { return m_error; }
  sqlite3* handle() const { return m_db; }

 private:
  sqlite3* m_db = nullptr;
  QString m_error;
};
