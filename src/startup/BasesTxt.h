#pragma once
#include <QList>
#include <QString>
#include <optional>

// "BASES.TXT": the workstation's registered database connections, in the program folder. One CR LF line
// per connection, five comma-separated unquoted fields (name, database, user, enciphered password, server
// with "#" in front for Oracle), Windows-1252 text. Shared with the rest of the suite, so the layout stays.
namespace bases {

struct RegistroBase {
  QString nombre;  // shown in the list; the record's key
  QString baseDatos;
  QString usuario;
  QString clave;     // as stored: enciphered
  QString servidor;  // may end in ":" and a port; "#" in front for Oracle
};

// The file's path: "BASES.TXT" in the program folder (an existing file of any letter case is found).
QString RutaBases();

// Every record of the file in file order; a missing file gives none. A line with fewer than five fields
// leaves the missing ones empty (it never borrows from the next line); blank lines are skipped.
// Throws rt::VbError when the file exists but cannot be read.
QList<RegistroBase> LeeBases(const QString& ruta = RutaBases());

// The first record whose trimmed name equals `nombre` trimmed (exact, case-sensitive).
std::optional<RegistroBase> BuscaBase(const QString& nombre, const QString& ruta = RutaBases());

// Why `valor` cannot be kept in a field of the file (it holds the separator, a quote, a line break, or a
// character Windows-1252 has no byte for); empty when it can. `campo` names the value in the message.
QString MotivoValorInvalido(const QString& campo, const QString& valor);

// Appends one record: every field trimmed, `Clave` enciphered, "#" put in front of `Servidor` for Oracle.
// The file is created when missing; otherwise its bytes are kept and the line added at its end, through
// a temporary file renamed into place, so a failure leaves the file as it was. Throws rt::VbError (error
// 5 with the reason for a value the file cannot hold; the file error otherwise) and writes nothing then.
void GrabaBaseEnLista(const QString& Nombre, const QString& BaseDatos, const QString& Usuario, const QString& Clave,
                      const QString& Servidor, bool EsOracle, const QString& ruta = RutaBases());

}  // namespace bases
