#include "data/ManejaError.h"

#include "data/AvisoAlOperador.h"
#include "data/CarpetaTemporal.h"
#include "data/ErrorLog.h"

int ManejaError(const rt::ErrorRecord& CodErr, int Botones, const QString& Rutina) {
  // The log of the temporary folder, opened first so that it exists even when nothing is pending.
  static const FormaAviso central{errlog::kSuffixCentral, [] { return CarpetaTemporal() + errlog::kLogName; }, true};
  return AvisoAlOperador(CodErr, Botones, Rutina, central);
}

rt::StepRunner::Handler DialogoError(const QString& Rutina) {
  return [Rutina](const rt::ErrorRecord& e) { return ManejaError(e, rt::kErrorButtons, Rutina); };
}

rt::StepRunner PasosManejaError(const QString& Rutina) { return rt::StepRunner(DialogoError(Rutina)); }
