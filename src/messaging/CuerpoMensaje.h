#pragma once
#include <QString>

// The settings key under which the body of this user's last send from this program is kept:
// "UM_" + database user + program name (both trimmed).
QString ClaveUltimoMensaje();

// The body a message starts with: `actual` when it holds more than blanks; else the stored last body (the
// key's auxiliary value); else two line breaks (CR LF) and the company name ("Nombre") as a signature.
QString CuerpoInicial(const QString& actual);
