/*
 * Both functions parse the launch address with adodb::ServerAddress and return its host or its
 * full text.
 */
#include "startup/ExtraeServidor.h"

#include "platform/adodb/ServerAddress.h"

QString ExtraeServidor(const QString& direccion) { return adodb::ServerAddress::fromLaunch(direccion).host; }

QString ServidorDeLanzamiento(const QString& direccion) { return adodb::ServerAddress::fromLaunch(direccion).text(); }
