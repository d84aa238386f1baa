#pragma once
#include <QString>
#include <functional>

// How "Nuevo" starts a sibling program of the suite: the lookups stand below start-up, which installs
// its launcher here. Without one, "Nuevo" does nothing.
using LanzaPrograma = std::function<void(const QString& programa, const QString& parametro)>;
void setLanzaPrograma(LanzaPrograma lanza);
void LanzaProgramaHermano(const QString& programa, const QString& parametro);
