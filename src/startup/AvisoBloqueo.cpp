#include "startup/AvisoBloqueo.h"

#include <QFileInfo>
#include <QString>

#include <cstdio>

#include "platform/adodb/LockWait.h"
#include "platform/runtime/ExitHook.h"
#include "startup/Dll_Display.h"
#include "startup/Lbf_CtrlDisplay.h"

namespace {

QString texto(const QString& base, int segundos) {
  return QStringLiteral("Esperando que otro programa libere la base de datos %1 (hasta %2 s)").arg(base).arg(segundos);
}

// The notice on a screen. One for the run: the hooks installed below and the start-up's wait
// (EsperaDeArranque) both reach it, the hooks after the start-up too.
struct AvisoEnPantalla {
  Dll_Display cartel;
  bool arranque = false;    // the banner offers to give up
  bool abandonado = false;  // the user gave the current wait up
};

AvisoEnPantalla& aviso() {
  static AvisoEnPantalla a;
  return a;
}

}  // namespace

void InstalaAvisoBloqueo(bool conPantalla) {
  if (!conPantalla) {
    adodb::setLockWaitGiveUp({});
    adodb::setLockWaitNotifier([](bool esperando, const QString& base, int segundos) {
      if (!esperando) return;
      std::fprintf(stderr, "zentora: %s\n", qUtf8Printable(texto(base, segundos)));
      std::fflush(stderr);
    });
    return;
  }
  adodb::setLockWaitNotifier([](bool esperando, const QString& base, int segundos) {
    AvisoEnPantalla& a = aviso();
    if (!esperando) {
      a.cartel.CartelCerrar();
      // The statement has stopped: ending now leaves nothing half done behind.
      if (a.abandonado) {
        a.abandonado = false;
        rt::endProgram(1);
      }
      return;
    }
    bool cancelado = false;
    a.cartel.CartelInicio(QStringLiteral("Base de datos bloqueada"), a.arranque);
    // Three short lines: the banner is narrow, and the full path is on the console line.
    a.cartel.CartelMostrar(cancelado, rt::Value(QStringLiteral("Esperando que otro programa libere")),
                           rt::Value(QStringLiteral("la base de datos ") + QFileInfo(base).fileName()),
                           rt::Value(QStringLiteral("(hasta %1 s)").arg(segundos)));
  });
  // Asked while the wait goes on: the banner stays painted and its Cancel button is read.
  adodb::setLockWaitGiveUp([] {
    AvisoEnPantalla& a = aviso();
    bool cancelado = false;
    a.cartel.CartelMostrar(cancelado);
    if (cancelado && a.arranque) a.abandonado = true;
    return a.abandonado;
  });
}

EsperaDeArranque::EsperaDeArranque(int segundos) : m_limiteAnterior(adodb::lockWaitLimit()) {
  adodb::setLockWaitLimit(segundos);
  aviso().arranque = true;
}

EsperaDeArranque::~EsperaDeArranque() {
  adodb::setLockWaitLimit(m_limiteAnterior);
  aviso().arranque = false;
}
