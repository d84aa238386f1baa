#pragma once
#include <QString>
#include <QStringList>

// The login window's rules that need no window: record names, server and port, the connection test, the
// desktop launcher and the ODBC set-up program.
namespace acceso {

// The server box's text as the record name uses it: upper case, trimmed, cut before its first ":".
QString ParteServidor(const QString& servidor);
// The name a registration gets: the database upper-cased and trimmed, " / ", ParteServidor.
QString NombreRegistro(const QString& baseDatos, const QString& servidor);

// A stored server split for the boxes: "srv1:1500" gives "SRV1" and "1500"; without ":" the server is
// kept as stored and `tienePuerto` is false.
struct ServidorPuerto {
  QString servidor;
  QString puerto;
  bool tienePuerto = false;
};
ServidorPuerto SeparaPuerto(const QString& servidorGuardado);

// The server handed to the connection: the box's server, with ":" and the port box's number added when the
// server names no port itself, the port is not the default 1433 and the server is not the embedded one.
QString ServidorConPuerto(const QString& servidor, const QString& puerto);

// True when a connection to `Servidor` / `Dbname` opens with the login and password given; the connection
// is closed again. `Proveedor` "OraOLEDB.Oracle.1" asks for Oracle.
bool PruebaConexion(const QString& Servidor, const QString& Dbname, const QString& Usuario, const QString& Password,
                    const QString& Proveedor = QStringLiteral("SQLOLEDB"));

// The suite's ODBC set-up program: executable name, and its arguments for a server and database.
QString ProgramaConfiguracionODBC();
QStringList ArgumentosConfiguracionODBC(const QString& servidor, const QString& baseDatos);

// The desktop launcher of the program for a connection: the launch string names server and database only
// (no user, no password), so the program opens the login window with them filled in.
QStringList ArgumentosAccesoDirecto(const QString& servidor, const QString& baseDatos);
// Writes the launcher into the user's desktop folder; returns its path, or "" with `error` set.
QString CreaAccesoDirecto(const QString& servidor, const QString& baseDatos, QString* error = nullptr);

}  // namespace acceso
