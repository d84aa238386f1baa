#include "startup/ConfiguraFormulario.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

#include "data/ContextoPrograma.h"
#include "platform/runtime/EventPump.h"

namespace {

QIcon dibujaIcono() {
  QIcon icono;
  for (const int lado : {16, 32, 48, 64}) {
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, lado);
    g.setColorAt(0, QColor(0x3c, 0x7f, 0xb1));
    g.setColorAt(1, QColor(0x15, 0x42, 0x8b));
    QPainterPath marco;
    marco.addRoundedRect(QRectF(0.5, 0.5, lado - 1, lado - 1), lado / 5.0, lado / 5.0);
    p.fillPath(marco, g);
    // A stylised "Z": two bars joined by a diagonal.
    const qreal m = lado * 0.24, w = lado - 2 * m, t = qMax<qreal>(1.5, lado * 0.11);
    QPainterPath z;
    z.moveTo(m, m);
    z.lineTo(m + w, m);
    z.lineTo(m, m + w);
    z.lineTo(m + w, m + w);
    p.setPen(QPen(Qt::white, t, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(z);
    p.end();
    icono.addPixmap(pm);
  }
  return icono;
}

}  // namespace

// Drawn once: every window shares the one icon, so the window system's scaled copies of it are cached once,
// not again for each window a run opens (an unattended mailing opens one a voucher). Kept to the end of the
// process, past the application object its pixmaps belong to.
QIcon IconoPrograma() {
  static const QIcon* const icono = new QIcon(dibujaIcono());
  return *icono;
}

void ConfiguraFormulario(QWidget* Frm) {
  if (!Frm) return;
  Frm->setWindowIcon(IconoPrograma());
  if (Frm->windowIcon().isNull()) Frm->setWindowIcon(QIcon(QStringLiteral("quorvel.ico")));
  if (QString::fromLatin1(Frm->metaObject()->className()).compare(QStringLiteral("FRMMDI"), Qt::CaseInsensitive) == 0) return;
  for (const char* nombre : {"Pardix1", "TBarRep1", "Util0011"}) {
    if (QObject* barra = Frm->findChild<QObject*>(QString::fromLatin1(nombre))) barra->setProperty("StyleBar", gPrograma().gEstiloBarras);
  }
  rt::DoEvents();
}
