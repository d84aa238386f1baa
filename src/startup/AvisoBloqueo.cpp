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
    cartel.CartelMostrar(cancelado, rt::Value(texto(QFileInfo(base).fileName(), segundos)), rt::Value(base));
  });
}
