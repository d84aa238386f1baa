#pragma once
#include <QList>
#include <QString>

#include "platform/runtime/ErrorRecord.h"

namespace adodb {

// One entry of a connection's error list, as the provider reported it.
struct AdoError {
  qint32 Number = 0;       // provider result (E_FAIL_, DB_E_... of AdoConstants.h)
  QString Description;     // never holds a password
  QString Source;          // "SQLite" or "ODBC"
  QString SQLState;        // five characters, e.g. "23000"
  qint32 NativeError = 0;  // the server's own number (2627, 547, 8152, ...)
};

// The connection's error list. Provider errors of the last operation; informational messages of a
// successful operation stay here too. Cleared at the start of every operation that talks to the database.
class Errors {
 public:
  int Count() const { return static_cast<int>(m_items.size()); }
  const AdoError& Item(int index) const;  // raises 3265 when out of range
  const AdoError& operator[](int index) const { return Item(index); }
  void Clear() { m_items.clear(); }
  void Append(const AdoError& e) { m_items.append(e); }
  const QList<AdoError>& all() const { return m_items; }

 private:
  QList<AdoError> m_items;
};

// A raised provider error: number and description of the first entry.
[[noreturn]] void raiseProviderError(const AdoError& first);
// A raised error of the layer itself (3704, 3705, 3709, 3219, 3021, 3265, ...), standard description.
[[noreturn]] void raiseAdo(qint32 number, const QString& source = QStringLiteral("ADODB"));
QString adoErrorDescription(qint32 number);

}  // namespace adodb
