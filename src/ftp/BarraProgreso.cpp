#include "ftp/BarraProgreso.h"

#include "ftp/SWFTPc.h"

namespace ftp {
namespace {
BarraProgreso* g_automatica = nullptr;
BarraProgreso* g_interactiva = nullptr;
}  // namespace

void setBarraAutomatica(BarraProgreso* barra) { g_automatica = barra; }
void setBarraInteractiva(BarraProgreso* barra) { g_interactiva = barra; }
BarraProgreso* barraActual() { return gFTPAutomatico ? g_automatica : g_interactiva; }

}  // namespace ftp
