#pragma once
#include <QString>

// Date and time masks of the platform's Format function ("/" and ":" are the workstation's separators).
// Every date the programs write as text (the error table, the access register) goes through them.
QString FormatoFechaHora();  // "dd/mm/yy hh:mm"
QString FormatoFecha();      // "dd/mm/yy"
QString FormatoHora();       // "hh:mm"
