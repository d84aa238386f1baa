#pragma once
#include <QString>

// A URL-encoded name made into a file name. In `sValor` itself: "+" becomes a blank when `MasComoBlanco`,
// every "%XY" (two hexadecimal digits, any case) the character of that code ("%25" a literal "%"), every
// "/" a "\". The result is `sValor` with its blanks made "_". A "%" without two hexadecimal digits after it
// stays as it is. Never raises.
QString NombreDesdeURL(QString& sValor, bool MasComoBlanco);
