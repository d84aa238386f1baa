#pragma once
#include <QString>
#include <optional>

// Amounts in Spanish words, as printed on sales documents and receipts: "trescientos cuarenta y cinco Pesos
// con 50/100". Pure text functions; the only outside input is the regional decimal separator.

// The whole phrase for an amount text written with the regional decimal separator (blanks and thousands
// separators are ignored). The amount is rounded half to even to two decimals before it is spelt, so the
// words match the printed total; the sign is that of the whole amount ("menos cero Pesos con 50/100").
// With a separator the cents clause appears only for cents above zero; without one, " con 00/100" always
// follows. `Ancho` (not 0) lays the number and currency out in a field of exactly that width. `Centavos`
// is accepted for the callers' sake and changes nothing.
QString ImporteEnLetras(const QString& Importe, std::optional<qint16> Ancho = std::nullopt,
                        const std::optional<QString>& Moneda = std::nullopt, const std::optional<QString>& Centavos = std::nullopt);

// A whole number in words, of any size ("mil", "un millón", "mil millones", "un billón" ...); a fraction is
// dropped, a text that is no number gives "cero".
QString NumeroEnLetras(const QString& Numero);
