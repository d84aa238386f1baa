// The e-mail send through the mail component.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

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
#include "platform/runtime/Prompt.h"
#include "platform/suite/Utilidades.h"
#include "startup/Configuracion.h"
#include "startup/Dll_Display.h"
#include "startup/Lbf_CtrlDisplay.h"

namespace {

const QString kTitulo = QStringLiteral("Aviso al operador");
const QString kSeleccionMultiple = QStringLiteral("Seleccion Multiple");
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

void aviso(const QString& texto) { rt::MsgBox(texto, rt::vbExclamation, kTitulo); }

}  // namespace

void FrmEnviar::AnotaFallo(const QString& Motivo) {
  if (Motivo.isEmpty()) return;
  AgregaEstado(Motivo);
  const QString para = TextoCampo(QStringLiteral("Para")).simplified();
  errlog::note(QStringLiteral("EnviarPyMail"), kNoEnviado + (para.isEmpty() ? QString() : QStringLiteral(" a ") + para) +
                                                   QStringLiteral(" (cuenta ") + m_cuenta.UsuarioCuenta + QStringLiteral("): ") + Motivo);
}

void FrmEnviar::FalloSinEnvio(const QString& Aviso, const QString& Motivo) {
  aviso(Aviso);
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

    const DestinoSmtp destino = ServidorPorTipo(m_cuenta.TipoCuenta, m_cuenta.ServidorOtro, m_cuenta.PuertoCuenta, m_cuenta.Integrada);
    std::unique_ptr<mail::PyEmail> correo = getPyMail();
    if (!correo) {
      aviso(kSinComponente);
      return false;
    }
    PunteroEspera();
    const bool conectado = correo->Conectar(destino.host, m_cuenta.UsuarioCuenta, m_cuenta.PasswordCuenta, destino.puerto);
    PunteroNormal();
    if (!conectado) {
      aviso(kSinConexion);
      AnotaFallo(correo->UltimoError());
      // A send that never left is still a failed send: the register keeps it (with the reason when nobody
      // saw the box).
      RegistrarEnvio(true, m_desatendido ? EstadoFallo(kNoEnviado, correo->UltimoError()) : kSinConexion);
      return false;
    }

    // One message per recipient; false when the whole send must end. The To field shows who is being sent
    // to; the message takes the recipient as given here.
    const auto enviaA = [&](const QString& destinatario, bool escribe) {
      if (escribe) PonTextoCampo(QStringLiteral("Para"), destinatario);
      if (escribe && destinatario.trimmed().isEmpty()) return true;
      intentado = true;
      try {
        switch (EnvioPyMail(*correo, destinatario)) {
          case ResultadoEnvio::Enviado: enviado = true; return true;
          case ResultadoEnvio::Fallido: return true;
          case ResultadoEnvio::Cortar: return false;
        }
      } catch (const rt::VbError& e) {
        // A subscript error ends only this recipient.
        if (e.record().number != rt::errSubscript) throw;
      }
      return true;
    };

    const QString para = TextoCampo(QStringLiteral("Para"));
    bool sigue = true;
    if (para.trimmed().compare(kSeleccionMultiple, Qt::CaseInsensitive) != 0) {
      const QStringList items = mail::separaDirecciones(para.trimmed());
      if (items.size() > 1) {
        for (const QString& item : items)
          if (!(sigue = enviaA(item, true))) break;
      } else {
        sigue = enviaA(para, false);
      }
    } else {
      const QStringList elegidos = gDestinatarios;
      for (const QString& d : elegidos)
        if (!(sigue = enviaA(d, true))) break;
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

  // Unattended, a refused address fails only its own message; with someone watching, the send ends there.
  if (!correo.AgregarDestinatario(destinatario)) {
    FalloSinEnvio(kSinDestinatario, correo.UltimoError());
    return m_desatendido ? ResultadoEnvio::Fallido : ResultadoEnvio::Cortar;
  }

  correo.Motivo(TextoCampo(QStringLiteral("Asunto")));
  const QString mensaje = TextoCampo(QStringLiteral("Mensaje"));
  CuerpoHTML = CuerpoHTMLDe(mensaje);
  correo.MensajeTexto(gUtil().LimpiaTexto(mensaje));
  correo.MensajeHTML(gUtil().LimpiaTexto(CuerpoHTML));

  // A message never leaves without one of its attachments.
  const QString adjuntos = v.adjuntos();
  if (!adjuntos.trimmed().isEmpty()) {
    const QString lista = adjuntos.trimmed();
    for (const QString& ruta : lista.contains(QLatin1Char(';')) ? lista.split(QLatin1Char(';')) : QStringList{adjuntos}) {
      if (ruta.trimmed().isEmpty()) continue;
      if (!correo.Adjuntar(ruta.trimmed())) {
        FalloSinEnvio(kSinAdjunto, correo.UltimoError());
        return ResultadoEnvio::Fallido;
      }
    }
  }

  if (correo.Enviar()) {
    AvisoEnvioCorrecto();
    return ResultadoEnvio::Enviado;
  }
  AvisoErrorCuenta(correo.UltimoError());
  return ResultadoEnvio::Fallido;
}
