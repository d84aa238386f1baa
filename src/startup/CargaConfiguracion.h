#pragma once
#include <QString>

// Copies the settings the suite's programs consult often from the configuration table and from the
// logged user's row of ta_usuarios into the globals of Globales.h, once per run. `RutaApp` is the program
// folder ending in "/". A step that fails leaves its global as it was and the load goes on.
void CargaConfiguracion(const QString& RutaApp);
