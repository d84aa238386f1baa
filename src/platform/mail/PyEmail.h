#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/mail/MailSecurity.h"

namespace mail {

// The mail component: one SMTP session per object, kept open across messages, so several recipients
// travel over one connection. Methods answer true when done; on false, `UltimoError()` says why, in words a
// clerk can pass on ("no se pudo resolver el servidor ...", "el servidor rechazó el destinatario ...: 550 ..."),
// never with the password. Usage: Conectar, then for each message Crear, the properties, the recipients and
// attachments, Enviar.
class PyEmail {
 public:
  explicit PyEmail(OpcionesSmtp opciones = {});
  ~PyEmail();
  PyEmail(const PyEmail&) = delete;
  PyEmail& operator=(const PyEmail&) = delete;

  // Opens the session and authenticates when `usuario` is not empty. Port 0 means the protocol's default.
  bool Conectar(const QString& host, const QString& usuario, const QString& password, int puerto);
  // Starts a new empty message; needs an open session.
  bool Crear();

  void Remitente(const QString& direccion);
  QString Remitente() const;
  void ResponderA(const QString& direccion);
  QString ResponderA() const;
  void Motivo(const QString& asunto);
  QString Motivo() const;
  void MensajeTexto(const QString& texto);
  void MensajeHTML(const QString& html);

  // One address, plain or "Name <address>"; false for anything that is not one address.
  bool AgregarDestinatario(const QString& direccion);
  // One readable regular file; it is opened again, and must still be one, when the message is sent. It
  // travels under its file name (RFC 2231 when not plain ASCII; control characters become "_").
  bool Adjuntar(const QString& ruta);
  // Why `ruta` cannot be attached (`no se puede leer el archivo adjunto "..."`); "" when it can, as things
  // stand (a caller checks before connecting).
  static QString MotivoAdjunto(const QString& ruta);
  // Sends the current message to every recipient; false when the server refuses any of them or an
  // attachment cannot be read whole, so nothing counts as sent without its attachments. Header lines are
  // folded to stay within 998 characters.
  bool Enviar();

  QString UltimoError() const;
  // The network library's own words about the last failure (English; for the error log), "" when none.
  QString DetalleError() const;
  // Runs `espera` about every 20 ms while Conectar or Enviar waits on the network (a window keeps its
  // events going there); empty: nothing runs.
  void MientrasEspera(std::function<void()> espera);
  QStringList Destinatarios() const;  // the bare addresses taken
  QStringList Adjuntos() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace mail
