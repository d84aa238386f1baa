#include "startup/Dll_Display.h"

#include <QCoreApplication>

#include "platform/runtime/EventPump.h"
#include "startup/Lbf_CtrlDisplay.h"

// A banner kept until the end of the run may outlive the application object; its window goes with it then.
Dll_Display::~Dll_Display() {
  if (QCoreApplication::instance()) delete m_form.data();
}

Lbf_CtrlDisplay& Dll_Display::form() {
  if (!m_form) m_form = new Lbf_CtrlDisplay;
  return *m_form;
}

QString Dll_Display::TextoSinNulo(const rt::Value& v) { return v.isNull() ? QString() : v.toString(); }

void Dll_Display::CartelInicio(const QString& Titulo, bool PermiteCancelar) {
  Lbf_CtrlDisplay& f = form();
  f.setTitulo(Titulo);
  f.CmdDisplayCancelar->setVisible(PermiteCancelar);
  f.centrar();
  f.show();
  f.raise();
}

void Dll_Display::CartelMostrar(bool& Cancelado, const std::optional<rt::Value>& L1, const std::optional<rt::Value>& l2,
                                const std::optional<rt::Value>& l3) {
  Lbf_CtrlDisplay& f = form();
  const std::optional<rt::Value>* lineas[3] = {&L1, &l2, &l3};
  for (int i = 0; i < 3; ++i)
    if (lineas[i]->has_value()) f.LblCtrol[i]->setText(TextoSinNulo(**lineas[i]));
  f.repaint();
  Cancelado = f.CmdDisplayCancelar->text() == QLatin1String("Abortado");
  rt::DoEvents();
}

void Dll_Display::CartelCerrar() {
  if (!m_form) return;
  m_form->hide();
  delete m_form.data();
}

void Dll_Display::Siempre_Visible(bool valor) {
  Lbf_CtrlDisplay& f = form();
  if (f.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == valor) return;
  const QRect geometria = f.geometry();
  const bool visible = f.isVisible();
  f.setWindowFlag(Qt::WindowStaysOnTopHint, valor);  // hides the window when it was shown
  f.setGeometry(geometria);
  if (visible) f.show();
}

Dll_Display& gCartel() {
  // Never destroyed: its window may outlive the application object.
  static Dll_Display* cartel = new Dll_Display;
  return *cartel;
}
