#include "messaging/FrmEnviar.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBrowser>
#include <QUrl>

#include "data/NombrePrograma.h"
#include "messaging/AdjuntoReporte.h"
#include "messaging/CuerpoMensaje.h"
#include "messaging/FrmEnviarVentana.h"
#include "messaging/eMailAux.h"
#include "platform/reportlib/ExportFormat.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/Utilidades.h"
#include "platform/ui/KeyCodes.h"

namespace {

// The sibling program that shows the preview in place of the body.
const QString kProgramaVistaAmplia = QStringLiteral("ZENTABLERO");

}  // namespace

FrmEnviar& gFrmEnviar() {
  // Kept for the whole run and never destroyed: its window may outlive the application object.
  static FrmEnviar* instancia = new FrmEnviar;
  return *instancia;
}

// --- life cycle

FrmEnviarVentana& FrmEnviar::ventana() {
  if (m_ventana.isNull()) {
    m_ventana = new FrmEnviarVentana(*this);
    Form_Load();
  }
  return *m_ventana;
}

void FrmEnviar::Show(int Modal) {
  FrmEnviarVentana& v = ventana();
  // What the clerk types first is the address, from the moment the window shows.
  if (!v.isVisible()) v.focoInicial();
  if (Modal != 1) {
    v.show();
    return;
  }
  // Hide ends the modal show and leaves the window loaded; an unload ends it and destroys the window.
  v.exec();
}

void FrmEnviar::Hide() {
  if (!m_ventana.isNull()) m_ventana->hide();
}

void FrmEnviar::Unload() {
  if (m_ventana.isNull()) return;
  Form_Unload();
  FrmEnviarVentana* v = m_ventana.data();
  m_ventana.clear();
  v->hide();  // ends a modal show
  // Deleted once the handler that unloads it has returned.
  v->deleteLater();
}

void FrmEnviar::Reinicia() {
  Unload();
  static_cast<VariablesFrmEnviar&>(*this) = VariablesFrmEnviar();
  static_cast<EstadoFrmEnviar&>(*this) = EstadoFrmEnviar();
}

void FrmEnviar::Form_Unload() {
  pSalir = true;
  m_hojaEstilos.clear();
  m_sinComprobante.clear();
  // The PDF made from a saved report served this window only.
  BorraAdjuntoReporte(m_adjuntoReporte);
  m_adjuntoReporte.clear();
  if (!CerradoPorWhatsapp) {
    Rtf_Html_EliminarTemp(ArchivoWeb);
    EnvioManual = false;
  }
}

void FrmEnviar::SalidaEsc() {
  if (!m_ventana.isNull() && m_ventana->esEmail()) cmdExit_Click();
  else cmdSalir_Click();
}

void FrmEnviar::Rtf_Html_EliminarTemp(const QString&) {}

bool FrmEnviar::EnvioNegado(bool Whatsapp) {
  if (m_sinComprobante.isEmpty()) return false;
  rt::MsgBox(m_sinComprobante, rt::vbExclamation, QStringLiteral("Aviso al operador"));
  RegistrarEnvio(true, m_sinComprobante, QString(), Whatsapp);
  return true;
}

// --- fields

QString FrmEnviar::TextoCampo(const QString& DataField) { return ventana().textoCampo(DataField); }

void FrmEnviar::PonTextoCampo(const QString& DataField, const QString& Texto) { ventana().ponTextoCampo(DataField, Texto); }

// --- load

void FrmEnviar::Form_Load() {
  FrmEnviarVentana& v = *m_ventana;
  // Each step that fails is skipped and the load goes on.
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  pasos.step([&] { ExportaAdjunto(); });
  pasos.step([&] { CargaMensaje(); });
  pasos.step([&] { CargaCuentaEmail(); });
  pasos.step([&] {
    if (v.textoCampo(QStringLiteral("De")).trimmed().isEmpty()) v.ponTextoCampo(QStringLiteral("De"), m_cuenta.RemitenteCuenta);
  });
  pasos.step([&] { v.muestraMensaje(); });
}

// A saved report is attached as the PDF made from it; when no PDF comes out the attachment stays empty
// rather than naming a file that does not exist.
void FrmEnviar::ExportaAdjunto() {
  if (QFileInfo(archAdjunto).suffix().compare(QLatin1String("rpt"), Qt::CaseInsensitive) != 0) return;
  const QString reporte = archAdjunto;
  const bool habiaReporte = QFileInfo(reporte).isFile();
  const QString pdf = RutaAdjuntoReporte(reporte);
  if (!pdf.isEmpty()) eMailAux::ExportaReporte(reporte, pdf, reportlib::exportPdf);
  const bool hecho = !pdf.isEmpty() && QFileInfo(pdf).isFile();
  if (hecho) m_adjuntoReporte = pdf;
  else BorraAdjuntoReporte(pdf);
  archAdjunto = hecho ? pdf : QString();
  m_ventana->ponAdjuntos(archAdjunto);
  // A missing report was already reported by the export.
  if (!hecho && habiaReporte)
    rt::MsgBox(QStringLiteral("No se pudo generar el PDF del reporte: ") + QStringLiteral("\r\n") + reporte, rt::vbExclamation,
               QStringLiteral("Aviso al Operador!!!"));
}

void FrmEnviar::CargaMensaje() {
  const QString actual = TextoCampo(QStringLiteral("Mensaje"));
  const QString cuerpo = CuerpoInicial(actual);
  if (cuerpo != actual) PonTextoCampo(QStringLiteral("Mensaje"), cuerpo);
}

void FrmEnviar::CargaCuentaEmail() {
  // An error ends the account loading where it happened; the load goes on without the rest.
  try {
    ::CargaCuentaEmail(m_cuenta);
  } catch (const std::exception&) {
    return;
  }
  FrmEnviarVentana& v = *m_ventana;
  gUtil().PreparaFormulario(&v, false);
  gDestinatarios = QStringList{QString()};
  if (!ArchivoWeb.isEmpty() && MostrarAntes) v.muestraVista(ArchivoWeb);
  if (ArchivoWeb.isEmpty() || EnvioManual) v.ocultaVista();
  v.muestraMensaje();
  v.ajustaAlturas(NombrePrograma().compare(kProgramaVistaAmplia, Qt::CaseInsensitive) == 0);
}

// --- keys and exits

void FrmEnviar::Form_KeyDown(int KeyCode, int) {
  const bool email = ventana().esEmail();
  if (KeyCode == ui::vbKeyF2) {
    if (email) cmdSend_Click();
    else cmdEnviarWhatsapp_Click();
  } else if (KeyCode == ui::vbKeyF5) {
    // Only the look-up: closing here would lose the message being written.
    if (email) CmdConsultar_Click();
    else cmdConsultarContacto_Click();
  }
}

void FrmEnviar::cmdExit_Click() {
  pSalir = true;
  EnvioManual = false;
  Unload();
}

void FrmEnviar::cmdSalir_Click() {
  pSalir = true;
  CerradoPorWhatsapp = true;
  EnvioManual = false;
  Unload();
}

QString FrmEnviar::ColorARGB(const QString& Color) { return eMailAux::ColorHTML(Color); }
