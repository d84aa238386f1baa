#pragma once
#include <QString>

// The login window's registration of a connection, without the window: the port rule, the connection test
// and the record written into BASES.TXT. The operator is told through the prompt interface.
namespace acceso {

// The port box's text as the registration keeps it: a whole number (a "1500,5" rounds, as the suite reads
// numbers), "1433" when it gives 0.
QString PuertoRegistro(const QString& textoPuerto);

// What the operator typed (trimmed, placeholders already taken as "").
struct DatosRegistro {
  QString servidor;
  QString puerto;  // as PuertoRegistro gives it
  QString usuario;
  QString clave;
  QString baseDatos;
};

// The connection test of the registration, with the login typed: through a test connection first, then
// through the shared data-access object, which shows the server's own reason (the shared connection is left
// closed or as that open left it). False after telling the operator it could not connect.
bool PruebaRegistro(const QString& servidorConPuerto, const DatosRegistro& d);

// Tests the connection and writes the record `nombre` into the list file `rutaBases` (user and password
// stored as the database name, as the rest of the suite expects); then starts the suite's ODBC set-up
// program when it is in the program folder, and closes the shared connection. True when registered.
bool RegistraConexion(const QString& nombre, const DatosRegistro& d, const QString& rutaBases);

}  // namespace acceso
