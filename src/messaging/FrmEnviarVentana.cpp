/*
 * Builds the send dialog for FrmEnviar and routes its input back to that owner. The constructor
 * calls construye to create every widget, then conecta to wire buttons and option buttons to the
 * owner's slots and to install this window as event filter on each child. Email and WhatsApp data
 * are two pages of one stacked panel. The fields the owner reads and writes are kept in txtfields
 * and found by their DataField property through campo(). F2 and F5, from any control, go to the
 * owner's Form_KeyDown. Esc and the close box go to the owner's SalidaEsc and Unload instead of
 * Qt's own handling.
 */
#include "messaging/FrmEnviarVentana.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "messaging/FrmEnviar.h"
#include "platform/suite/UtilCampos.h"
#include "platform/ui/KeyCodes.h"
#include "startup/ConfiguraFormulario.h"

namespace {

// The widget is created with a parent, so Qt deletes it with that parent. The object name
// identifies it among the children.
template <class W>
W* hace(QWidget* padre, const char* nombre) {
  auto* w = new W(padre);
  w->setObjectName(QLatin1String(nombre));
  return w;
}

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto) {
  auto* b = hace<QPushButton>(padre, nombre);
  b->setText(texto);
  // Without autoDefault, Enter in a field of the dialog does not press this button.
  b->setAutoDefault(false);
  return b;
}

// Every data field gets the object name "txtfields". Only the DataField property tells them apart,
// and campo() looks fields up by that property.
QLineEdit* campoLinea(QWidget* padre, const char* dataField) {
  auto* e = hace<QLineEdit>(padre, "txtfields");
  e->setProperty("DataField", QLatin1String(dataField));
  return e;
}

}  // namespace

// construye must run before conecta: conecta connects widgets and installs filters on children
// that exist only after construye.
FrmEnviarVentana::FrmEnviarVentana(FrmEnviar& owner) : QDialog(nullptr), m_owner(owner) {
  setObjectName(QStringLiteral("FrmEnviar"));
  setWindowTitle(QStringLiteral("Formulario Envio de eMail"));
  setWindowIcon(IconoPrograma());
  construye();
  conecta();
}

