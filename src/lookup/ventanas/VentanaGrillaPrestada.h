#pragma once
#include <QPointer>
#include <memory>

#include "lookup/VentanasConsulta.h"
#include "lookup/ventanas/Lib_FrmCons3.h"

// A grid lookup window lent to one lookup. Building the window's widgets costs as much as reading ten
// thousand rows, so when the lookup is done the window goes back, emptied and put back as it was when new,
// and the next lookup opened from the same program window gets it again. Only a window that has a parent is
// kept: it then lives no longer than the window it belongs to.
class VentanaGrillaPrestada final : public VentanaConsultaGrilla {
  friend std::unique_ptr<VentanaConsultaGrilla> prestaVentanaGrilla();

 public:
  explicit VentanaGrillaPrestada(Lib_FrmCons3* ventana);
  ~VentanaGrillaPrestada() override;  // gives the window back

  void DesmarcaTodas() override;
  void MuestraModal() override;
  void Descarga() override;
  void ListaOpciones(const QString& Titulo, const QStringList& filas, const QList<bool>& marcas, bool casillas, int anchoLetras) override;

  Lib_FrmCons3* ventana() const { return m_ventana; }

 private:
  // The lookup sets and reads the variables of this object; the window acts on its own copy of them.
  template <class F>
  void enLaVentana(F&& f);

  QPointer<Lib_FrmCons3> m_ventana;
  static inline QPointer<Lib_FrmCons3> s_guardada;  // the window given back by the last lookup, hidden
};

// A window for the next lookup, over the program's active window: the one kept from the last lookup when
// there is one, else a new one.
std::unique_ptr<VentanaConsultaGrilla> prestaVentanaGrilla();
