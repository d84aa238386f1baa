/*
 * Synthesises keystrokes on the X server through the XTest extension, using a connection of its
 * own. The constructor connects and records in m_error why typing cannot work. teclea reads the
 * keyboard map once, then walks the string: it types named keys, <+N> pauses and characters
 * through pulsa, which finds each key's keycode and column and wraps the key in Shift or AltGr as
 * needed. At the end a GetInputFocus round trip waits until the server has processed every key.
 */
#include "platform/ui/support/TecladoX.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xtest.h>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// X keysyms of left Shift and of the AltGr level-3 shift, pressed around keys found in shifted or
// AltGr columns.
constexpr unsigned kShift = 0xffe1;
constexpr unsigned kAltGr = 0xfe03;  // ISO_Level3_Shift

// F1..F12 map to 0xffbe..0xffc9; any other name, including a malformed F name, gives 0, which
// teclea reports as untypable.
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

// The dead key of a combining accent.
unsigned teclaMuerta(QChar acento) {
  // Only these five combining accents can be typed through a dead key; any other gives 0.
  switch (acento.unicode()) {
    case 0x300: return 0xfe50;  // dead_grave
    case 0x301: return 0xfe51;  // dead_acute
    case 0x302: return 0xfe52;  // dead_circumflex
    case 0x303: return 0xfe53;  // dead_tilde
    case 0x308: return 0xfe57;  // dead_diaeresis
    default: return 0;
  }
}

}  // namespace

TecladoX::TecladoX() {
  m_conexion = xcb_connect(nullptr, nullptr);
  // xcb_connect returns a connection object even on failure, so the error must be checked on it.
  if (xcb_connection_has_error(m_conexion)) {
    m_error = QStringLiteral("no X server at DISPLAY=\"%1\"").arg(QString::fromLocal8Bit(qgetenv("DISPLAY")));
    return;
  }
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(m_conexion, &xcb_test_id);
  if (!xtest || !xtest->present) m_error = QStringLiteral("the X server has no XTest extension");
}

TecladoX::~TecladoX() { xcb_disconnect(m_conexion); }

// The keyboard's layout of the moment: the keysyms of each key in the columns of the core map.
struct TecladoX::Mapa {
  const xcb_setup_t* setup;
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> respuesta{nullptr, &std::free};

  // 0 and 1 are the first group without and with Shift, 4 and 5 the same with AltGr.
  xcb_keycode_t busca(unsigned sym, int& columna) const {
    // The keysyms form one flat array of porTecla entries per keycode, starting at min_keycode, so
    // key k, column c is at k*porTecla+c.
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(respuesta.get());
    const int porTecla = respuesta->keysyms_per_keycode;
    const int cantidad = setup->max_keycode - setup->min_keycode + 1;
    // Columns are searched in the order 0, 1, 4, 5, so an unshifted key is preferred over a
    // shifted or AltGr one; c < porTecla skips columns a narrow map lacks.
    for (const int c : {0, 1, 4, 5})
      for (int k = 0; k < cantidad && c < porTecla; ++k)
        if (syms[k * porTecla + c] == sym) {
          columna = c;
          return xcb_keycode_t(setup->min_keycode + k);
        }
    // 0 means not found, because X keycodes start at 8.
    return 0;
  }
};

// Types one key; `pausa` (ms) is how long after the key before it, and is used up.
bool TecladoX::pulsa(const Mapa& mapa, unsigned keysym, int& pausa) {
  int columna = 0, c = 0;
  const xcb_keycode_t tecla = mapa.busca(keysym, columna);
  if (!tecla) return false;
  // An odd column means the key needs Shift.
  const xcb_keycode_t shift = columna % 2 == 1 ? mapa.busca(kShift, c) : 0;
  const xcb_keycode_t altGr = columna >= 4 ? mapa.busca(kAltGr, c) : 0;
  // A key found only in an AltGr column cannot be typed if no key carries AltGr.
  if (columna >= 4 && !altGr) return false;
  const auto evento = [&](uint8_t tipo, xcb_keycode_t k) {
    // The delay field is in ms after the previous event; std::exchange gives the pause to this
    // event and zeroes it for the rest of the key.
    xcb_test_fake_input(m_conexion, tipo, k, uint32_t(std::exchange(pausa, 0)), XCB_NONE, 0, 0, 0);
  };
  // Modifiers are pressed AltGr then Shift and released in reverse order.
  for (const xcb_keycode_t mod : {altGr, shift})
    if (mod) evento(XCB_KEY_PRESS, mod);
  evento(XCB_KEY_PRESS, tecla);
  evento(XCB_KEY_RELEASE, tecla);
  for (const xcb_keycode_t mod : {shift, altGr})
    if (mod) evento(XCB_KEY_RELEASE, mod);
  return true;
}

