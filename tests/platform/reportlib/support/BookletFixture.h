#pragma once
#include <QSet>
#include <QString>
#include <memory>

#include "db/support/BaseDatos.h"

namespace adodb {
class Connection;
}

// A company database made from db/ with a small set of booklets in every state, opened through a real
// connection. Booklet numbers are 9000x so that they stand out in extracted text.
//   90001 "050"     2024-03-01 09:00     pending
//   90002 "100"     2024-03-05 11:30     invoiced
//   90003 "100"     2024-03-10 12:00     cancelled
//   90004 "200"     2024-03-15 16:00     cancelled and invoiced
//   90005 "200"     2024-03-20 10:15     received (invoiced, 12 vouchers back)
//   90006 "O'Brien" 2024-03-31 18:45     pending (a time on the last day of March)
//   90007 "O'Brien" 2024-04-01 00:00     invoiced
//   90008 "C001"    2024-02-29 23:59:59  pending
class BookletFixture : public BaseDatos {
 public:
  BookletFixture();
  ~BookletFixture();
  bool ok() const { return m_ok; }
  QString error() const { return m_error; }
  QString databasePath() const { return archivo(); }
  QString folder() const { return carpeta(); }
  adodb::Connection& connection() { return *m_connection; }
  void close();  // closes the connection (the file can then be removed)

  // The booklet numbers (9000x) in a text, e.g. pdftotext's output.
  static QSet<int> bookletNumbers(const QString& text);

 private:
  std::unique_ptr<adodb::Connection> m_connection;
  bool m_ok = false;
  QString m_error;
};
