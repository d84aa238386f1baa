#pragma once
#include <QString>

// The server of a launch string's "@Server" address: the text after the first "/" (a protocol prefix
// such as "tcp/"), without the port after ":". "#" (the Oracle mark) stays.
QString ExtraeServidor(const QString& direccion);

// The port of the address (the text after the first ":" of the server part), empty when none. The ODBC
// connection needs it: FreeTDS takes the port apart from the server name.
QString ExtraePuerto(const QString& direccion);
