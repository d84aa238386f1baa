#pragma once
#include <QString>

// The restricted-synonym rewrite: users without the administrator flag are sent to the "SS_" synonyms of
// some accounting and treasury tables, and the administration prefix "@Admin_" is removed. This only
// steers queries; real protection of the data rests on the database's own permissions.
namespace sinonimos {

// `programa` is the running program's executable name (some sibling programs keep two tables unrewritten).
QString Aplica(const QString& sql, bool esAdmin, bool confidencialidad, const QString& programa);

// Every "@Admin_" removed, any case.
QString QuitaPrefijoAdmin(QString sql);

}  // namespace sinonimos
