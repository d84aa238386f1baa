#pragma once
#include <QDateTime>

// The database server's date and time (whole seconds). When the server gives no row and the program works
// with a fixed day ("UTILIZARFECHADIA"), the configured "FECHAOPERHASTA"; when the query fails or gives
// nothing else, the local date and time.
QDateTime FechaServidor();
