#pragma once
#include <QDialog>
#include <QImage>
#include <QString>

class QLabel;

// The picture viewer: shows `pImagen` (also its caption) fitted and centred; resizing repaints it at the
// largest size that fits, never larger than the picture.
class FrmImgNew : public QDialog {
  Q_OBJECT
 public:
  explicit FrmImgNew(QWidget* parent = nullptr);

  QString pImagen;
  QImage Image1;
  QLabel* Picture1 = nullptr;

  // Loads the picture (on the first show, or called by the owner before).
  void Form_Load();
  void Escalar_Imagen(const QImage& Img1, QLabel* Destino);

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool m_cargado = false;
};
