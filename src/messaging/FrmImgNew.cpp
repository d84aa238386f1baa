/*
 * Shows one picture file in a dialog whose only control is a label that fills it with no margins.
 * Form_Load runs once and goes step by step: it configures the form, puts pImagen in the title,
 * loads the file from its mapped full path and fits it into the label, handing any error to
 * gUtil's error display. Show and resize events repaint the fitted picture from Image1, so pImagen
 * must be set before the first show.
 */
#include "messaging/FrmImgNew.h"

#include <QLabel>
#include <QVBoxLayout>

#include "messaging/EscalaImagen.h"
#include "messaging/Rt_ImgThumbs.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/PathMapper.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/Utilidades.h"
#include "startup/ConfiguraFormulario.h"
#include "startup/FileUtils.h"

FrmImgNew::FrmImgNew(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmImgNew"));
  Picture1 = new QLabel(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  // A 1x1 minimum lets the label shrink below the picture's size, so the window can be made
  // smaller than the image.
  Picture1->setMinimumSize(1, 1);
  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(Picture1);
  resize(800, 600);
}

void FrmImgNew::Form_Load() {
  if (m_cargado) return;
  m_cargado = true;
  rt::StepRunner pasos([](const rt::ErrorRecord& e) { return gUtil().MuestraError(e); });
  pasos.step([&] { ConfiguraFormulario(this); });
  pasos.step([&] { setWindowTitle(pImagen); });
  pasos.step([&] {
    QString error;
    Image1 = CargaImagen(RutaCompleta(rt::mapPath(pImagen)), &error);
    // A null image becomes an invalid-picture error that carries the loader's own message.
    if (Image1.isNull()) throw rt::VbError(rt::ErrorRecord{rt::errInvalidPicture, error, QStringLiteral("FrmImgNew")});
  });
  pasos.step([&] { Escalar_Imagen(Image1, Picture1); });
}

void FrmImgNew::Escalar_Imagen(const QImage& Img1, QLabel* Destino) { PintaAjustada(Img1, Destino); }

void FrmImgNew::showEvent(QShowEvent* e) {
  Form_Load();
  QDialog::showEvent(e);
  // Painted again after the base show, when the label has its laid-out size.
  Escalar_Imagen(Image1, Picture1);
}

void FrmImgNew::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // The layout has already given the box the window's size.
  Escalar_Imagen(Image1, Picture1);
}
