// The sent-mail register and the notices after a send.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <utility>
#include <vector>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/FechaServidor.h"
#include "data/ManejaError.h"
#include "messaging/ErroresEnvio.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "messaging/FrmMsgBox.h"
#include "platform/adodb/AdoConstants.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/Utilidades.h"

namespace {

// A WhatsApp number as the register keeps it: without blanks, "-" and "/", then cleaned.
QString numeroWhatsapp(QString numero) {
  // For example "+54 11-1234/5678" becomes "+541112345678" before LimpiaTexto.
  numero.remove(QLatin1Char(' ')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
  return gUtil().LimpiaTexto(numero);
}

}  // namespace

// Each column pairs a field name with a getter. Getters run inside the recordset steps, so a value
// that fails to compute goes to the same error handling as the database calls.
void FrmEnviar::RegistrarEnvio(bool HayError, const QString& TextoError, const QString& CodigoActivador, bool esWhatsapp) {
  using Columna = std::pair<const char*, std::function<rt::Value()>>;
  // The text is captured by value, so the getter does not depend on the argument's lifetime.
  const auto texto = [](QString t) { return [t] { return rt::Value(t); }; };
  // nombre points to a string literal, so keeping it in the closure stays valid.
  const auto campo = [this](const char* nombre) { return [this, nombre] { return rt::Value(TextoCampo(QLatin1String(nombre))); }; };
  std::vector<Columna> columnas;
  if (esWhatsapp) {
    columnas = {{"De", texto(gPrograma().gUsuarioLogeado)},
                {"Para", [this] { return rt::Value(numeroWhatsapp(ventana().telefonoWhatsapp())); }},
                {"Asunto", texto(QStringLiteral("Enviado Via Whatsapp"))},
                {"mensaje",
                 [this] {
                   QString t = ventana().mensajeWhatsapp();
                   // Lines are stored with CR LF: "a\nb" is saved as "a\r\nb".
                   return rt::Value(t.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
                 }},
                {"adjunto", texto(QString())}};
  } else {
    columnas = {{"De", campo("De")},
                {"Para", campo("Para")},
                {"Asunto", campo("Asunto")},
                {"mensaje", campo("Mensaje")},
                {"adjunto", [this] { return rt::Value(ventana().adjuntos()); }}};
  }
  // Columns shared by both methods follow the method's own columns. Status is "OK", or TextoError
  // when HayError is true.
  columnas.insert(columnas.end(), {{"CodigoActivador", texto(CodigoActivador)},
                                   {"FechaHora", [] { return rt::Value(FechaServidor()); }},
                                   {"Usuario", texto(gPrograma().gUsuarioLogeado)},
                                   {"TC", texto(TC)},
                                   {"IdComprobante", texto(IdComprobante)},
                                   {"Status", texto(HayError ? TextoError : QStringLiteral("OK"))},
                                   {"Cuenta", texto(Cuenta)},
                                   {"CuentaEmail", texto(esWhatsapp ? QStringLiteral("Whatsapp") : m_cuenta.UsuarioCuenta)},
                                   {"Tipo", texto(QStringLiteral("E"))}});

  adodb::Recordset rs;
  rt::StepRunner pasos = PasosManejaError(QStringLiteral("RegistrarEnvio"));
  pasos.step([&] {
    // "top 1" opens the view only to get an updatable recordset to add the new row to.
    gDB().AbrirRecordset(QStringLiteral("select top 1 * from v_ma_emailmov"), rs, nullptr, adodb::adOpenDynamic, adodb::adLockOptimistic,
                         -1, true);
  });
  pasos.step([&] { rs.AddNew(); });
  // Each column is written in its own step, and its getter is evaluated when that step runs.
  for (const Columna& c : columnas) pasos.step([&] { rs.Fields(QLatin1String(c.first)).setValue(c.second()); });
  pasos.step([&] { rs.Update(); });

  // Leaving early saves nothing: a pending new row is dropped before the recordset closes.
  if (rs.State() != adodb::adStateClosed) {
    rt::StepRunner cierre = rt::StepRunner::skipSilently();
    cierre.step([&] {
      if (rs.EditMode() != adodb::adEditNone) rs.CancelUpdate();
    });
    cierre.step([&] { gDB().CierraRecordset(rs); });
  }
}

// A blank UIDL changes nothing. The values are bound as parameters, not put into the SQL text.
void FrmEnviar::ActualizaContestado(const QString& Usuario, const QString& UIDL, const QString&) {
  if (UIDL.trimmed().isEmpty()) return;
  gDB().gCnn.Execute(QStringLiteral("UPDATE V_MA_EMAILMOV SET STATUS = 'HTML', contestadopor = ? WHERE uidl = ?"),
                     {rt::Value(Usuario.trimmed()), rt::Value(UIDL)});
}

void FrmEnviar::AvisoEnvioCorrecto() {
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  pasos.step([&] { RegistrarEnvio(false); });
  // A send tied to an event clears the progress and hides the window, with no notice.
  if (!IdEvento.isEmpty()) {
    pasos.step([&] { ventana().ponProgreso(QString()); });
    pasos.step([&] { Hide(); });
    return;
  }
  // Each recipient of a multiple selection is registered without a notice.
  if (gDestinatarios.size() - 1 >= 2) {
    pasos.step([&] { ventana().ponProgreso(QString()); });
    return;
  }
  pasos.step([&] {
    FrmMsgBox aviso(&ventana());
    aviso.mensaje = QStringLiteral("Mensaje Enviado correctamente");
    aviso.Titulo = QStringLiteral("Aviso del mail");
    aviso.Espera = 3;
    aviso.exec();
  });
  pasos.step([&] { ventana().ponProgreso(QString()); });
}

void FrmEnviar::AvisoErrorCuenta(const QString& Motivo, const QString& Detalle) {
  AvisoFalloEnvio(QStringLiteral("No se pudo enviar el correo, verifique la configuracion de la cuenta"), Motivo, Detalle);
}

// The box appears only when MostrarAntes is set. The window is always reset: progress cleared,
// pointer restored, send enabled again. Then the failure is noted and registered.
void FrmEnviar::AvisoFalloEnvio(const QString& Razon, const QString& Motivo, const QString& Detalle) {
  if (MostrarAntes)
    rt::MsgBox(ConMotivo(QStringLiteral("El envío del Email falló por las posibles razones:: ") + QStringLiteral("\r\n") + Razon, Motivo),
               rt::vbOKOnly);
  FrmEnviarVentana& v = ventana();
  v.ponProgreso(QString());
  PunteroNormal();
  v.habilitaEnvio(true);
  AnotaFallo(Motivo, Detalle);
  // Unattended, the register is the only place the reason can be read.
  RegistrarEnvio(true, m_desatendido ? EstadoFallo(Razon, Motivo) : Razon);
}

// 42 is shown as "42%".
void FrmEnviar::MuestraProgreso(qint32 Porcentaje) { ventana().ponProgreso(QString::number(Porcentaje) + QLatin1Char('%')); }

void FrmEnviar::AgregaEstado(const QString& Linea) { ventana().agregaEstado(Linea); }