void FrmEnviarVentana::construye() {
  // Sending method.
  optMetodoEnvio[0] = hace<QRadioButton>(this, "optMetodoEnvio_0");
  optMetodoEnvio[0]->setText(QStringLiteral("Email"));
  // Email is checked at the start, matching Frame5, the first page added to panelDatos.
  optMetodoEnvio[0]->setChecked(true);
  optMetodoEnvio[1] = hace<QRadioButton>(this, "optMetodoEnvio_1");
  optMetodoEnvio[1]->setText(QStringLiteral("Whatsapp"));
  auto* metodo = new QHBoxLayout;
  metodo->addWidget(new QLabel(QStringLiteral("Enviar por:"), this));
  metodo->addWidget(optMetodoEnvio[0]);
  metodo->addWidget(optMetodoEnvio[1]);
  metodo->addStretch();

  // E-mail data.
  Frame5 = hace<QGroupBox>(this, "Frame5");
  Frame5->setTitle(QStringLiteral("Datos de email"));
  auto* de = campoLinea(Frame5, "De");
  auto* para = campoLinea(Frame5, "Para");
  auto* asunto = campoLinea(Frame5, "Asunto");
  CmdConsultar = boton(Frame5, "CmdConsultar", QStringLiteral("[F5] Consultar"));
  txtAttach = hace<QLineEdit>(Frame5, "txtAttach");
  txtAttach->setProperty("DataField", QStringLiteral("Adjunto"));
  // txtAttach holds the full paths separated by ";" and stays hidden. txtNombresAdjuntos shows
  // only the file names.
  txtAttach->hide();
  txtNombresAdjuntos = hace<QLineEdit>(Frame5, "txtNombresAdjuntos");
  cmdBrowse = boton(Frame5, "cmdBrowse", QStringLiteral("Agregar"));
  CmdAbrir = boton(Frame5, "CmdAbrir", QStringLiteral("Abrir"));
  auto* filaPara = new QHBoxLayout;
  filaPara->addWidget(para, 1);
  filaPara->addWidget(CmdConsultar);
  auto* filaAdjunto = new QHBoxLayout;
  filaAdjunto->addWidget(txtNombresAdjuntos, 1);
  filaAdjunto->addWidget(cmdBrowse);
  filaAdjunto->addWidget(CmdAbrir);
  auto* datos = new QFormLayout(Frame5);
  datos->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  datos->addRow(QStringLiteral("De:"), de);
  datos->addRow(QStringLiteral("Para:"), filaPara);
  datos->addRow(QStringLiteral("Asunto:"), asunto);
  datos->addRow(QStringLiteral("Adjuntos:"), filaAdjunto);

  // WhatsApp data, in the same place.
  frameWhatsapp = hace<QGroupBox>(this, "frameWhatsapp");
  frameWhatsapp->setTitle(QStringLiteral("Datos de Whatsapp"));
  txtParaWhatsapp = hace<QLineEdit>(frameWhatsapp, "txtParaWhatsapp");
  cmdConsultarContacto = boton(frameWhatsapp, "cmdConsultarContacto", QStringLiteral("[F5] Consultar"));
  txtMensajeWhatsapp = hace<QPlainTextEdit>(frameWhatsapp, "txtMensajeWhatsapp");
  txtMensajeWhatsapp->setTabChangesFocus(true);
  cmdEnviarWhatsapp = boton(frameWhatsapp, "cmdEnviarWhatsapp", QStringLiteral("[F2] Enviar Mensaje"));
  cmdSalir = boton(frameWhatsapp, "cmdSalir", QStringLiteral("[ESC] Salir"));
  auto* rutaImagen = campoLinea(frameWhatsapp, "RutaImagen");
  rutaImagen->setReadOnly(true);
  rutaImagen->setPlaceholderText(QStringLiteral("Sin imagen"));
  CmdBuscar = boton(frameWhatsapp, "CmdBuscar", QStringLiteral("Buscar"));
  cmdPegar = boton(frameWhatsapp, "cmdPegar", QStringLiteral("Pegar imagen"));
  cmdAbrirImg = boton(frameWhatsapp, "cmdAbrirImg", QStringLiteral("Abrir"));
  imglogo = hace<QLabel>(frameWhatsapp, "imglogo");
  imglogo->setFixedSize(40, 30);
  imglogo->setFrameShape(QFrame::StyledPanel);
  imglogo->setAlignment(Qt::AlignCenter);
  // The filter lets a double click on the thumbnail open the viewer.
  imglogo->installEventFilter(this);
  imglogo->hide();  // shown with the thumbnail of an attached image
  PicLogo = hace<QLabel>(frameWhatsapp, "PicLogo");
  PicLogo->setFixedSize(260, 170);
  PicLogo->setFrameShape(QFrame::StyledPanel);
  PicLogo->setToolTip(QStringLiteral("Doble clic: ver la imagen"));
  PicLogo->installEventFilter(this);
  PicLogo->hide();  // the preview of the picture of the message
  auto* filaImagen = new QHBoxLayout;
  filaImagen->addWidget(rutaImagen, 1);
  filaImagen->addWidget(CmdBuscar);
  filaImagen->addWidget(cmdPegar);
  filaImagen->addWidget(cmdAbrirImg);
  filaImagen->addWidget(imglogo);
  auto* filaTel = new QHBoxLayout;
  filaTel->addWidget(txtParaWhatsapp, 1);
  filaTel->addWidget(cmdConsultarContacto);
  auto* filaWsp = new QHBoxLayout;
  filaWsp->addStretch();
  filaWsp->addWidget(cmdEnviarWhatsapp);
  filaWsp->addWidget(cmdSalir);
  auto* wsp = new QFormLayout(frameWhatsapp);
  wsp->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  wsp->addRow(QStringLiteral("Teléfono:"), filaTel);
  wsp->addRow(QStringLiteral("Mensaje:"), txtMensajeWhatsapp);
  wsp->addRow(QStringLiteral("Imagen:"), filaImagen);
  wsp->addRow(QString(), PicLogo);
  wsp->addRow(filaWsp);

  panelDatos = hace<QStackedWidget>(this, "panelDatos");
  panelDatos->addWidget(Frame5);
  panelDatos->addWidget(frameWhatsapp);
  // The panel is as tall as the page in use, not as the tallest page.
  frameWhatsapp->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  // Maximum keeps the panel from growing past its size hint, so spare height goes to Frame3.
  panelDatos->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

  // Message: preview, body, image.
  Frame3 = hace<QGroupBox>(this, "Frame3");
  Frame3->setTitle(QStringLiteral("Mensaje"));
  WebBrowser1 = hace<QTextBrowser>(Frame3, "WebBrowser1");
  // Links in the preview are neither followed nor opened outside, so a click cannot replace the
  // page shown.
  WebBrowser1->setOpenLinks(false);
  WebBrowser1->setOpenExternalLinks(false);
  WebBrowser1->setAcceptDrops(false);
  WebBrowser1->setMinimumHeight(240);
  WebBrowser1->hide();
  // The message body carries the same object name as the other data fields and is found by
  // DataField "Mensaje".
  auto* mensaje = hace<QPlainTextEdit>(Frame3, "txtfields");
  mensaje->setProperty("DataField", QStringLiteral("Mensaje"));
  mensaje->setTabChangesFocus(true);
  auto* cuerpo = new QVBoxLayout(Frame3);
  // The preview and the body share the frame's height in a 3 to 2 ratio.
  cuerpo->addWidget(WebBrowser1, 3);
  cuerpo->addWidget(mensaje, 2);

  // Status.
  Frame4 = hace<QGroupBox>(this, "Frame4");
  Frame4->setTitle(QStringLiteral("Estado"));
  lstStatus = hace<QListWidget>(Frame4, "lstStatus");
  lstStatus->setFixedHeight(54);
  // A failure's reason is read whole, not behind a scroll bar.
  lstStatus->setWordWrap(true);
  lstStatus->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lblProgress = hace<QLabel>(Frame4, "lblProgress");
  LblMailWSapp = hace<QLabel>(Frame4, "LblMailWSapp");
  LblMailWSapp->hide();
  auto* estado = new QVBoxLayout(Frame4);
  estado->addWidget(lstStatus);
  estado->addWidget(lblProgress);
  estado->addWidget(LblMailWSapp);

  // Wait panel of uploads, shown over the window by its user.
  frmEspera = hace<QGroupBox>(this, "frmEspera");
  frmEspera->setTitle(QStringLiteral("Aguarde por favor"));
  auto* subiendo = new QLabel(QStringLiteral("SUBIENDO ARCHIVO"), frmEspera);
  subiendo->setAlignment(Qt::AlignCenter);
  (new QVBoxLayout(frmEspera))->addWidget(subiendo);
  frmEspera->hide();

  cmdSend = boton(this, "cmdSend", QStringLiteral("[F2] Enviar Email"));
  cmdExit = boton(this, "cmdExit", QStringLiteral("[ESC] Salir"));
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(cmdSend);
  botones->addWidget(cmdExit);

  auto* lay = new QVBoxLayout(this);
  lay->addLayout(metodo);
  lay->addWidget(panelDatos);
  lay->addWidget(frmEspera);
  // Frame3 is the only item with stretch, so it takes any height the window gains.
  lay->addWidget(Frame3, 1);
  lay->addWidget(Frame4);
  lay->addLayout(botones);

  // campo() searches this list, so a field left out of it cannot be found by DataField. txtAttach
  // is not in the list.
  txtfields = {de, para, asunto, mensaje, rutaImagen};
  setTabOrder(de, para);
  setTabOrder(para, asunto);
  setTabOrder(asunto, mensaje);
  resize(720, kAlto);
}

