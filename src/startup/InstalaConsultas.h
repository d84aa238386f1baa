#pragma once

// Installs the lookup windows, with "Nuevo" starting the suite's programs through MenuExes.
void InstalaConsultas();
