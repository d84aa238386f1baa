#include "ftp/BarraProgreso.h"

#include "ftp/SWFTPc.h"

#include <limits>

namespace ftp {
namespace {
BarraProgreso* g_automatica = nullptr;
BarraProgreso* g_interactiva = nullptr;
}  // namespace

qint64 escalaBarra(qint64 maximo) {
  qint64 escala = 1;
  while (maximo / escala > std::numeric_limits<int>::max()) escala *= 2;
  return escala;
}

void setBarraAutomatica(BarraProgreso* barra) { g_automatica = barra; }
void setBarraInteractiva(BarraProgreso* barra) { g_interactiva = barra; }
BarraProgreso* barraActual() { return gFTPAutomatico ? g_automatica : g_interactiva; }

}  // namespace ftp
