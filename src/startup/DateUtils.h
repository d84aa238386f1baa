#pragma once
#include <QString>

// Date and time masks of the platform's Format function ("/" and ":" are the system's separators).
QString FormatoFechaHora();  // "dd/mm/yy hh:mm"
QString FormatoFecha();      // "dd/mm/yy"
QString FormatoHora();       // "hh:mm"
