#pragma once
#include <QString>

#include "printdata/EscritorAux.h"

// What kind of payment medium an account of MA_CUENTAS is (its MedioDePago, TipoVista "BC" for the bank
// accounts among the cheque accounts). The five classifiers answer whether the account is of their kind and
// hand back its description whenever they find it, whatever they answer; an account they do not find leaves
// `Descripcion` as it was, except EsCuentaEfectivoORetencion, which empties it first. `Alternativo` (the
// account's CodigoOpcional) is searched only as each classifier's order says.
// A failing look-up is noted in the build's result and answers as an account not found.
bool EsCuentaEfectivoORetencion(EscritorAux& db, const QString& Alternativo, QString& Descripcion, const QString& Cuenta);
bool EsCuentaCheque(EscritorAux& db, const QString& Alternativo, QString& Descripcion, const QString& Cuenta);
bool EsCuentaTarjeta(EscritorAux& db, const QString& Alternativo, QString& Descripcion, const QString& Cuenta);
// These two search the alternative code first, and hand back the account's code too.
bool EsCuentaBancoOCheque(EscritorAux& db, const QString& Alternativo, QString& Cuenta, QString& Descripcion);
bool EsCuentaDebito(EscritorAux& db, const QString& Alternativo, QString& Cuenta, QString& Descripcion);

// The account code as passed when it is a withholding account of the kind (IVA, Ganancias, Ingresos Brutos,
// other), else "" (also for an empty code, without reading).
QString CuentaRetencionRI(EscritorAux& db, const QString& Cuenta);
QString CuentaRetencionRG(EscritorAux& db, const QString& Cuenta);
QString CuentaRetencionRB(EscritorAux& db, const QString& Cuenta);
QString CuentaRetencionRO(EscritorAux& db, const QString& Cuenta);
