/*
 * Builds the notification box of unattended FTP jobs and slides it in and out beside the task bar.
 * AvisoCaja, the default AvisoFTP, sends texts, showing and closing to the single box.
 * MuestraNotificacion reads the screen's task bar and asks colocaNotificacion for the side and
 * corner in twips. It converts these to pixels with kTw, then runs animaNotificacion, whose steps
 * change the height and refit the box from its anchored edge.
 */
#include "ftp/FrmNotificacionRecepcioon.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "ftp/AvisoFTP.h"
#include "platform/runtime/EventPump.h"
#include "platform/runtime/Twips.h"

namespace {
constexpr int kTw = rt::kTwipsPerPixel;

class AvisoCaja : public ftp::AvisoFTP {
 public:
  void textos(const QString& caption, const QString& titulo, const QString& info) override {
    auto* f = FrmNotificacionRecepcioon::instance();
    f->setWindowTitle(caption);
    f->LblTitulo->setText(titulo);
    // Job texts arrive with "\r\n" line ends; the label is given "\n" only.
    f->LblInfo->setText(QString(info).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    f->LblTitulo->repaint();
    f->LblInfo->repaint();
  }
  // Opacity 220 of 255, steps of 5 twips, and a target of 6375 by 2190 twips, the same size the
  // constructor gives the box.
  void muestra() override { MuestraNotificacion(FrmNotificacionRecepcioon::instance(), 0, 220, 5, 6375, 2190); }
  void cierra() override {
    // Checked first so that closing a box that was never shown does not build one just to close
    // it.
    if (FrmNotificacionRecepcioon::loaded()) MuestraNotificacion(FrmNotificacionRecepcioon::instance(), 1, 220, 5, 6375, 2190);
  }
};

ftp::AvisoFTP* g_aviso = nullptr;
}  // namespace

namespace ftp {
void setAviso(AvisoFTP* a) { g_aviso = a; }
AvisoFTP& aviso() {
  static AvisoCaja caja;  // holds nothing: every call goes to the box
  // An installed notice takes precedence; the static AvisoCaja is the fallback.
  return g_aviso ? *g_aviso : caja;
}
}  // namespace ftp

FrmNotificacionRecepcioon::FrmNotificacionRecepcioon()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("FrmNotificacionRecepcioon"));
  setWindowTitle(QStringLiteral("Recepcionando..."));
  // The box appears without taking the focus from the window the user works in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  LblTitulo = new QLabel(QStringLiteral("Recepcionando información de Puntos de Venta"), this);
  QFont f = LblTitulo->font();
  f.setBold(true);
  LblTitulo->setFont(f);
  LblInfo = new QLabel(QStringLiteral("..."), this);
  LblInfo->setWordWrap(true);
  pb = new QProgressBar(this);
  pb->setTextVisible(false);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(12, 10, 12, 10);
  l->addWidget(LblTitulo);
  l->addWidget(LblInfo, 1);
  l->addWidget(pb);
  // Twips to pixels: both sizes are divided by kTw, the twips in one pixel.
  resize(6375 / kTw, 2190 / kTw);
}

FrmNotificacionRecepcioon* FrmNotificacionRecepcioon::instance() {
  if (!s_cargada) s_cargada = new FrmNotificacionRecepcioon;
  return s_cargada;
}

bool FrmNotificacionRecepcioon::loaded() { return !s_cargada.isNull(); }

void FrmNotificacionRecepcioon::rango(qint64 maximo) { m_escala.rango(pb, maximo); }
void FrmNotificacionRecepcioon::valor(qint64 actual) { m_escala.valor(pb, actual); }

void MuestraNotificacion(QWidget* form, long cerrar, quint8 opacidad, int paso, int ancho, int alto) {
  if (!form) return;
  auto* caja = qobject_cast<FrmNotificacionRecepcioon*>(form);
  // A widget other than the box has no remembered side and is anchored at the bottom.
  ftp::LadoBarra lado = caja ? caja->lado : ftp::LadoBarra::Abajo;
  QScreen* pantalla = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  if (!pantalla) return;
  const QRect s = pantalla->geometry();
  const ftp::BarraTareas barra = ftp::barraDeLaPantalla(s, pantalla->availableGeometry());
  // The height in twips; the animation steps change this value.
  int altoTw = form->height() * kTw;
  // When closing with no task bar found, placement is skipped and the box shrinks from where it
  // stands.
  if (!cerrar || barra.existe) {
    const ftp::Colocacion c = ftp::colocaNotificacion(barra, s.width() * kTw, s.height() * kTw, ancho, alto, form->width() * kTw, altoTw);
    if (c.tamanoNuevo) form->resize(c.ancho / kTw, c.alto / kTw);
    altoTw = c.alto;
    if (c.mueve) {
      lado = c.lado;
      // Closing does not move the box; only the side is updated, so the shrink keeps the right
      // edge fixed.
      if (!cerrar) form->move(s.left() + c.left / kTw, s.top() + c.top / kTw);
    }
  }
  if (caja) caja->lado = lado;
  form->setWindowOpacity(opacidad / 255.0);
  // Both edges are read once, before the animation. Each step keeps one of them fixed: the top for
  // a bar above, the bottom otherwise.
  const int fondo = form->y() + form->height();
  const int arriba = form->y();
  auto aplica = [&] {
    rt::DoEvents();
    // DoEvents first lets the screen repaint between steps. The height is kept at 1 pixel or more,
    // so a shrink below zero still gives a valid geometry.
    const int h = std::max(1, altoTw / kTw);
    const int y = lado == ftp::LadoBarra::Arriba ? arriba : fondo - h;
    form->setGeometry(form->x(), y, form->width(), h);
  };
  if (cerrar) {
    ftp::animaNotificacion(altoTw, paso, true, aplica);
    form->hide();
    // Deleting clears s_cargada, so loaded() turns false and the next instance() builds a new box.
    delete form;
    return;
  }
  form->show();
  form->raise();
  ftp::animaNotificacion(altoTw, paso, false, aplica);
}
