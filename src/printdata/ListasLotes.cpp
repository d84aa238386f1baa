/*
 * Splits "|"-separated batch and serial texts into elements and pairs batches with quantities by
 * position. Each step of Cuenta_Series_Lotes runs through a StepRunner, so a failure reaches the
 * data-access error handler and can stop the loop.
 */
#include "printdata/ListasLotes.h"

#include "data/DB_Dll.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/Utilidades.h"

void Cuenta_Series_Y_Lotes(const QString& TextoLista, QStringList& Elementos) {
  // Each element fills the last slot and appends a new empty one, so "A|B" gives ["A", "B", ""].
  Elementos = QStringList{QString()};
  QString resto = TextoLista.trimmed();
  if (resto.startsWith(QLatin1Char('|'))) resto.remove(0, 1);
  qsizetype p = resto.indexOf(QLatin1Char('|'));
  if (p < 0) {
    if (!resto.isEmpty()) {
      Elementos.last() = resto.trimmed();
      Elementos << QString();
    }
    return;
  }
  for (;;) {
    Elementos.last() = resto.left(p).trimmed();
    Elementos << QString();
    resto = resto.mid(p + 1);
    // A trailing "|" or a blank tail ends the loop without another element.
    if (resto.trimmed().isEmpty()) return;
    p = resto.indexOf(QLatin1Char('|'));
    // The last element has no "|" after it, so it takes the rest of the text.
    if (p < 0) p = resto.size();
  }
}

QString Cuenta_Series_Lotes(QString ListaLotes, const QString& ListaCantidades) {
  QString resultado;
  QStringList cantidades, lotes;
  qsizetype i = 0;
  rt::StepRunner paso(
      [](const rt::ErrorRecord& e) { return gDB().TratamientoErrores(e, rt::kErrorButtons, QStringLiteral("Cuenta_Series_Lotes")); });
  paso.step([&] { gUtil().ReemplazaCaracter(ListaLotes, QString(QChar(0xFF))); });
  paso.step([&] { Cuenta_Series_Y_Lotes(ListaCantidades, cantidades); });
  paso.step([&] { Cuenta_Series_Y_Lotes(ListaLotes, lotes); });
  // `paso.left()` ends the loop once the error handler chose to leave.
  for (i = 0; i < lotes.size() && !paso.left(); ++i) {
    // Batches with no quantity at the same position are skipped.
    if (i >= cantidades.size()) continue;
    paso.step([&] {
      if (gUtil().TextoAMoneda(cantidades[i]) > rt::Currency()) resultado += lotes[i] + QLatin1Char(' ');
    });
  }
  return resultado;
}
