#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

class BaseDemoImpresion;

// How a definition's demo voucher is printed: through the voucher printing (type, id, the form the caller
// names, the entries' date), the entry printing in 80 mm, or the booklet report (`id` names its view).
struct CasoDefinicion {
  enum Via { Comprobante, Asiento80mm, Bonos };
  Via via = Comprobante;
  QString tc, id, formulario, fecha;
  QStringList esperado;   // texts its PDF holds
  QStringList ausente{};  // texts of other vouchers, which its PDF must not hold
};

// Every definition the program ships, by name, with the demo voucher it prints.
QMap<QString, CasoDefinicion> casosDefiniciones();
// The names of the definitions in reports/ (base names, sorted).
QStringList definicionesEnviadas();

// An order to the kitchen and the bar (the demo company sells no meals), and another table's order that no
// paper of the first may show, written into the tables behind the voucher views (on the suite's schema, the
// hidden ones).
void comandaDemo(const BaseDemoImpresion& b);

// Prints a definition's demo voucher as its case says, each run into a PDF of its own in `dir` (the print
// data built first where the mailing builds it); the PDFs, and in *reportes the definitions each run printed.
QStringList imprimeDefinicion(const QString& nombre, const CasoDefinicion& c, const QString& dir, QStringList* reportes);
