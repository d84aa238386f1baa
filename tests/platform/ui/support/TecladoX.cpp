#include "platform/ui/support/TecladoX.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>
#include <QRegularExpression>

#include <cstdlib>
#include <memory>

namespace {

constexpr unsigned kShift = 0xffe1;

unsigned keysymDeNombre(const QString& nombre) {
  if (nombre == QLatin1String("Enter")) return 0xff0d;
  if (nombre == QLatin1String("Esc")) return 0xff1b;
  if (nombre == QLatin1String("Tab")) return 0xff09;
  if (nombre.startsWith(QLatin1Char('F'))) {
    const int n = nombre.mid(1).toInt();
    if (n >= 1 && n <= 12) return 0xffbe + unsigned(n - 1);
  }
  return 0;
}

}  // namespace

TecladoX::TecladoX() {
  m_conexion = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(m_conexion)) {
    m_error = QStringLiteral("no X server at DISPLAY=\"%1\"").arg(QString::fromLocal8Bit(qgetenv("DISPLAY")));
    return;
  }
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(m_conexion, &xcb_test_id);
  if (!xtest || !xtest->present) m_error = QStringLiteral("the X server has no XTest extension");
}

TecladoX::~TecladoX() { xcb_disconnect(m_conexion); }

bool TecladoX::pulsa(unsigned keysym) {
  const xcb_setup_t* setup = xcb_get_setup(m_conexion);
  const int cantidad = setup->max_keycode - setup->min_keycode + 1;
  const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapa(
      xcb_get_keyboard_mapping_reply(m_conexion, xcb_get_keyboard_mapping(m_conexion, setup->min_keycode, uint8_t(cantidad)), nullptr),
      &std::free);
  if (!mapa) return false;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapa.get());
  const int porTecla = mapa->keysyms_per_keycode;
  auto busca = [&](unsigned sym, int& columna) -> xcb_keycode_t {
    for (int k = 0; k < cantidad; ++k)
      for (columna = 0; columna < qMin(porTecla, 2); ++columna)
        if (syms[k * porTecla + columna] == sym) return xcb_keycode_t(setup->min_keycode + k);
    return 0;
  };
  int columna = 0;
  const xcb_keycode_t tecla = busca(keysym, columna);
  if (!tecla) return false;
  int c = 0;
  const xcb_keycode_t shift = columna == 1 ? busca(kShift, c) : 0;
  if (shift) xcb_test_fake_input(m_conexion, XCB_KEY_PRESS, shift, 0, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(m_conexion, XCB_KEY_PRESS, tecla, 0, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(m_conexion, XCB_KEY_RELEASE, tecla, 0, XCB_NONE, 0, 0, 0);
  if (shift) xcb_test_fake_input(m_conexion, XCB_KEY_RELEASE, shift, 0, XCB_NONE, 0, 0, 0);
  return true;
}

bool TecladoX::teclea(const QString& teclas) {
  if (!m_error.isEmpty()) return false;
  static const QRegularExpression nombrada(QStringLiteral("^<([A-Za-z0-9]+)>"));
  for (int i = 0; i < teclas.size();) {
    unsigned sym = teclas[i].unicode();
    int largo = 1;
    if (const QRegularExpressionMatch m = nombrada.match(teclas.mid(i)); m.hasMatch()) {
      sym = keysymDeNombre(m.captured(1));
      largo = int(m.capturedLength());
    }
    if (!sym || !pulsa(sym)) {
      m_error = QStringLiteral("no key types \"%1\"").arg(teclas.mid(i, largo));
      return false;
    }
    i += largo;
  }
  // The reply comes once the server has acted on every key before it.
  std::free(xcb_get_input_focus_reply(m_conexion, xcb_get_input_focus(m_conexion), nullptr));
  return true;
}
