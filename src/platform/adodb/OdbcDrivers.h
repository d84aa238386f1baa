#pragma once
#include <QStringList>

namespace adodb {

// The names of the ODBC drivers registered on this machine, in the driver manager's order.
QStringList odbcDriverNames();

}  // namespace adodb
