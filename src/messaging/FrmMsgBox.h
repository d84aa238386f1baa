#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTimer;

// "Aviso al operador": a small modal notice that hides itself after `Espera` seconds (ending the caller's
// modal show) or closes at once when "&Aceptar" is pressed. Set the variables, show it modally, delete it.
class FrmMsgBox : public QDialog {
  Q_OBJECT
 public:
  explicit FrmMsgBox(QWidget* parent = nullptr);

  QString Titulo;
  QString mensaje;
  qint16 Espera = 0;  // seconds; 0 or less: until the button is pressed

  // Shows `Titulo` and `mensaje` again at once (a caller changing the text while the notice is up).
  void ActualizarLeyenda();

  QLabel* LblMensaje = nullptr;
  QPushButton* CmdAceptar = nullptr;
  // The wait (tests check its interval instead of waiting).
  QTimer* temporizador() const { return m_timer; }

 public slots:
  void CmdAceptar_Click();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Form_Load();
  void Form_Activate();

  QTimer* m_timer = nullptr;
  bool m_activada = false;
};
