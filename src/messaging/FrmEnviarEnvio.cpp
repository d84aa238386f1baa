// The e-mail send through the mail component.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

#include "data/ErrorLog.h"
#include "data/ManejaError.h"
#include "messaging/CuerpoMensaje.h"
#include "messaging/ErroresEnvio.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "messaging/ServidorCorreo.h"
#include "messaging/eMailAux.h"
#include "platform/mail/MailHeaders.h"
#include "platform/mail/PyEmail.h"
#include "platform/runtime/EventPump.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/Utilidades.h"
#include "platform/ui/InputBlocker.h"
#include "startup/Configuracion.h"
#include "startup/Dll_Display.h"
#include "startup/Lbf_CtrlDisplay.h"

namespace {

const QString kTitulo = QStringLiteral("Aviso al operador");
const QString kSinComponente = QStringLiteral(
    "No se encuentra la biblioteca PyEmail.DLL o la misma no esta registrada correctamente, verifiquelo y vuelva a "
    "intentarlo");
const QString kSinConexion =
    QStringLiteral("No se ha podido autenticar en el server SMTP con los parametros indicados, verifiquelo y vuelva a intentarlo");
const QString kSinCorreo =
    QStringLiteral("No se ha podido crear el correo con los parametros indicados, verifiquelo y vuelva a intentarlo");
const QString kSinDestinatario = QStringLiteral(
    "No se ha podido agregar los destinatarios el correo con los parametros indicados, verifiquelo y vuelva a "
    "intentarlo");
const QString kSinAdjunto =
    QStringLiteral("No se ha podido Adjuntar al correo con los parametros indicados, verifiquelo y vuelva a intentarlo");
const QString kCabeceraInvalida = QStringLiteral(
    "El remitente y el asunto no pueden contener saltos de línea ni otros caracteres de control, verifiquelo y "
    "vuelva a intentarlo");
const QString kNoEnviado = QStringLiteral("No se envió el correo");

const QString kFaltaDestinatario = QStringLiteral("falta la dirección del destinatario en \"Para\"");

void aviso(const QString& texto, const QString& motivo) { rt::MsgBox(ConMotivo(texto, motivo), rt::vbExclamation, kTitulo); }

// The addresses one message goes to: an entry of the multiple selection may hold several, separated as in
// "Para"; any other entry is one address as written.
QStringList direccionesDe(const QString& destinatario) {
  const QStringList items = mail::separaDirecciones(destinatario.trimmed());
  if (items.size() < 2) return {destinatario};
  QStringList direcciones;
  for (const QString& item : items)
    if (!item.trimmed().isEmpty()) direcciones << item;
  return direcciones;
}

// The attachment paths of the list (";" between them), trimmed, blank ones left out.
QStringList rutasAdjuntas(const QString& adjuntos) {
  QStringList rutas;
  for (const QString& ruta : adjuntos.split(QLatin1Char(';')))
    if (!ruta.trimmed().isEmpty()) rutas << ruta.trimmed();
  return rutas;
}

}  // namespace

void FrmEnviar::AnotaFallo(const QString& Motivo, const QString& Detalle) {
  if (Motivo.isEmpty()) return;
  AgregaEstado(Motivo);
  const QString para = TextoCampo(QStringLiteral("Para")).simplified();
  errlog::note(QStringLiteral("EnviarPyMail"), kNoEnviado + (para.isEmpty() ? QString() : QStringLiteral(" a ") + para) +
                                                   QStringLiteral(" (cuenta ") + m_cuenta.UsuarioCuenta + QStringLiteral("): ") + Motivo +
                                                   (Detalle.isEmpty() ? QString() : QStringLiteral(" [") + Detalle + QLatin1Char(']')));
}

void FrmEnviar::FalloSinEnvio(const QString& Aviso, const QString& Motivo) {
  aviso(Aviso, Motivo);
  AnotaFallo(Motivo);
  // Nobody saw the box: the register says what failed.
  if (m_desatendido) RegistrarEnvio(true, EstadoFallo(kNoEnviado, Motivo));
}

void FrmEnviar::PunteroEspera() {
  if (m_punteroEspera) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_punteroEspera = true;
}

void FrmEnviar::PunteroNormal() {
  if (!m_punteroEspera) return;
  QApplication::restoreOverrideCursor();
  m_punteroEspera = false;
}

bool FrmEnviar::TrabajoEnRed(mail::PyEmail& correo, const QString& Linea, const std::function<bool()>& Trabajo) {
  ui::InputBlocker sinEntrada;
  PunteroEspera();
  if (cargada()) ventana().agregaEstado(Linea);
  correo.MientrasEspera([] { rt::DoEvents(); });
  const auto fin = qScopeGuard([&] {
    correo.MientrasEspera({});
    if (cargada()) ventana().quitaEstado(Linea);
  });
  rt::DoEvents();  // the line and the pointer show before the wait
  return Trabajo();
}

