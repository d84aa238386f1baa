#pragma once
#include <QString>

// The server of a launch string's "@Server" address: the text after the first "/" (a protocol prefix
// such as "tcp/"), without the port after ":". "#" (the Oracle mark) stays.
QString ExtraeServidor(const QString& direccion);

// The address as the connection takes it, read once: ExtraeServidor's server, and ":" with the port when
// one is given (the ODBC connection needs it: FreeTDS takes the port apart from the server name).
QString ServidorDeLanzamiento(const QString& direccion);
