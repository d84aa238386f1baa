#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include <QImage>

#include "messaging/CuentaEmail.h"
#include "platform/runtime/Value.h"

class FrmEnviarVentana;
namespace mail {
class PyEmail;
}

// The sending window's variables, in interface order, as a new window has them.
struct VariablesFrmEnviar {
  QString IdEvento;           // not empty: a successful send hides the window without a notice
  bool desdeTablero = false;  // carried for callers
  QString NroOT;              // carried for callers
  bool seEnvio = false;       // carried for callers
  bool MostrarAntes = false;  // show before sending: preview at load; after a send, close
  QString ArchivoWeb;         // HTML file shown in the preview
  QString TC;                 // voucher type of the document being sent
  QString IdComprobante;      // voucher id (13 characters)
  QString Cuenta;             // customer account the message is about
  bool EnvioManual = false;   // hides the preview at load
  QString archAdjunto;        // attachment; a saved report (".rpt") becomes a PDF at load
  QString pTC;                // carried for callers
  QString pIDCPTE;            // carried for callers
  bool pSalir = false;        // the window has finished (unload, exits, after a send)
  // The addresses of the last multi-select recipient look-up, in elements 1..n; element 0 stays empty. The
  // account load cuts it back to element 0 alone; a send to FrmEnviar::kSeleccionMultiple walks it.
  QStringList gDestinatarios{QString()};

  bool operator==(const VariablesFrmEnviar&) const = default;
};

// What the sending window keeps from one message to the next besides its variables. Reinicia assigns both
// new as a whole: a member added here can never carry over once a caller starts afresh.
struct EstadoFrmEnviar {
  CuentaEmail m_cuenta;  // TipoCuenta, UsuarioCuenta, PasswordCuenta, ServidorOtro, PuertoCuenta, RemitenteCuenta
  QString CuerpoHTML;
  QString linkDocumento;
  bool CerradoPorWhatsapp = false;
  bool m_desatendido = false;  // an unattended voucher mailing is sending: every attempt is registered
  QString m_sinComprobante;    // why the voucher this window mails could not be attached: nothing is sent from it
  QString m_hojaEstilos;       // the style sheet the special mailing wrote for the page being sent
  QImage m_imagen;             // the picture of imglogo (null when none)

  bool operator==(const EstadoFrmEnviar&) const = default;
};

// The sending window: one message (From, To, Subject, body, attachments) sent as e-mail or as a WhatsApp
// message. There is one program-wide object (gFrmEnviar()). Its variables and state live as long as the
// program; the window itself is made on first use: any access to a control (ventana(), the field texts,
// Show) loads it and runs Form_Load once, setting a variable does not. Unload destroys the window and keeps
// the variables, so a caller sets archAdjunto, ArchivoWeb, MostrarAntes and EnvioManual before it touches a
// field.
//
// The operations live in files by concern: FrmEnviar.cpp (life cycle, load, account, keys, exits),
// FrmEnviarVentana.cpp (controls and layout), FrmEnviarEnvio.cpp (e-mail send), FrmEnviarRegistro.cpp
// (sent-mail register), FrmEnviarAdjuntos.cpp (attachments, recipients, contacts), FrmEnviarWhatsapp.cpp
// (WhatsApp and document links), FrmEnviarImagenes.cpp (images), FrmEnviarAutomatico.cpp (voucher mailing),
// FrmEnviarHojaEstilos.cpp (special mailing).
class FrmEnviar : public QObject, public VariablesFrmEnviar, private EstadoFrmEnviar {
  Q_OBJECT
 public:
  // What the To field shows when the look-up ticked more than one address.
  static inline const QString kSeleccionMultiple = QStringLiteral("Seleccion Multiple");

  // --- public methods, in interface order
  QString uploadAdjuntoWeb(const QString& archivoOriginal, QString* NombreArchivo = nullptr, QString* ext = nullptr,
                           bool MantenerNombre = false);
  rt::Value crearArchivo(const QString& Ruta, const QString& dato, bool NoAgrega);
  // A stored colour number as "#RRGGBB" (the rule of eMailAux::ColorHTML).
  QString ColorARGB(const QString& Color);
  void EnviarMail_Especial(const QString& Cuenta, const QString& Arch);
  void AbrirAdjunto(const QString& QueArchivo, const rt::Value& MostrarVentana);
  void AsignarFoto(const QString& Imagen);
  rt::Value GeneraThumb(QString& Tmp, const QString& ID);
  // The e-mail send of the button (and F2): EnviarPyMail, with Retry offered on an error it lets through.
  void cmdSend_Click();
  // Marks the received mail `UIDL` as answered by `Usuario` (values bound); a blank UIDL does nothing.
  // Errors reach the caller.
  void ActualizaContestado(const QString& Usuario, const QString& UIDL, const QString& CuentaEmail = QString());
  // Fills an empty body with this user's last body from this program, else a blank line and the company
  // name.
  void CargaMensaje();
  // Kept for callers; it has nothing to remove.
  void Rtf_Html_EliminarTemp(const QString& Ruta);
  // Adds one row to the sent-mail register (v_ma_emailmov): Status "OK", or `TextoError` when `HayError`.
  // Errors go to the central error dialog; an answer other than Retry or Ignore saves nothing.
  void RegistrarEnvio(bool HayError, const QString& TextoError = QString(), const QString& CodigoActivador = QString(),
                      bool esWhatsapp = false);
  void VerificaeMail(QString& Cuenta, QString& TC, const rt::Value& IdComprobante, bool* PorPantalla = nullptr, bool ForzarEnvio = false);
  QString GetStringFile(QString& sValor, bool MasComoBlanco);
  // Sends the message to each recipient of "Para" (";" list, or the multi-selection) over one session,
  // registering and announcing each. True when at least one message went out.
  bool EnviarPyMail();
  // A new mail component with the session settings of the program configuration file; nullptr when it
  // cannot be made.
  std::unique_ptr<mail::PyEmail> getPyMail();

