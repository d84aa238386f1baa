/*
 * Shows a modal notice to the operator: a bold, wrapped, centred label above a centred default
 * Aceptar button, plus a single-shot timer. The caller sets Titulo, mensaje and Espera before
 * showing it. On the first show only, Form_Load sizes and centres the window and fills in the
 * title and text, and Form_Activate then starts the timer. When the timer fires it hides the
 * window, while Aceptar stops the timer and closes with Accepted. ActualizarLeyenda refreshes the
 * title and text while the notice is open.
 */
#include "messaging/FrmMsgBox.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

FrmMsgBox::FrmMsgBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmMsgBox"));
  setWindowTitle(QStringLiteral("Aviso al operador"));
  setModal(true);
  LblMensaje = new QLabel(QStringLiteral("Atencion!"), this);
  LblMensaje->setObjectName(QStringLiteral("LblMensaje"));
  LblMensaje->setWordWrap(true);
  LblMensaje->setAlignment(Qt::AlignCenter);
  LblMensaje->setMinimumSize(320, 60);
  QFont f = LblMensaje->font();
  // The text is drawn 15% larger than the default font.
  f.setPointSizeF(f.pointSizeF() * 1.15);
  f.setBold(true);
  LblMensaje->setFont(f);
  CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
  CmdAceptar->setDefault(true);
  CmdAceptar->setMinimumWidth(100);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(CmdAceptar);
  botones->addStretch();
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(18, 18, 18, 12);
  lay->setSpacing(14);
  lay->addWidget(LblMensaje, 1);
  lay->addLayout(botones);

  m_timer = new QTimer(this);
  m_timer->setSingleShot(true);
  m_timer->setTimerType(Qt::PreciseTimer);
  // Hiding ends the caller's modal show; the caller deletes the window.
  connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmMsgBox::CmdAceptar_Click);
}

void FrmMsgBox::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // m_activada keeps later shows from loading the notice and starting the timer again.
  if (m_activada) return;
  m_activada = true;
  Form_Load();
  Form_Activate();
}

void FrmMsgBox::Form_Load() {
  // The window is sized first so that the width and height used for centring are current.
  adjustSize();
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
    const QRect r = s->availableGeometry();
    // Centres the window in the available area: with 1920x1040 at (0,0) and a 400x200 window, it
    // moves to (760,420).
    move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
  }
  setWindowTitle(Titulo);
  LblMensaje->setText(mensaje);
}

// A timer, not a busy wait: the program stays responsive and a click ends the notice at once.
void FrmMsgBox::Form_Activate() {
  // Espera is in seconds: 3 gives 3000 ms. Zero or less starts no timer, and the notice stays
  // until it is clicked.
  if (Espera > 0) m_timer->start(int(Espera) * 1000);
}

void FrmMsgBox::CmdAceptar_Click() {
  // The timer is stopped so that a late timeout cannot hide a window that is already closing.
  m_timer->stop();
  setWindowTitle(QStringLiteral("ATENCION"));
  LblMensaje->clear();
  done(QDialog::Accepted);
}

void FrmMsgBox::ActualizarLeyenda() {
  setWindowTitle(Titulo);
  LblMensaje->setText(mensaje);
  // Repaints at once rather than waiting for the event loop.
  LblMensaje->repaint();
}
