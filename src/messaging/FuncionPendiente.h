#pragma once
#include <QString>

// Tells the user that an operation of the sending window is not available in this version (the window's
// buttons exist before every operation behind them does). Never silent.
void FuncionPendiente(const QString& Operacion);
