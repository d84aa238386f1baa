#pragma once
#include <QDialog>
#include <QImage>
#include <QList>

#include "platform/runtime/Twips.h"

class FrmEnviar;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTextBrowser;

// The controls of the sending window and their layout. The logic lives in FrmEnviar; this class builds the
// controls, wires them to FrmEnviar's handlers, hands the window's own events over, and offers FrmEnviar
// what it reads and shows (FrmEnviarVentanaDatos.cpp), so that FrmEnviar never touches a control itself.
// The controls stay public for tests, which work them as a user would.
class FrmEnviarVentana : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kAlto = rt::pixelsFromTwips(10635);  // the e-mail page's height
  explicit FrmEnviarVentana(FrmEnviar& owner);

  // The e-mail fields, each with its data field (Qt property "DataField"): "De", "Para", "Asunto"
  // (QLineEdit), "Mensaje" (QPlainTextEdit), "RutaImagen" (QLineEdit).
  QList<QWidget*> txtfields;
  QLineEdit* txtAttach = nullptr;  // data field "Adjunto": paths separated by ";" (not shown)
  // What the clerk sees of the attachments: their file names, the paths behind them as its tip; while it has
  // the focus it shows the paths, and what is typed there is the list.
  QLineEdit* txtNombresAdjuntos = nullptr;
  QPushButton* cmdSend = nullptr;
  QPushButton* cmdExit = nullptr;
  QPushButton* CmdConsultar = nullptr;
  QListWidget* lstStatus = nullptr;
  QLabel* lblProgress = nullptr;
  QLabel* LblMailWSapp = nullptr;
  QTextBrowser* WebBrowser1 = nullptr;                   // local, read-only HTML preview
  QRadioButton* optMetodoEnvio[2] = {nullptr, nullptr};  // 0 "Email", 1 "Whatsapp"
  QStackedWidget* panelDatos = nullptr;                  // Frame5 or frameWhatsapp
  QGroupBox* Frame5 = nullptr;                           // "Datos de email"
  QGroupBox* Frame3 = nullptr;                           // "Mensaje"
  QGroupBox* Frame4 = nullptr;                           // "Estado"
  QGroupBox* frameWhatsapp = nullptr;                    // "Datos de Whatsapp"
  QLineEdit* txtParaWhatsapp = nullptr;
  QPlainTextEdit* txtMensajeWhatsapp = nullptr;
  QPushButton* cmdEnviarWhatsapp = nullptr;
  QPushButton* cmdConsultarContacto = nullptr;
  QPushButton* cmdSalir = nullptr;
  QGroupBox* frmEspera = nullptr;  // "Aguarde por favor" / "SUBIENDO ARCHIVO" during uploads
  QPushButton* cmdPegar = nullptr;
  QPushButton* CmdBuscar = nullptr;
  QLabel* imglogo = nullptr;
  QLabel* PicLogo = nullptr;
  QPushButton* cmdAbrirImg = nullptr;
  QPushButton* cmdBrowse = nullptr;
  QPushButton* CmdAbrir = nullptr;

  // The element of txtfields with that data field (without regard to case); nullptr when none.
  QWidget* campo(const QString& DataField) const;

  // --- what FrmEnviar reads and shows
  // The text of a field by its data field, with CR LF line breaks; unknown names read "" and write nothing.
  QString textoCampo(const QString& DataField) const;
  void ponTextoCampo(const QString& DataField, const QString& Texto);
  void muestraMensaje();
  // The attachments line: paths separated by ";".
  QString adjuntos() const;
  void ponAdjuntos(const QString& Lista);
  bool esEmail() const;  // the e-mail page is chosen (not WhatsApp)
  // The focus where the clerk types first when the window shows: "Para", or the WhatsApp number.
  void focoInicial();
  // The e-mail page or the WhatsApp page, with the window's title and height.
  void muestraMetodo(bool Whatsapp);
  void habilitaEnvio(bool Habilitado);
  // Both send buttons off for the window's life, `Motivo` as their tip.
  void niegaEnvio(const QString& Motivo);
  // "Estado": a line added and scrolled to, or all cleared.
  void agregaEstado(const QString& Linea);
  void limpiaEstado();
  // Takes out the last line that reads `Linea`.
  void quitaEstado(const QString& Linea);
  void ponProgreso(const QString& Texto);
  // "SUBIENDO ARCHIVO" while an upload runs.
  void muestraEspera(bool Visible);
  // The HTML preview of a local file ("" shows it as it is); hidden; reloaded when it shows a file.
  void muestraVista(const QString& Archivo = QString());
  void ocultaVista();
  void recargaVista();
  // The heights of the message box and the preview at load (a wide preview for the program that has one).
  void ajustaAlturas(bool VistaAmplia);
  // The message box takes the preview's room.
  void mensajeSinVista();
  // WhatsApp: the number, the contact shown beside it, the message as typed (CR LF becomes a line break).
  QString telefonoWhatsapp() const;
  void ponTelefonoWhatsapp(const QString& Telefono);
  void ponContactoWhatsapp(const QString& Contacto);
  QString mensajeWhatsapp() const;
  void ponMensajeWhatsapp(const QString& Mensaje);
  void agregaAlMensajeWhatsapp(const QString& Linea);
  // The picture: shown fitted with `Aviso` as its tip (and in the thumbnail box too when `ConMiniatura`);
  // only the thumbnail; none; a tip alone (a file that is not there).
  void muestraImagen(const QImage& Imagen, const QString& Aviso, bool ConMiniatura);
  void ponMiniatura(const QImage& Imagen);
  void quitaImagen();
  void avisoImagen(const QString& Aviso);

  void reject() override;  // Esc

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void construye();
  void conecta();
  // F2 and F5 go to the window's key handler; true when the event was one of them.
  bool teclaDeVentana(QEvent* event);
  // txtNombresAdjuntos shows the file names of txtAttach (or its paths while being edited).
  void muestraNombresAdjuntos();

  FrmEnviar& m_owner;
};
