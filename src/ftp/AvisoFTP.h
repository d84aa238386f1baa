#pragma once
#include <QString>

namespace ftp {

// What an unattended job tells the user while it runs (by default the notification box).
class AvisoFTP {
 public:
  virtual ~AvisoFTP() = default;
  // Window caption (job kind), title line and information line; repainted at once.
  virtual void textos(const QString& caption, const QString& titulo, const QString& info) = 0;
  virtual void muestra() = 0;  // brings the box up
  virtual void cierra() = 0;   // closes it (also when it was never shown)
};

// Installs the notice of the jobs (not owned); nullptr restores the notification box.
void setAviso(AvisoFTP* aviso);
AvisoFTP& aviso();

}  // namespace ftp
