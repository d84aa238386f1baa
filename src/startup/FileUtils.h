#pragma once
#include <QString>

// Small file procedures of the common module.

// True when the path names a file that can be opened for reading (a folder, "" or a missing file: false).
bool ExisteArchivo(const QString& Ruta);
// The same after removing every double quote from the path.
bool ExisteArchivoLimpio(const QString& Ruta);
// Binary copy of a file of any size. The copy goes to a temporary file beside the destination that
// replaces it only when complete: on failure the destination is left as it was and nothing partial stays.
// `Modo` as rt::AtomicFile's: -1 writes through a link at the destination, a given mode replaces it.
bool CopiaArchivo(const QString& Origen, const QString& Destino, int Modo = -1);
// The same into the file `Nombre` of the folder open at `Carpeta`: into that folder, whatever is renamed or
// linked at its path meanwhile (a link at the name is replaced, never followed).
bool CopiaArchivo(const QString& Origen, int Carpeta, const QString& Nombre, int Modo);
// Opens a document with its application (Equipo::AbreDocumento; window code 6 when `Mostrar`, else 0).
void AbreArchivo(const QString& Ruta, bool Mostrar);
// A name made absolute against the program folder: "" for 2 characters or fewer; a name without "." (or
// whose first "." is its first character) is a folder and ends in "/"; absolute names ("/...", "X:...")
// are kept.
QString RutaCompleta(const QString& Nombre);
// True when the text contains "'".
bool TieneApostrofe(const QString& Texto);