std::unique_ptr<mail::PyEmail> FrmEnviar::getPyMail() {
  try {
    return std::make_unique<mail::PyEmail>(OpcionesCorreo());
  } catch (const std::exception&) {
    return nullptr;
  }
}

void FrmEnviar::cmdSend_Click() {
  // Retry sends again; any other answer leaves.
  rt::StepRunner envio([this](const rt::ErrorRecord& error) {
    gCartel().CartelCerrar();
    MuestraErrorEnvio(error);
    PunteroNormal();
    if (cargada()) ventana().habilitaEnvio(true);
    return ManejaError(error, rt::kErrorButtons, QStringLiteral("cmdSend_Click"));
  });
  envio.step([this] { EnviarPyMail(); });
}

bool FrmEnviar::EnviarPyMail() {
  bool intentado = false;
  bool enviado = false;
  // Every way out of a failed send leaves the button usable and the normal pointer.
  const auto restaura = [&] {
    PunteroNormal();
    if (cargada()) ventana().habilitaEnvio(true);
  };
  try {
    // "Estado" tells about this send only.
    if (cargada()) ventana().limpiaEstado();
    GrabaDfg(ClaveUltimoMensaje(), rt::Value(QString()), TextoCampo(QStringLiteral("Mensaje")).trimmed(), false, QStringLiteral("DATOS"),
             true);

    // A line break in a header would let the text add headers of its own.
    const QString de = TextoCampo(QStringLiteral("De"));
    const bool deValido = mail::esTextoDeCabecera(de);
    if (!deValido || !mail::esTextoDeCabecera(TextoCampo(QStringLiteral("Asunto")))) {
      FalloSinEnvio(kCabeceraInvalida, QStringLiteral("el campo \"%1\" contiene saltos de línea u otros caracteres de control")
                                           .arg(deValido ? QStringLiteral("Asunto") : QStringLiteral("De")));
      return false;
    }

    // Who gets a message: the items of a ";" list (blank ones skipped) or of the multiple selection, each
    // written into "Para" as it is sent; otherwise the field as it stands.
    struct Envio {
      QString destinatario;
      bool escribe;
    };
    QList<Envio> envios;
    const QString para = TextoCampo(QStringLiteral("Para"));
    if (para.trimmed().compare(kSeleccionMultiple, Qt::CaseInsensitive) != 0) {
      const QStringList items = mail::separaDirecciones(para.trimmed());
      if (items.size() > 1) {
        for (const QString& item : items) envios.append({item, true});
      } else {
        envios.append({para, false});
      }
    } else {
      for (const QString& d : gDestinatarios) envios.append({d, true});
    }
    bool hayDestinatario = false;
    for (const Envio& e : envios) hayDestinatario = hayDestinatario || !(e.escribe && e.destinatario.trimmed().isEmpty());

    // What can be checked is checked before connecting: with someone watching, an address that cannot be
    // sent to, or an attachment that cannot be read, ends the send before anything goes out (unattended,
    // they fail their own messages only).
    if (!m_desatendido) {
      const auto frena = [&](const QString& Aviso, const QString& Motivo) {
        FalloSinEnvio(Aviso, Motivo);
        restaura();
        return false;
      };
      for (const Envio& e : envios) {
        if (e.escribe && e.destinatario.trimmed().isEmpty()) continue;
        for (const QString& d : direccionesDe(e.destinatario)) {
          const QString motivo = d.trimmed().isEmpty() ? kFaltaDestinatario : mail::motivoDireccionInvalida(d);
          if (!motivo.isEmpty()) return frena(kSinDestinatario, motivo);
        }
      }
      if (hayDestinatario)
        for (const QString& ruta : rutasAdjuntas(ventana().adjuntos())) {
          const QString motivo = mail::PyEmail::MotivoAdjunto(ruta);
          if (!motivo.isEmpty()) return frena(kSinAdjunto, motivo);
        }
    }
    if (cargada()) ventana().habilitaEnvio(false);

    std::unique_ptr<mail::PyEmail> correo;
    if (hayDestinatario) {
      const DestinoSmtp destino = ServidorPorTipo(m_cuenta.TipoCuenta, m_cuenta.ServidorOtro, m_cuenta.PuertoCuenta, m_cuenta.Integrada);
      correo = getPyMail();
      if (!correo) {
        aviso(kSinComponente, QString());
        restaura();
        return false;
      }
      const bool conectado = TrabajoEnRed(*correo, QStringLiteral("Conectando con el servidor %1…").arg(destino.host.trimmed()), [&] {
        return correo->Conectar(destino.host, m_cuenta.UsuarioCuenta, m_cuenta.PasswordCuenta, destino.puerto);
      });
      PunteroNormal();
      if (!conectado) {
        aviso(kSinConexion, correo->UltimoError());
        AnotaFallo(correo->UltimoError(), correo->DetalleError());
        // A send that never left is still a failed send: the register keeps it (with the reason when nobody
        // saw the box).
        RegistrarEnvio(true, m_desatendido ? EstadoFallo(kNoEnviado, correo->UltimoError()) : kSinConexion);
        restaura();
        return false;
      }
    }

    // One message per recipient; false when the whole send must end. The To field shows who is being sent
    // to; the message takes the recipient as given here.
    bool sigue = true;
    for (const Envio& e : envios) {
      if (e.escribe) PonTextoCampo(QStringLiteral("Para"), e.destinatario);
      if (e.escribe && e.destinatario.trimmed().isEmpty()) continue;
      intentado = true;
      try {
        const ResultadoEnvio r = EnvioPyMail(*correo, e.destinatario);
        enviado = enviado || r == ResultadoEnvio::Enviado;
        if (!(sigue = r != ResultadoEnvio::Cortar)) break;
      } catch (const rt::VbError& error) {
        // A subscript error ends only this recipient.
        if (error.record().number != rt::errSubscript) throw;
      }
    }
    if (!sigue) {
      restaura();
      return false;
    }

    EnvioManual = false;
    if (cargada()) ventana().habilitaEnvio(true);
    pSalir = true;
    if (MostrarAntes) {
      if (!de.trimmed().isEmpty() && Cfg(QStringLiteral("email_de")).trimmed().isEmpty())
        GrabaDfg(QStringLiteral("email_de"), rt::Value(de), QString(), false, QStringLiteral("DATOS"), true);
      // When every message failed the window stays, with the message and its attachments, for another try.
      if (!(intentado && !enviado)) Unload();
    }
    PunteroNormal();
  } catch (const std::exception& e) {
    const rt::ErrorRecord error = rt::errorRecordOf(e);
    MuestraErrorEnvio(error);
    AnotaFallo(error.description);
    if (m_desatendido) RegistrarEnvio(true, EstadoFallo(kNoEnviado, error.description));
    restaura();
    return false;
  }
  return enviado;
}

