/*
 * Builds the progress window of interactive transfers as a single instance created on first use
 * and tracked by a QPointer. Progress goes to its bar through a BarraEscalada, so rango must run
 * before valor for the scale to apply.
 */
#include "ftp/FrmMsg.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

FrmMsg::FrmMsg() : QWidget(nullptr, Qt::Dialog) {
  setObjectName(QStringLiteral("FrmMsg"));
  setWindowTitle(QStringLiteral("Transferencia FTP"));
  Label1 = new QLabel(QStringLiteral("..."), this);
  pb = new QProgressBar(this);
  lbllinea1 = new QLabel(QStringLiteral("..."), this);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Label1);
  l->addWidget(pb);
  l->addWidget(lbllinea1);
  resize(380, 110);
}

FrmMsg* FrmMsg::instance() {
  if (!s_cargada) s_cargada = new FrmMsg;
  return s_cargada;
}

// The QPointer clears itself when the window is deleted, so this turns false after descarga.
bool FrmMsg::loaded() { return !s_cargada.isNull(); }

// With no window loaded, data() is null and the delete does nothing.
void FrmMsg::descarga() { delete s_cargada.data(); }

void FrmMsg::rango(qint64 maximo) { m_escala.rango(pb, maximo); }
void FrmMsg::valor(qint64 actual) { m_escala.valor(pb, actual); }

void FrmMsg::mensaje(const QString& texto) {
  Label1->setText(texto);
  // repaint paints at once, without waiting for the event loop, so the text shows during a
  // blocking transfer.
  repaint();
}
