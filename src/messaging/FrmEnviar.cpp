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

constexpr int twips(int t) { return t / 15; }

QString textoDe(const QWidget* w) {
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) {
    QString t = p->toPlainText();
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  }
  return QString();
}

void ponTexto(QWidget* w, QString t) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(t);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    p->setPlainText(t);
  }
}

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

void FrmEnviar::Form_Unload() {
  pSalir = true;
  m_hojaEstilos.clear();
  // The PDF made from a saved report served this window only.
  BorraAdjuntoReporte(m_adjuntoReporte);
  m_adjuntoReporte.clear();
  if (!CerradoPorWhatsapp) {
    Rtf_Html_EliminarTemp(ArchivoWeb);
    EnvioManual = false;
  }
}

void FrmEnviar::SalidaEsc() {
  if (!m_ventana.isNull() && m_ventana->optMetodoEnvio[0]->isChecked())
    cmdExit_Click();
  else
    cmdSalir_Click();
}

void FrmEnviar::Rtf_Html_EliminarTemp(const QString&) {}

// --- fields

QString FrmEnviar::TextoCampo(const QString& DataField) { return textoDe(ventana().campo(DataField)); }

void FrmEnviar::PonTextoCampo(const QString& DataField, const QString& Texto) {
  if (QWidget* w = ventana().campo(DataField)) ponTexto(w, Texto);
}

// --- load

void FrmEnviar::Form_Load() {
  FrmEnviarVentana& v = *m_ventana;
  // Each step that fails is skipped and the load goes on.
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  pasos.step([&] { ExportaAdjunto(); });
  pasos.step([&] { CargaMensaje(); });
  pasos.step([&] { CargaCuentaEmail(); });
  pasos.step([&] {
    if (textoDe(v.campo(QStringLiteral("De"))).trimmed().isEmpty())
      ponTexto(v.campo(QStringLiteral("De")), m_cuenta.RemitenteCuenta);
  });
  pasos.step([&] { v.campo(QStringLiteral("Mensaje"))->setVisible(true); });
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
  m_ventana->txtAttach->setText(archAdjunto);
  // A missing report was already reported by the export.
  if (!hecho && habiaReporte)
    rt::MsgBox(QStringLiteral("No se pudo generar el PDF del reporte: ") + QStringLiteral("\r\n") + reporte,
               rt::vbExclamation, QStringLiteral("Aviso al Operador!!!"));
}

void FrmEnviar::CargaMensaje() {
  QWidget* campo = ventana().campo(QStringLiteral("Mensaje"));
  const QString actual = textoDe(campo);
  const QString cuerpo = CuerpoInicial(actual);
  if (cuerpo != actual) ponTexto(campo, cuerpo);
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
  v.WebBrowser1->setAcceptDrops(false);

  QWidget* mensaje = v.campo(QStringLiteral("Mensaje"));
  if (!ArchivoWeb.isEmpty() && MostrarAntes) {
    v.WebBrowser1->setVisible(true);
    // Only the local file is shown; the view fetches nothing from the network.
    v.WebBrowser1->setSource(QUrl::fromLocalFile(QFileInfo(ArchivoWeb).absoluteFilePath()));
  }
  if (ArchivoWeb.isEmpty() || EnvioManual) v.WebBrowser1->setVisible(false);
  mensaje->setVisible(true);

  const bool vistaAmplia = NombrePrograma().compare(kProgramaVistaAmplia, Qt::CaseInsensitive) == 0;
  const bool conVista = !v.WebBrowser1->isHidden();
  if (!vistaAmplia) {
    // Without the preview the box takes what the window leaves it: held at 5460 twips, with this
    // toolkit's frames, it made the window taller than its 10635 twips and a 768-pixel screen.
    mensaje->setMinimumHeight(twips(conVista ? 1260 : 2400));
    mensaje->setMaximumHeight(conVista ? twips(1260) : QWIDGETSIZE_MAX);
  } else if (conVista) {
    v.WebBrowser1->setMinimumHeight(twips(5460));
  }
}

// --- keys and exits

void FrmEnviar::Form_KeyDown(int KeyCode, int) {
  const bool email = ventana().optMetodoEnvio[0]->isChecked();
  if (KeyCode == ui::vbKeyF2) {
    if (email)
      cmdSend_Click();
    else
      cmdEnviarWhatsapp_Click();
  } else if (KeyCode == ui::vbKeyF5) {
    // Only the look-up: closing here would lose the message being written.
    if (email)
      CmdConsultar_Click();
    else
      cmdConsultarContacto_Click();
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
