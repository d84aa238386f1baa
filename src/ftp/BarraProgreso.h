#pragma once
#include <QString>

class QProgressBar;

namespace ftp {

// Where the FTP client shows progress: the notification box during an unattended job, the progress
// window otherwise, while the window is loaded (without it nothing is shown).
class BarraProgreso {
 public:
  virtual ~BarraProgreso() = default;
  virtual void rango(qint64 maximo) = 0;
  virtual void valor(qint64 actual) = 0;
  virtual void mensaje(const QString& texto) = 0;
};

// The divisor that brings a 64-bit byte count into a progress bar's int range.
qint64 escalaBarra(qint64 maximo);

// A progress bar counting in 64-bit bytes: rango() picks the scale that valor() then divides by.
struct BarraEscalada {
  qint64 escala = 1;
  void rango(QProgressBar* pb, qint64 maximo);
  void valor(QProgressBar* pb, qint64 actual) const;
};

// The bar for the current run (gFTPAutomatico chooses); nullptr when that window is not loaded.
BarraProgreso* barraActual();

}  // namespace ftp
