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

  // Types `teclas` in order and returns once the server has taken them all. Characters are typed as
  // themselves (Shift where the layout needs it); "<Enter>", "<Esc>", "<Tab>" and "<F1>".."<F12>" name keys.
  bool teclea(const QString& teclas);

 private:
  bool pulsa(unsigned keysym);

  xcb_connection_t* m_conexion = nullptr;
  QString m_error;
};