void FrmEnviarVentana::conecta() {
  FrmEnviar* o = &m_owner;
  connect(cmdSend, &QPushButton::clicked, o, &FrmEnviar::cmdSend_Click);
  connect(cmdExit, &QPushButton::clicked, o, &FrmEnviar::cmdExit_Click);
  connect(cmdSalir, &QPushButton::clicked, o, &FrmEnviar::cmdSalir_Click);
  connect(CmdConsultar, &QPushButton::clicked, o, &FrmEnviar::CmdConsultar_Click);
  connect(cmdConsultarContacto, &QPushButton::clicked, o, &FrmEnviar::cmdConsultarContacto_Click);
  connect(cmdEnviarWhatsapp, &QPushButton::clicked, o, &FrmEnviar::cmdEnviarWhatsapp_Click);
  connect(cmdBrowse, &QPushButton::clicked, o, &FrmEnviar::cmdBrowse_Click);
  connect(CmdAbrir, &QPushButton::clicked, o, &FrmEnviar::CmdAbrir_Click);
  connect(CmdBuscar, &QPushButton::clicked, o, &FrmEnviar::CmdBuscar_Click);
  connect(cmdPegar, &QPushButton::clicked, o, &FrmEnviar::cmdPegar_Click);
  connect(cmdAbrirImg, &QPushButton::clicked, o, &FrmEnviar::cmdAbrirImg_Click);
  // i is captured by value: 0 is Email, 1 is WhatsApp.
  for (int i = 0; i < 2; ++i) connect(optMetodoEnvio[i], &QRadioButton::clicked, o, [o, i] { o->optMetodoEnvio_Click(i); });
  // textChanged also fires on setText from code. The short names are rebuilt only while the user
  // is not editing them.
  connect(txtAttach, &QLineEdit::textChanged, this, [this] {
    if (!txtNombresAdjuntos->hasFocus()) muestraNombresAdjuntos();
  });
  // textEdited fires only on user edits. When the copy changes txtAttach, its textChanged sees the
  // focus on txtNombresAdjuntos and does not overwrite the text being edited.
  connect(txtNombresAdjuntos, &QLineEdit::textEdited, txtAttach, &QLineEdit::setText);
  // The window sees the function keys before the focused control does.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Only a key press of F2 or F5 is taken: it goes to the owner with the Shift state, and true marks
// it handled. Every other event returns false and continues.
bool FrmEnviarVentana::teclaDeVentana(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* k = static_cast<QKeyEvent*>(event);
  const int codigo = ui::vbKeyCode(k);
  if (codigo != ui::vbKeyF2 && codigo != ui::vbKeyF5) return false;
  m_owner.Form_KeyDown(codigo, ui::vbShiftState(k->modifiers()));
  return true;
}

void FrmEnviarVentana::keyPressEvent(QKeyEvent* e) {
  if (!teclaDeVentana(e)) QDialog::keyPressEvent(e);
}

// Gives nullptr when no field in txtfields has that DataField.
QWidget* FrmEnviarVentana::campo(const QString& DataField) const {
  const int i = gUtilCampos().IndiceCampo(DataField, txtfields);
  return i >= 0 ? txtfields.at(i) : nullptr;
}

// Esc and every other reject go to the owner, so the dialog does not close by itself.
void FrmEnviarVentana::reject() { m_owner.SalidaEsc(); }

void FrmEnviarVentana::closeEvent(QCloseEvent* e) {
  // The owner unloads the window; the close itself must not destroy it twice.
  e->ignore();
  m_owner.Unload();
}

// While the names field has focus, it shows the raw list for editing. Otherwise,
// "/d/a.pdf;C:\x\b.txt;" shows as "a.pdf; b.txt", and the tooltip holds one full path per line.
void FrmEnviarVentana::muestraNombresAdjuntos() {
  const QString lista = txtAttach->text();
  if (txtNombresAdjuntos->hasFocus()) {
    txtNombresAdjuntos->setText(lista);
    return;
  }
  QStringList nombres, rutas;
  for (const QString& ruta : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    // An entry that is only blanks, such as " ", is skipped.
    if (ruta.trimmed().isEmpty()) continue;
    // Paths written by other stations of the suite may use either separator.
    nombres << ruta.trimmed().section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    rutas << ruta.trimmed();
  }
  txtNombresAdjuntos->setText(nombres.join(QStringLiteral("; ")));
  txtNombresAdjuntos->setCursorPosition(0);
  txtNombresAdjuntos->setToolTip(rutas.join(QLatin1Char('\n')));
}

void FrmEnviarVentana::focoInicial() {
  QWidget* w = esEmail() ? campo(QStringLiteral("Para")) : static_cast<QWidget*>(txtParaWhatsapp);
  w->setFocus(Qt::OtherFocusReason);
}

bool FrmEnviarVentana::eventFilter(QObject* watched, QEvent* event) {
  // F2 and F5 are handled before anything else and go no further.
  if (teclaDeVentana(event)) return true;
  // The focus has already moved when these arrive: hasFocus() tells which way.
  if (watched == txtNombresAdjuntos && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) muestraNombresAdjuntos();
  // A double click on either picture label opens the viewer and is consumed.
  if ((watched == imglogo || watched == PicLogo) && event->type() == QEvent::MouseButtonDblClick) {
    m_owner.imglogo_DblClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
