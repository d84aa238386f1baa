#include "ftp/BarraProgreso.h"

#include "ftp/SWFTPc.h"

#include <QProgressBar>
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

void BarraEscalada::rango(QProgressBar* pb, qint64 maximo) {
  escala = escalaBarra(maximo);
  pb->setRange(0, static_cast<int>(maximo / escala));
}

void BarraEscalada::valor(QProgressBar* pb, qint64 actual) const { pb->setValue(static_cast<int>(actual / escala)); }

void setBarraAutomatica(BarraProgreso* barra) { g_automatica = barra; }
void setBarraInteractiva(BarraProgreso* barra) { g_interactiva = barra; }
BarraProgreso* barraActual() { return gFTPAutomatico ? g_automatica : g_interactiva; }

}  // namespace ftp
