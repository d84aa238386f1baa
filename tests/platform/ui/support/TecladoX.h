#pragma once
#include <QString>

struct xcb_connection_t;

// A keyboard at the X server (the XTest extension), on a connection of its own: the server sends each key to
// the window that has its keyboard focus as the key is typed, stamped with that moment, whatever the program
// is busy with meanwhile; the program reads it when it next looks, as it reads a clerk's keys.
class TecladoX {
 public:
  TecladoX();
  ~TecladoX();
  TecladoX(const TecladoX&) = delete;
  TecladoX& operator=(const TecladoX&) = delete;

  // Why it cannot type ("" when it can): no X server, no XTest, no key for a character.
  QString error() const { return m_error; }

  // Types `teclas` in order with the keyboard's layout of the moment and returns once the server has taken
  // them all. Characters are typed as themselves (Shift and AltGr where the layout needs them; an accented
  // letter no key has, as its dead key and then the letter); "<Enter>", "<Esc>", "<Tab>" and "<F1>".."<F12>"
  // name keys. With `ritmo` (ms) each key after the first is typed that long after the one before, and
  // "<+N>" types the next key N ms after the one before; the server waits those times itself, and the
  // program runs meanwhile, reading each key as it comes. Without pauses the program reads nothing until all
  // are typed.
  bool teclea(const QString& teclas, int ritmo = 0);

 private:
  struct Mapa;
  bool pulsa(const Mapa& mapa, unsigned keysym, int& pausa);

  xcb_connection_t* m_conexion = nullptr;
  QString m_error;
};
