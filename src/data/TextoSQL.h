#pragma once
#include <QString>

// Searching and replacing in SQL text while leaving quoted literals ('...', with '' inside) alone, so a
// value that happens to hold a keyword or a bracket is never changed.
namespace textosql {

// Every occurrence of `de` (any case) outside literals becomes `a`.
QString ReemplazaFueraDeLiterales(const QString& texto, const QString& de, const QString& a);

// First position >= `desde` where `palabra` (any case) starts outside literals and not inside a longer
// name (the character before is no letter, digit, "_", "@", "#" or "$"); with `finDePalabra` the
// character after must not be one either. -1 when none.
qsizetype BuscaPalabra(const QString& texto, const QString& palabra, qsizetype desde = 0, bool finDePalabra = false);

// True for the characters that can continue a name.
bool EsCaracterDeNombre(QChar c);

}  // namespace textosql
