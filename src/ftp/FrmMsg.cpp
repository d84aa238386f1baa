#include "ftp/FrmMsg.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
QPointer<FrmMsg> g_frm;
}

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
  ftp::setBarraInteractiva(this);
}

FrmMsg::~FrmMsg() { ftp::setBarraInteractiva(nullptr); }

FrmMsg* FrmMsg::instance() {
  if (!g_frm) g_frm = new FrmMsg;
  return g_frm;
}

void FrmMsg::descarga() { delete g_frm.data(); }

void FrmMsg::rango(qint64 maximo) { m_escala.rango(pb, maximo); }
void FrmMsg::valor(qint64 actual) { m_escala.valor(pb, actual); }

void FrmMsg::mensaje(const QString& texto) {
  Label1->setText(texto);
  repaint();
}
