#pragma once

class QWidget;

// Loads the skin the workstation user chose for the current database into the window's skin control
// `SkinFramework1` (made when the window has none) and applies it, to the window and to what the program
// opens later. A missing or broken skin leaves the window as it was and writes a log line.
void AplicaSkin(QWidget* Frm);