FrmEnviar::ResultadoEnvio FrmEnviar::EnvioPyMail(mail::PyEmail& correo, const QString& destinatario) {
  FrmEnviarVentana& v = ventana();
  v.habilitaEnvio(false);
  v.limpiaEstado();
  PunteroEspera();

  if (!correo.Crear()) {
    FalloSinEnvio(kSinCorreo, correo.UltimoError());
    return ResultadoEnvio::Fallido;
  }
  const QString de = TextoCampo(QStringLiteral("De"));
  correo.Remitente(de);
  correo.ResponderA(de);

  // An entry holding several addresses puts them all on this one message; the server's refusal of any of
  // them fails the message and names it. Unattended, a refused address fails only its own message; with
  // someone watching, the send ends there.
  const QStringList direcciones = direccionesDe(destinatario);
  if (direcciones.size() > 1) {
    for (const QString& d : direcciones) correo.AgregarDestinatario(d);
  } else if (!correo.AgregarDestinatario(destinatario)) {
    FalloSinEnvio(kSinDestinatario, correo.UltimoError());
    return m_desatendido ? ResultadoEnvio::Fallido : ResultadoEnvio::Cortar;
  }

  correo.Motivo(TextoCampo(QStringLiteral("Asunto")));
  const QString mensaje = TextoCampo(QStringLiteral("Mensaje"));
  CuerpoHTML = CuerpoHTMLDe(mensaje);
  correo.MensajeTexto(gUtil().LimpiaTexto(mensaje));
  correo.MensajeHTML(gUtil().LimpiaTexto(CuerpoHTML));

  // A message never leaves without one of its attachments.
  for (const QString& ruta : rutasAdjuntas(v.adjuntos())) {
    if (!correo.Adjuntar(ruta)) {
      FalloSinEnvio(kSinAdjunto, correo.UltimoError());
      return ResultadoEnvio::Fallido;
    }
  }

  if (TrabajoEnRed(correo, QStringLiteral("Enviando el correo a %1…").arg(destinatario.simplified()), [&] { return correo.Enviar(); })) {
    AvisoEnvioCorrecto();
    return ResultadoEnvio::Enviado;
  }
  AvisoErrorCuenta(correo.UltimoError(), correo.DetalleError());
  return ResultadoEnvio::Fallido;
}
