#pragma once
#include <QIcon>

class QWidget;

// The suite's common window set-up: the program icon, and the workstation's toolbar style on the
// controls "Pardix1", "TBarRep1" and "Util0011" (property "StyleBar") unless the window is the MDI frame
// (class "FRMMDI"). Each step that cannot be done is skipped.
void ConfiguraFormulario(QWidget* Frm);

// The program's icon ("ICONQUORVEL").
QIcon IconoPrograma();
