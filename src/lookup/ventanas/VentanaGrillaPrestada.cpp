/*
 * Lends a kept grid lookup window to each lookup and takes it back afterwards. prestaVentanaGrilla
 * picks the parent from the active window and either reuses the kept window, moving it under that
 * parent, or makes a new one. The destructor resets and keeps a window that has a parent while no
 * window is kept, and deletes it otherwise. Each forwarded call copies this object's lookup
 * variables into the window, runs the call, and copies them back, even when the call throws.
 */
#include "lookup/ventanas/VentanaGrillaPrestada.h"

#include <QApplication>

std::unique_ptr<VentanaConsultaGrilla> prestaVentanaGrilla() {
  QWidget* padre = QApplication::activeWindow();
  Lib_FrmCons3* v = VentanaGrillaPrestada::s_guardada.data();
  // Right after a lookup closes, its hidden window can still be the active one for a moment: the new
  // lookup then belongs to the program window that one was opened over.
  if (v && padre && (padre == v || v->isAncestorOf(padre))) padre = v->parentWidget();
  // A window with no parent is never kept: the destructor deletes it.
  if (!padre) return std::make_unique<VentanaGrillaPrestada>(new Lib_FrmCons3(nullptr));
  // The kept window leaves the slot, so a lookup opened meanwhile cannot get the same one.
  VentanaGrillaPrestada::s_guardada.clear();
  if (!v) v = new Lib_FrmCons3(padre);
  else if (v->parentWidget() != padre) v->setParent(padre, v->windowFlags());
  return std::make_unique<VentanaGrillaPrestada>(v);
}

VentanaGrillaPrestada::VentanaGrillaPrestada(Lib_FrmCons3* ventana) : m_ventana(ventana) {}

VentanaGrillaPrestada::~VentanaGrillaPrestada() {
  if (!m_ventana) return;  // its parent window closed and took it along
  if (m_ventana->parentWidget() && !s_guardada) {
    m_ventana->Reinicia();
    s_guardada = m_ventana;
  } else {
    delete m_ventana.data();
  }
}

template <class F>
void VentanaGrillaPrestada::enLaVentana(F&& f) {
  if (!m_ventana) return;
  // Only the VentanaConsultaGrilla part is copied, putting the lookup's settings into the window
  // before the call.
  static_cast<VentanaConsultaGrilla&>(*m_ventana) = static_cast<const VentanaConsultaGrilla&>(*this);
  struct Devuelve {
    VentanaGrillaPrestada& p;
    ~Devuelve() {
      // Skipped when the window was destroyed during the call.
      if (p.m_ventana) static_cast<VentanaConsultaGrilla&>(p) = static_cast<const VentanaConsultaGrilla&>(*p.m_ventana);
    }
  } devuelve{*this};
  f(*m_ventana);
}

void VentanaGrillaPrestada::DesmarcaTodas() {
  enLaVentana([](Lib_FrmCons3& v) { v.DesmarcaTodas(); });
}

void VentanaGrillaPrestada::MuestraModal() {
  enLaVentana([](Lib_FrmCons3& v) { v.MuestraModal(); });
}

void VentanaGrillaPrestada::Descarga() {
  enLaVentana([](Lib_FrmCons3& v) { v.Descarga(); });
}

void VentanaGrillaPrestada::ListaOpciones(const QString& Titulo, const QStringList& filas, const QList<bool>& marcas, bool casillas,
                                          int anchoLetras) {
  enLaVentana([&](Lib_FrmCons3& v) { v.ListaOpciones(Titulo, filas, marcas, casillas, anchoLetras); });
}