bool TecladoX::teclea(const QString& teclas, int ritmo) {
  if (!m_error.isEmpty()) return false;
  // Matches <Name> or <+digits> at the start of the rest of the string.
  static const QRegularExpression nombrada(QStringLiteral("^<([A-Za-z0-9]+|\\+[0-9]+)>"));
  // Read once: a request that waits for a reply would wait for the keys typed with pauses before it.
  Mapa mapa{xcb_get_setup(m_conexion)};
  const uint8_t cantidad = uint8_t(mapa.setup->max_keycode - mapa.setup->min_keycode + 1);
  mapa.respuesta.reset(
      xcb_get_keyboard_mapping_reply(m_conexion, xcb_get_keyboard_mapping(m_conexion, mapa.setup->min_keycode, cantidad), nullptr));
  if (!mapa.respuesta) {
    m_error = QStringLiteral("the X server did not give its keyboard map");
    return false;
  }
  bool conPausas = ritmo > 0;
  int pausa = 0;
  const auto pulsaTecla = [&](unsigned sym) {
    const bool hecho = pulsa(mapa, sym, pausa);
    // After the first key, every later key waits ritmo ms unless a <+N> overrides that delay; for
    // ab<+300>c with ritmo 50, b comes 50 ms after a and c 300 ms after b.
    pausa = ritmo;
    return hecho;
  };
  for (int i = 0; i < teclas.size();) {
    int largo = 1;
    bool hecho = false;
    if (const QRegularExpressionMatch m = nombrada.match(teclas.mid(i)); m.hasMatch()) {
      largo = int(m.capturedLength());
      if (m.captured(1).startsWith(QLatin1Char('+'))) {
        // A pause token types nothing and only sets the delay of the next key.
        pausa = m.captured(1).mid(1).toInt();
        conPausas = true;
        i += largo;
        continue;
      }
      const unsigned sym = keysymDeNombre(m.captured(1));
      hecho = sym && pulsaTecla(sym);
    } else {
      // The character's code is tried as a keysym first.
      hecho = pulsaTecla(teclas[i].unicode());
      const QString partes = teclas[i].decomposition();
      // If that fails, an accented letter is split; á becomes a plus U+0301 and is typed as
      // dead_acute then a.
      if (!hecho && partes.size() == 2 && teclaMuerta(partes[1]))
        hecho = pulsaTecla(teclaMuerta(partes[1])) && pulsaTecla(partes[0].unicode());
    }
    if (!hecho) {
      // The error quotes the whole token that failed, such as <F13>.
      m_error = QStringLiteral("no key types \"%1\"").arg(teclas.mid(i, largo));
      return false;
    }
    i += largo;
  }
  // The reply comes once the server has acted on every key before it.
  const xcb_get_input_focus_cookie_t listo = xcb_get_input_focus(m_conexion);
  if (!conPausas) {
    // Without pauses the server acts at once, so a blocking wait for the reply is enough.
    std::free(xcb_get_input_focus_reply(m_conexion, listo, nullptr));
    return true;
  }
  // With pauses, the loop polls for the reply and keeps Qt processing events, so the program reads
  // each key as the server sends it; a broken connection returns false without setting m_error.
  xcb_flush(m_conexion);
  void* respuesta = nullptr;
  while (!xcb_poll_for_reply(m_conexion, listo.sequence, &respuesta, nullptr)) {
    if (xcb_connection_has_error(m_conexion)) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  std::free(respuesta);
  return true;
}
