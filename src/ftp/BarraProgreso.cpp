/*
 * Scales 64-bit byte counts into a QProgressBar's int range and picks the window that receives
 * progress in the current run.
 */
#include "ftp/BarraProgreso.h"

#include "ftp/FrmMsg.h"
#include "ftp/FrmNotificacionRecepcioon.h"
#include "ftp/SWFTPc.h"

#include <QProgressBar>
#include <limits>

namespace ftp {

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

BarraProgreso* barraActual() {
  // No window is created here: when the chosen window is not loaded, the caller gets nullptr and
  // shows nothing.
  if (gFTPAutomatico) return FrmNotificacionRecepcioon::loaded() ? FrmNotificacionRecepcioon::instance() : nullptr;
  return FrmMsg::loaded() ? FrmMsg::instance() : nullptr;
}

}  // namespace ftp
