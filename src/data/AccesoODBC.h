#pragma once
#include <QString>

// The name of an ODBC driver registered on this machine that opens Access database files ("" when none).
QString DriverAccessODBC();
