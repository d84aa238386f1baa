#pragma once
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVector>
#include <QWidget>

// The progress banner's window: a small frameless, translucent box with a title, three centred text
// lines, a looping animation and an optional Cancel button. Driven by Dll_Display.
class Lbf_CtrlDisplay : public QWidget {
  Q_OBJECT
 public:
  explicit Lbf_CtrlDisplay(QWidget* parent = nullptr);

  void setTitulo(const QString& titulo);
  QString titulo() const;
  // Fits the window to its contents and centres it on the screen.
  void centrar();

  QLabel* LblCtrol[3] = {nullptr, nullptr, nullptr};
  QLabel* Image1 = nullptr;
  QPushButton* CmdDisplayCancelar = nullptr;
  QTimer* Timer1 = nullptr;

  // The animation frame on show (1..12).
  int frameMostrado() const { return m_mostrado; }

  static constexpr int kFrames = 12;
  static constexpr double kOpacidad = 200.0 / 255.0;

 public slots:
  void CmdDisplayCancelar_Click();
  void Timer1_Timer();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void Form_Load();
  static const QVector<QPixmap>& ImageList1();

  QLabel* m_titulo = nullptr;
  qint16 m_frame = 0;
  int m_mostrado = 1;
};
