/*
 * Reads the skin setting stored in velqon.ini for the workstation user and current database
 * (default "4"), loads that skin into the window's skin control and applies it.
 */
#include "startup/AplicaSkin.h"

#include <QWidget>

#include "data/DB_Dll.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/ArchivoIni.h"
#include "platform/suite/Equipo.h"
#include "platform/suite/Utilidades.h"
#include "platform/ui/skins/SkinFramework.h"
#include "startup/EstilosSkin.h"

void AplicaSkin(QWidget* Frm) {
  if (!Frm) return;
  const QString seccion = SeccionSkin(gEquipo().NombreUsuario(), gDB().gDBName);
  const QString valor = gIni().LeeIni(QStringLiteral("velqon.ini"), seccion, QStringLiteral("Styles"), QStringLiteral("4"));
  const SkinElegido skin = SkinDeValor(valor);

  auto* control = Frm->findChild<ui::SkinFramework*>(QStringLiteral("SkinFramework1"));
  // Looked up by name first, so a second call reuses the window's control instead of adding
  // another.
  if (!control) {
    control = new ui::SkinFramework(Frm);
    control->setObjectName(QStringLiteral("SkinFramework1"));
  }
  // If the load fails, the window is returned untouched and the apply option is not set.
  if (!control->LoadSkin(gUtil().AgregaBarra(RutaAplicacion()) + skin.ruta, skin.archivoIni)) return;
  // Every window first, then this one: the window takes the sheet once, from the application.
  control->setApplyOptions(control->ApplyOptions() | 1);
  control->ApplyWindow(Frm);
}
