#pragma once
#include <QDialog>
#include <QList>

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

// The controls of the sending window and their layout. The logic lives in FrmEnviar; this class only
// builds the controls, wires them to FrmEnviar's handlers and hands the window's own events over.
class FrmEnviarVentana : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kAlto = 10635 / 15;  // the e-mail page's height: 10635 twips
  explicit FrmEnviarVentana(FrmEnviar& owner);

  // The e-mail fields, each with its data field (Qt property "DataField"): "De", "Para", "Asunto"
  // (QLineEdit), "Mensaje" (QPlainTextEdit), "RutaImagen" (QLineEdit).
  QList<QWidget*> txtfields;
  QLineEdit* txtAttach = nullptr;  // data field "Adjunto": paths separated by ";"
  QPushButton* cmdSend = nullptr;
  QPushButton* cmdExit = nullptr;
  QPushButton* CmdConsultar = nullptr;
  QListWidget* lstStatus = nullptr;
  QLabel* lblProgress = nullptr;
  QLabel* LblMailWSapp = nullptr;
  QTextBrowser* WebBrowser1 = nullptr;  // local, read-only HTML preview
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

  FrmEnviar& m_owner;
};
