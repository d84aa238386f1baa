#include "startup/AvisoBloqueo.h"

#include <QFileInfo>
#include <QString>

#include <cstdio>

#include "platform/adodb/LockWait.h"
#include "startup/Dll_Display.h"
#include "startup/Lbf_CtrlDisplay.h"

namespace {

QString texto(const QString& base, int segundos) {
  return QStringLiteral("Esperando que otro programa libere la base de datos %1 (hasta %2 s)").arg(base).arg(segundos);
}

}  // namespace

void InstalaAvisoBloqueo(bool conPantalla) {
  if (!conPantalla) {
    adodb::setLockWaitNotifier([](bool esperando, const QString& base, int segundos) {
      if (!esperando) return;
      std::fprintf(stderr, "zentora: %s\n", qUtf8Printable(texto(base, segundos)));
      std::fflush(stderr);
    });
    return;
  }
  adodb::setLockWaitNotifier([](bool esperando, const QString& base, int segundos) {
    static Dll_Display cartel;
    if (!esperando) {
      cartel.CartelCerrar();
      return;
    }
    bool cancelado = false;
    cartel.CartelInicio(QStringLiteral("Base de datos bloqueada"), false);
    // Three short lines: the banner is narrow, and the full path is on the console line.
    cartel.CartelMostrar(cancelado, rt::Value(QStringLiteral("Esperando que otro programa libere")),
                         rt::Value(QStringLiteral("la base de datos ") + QFileInfo(base).fileName()),
                         rt::Value(QStringLiteral("(hasta %1 s)").arg(segundos)));
  });
}
