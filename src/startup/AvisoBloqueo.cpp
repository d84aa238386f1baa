#include "startup/AvisoBloqueo.h"

#include <QFileInfo>
#include <QString>

#include <cstdio>

#include "platform/adodb/LockWait.h"
#include "platform/runtime/ExitHook.h"
#include "startup/Dll_Display.h"
#include "startup/Lbf_CtrlDisplay.h"

namespace {

bool g_arranque = false;    // the banner offers to give up
bool g_abandonado = false;  // the user gave the current wait up

QString texto(const QString& base, int segundos) {
  return QStringLiteral("Esperando que otro programa libere la base de datos %1 (hasta %2 s)").arg(base).arg(segundos);
}

Dll_Display& cartel() {
  static Dll_Display c;
  return c;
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
    if (!esperando) {
      cartel().CartelCerrar();
      // The statement has stopped: ending now leaves nothing half done behind.
      if (g_abandonado) {
        g_abandonado = false;
        rt::endProgram(1);
      }
      return;
    }
    bool cancelado = false;
    cartel().CartelInicio(QStringLiteral("Base de datos bloqueada"), g_arranque);
    // Three short lines: the banner is narrow, and the full path is on the console line.
    cartel().CartelMostrar(cancelado, rt::Value(QStringLiteral("Esperando que otro programa libere")),
                           rt::Value(QStringLiteral("la base de datos ") + QFileInfo(base).fileName()),
                           rt::Value(QStringLiteral("(hasta %1 s)").arg(segundos)));
  });
  // Asked while the wait goes on: the banner stays painted and its Cancel button is read.
  adodb::setLockWaitGiveUp([] {
    bool cancelado = false;
    cartel().CartelMostrar(cancelado);
    if (cancelado && g_arranque) g_abandonado = true;
    return g_abandonado;
  });
}

EsperaDeArranque::EsperaDeArranque(int segundos) : m_limiteAnterior(adodb::lockWaitLimit()) {
  adodb::setLockWaitLimit(segundos);
  g_arranque = true;
}

EsperaDeArranque::~EsperaDeArranque() {
  adodb::setLockWaitLimit(m_limiteAnterior);
  g_arranque = false;
}
