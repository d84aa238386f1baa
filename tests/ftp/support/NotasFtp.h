#pragma once
#include <QStringList>

#include "ftp/RegistroFTP.h"

// While it lives, what the FTP layer notes for the administrator is kept here ("rutina: texto") instead of
// going to the log.
struct NotasFtp {
  QStringList lineas;
  NotasFtp() {
    ftp::setRegistro([this](const QString& rutina, const QString& texto) { lineas << rutina + QStringLiteral(": ") + texto; });
  }
  ~NotasFtp() { ftp::setRegistro({}); }
  NotasFtp(const NotasFtp&) = delete;
  NotasFtp& operator=(const NotasFtp&) = delete;
};
