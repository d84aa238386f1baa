#include "startup/ExtraeServidor.h"

#include "platform/adodb/ServerAddress.h"

QString ExtraeServidor(const QString& direccion) { return adodb::ServerAddress::fromLaunch(direccion).host; }

QString ExtraePuerto(const QString& direccion) { return adodb::ServerAddress::fromLaunch(direccion).port.trimmed(); }
