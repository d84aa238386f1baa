#pragma once
#include <QString>
#include <functional>

// Settings the data layer consults. The start-up code installs the reader of the configuration table
// (Cfg), which lives above this layer; the loaded switches are in the program context (ContextoPrograma.h).

// Reads one key of the configuration table through the installed reader; "" until one is installed
// (as a closed connection reads).
QString LeeConfiguracion(const QString& clave);
// Installs the reader; an empty function removes it.
void setLectorConfiguracion(std::function<QString(const QString& clave)> lector);

// Seconds an open waits for the server, or for another program's lock on the embedded database
// ("TiempoConexion" of the program configuration, default 15; 0 waits without limit).
int TiempoConexion();
