// What FrmEnviar reads from the sending window and shows in it.
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QUrl>

#include "messaging/EscalaImagen.h"
#include "messaging/FrmEnviarVentana.h"

namespace {

// A QLineEdit gives its text unchanged and a QPlainTextEdit gives its text with each "\n" turned
// into "\r\n" ("a\nb" reads "a\r\nb"). Any other widget, or the nullptr that campo returns for an
// unknown name, reads "".
QString textoDe(const QWidget* w) {
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) {
    QString t = p->toPlainText();
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  }
  return QString();
}

// `t` is taken by value so that it can be rewritten. CR LF is replaced before lone CR, because
// doing it the other way would turn "\r\n" into "\n\n"; "a\r\nb\rc" becomes "a\nb\nc". Widgets of
// other types are left untouched.
void ponTexto(QWidget* w, QString t) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(t);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    p->setPlainText(t);
  }
}

}  // namespace

QString FrmEnviarVentana::textoCampo(const QString& DataField) const { return textoDe(campo(DataField)); }

void FrmEnviarVentana::ponTextoCampo(const QString& DataField, const QString& Texto) {
  if (QWidget* w = campo(DataField)) ponTexto(w, Texto);
}

// Expects txtfields to hold a "Mensaje" field, since campo gives nullptr for a missing one.
void FrmEnviarVentana::muestraMensaje() { campo(QStringLiteral("Mensaje"))->setVisible(true); }

QString FrmEnviarVentana::adjuntos() const { return txtAttach->text(); }

void FrmEnviarVentana::ponAdjuntos(const QString& Lista) { txtAttach->setText(Lista); }

bool FrmEnviarVentana::esEmail() const { return optMetodoEnvio[0]->isChecked(); }

void FrmEnviarVentana::muestraMetodo(bool Whatsapp) {
  // Index 1 is the WhatsApp option and 0 the e-mail one; the radio is checked before the page is
  // switched.
  optMetodoEnvio[Whatsapp ? 1 : 0]->setChecked(true);
  panelDatos->setCurrentWidget(Whatsapp ? static_cast<QWidget*>(frameWhatsapp) : Frame5);
  // The WhatsApp page takes the room of the message and status frames it hides.
  Frame5->setSizePolicy(Whatsapp ? QSizePolicy::Ignored : QSizePolicy::Preferred, Whatsapp ? QSizePolicy::Ignored : QSizePolicy::Preferred);
  // With an Ignored policy, the page that is not shown reserves no room in the stack.
  frameWhatsapp->setSizePolicy(Whatsapp ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                               Whatsapp ? QSizePolicy::Preferred : QSizePolicy::Ignored);
  // For WhatsApp the panel grows to fill the height; for e-mail it keeps to its size hint.
  panelDatos->setSizePolicy(QSizePolicy::Preferred, Whatsapp ? QSizePolicy::Expanding : QSizePolicy::Maximum);
  Frame3->setVisible(!Whatsapp);
  Frame4->setVisible(!Whatsapp);
  cmdSend->setVisible(!Whatsapp);
  cmdExit->setVisible(!Whatsapp);
  setWindowTitle(Whatsapp ? QStringLiteral("Formulario Envio de Whatsapp") : QStringLiteral("Formulario Envio de eMail"));
  // Each switch brings the height back to kAlto and keeps the width.
  resize(width(), kAlto);
}

void FrmEnviarVentana::habilitaEnvio(bool Habilitado) { cmdSend->setEnabled(Habilitado); }

void FrmEnviarVentana::niegaEnvio(const QString& Motivo) {
  for (QPushButton* b : {cmdSend, cmdEnviarWhatsapp}) {
    b->setEnabled(false);
    b->setToolTip(Motivo);
  }
}

void FrmEnviarVentana::agregaEstado(const QString& Linea) {
  lstStatus->addItem(Linea);
  // Selecting the new last row and scrolling brings it into view; clearing the row afterwards
  // leaves no line highlighted.
  lstStatus->setCurrentRow(lstStatus->count() - 1);
  lstStatus->scrollToBottom();
  lstStatus->setCurrentRow(-1);
}

void FrmEnviarVentana::limpiaEstado() { lstStatus->clear(); }

void FrmEnviarVentana::quitaEstado(const QString& Linea) {
  // The search runs from the end, so only the last matching line goes. takeItem hands the item
  // back, and delete frees it. With no match, the list stays as it was.
  for (int i = lstStatus->count() - 1; i >= 0; --i) {
    if (lstStatus->item(i)->text() != Linea) continue;
    delete lstStatus->takeItem(i);
    return;
  }
}