  // --- the window
  // The window with its controls; loads it (and runs Form_Load) when it is not loaded.
  FrmEnviarVentana& ventana();
  bool cargada() const { return !m_ventana.isNull(); }
  // Shows the window (loading it first); `Modal` 1 returns when it is closed.
  void Show(int Modal = 0);
  void Hide();
  // Runs Form_Unload and destroys the window; the variables stay.
  void Unload();
  // Unloads the window and puts the variables and the state back as a new object has them.
  void Reinicia();
  const EstadoFrmEnviar& estado() const { return *this; }

  // Text of an element of txtfields (by its data field: "De", "Para", "Asunto", "Mensaje", "RutaImagen"),
  // with CR LF line breaks; writing loads the window. Unknown names read "" and write nothing.
  QString TextoCampo(const QString& DataField);
  void PonTextoCampo(const QString& DataField, const QString& Texto);

  // The picture shown in the preview (null when none).
  const QImage& imagen() const { return m_imagen; }
  // The link of the last document upload ("" when none).
  const QString& enlaceDocumento() const { return linkDocumento; }

  // The sending account (tests, and the send).
  const CuentaEmail& cuentaEnvio() const { return m_cuenta; }

 public slots:
  // Keys of the window: F2 sends, F5 opens the look-up of the current sending method.
  void Form_KeyDown(int KeyCode, int Shift);
  void cmdExit_Click();
  void cmdSalir_Click();
  void CmdConsultar_Click();
  void cmdConsultarContacto_Click();
  void cmdEnviarWhatsapp_Click();
  void optMetodoEnvio_Click(int Index);
  void cmdBrowse_Click();
  void CmdAbrir_Click();
  void CmdBuscar_Click();
  void cmdPegar_Click();
  void imglogo_DblClick();
  void cmdAbrirImg_Click();

 private:
  friend class FrmEnviarVentana;
  friend class EnvioAutomatico;  // VerificaeMail's steps
  friend class EnvioCorreo;      // EnviarPyMail's steps
  friend class SubidaDocumento;  // uploadAdjuntoWeb's steps
  void Form_Load();
  void Form_Unload();
  void CargaCuentaEmail();
  void ExportaAdjunto();
  // Esc: the exit button of the panel in use (both are captioned "[ESC] Salir").
  void SalidaEsc();
  // The window was filled for a voucher that could not be attached: nothing is sent from it. A send then
  // shows why and leaves a register row that says it (`Whatsapp`: the WhatsApp number's), and this answers
  // true; false when the window may send.
  bool EnvioNegado(bool Whatsapp = false);

  // --- e-mail send (FrmEnviarEnvio.cpp)
  enum class ResultadoEnvio { Enviado, Fallido, Cortar };
  // One message to `destinatario`: the addresses `items` of an entry of the multiple selection, else the entry
  // as one address, plain or "Name <address>". Cortar: that one address was refused and the whole send ends.
  ResultadoEnvio EnvioPyMail(mail::PyEmail& correo, const QString& destinatario, const QStringList& items = {});
  // The HTML part of a body: the special mailing's page with its style sheet inside, else TextoAHTML.
  QString CuerpoHTMLDe(const QString& Mensaje) const;
  // The reason of a failure (never the password) into "Estado" and the error log, with the network library's
  // own words (`Detalle`) in the log only.
  void AnotaFallo(const QString& Motivo, const QString& Detalle = QString());
  // A message that could not be handed to the server: the box `Aviso`, the reason noted and, when nobody
  // watches, a register row.
  void FalloSinEnvio(const QString& Aviso, const QString& Motivo);
  // The hourglass while a send works; the normal pointer again (only what this window set).
  void PunteroEspera();
  void PunteroNormal();
  // The component's work on the network (connecting, sending): the hourglass, `Linea` in "Estado" while it
  // lasts, the windows kept painted, and no input taken (keys and clicks made meanwhile are dropped, not
  // acted on once it ends). The result of `Trabajo`.
  bool TrabajoEnRed(mail::PyEmail& correo, const QString& Linea, const std::function<bool()>& Trabajo);

  // --- notices (FrmEnviarRegistro.cpp)
  void AvisoEnvioCorrecto();
  // `Motivo`: the mail component's reason, for the box's last line, "Estado", the error log and
  // (unattended) the register; `Detalle`: the network library's words, for the log.
  void AvisoErrorCuenta(const QString& Motivo = QString(), const QString& Detalle = QString());
  void AvisoFalloEnvio(const QString& Razon, const QString& Motivo = QString(), const QString& Detalle = QString());
  void MuestraProgreso(qint32 Porcentaje);
  void AgregaEstado(const QString& Linea);

  // The picked or pasted picture: working copy, thumbnail, upload, link under the message.
  void PublicaImagen(const QString& Stamp);

  // --- private state: EstadoFrmEnviar, and what follows the window, a running upload or the pointer
  bool m_punteroEspera = false;
  bool m_subiendo = false;   // an upload is running: a second one waits for it to end
  QString m_adjuntoReporte;  // the PDF this window made from a saved report; removed at unload
  QPointer<FrmEnviarVentana> m_ventana;
};

// The program-wide sending window, made on first use and kept for the whole run.
FrmEnviar& gFrmEnviar();
