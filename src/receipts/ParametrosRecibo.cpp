/*
 * Builds the receipt's report formulas from the totals gathered in EstadoRecibo, each as name =
 * 'value', in a fixed order. Amounts go through importeImpreso, the amount in words comes from the
 * means-of-payment total in title case, and only the concept is passed through TextoSeguro.
 */
#include "data/ConsultasTabla.h"
#include "printdata/ImporteEnLetras.h"
#include "receipts/EstadoRecibo.h"

namespace {

// First letter of every word upper case, the others lower case.
QString tipoTitulo(const QString& texto) {
  // Lower first, then raise the letter after each whitespace run: "UN MIL pesos" becomes "Un Mil
  // Pesos".
  QString s = texto.toLower();
  bool inicio = true;
  for (QChar& c : s) {
    if (c.isSpace()) {
      inicio = true;
    } else if (inicio) {
      c = c.toUpper();
      inicio = false;
    }
  }
  return s;
}

// The value is placed between apostrophes as given.
QString formula(const QString& nombre, const QString& valor) { return nombre + QStringLiteral(" = '") + valor + QLatin1Char('\''); }

}  // namespace

QStringList ParametrosRecibo(const EstadoRecibo& r) {
  const auto monto = [](const rt::Currency& c) { return importeImpreso(c.toString()); };
  QString aplicado = monto(r.importeAplicado);
  // Only the applied amount has its commas turned into points: "1234,50" becomes "1234.50".
  aplicado.replace(QLatin1Char(','), QLatin1Char('.'));
  // The report's formula text ends at a lone apostrophe.
  const QString concepto = consultas::TextoSeguro(r.concepto);
  return {formula(QStringLiteral("Prm_ImporteCpte"), monto(r.importeCpte)),
          formula(QStringLiteral("Prm_ImporteAplicado"), aplicado),
          formula(QStringLiteral("Prm_ImporteSaldo"), monto(r.importeSaldo)),
          formula(QStringLiteral("Prm_ImporteEnLetras"),
                  tipoTitulo(ImporteEnLetras(r.mediosDePago.toString(), std::nullopt, QStringLiteral(" Pesos ")))),
          formula(QStringLiteral("Prm_ImporteMP"), monto(r.mediosDePago)),
          formula(QStringLiteral("Prm_RetGanancias"), monto(r.retGanancias)),
          formula(QStringLiteral("Prm_RetIVA"), monto(r.retIVA + r.retOtras)),
          formula(QStringLiteral("Prm_RetIBrtos"), monto(r.retIBrutos)),
          formula(QStringLiteral("Prm_RetSUSS"), monto(r.retSUSS)),
          formula(QStringLiteral("Prm_DescuentosOtorgados"), monto(r.descuentos)),
          formula(QStringLiteral("Prm_Concepto"), concepto)};
}