void FrmEnviarVentana::ponProgreso(const QString& Texto) { lblProgress->setText(Texto); }

void FrmEnviarVentana::muestraEspera(bool Visible) { frmEspera->setVisible(Visible); }

void FrmEnviarVentana::muestraVista(const QString& Archivo) {
  WebBrowser1->setVisible(true);
  // Only the local file is shown; the view fetches nothing from the network.
  if (!Archivo.isEmpty()) WebBrowser1->setSource(QUrl::fromLocalFile(QFileInfo(Archivo).absoluteFilePath()));
}

void FrmEnviarVentana::ocultaVista() { WebBrowser1->setVisible(false); }

void FrmEnviarVentana::recargaVista() {
  // Only a view that has loaded a source is reloaded; an empty source means nothing has been shown
  // yet.
  if (!WebBrowser1->source().isEmpty()) WebBrowser1->reload();
}

void FrmEnviarVentana::ajustaAlturas(bool VistaAmplia) {
  QWidget* mensaje = campo(QStringLiteral("Mensaje"));
  // isHidden reads the preview's own flag, which is right even before the window itself is shown,
  // when isVisible would be false.
  const bool conVista = !WebBrowser1->isHidden();
  if (!VistaAmplia) {
    // Without the preview the box takes what the window leaves it: held at 5460 twips, with this
    // toolkit's frames, it made the window taller than its 10635 twips and a 768-pixel screen.
    mensaje->setMinimumHeight(rt::pixelsFromTwips(conVista ? 1260 : 2400));
    // With the preview showing, the box is held at 1260 twips. Without it, the box has a 2400-twip
    // floor and no ceiling.
    mensaje->setMaximumHeight(conVista ? rt::pixelsFromTwips(1260) : QWIDGETSIZE_MAX);
  } else if (conVista) {
    // The wide preview gets a 5460-twip floor, and only when it is shown; the message box keeps
    // its limits.
    WebBrowser1->setMinimumHeight(rt::pixelsFromTwips(5460));
  }
}

void FrmEnviarVentana::mensajeSinVista() {
  WebBrowser1->setVisible(false);
  // The preview is hidden first so that ajustaAlturas finds it hidden and gives the box the
  // unbounded height.
  ajustaAlturas(false);
}

QString FrmEnviarVentana::telefonoWhatsapp() const { return txtParaWhatsapp->text(); }

void FrmEnviarVentana::ponTelefonoWhatsapp(const QString& Telefono) { txtParaWhatsapp->setText(Telefono); }

void FrmEnviarVentana::ponContactoWhatsapp(const QString& Contacto) { LblMailWSapp->setText(Contacto); }

QString FrmEnviarVentana::mensajeWhatsapp() const { return txtMensajeWhatsapp->toPlainText(); }

void FrmEnviarVentana::ponMensajeWhatsapp(const QString& Mensaje) {
  QString t = Mensaje;
  // Only CR LF pairs become line breaks; a lone CR is kept.
  txtMensajeWhatsapp->setPlainText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void FrmEnviarVentana::agregaAlMensajeWhatsapp(const QString& Linea) {
  // The line is appended as given, with no separator added before it.
  txtMensajeWhatsapp->setPlainText(txtMensajeWhatsapp->toPlainText() + Linea);
}

void FrmEnviarVentana::muestraImagen(const QImage& Imagen, const QString& Aviso, bool ConMiniatura) {
  imglogo->setToolTip(Aviso);
  if (ConMiniatura) PicLogo->setToolTip(Aviso);
  imglogo->show();
  // PicLogo is shown even without ConMiniatura, and then it keeps whatever picture it had.
  PicLogo->show();
  PintaAjustada(Imagen, imglogo);
  if (ConMiniatura) PintaAjustada(Imagen, PicLogo);
  imglogo->update();
}

void FrmEnviarVentana::ponMiniatura(const QImage& Imagen) { PintaAjustada(Imagen, PicLogo); }

void FrmEnviarVentana::quitaImagen() {
  // Both pictures are emptied and hidden.
  imglogo->clear();
  imglogo->hide();
  PicLogo->clear();
  PicLogo->hide();
}

void FrmEnviarVentana::avisoImagen(const QString& Aviso) {
  // Only the tip changes; the picture already painted stays.
  imglogo->setToolTip(Aviso);
  imglogo->update();
}
