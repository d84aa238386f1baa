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
const QString kSeleccionVacia = QStringLiteral("la selección no tiene ninguna dirección");

void aviso(const QString& texto, const QString& motivo) { rt::MsgBox(ConMotivo(texto, motivo), rt::vbExclamation, kTitulo); }

// An address of the selection that cannot be sent to is left out, not its entry: the error log says which.
void anotaOmitida(const QString& motivo) {
  errlog::note(QStringLiteral("EnviarPyMail"), QStringLiteral("Dirección omitida de la selección: ") + motivo);
}

// The box that names the addresses of the selection left out; `nada`: no address was left to send to.
void avisaOmitidas(const QStringList& omitidas, bool nada) {
  const QString texto = nada ? QStringLiteral("No se envió el correo: ninguna dirección de la selección es válida:")
                             : QStringLiteral("No se envió el correo a estas direcciones de la selección, que no son válidas:");
  rt::MsgBox(texto + QStringLiteral("\r\n") + omitidas.join(QStringLiteral("\r\n")), rt::vbExclamation, kTitulo);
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

// The e-mail send of the window, its steps as methods over its state. A step that ends the send has said why
// and returns false; every way out of a failed send leaves the button usable and the normal pointer.
class EnvioCorreo {
 public:
  explicit EnvioCorreo(FrmEnviar& f) : m_f(f) {}

  bool ejecuta() {
    if (m_f.EnvioNegado()) return false;
    try {
      if (!preparaMensaje()) return restaura();
      reuneDestinos();
      if (!revisaAntesDeConectar()) return restaura();
      if (!quedaDestinatario()) return restaura();
      if (m_f.cargada()) m_f.ventana().habilitaEnvio(false);
      if (hayDestinatario() && !conecta()) return restaura();
      if (!enviaATodos()) return restaura();
      if (!s.omitidas.isEmpty()) avisaOmitidas(s.omitidas, false);
      termina();
    } catch (const std::exception& e) {
      const rt::ErrorRecord error = rt::errorRecordOf(e);
      MuestraErrorEnvio(error);
      m_f.AnotaFallo(error.description);
      if (m_f.m_desatendido) m_f.RegistrarEnvio(true, EstadoFallo(kNoEnviado, error.description));
      return restaura();
    }
    return s.enviado;
  }

 private:
  // One entry of the send: `escribe`, it is written into "Para" as it is sent (a blank one is then skipped);
  // `lista`, an entry of the multiple selection: `items` are its good addresses, given to the message one by
  // one, and `omitidas` those left out, each registered as not sent.
  struct Destino {
    QString destinatario;
    bool escribe;
    bool lista = false;
    QStringList items{};
    QStringList omitidas{};
    bool omitido() const { return (escribe && destinatario.trimmed().isEmpty()) || (lista && items.isEmpty()); }
  };

  bool hayDestinatario() const {
    for (const Destino& d : s.destinos)
      if (!d.omitido()) return true;
    return false;
  }

  // "Estado" tells about this send only; the body is kept as this user's last one. A line break in a header
  // would let the text add headers of its own.
  bool preparaMensaje() {
    if (m_f.cargada()) m_f.ventana().limpiaEstado();
    GrabaDfg(ClaveUltimoMensaje(), rt::Value(QString()), m_f.TextoCampo(QStringLiteral("Mensaje")).trimmed(), false,
             QStringLiteral("DATOS"), true);
    s.de = m_f.TextoCampo(QStringLiteral("De"));
    const bool deValido = mail::esTextoDeCabecera(s.de);
    if (deValido && mail::esTextoDeCabecera(m_f.TextoCampo(QStringLiteral("Asunto")))) return true;
    m_f.FalloSinEnvio(kCabeceraInvalida, QStringLiteral("el campo \"%1\" contiene saltos de línea u otros caracteres de control")
                                             .arg(deValido ? QStringLiteral("Asunto") : QStringLiteral("De")));
    return false;
  }

  // Who gets a message: the items of a ";" list (blank ones skipped) or of the multiple selection, each
  // written into "Para" as it is sent; otherwise the field as it stands.
  void reuneDestinos() {
    const QString para = m_f.TextoCampo(QStringLiteral("Para"));
    s.para = para;
    const QStringList items = mail::separaDirecciones(para.trimmed());
    if (para.trimmed().compare(FrmEnviar::kSeleccionMultiple, Qt::CaseInsensitive) == 0) {
      s.seleccion = true;
      for (const QString& d : m_f.gDestinatarios) s.destinos.append(entradaDeSeleccion(d));
    } else if (items.size() > 1) {
      for (const QString& item : items) s.destinos.append({item, true});
    } else {
      s.destinos.append({para, false});
    }
  }

  // An entry of the multiple selection may hold a separator ("a@x;b@y", a contact's "ana@x.com;"): its good
  // addresses go on one message, and "Para" (so the register) names only them. A bad one is left out, as the
  // unattended mailing leaves a contact's, whether the entry holds one address or several.
  static Destino entradaDeSeleccion(const QString& entrada) {
    Destino d{entrada, true, true};
    for (const QString& parte : mail::separaDirecciones(entrada.trimmed())) {
      if (parte.trimmed().isEmpty()) continue;
      if (mail::motivoDireccionInvalida(parte).isEmpty()) d.items << parte;
      else d.omitidas << parte.trimmed();
    }
    if (!d.omitidas.isEmpty() && !d.items.isEmpty()) {
      QStringList buenas;
      for (const QString& item : d.items) buenas << item.trimmed();
      d.destinatario = buenas.join(QStringLiteral("; "));
    }
    return d;
  }

  // Each address left out of the selection gets a register row of its own that says why.
  void registraOmitidas(const Destino& d) {
    for (const QString& direccion : d.omitidas) {
      const QString motivo = mail::motivoDireccionInvalida(direccion);
      anotaOmitida(motivo);
      m_f.PonTextoCampo(QStringLiteral("Para"), direccion);
      m_f.RegistrarEnvio(true, EstadoFallo(kNoEnviado, motivo));
      s.omitidas << direccion;
    }
  }

  // With nobody left to send to nothing is sent, the clerk is told why and the window stays for another try,
  // "Para" as it was: the box names the addresses of the selection left out; a selection of blank entries
  // alone is registered as such; a list of blank items is an empty "Para".
  bool quedaDestinatario() {
    if (hayDestinatario()) return true;
    for (const Destino& d : s.destinos) registraOmitidas(d);
    m_f.PonTextoCampo(QStringLiteral("Para"), s.para);
    if (!s.omitidas.isEmpty()) {
      avisaOmitidas(s.omitidas, true);
    } else if (s.seleccion) {
      const QString estado = EstadoFallo(kNoEnviado, kSeleccionVacia);
      rt::MsgBox(estado, rt::vbExclamation, kTitulo);
      m_f.AnotaFallo(kSeleccionVacia);
      m_f.RegistrarEnvio(true, estado);
    } else {
      m_f.FalloSinEnvio(kSinDestinatario, kFaltaDestinatario);
    }
    return false;
  }

  // What can be checked is checked before connecting: with someone watching, an address that cannot be sent
  // to, or an attachment that cannot be read, ends the send before anything goes out (unattended, they fail
  // their own messages only). The selection's bad addresses were left out already.
  bool revisaAntesDeConectar() {
    if (m_f.m_desatendido) return true;
    for (const Destino& d : s.destinos) {
      if (d.omitido() || d.lista) continue;
      const QString motivo = d.destinatario.trimmed().isEmpty() ? kFaltaDestinatario : mail::motivoDireccionInvalida(d.destinatario);
      if (!motivo.isEmpty()) return frena(kSinDestinatario, motivo);
    }
    if (!hayDestinatario()) return true;
    for (const QString& ruta : rutasAdjuntas(m_f.ventana().adjuntos())) {
      const QString motivo = mail::PyEmail::MotivoAdjunto(ruta);
      if (!motivo.isEmpty()) return frena(kSinAdjunto, motivo);
    }
    return true;
  }

  bool conecta() {
    const CuentaEmail& c = m_f.m_cuenta;
    const DestinoSmtp destino = ServidorPorTipo(c.TipoCuenta, c.ServidorOtro, c.PuertoCuenta, c.Integrada);
    s.correo = m_f.getPyMail();
    if (!s.correo) {
      aviso(kSinComponente, QString());
      return false;
    }
    mail::PyEmail& correo = *s.correo;
    const bool conectado = m_f.TrabajoEnRed(correo, QStringLiteral("Conectando con el servidor %1…").arg(destino.host.trimmed()), [&] {
      return correo.Conectar(destino.host, c.UsuarioCuenta, c.PasswordCuenta, destino.puerto);
    });
    m_f.PunteroNormal();
    if (conectado) return true;
    aviso(kSinConexion, correo.UltimoError());
    m_f.AnotaFallo(correo.UltimoError(), correo.DetalleError());
    // A send that never left is still a failed send: the register keeps it (with the reason when nobody saw
    // the box).
    m_f.RegistrarEnvio(true, m_f.m_desatendido ? EstadoFallo(kNoEnviado, correo.UltimoError()) : kSinConexion);
    return false;
  }

  // One message per recipient; false when the whole send must end. The To field shows who is being sent to;
  // the message takes the recipient as given here.
  bool enviaATodos() {
    for (const Destino& d : s.destinos) {
      registraOmitidas(d);
      if (d.escribe) m_f.PonTextoCampo(QStringLiteral("Para"), d.destinatario);
      if (d.omitido()) continue;
      s.intentado = true;
      try {
        const FrmEnviar::ResultadoEnvio r = m_f.EnvioPyMail(*s.correo, d.destinatario, d.items);
        s.enviado = s.enviado || r == FrmEnviar::ResultadoEnvio::Enviado;
        if (r == FrmEnviar::ResultadoEnvio::Cortar) return false;
      } catch (const rt::VbError& error) {
        // A subscript error ends only this recipient.
        if (error.record().number != rt::errSubscript) throw;
      }
    }
    return true;
  }

  void termina() {
    m_f.EnvioManual = false;
    if (m_f.cargada()) m_f.ventana().habilitaEnvio(true);
    m_f.pSalir = true;
    if (m_f.MostrarAntes) {
      if (!s.de.trimmed().isEmpty() && Cfg(QStringLiteral("email_de")).trimmed().isEmpty())
        GrabaDfg(QStringLiteral("email_de"), rt::Value(s.de), QString(), false, QStringLiteral("DATOS"), true);
      // When every message failed the window stays, with the message and its attachments, for another try.
      if (!(s.intentado && !s.enviado)) m_f.Unload();
    }
    // A retry after every message failed goes to every recipient again, not to the last one "Para" showed.
    if (s.intentado && !s.enviado && m_f.cargada()) m_f.PonTextoCampo(QStringLiteral("Para"), s.para);
    m_f.PunteroNormal();
  }

  bool frena(const QString& Aviso, const QString& Motivo) {
    m_f.FalloSinEnvio(Aviso, Motivo);
    return false;
  }

  bool restaura() {
    m_f.PunteroNormal();
    if (m_f.cargada()) m_f.ventana().habilitaEnvio(true);
    return false;
  }

  FrmEnviar& m_f;
  struct Estado {
    QString de;
    QString para;            // "Para" as the clerk left it
    bool seleccion = false;  // "Para" names the multiple selection
    QList<Destino> destinos;
    std::unique_ptr<mail::PyEmail> correo;  // made and connected when someone is to get a message
    bool intentado = false;                 // a message was handed to the component
    bool enviado = false;                   // one went out
    QStringList omitidas;                   // addresses of the selection left out, registered as not sent
  } s;
};

bool FrmEnviar::EnviarPyMail() { return EnvioCorreo(*this).ejecuta(); }

FrmEnviar::ResultadoEnvio FrmEnviar::EnvioPyMail(mail::PyEmail& correo, const QString& destinatario, const QStringList& items) {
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

  // The items of a selection entry all go on this one message, whatever the component says of each (one it
  // refuses is logged; the server's refusal of any fails the message and names it). An entry that is one
  // address and is refused: unattended, only its message fails; with someone watching, the send ends there.
  if (!items.isEmpty()) {
    for (const QString& d : items)
      if (!correo.AgregarDestinatario(d)) anotaOmitida(correo.UltimoError());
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
