#include <QWidget>

#include "platform/suite/Utilidades.h"
#include "platform/ui/CalendarDialog.h"
#include "platform/ui/WindowLayoutStore.h"

void Utilidades::ElegirFecha(QString& Fecha) const { ui::chooseDate(Fecha); }

// A window that has never been placed opens centred on its parent, or on the screen it will show on.
void Utilidades::PreparaFormulario(QWidget* Ventana, bool) const {
  if (Ventana && !Ventana->isVisible()) ui::prepareWindow(Ventana);
}

void Utilidades::RestauraFormulario(QWidget* Ventana, const QString& Clave) const {
  if (Ventana) ui::WindowLayoutStore(ui::WindowLayoutStore::defaultPath()).restore(Ventana, Clave);
}

void Utilidades::GuardaFormulario(QWidget* Ventana, const QString& Clave) const {
  if (Ventana) ui::WindowLayoutStore(ui::WindowLayoutStore::defaultPath()).save(Ventana, Clave);
}
