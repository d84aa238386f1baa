#pragma once
#include <QString>
#include <QStringList>

#include "platform/adodb/Connection.h"

namespace adodb {

// String join in the connection's own dialect ("a + b" on SQL Server, "a || b" on SQLite and Oracle).
QString sqlConcat(Dialect d, const QStringList& parts);

}  // namespace adodb
