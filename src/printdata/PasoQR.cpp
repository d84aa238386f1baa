#include "printdata/ContextoComprobante.h"

void PasoQR(ContextoComprobante&) {}
