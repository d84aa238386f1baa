/*
 * Builds the progress banner window: a bold title, a square icon label, three centred text lines
 * and a centred Cancel button in nested layouts, all painted over a rounded, bordered box. A 100
 * ms timer steps the icon through twelve pre-drawn spinner frames that every instance shares, and
 * frameMostrado reports the 1-based frame on show. Cancel only relabels its own button to
 * "Abortado".
 */
#include "startup/Lbf_CtrlDisplay.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace {
const char* const kCancelar = "&Cancelar";
constexpr int kIcono = 40;
}  // namespace

Lbf_CtrlDisplay::Lbf_CtrlDisplay(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {  // above other windows only through Siempre_Visible
  setObjectName(QStringLiteral("Lbf_CtrlDisplay"));
  setWindowTitle(QStringLiteral("Procesando Datos"));
  // Showing the banner does not take focus from the window the user is working in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowOpacity(kOpacidad);

  m_titulo = new QLabel(windowTitle(), this);
  QFont tf = m_titulo->font();
  tf.setBold(true);
  tf.setPointSizeF(tf.pointSizeF() * 1.1);
  m_titulo->setFont(tf);

  Image1 = new QLabel(this);
  Image1->setFixedSize(kIcono, kIcono);

  auto* lineas = new QVBoxLayout;
  lineas->setSpacing(2);
  for (int i = 0; i < 3; ++i) {
    LblCtrol[i] = new QLabel(this);
    LblCtrol[i]->setObjectName(QStringLiteral("LblCtrol_%1").arg(i));
    LblCtrol[i]->setAlignment(Qt::AlignCenter);
    LblCtrol[i]->setMinimumWidth(260);
    lineas->addWidget(LblCtrol[i]);
  }

  CmdDisplayCancelar = new QPushButton(QString::fromLatin1(kCancelar), this);
  CmdDisplayCancelar->setObjectName(QStringLiteral("CmdDisplayCancelar"));
  connect(CmdDisplayCancelar, &QPushButton::clicked, this, &Lbf_CtrlDisplay::CmdDisplayCancelar_Click);

  auto* cuerpo = new QHBoxLayout;
  cuerpo->addWidget(Image1, 0, Qt::AlignVCenter);
  cuerpo->addLayout(lineas, 1);

  auto* boton = new QHBoxLayout;
  boton->addStretch();
  boton->addWidget(CmdDisplayCancelar);
  boton->addStretch();

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(18, 14, 18, 14);
  raiz->setSpacing(10);
  raiz->addWidget(m_titulo, 0, Qt::AlignHCenter);
  raiz->addLayout(cuerpo);
  raiz->addLayout(boton);

  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, &Lbf_CtrlDisplay::Timer1_Timer);

  Form_Load();
}

void Lbf_CtrlDisplay::Form_Load() {
  CmdDisplayCancelar->setText(QString::fromLatin1(kCancelar));
  // Frame 0 stays on show until the first tick, and m_mostrado 1 matches it because frames are
  // counted from 1.
  Image1->setPixmap(ImageList1().at(0));
  m_frame = 0;
  m_mostrado = 1;
  // The minimum width is set before centrar so that adjustSize measures the final size.
  setMinimumWidth(340);
  centrar();
  Timer1->start();
}

void Lbf_CtrlDisplay::centrar() {
  adjustSize();
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect area = s->availableGeometry();
    // Example: with an available area of 1920x1040 at the origin and a 340x150 window, the window
    // moves to x = 790, y = 445.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
}

void Lbf_CtrlDisplay::setTitulo(const QString& titulo) {
  setWindowTitle(titulo);
  m_titulo->setText(titulo);
}

QString Lbf_CtrlDisplay::titulo() const { return m_titulo->text(); }

// Only the caption changes. The timer and the window stay as they are.
void Lbf_CtrlDisplay::CmdDisplayCancelar_Click() { CmdDisplayCancelar->setText(QStringLiteral("Abortado")); }

void Lbf_CtrlDisplay::Timer1_Timer() {
  // After the increment m_frame runs from 1 to 12, so at(m_frame - 1) indexes 0 to 11. It is reset
  // to 0 at 12 so the next tick shows frame 1 again.
  ++m_frame;
  m_mostrado = m_frame;
  Image1->setPixmap(ImageList1().at(m_frame - 1));
  if (m_frame == kFrames) m_frame = 0;
}

void Lbf_CtrlDisplay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(palette().color(QPalette::Mid), 1));
  p.setBrush(palette().color(QPalette::Window));
  // The half-pixel inset keeps the 1-pixel antialiased border inside the widget instead of clipped
  // at its edges.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

// Twelve frames of a spinner: one spoke lit per frame, the ones behind it fading.
const QVector<QPixmap>& Lbf_CtrlDisplay::ImageList1() {
  // Built on the first call and shared afterwards. QPixmap needs a QGuiApplication to exist by
  // then.
  static const QVector<QPixmap> frames = [] {
    QVector<QPixmap> v;
    for (int f = 0; f < kFrames; ++f) {
      QPixmap pm(kIcono, kIcono);
      pm.fill(Qt::transparent);
      QPainter p(&pm);
      p.setRenderHint(QPainter::Antialiasing);
      p.translate(kIcono / 2.0, kIcono / 2.0);
      for (int s = 0; s < kFrames; ++s) {
        // age is how many steps spoke s lags the lit one. For f = 2: s = 0 gives age 2 and alpha
        // 0.75, while s = 3 gives age 11, and 1 - 11/8 = -0.375 is raised to 0.15.
        const int age = (f - s + kFrames) % kFrames;
        QColor c(30, 100, 180);
        c.setAlphaF(std::max(0.15, 1.0 - age / 8.0));
        p.setPen(QPen(c, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.save();
        p.rotate(s * 360.0 / kFrames);
        // Each spoke runs from 8.8 to 16.8 px from the centre of the 40 px icon.
        p.drawLine(QPointF(0, -kIcono * 0.22), QPointF(0, -kIcono * 0.42));
        p.restore();
      }
      v.append(pm);
    }
    return v;
  }();
  return frames;
}
