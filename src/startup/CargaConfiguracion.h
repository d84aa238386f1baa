#pragma once
#include <QString>

// Copies the settings the suite's programs consult often from the configuration table and from the
// logged user's row of ta_usuarios into the program context (gPrograma()), once per run, from one table of
// key, member, reading and default (ContextoPrograma.h tells the members this program reads from those it
// keeps for the suite's other programs). `RutaApp` is the program folder ending in "/". A step that fails
// leaves its member as it was and the load goes on.
void CargaConfiguracion(const QString& RutaApp);
