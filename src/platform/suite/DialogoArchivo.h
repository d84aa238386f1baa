#pragma once
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The file-open dialog: Qt's own, prepared as the program's other file dialogs (ui::prepareFileDialog). Set
// Titulo, Filtro ("Texto|*.txt|Todos|*.*" in the platform's pairs, or Qt's own "Texto (*.txt);;Todos (*)")
// and IndiceFiltro (from 1); call MuestraAbrir; then read NombreArchivo ("" when nothing was chosen) and
// Cancelado. Cancelling never raises, whatever ErrorAlCancelar says.
class DialogoArchivo {
 public:
  QString Titulo;
  QString Filtro;
  int IndiceFiltro = 1;
  bool ErrorAlCancelar = false;
  // Several files may be chosen: NombreArchivo is then one full path, or, for two or more files, their
  // folder and their names separated by NUL characters (the platform's own form).
  bool MultiSeleccion = false;
  QString NombreArchivo;
  bool Cancelado = false;
  // Not empty: the kind of file chosen, under which the folder of the last choice is kept; the dialog starts
  // there (ui::startFolder) when NombreArchivo names no file to start from.
  QString CarpetaRecordada;

  void MuestraAbrir(QWidget* Padre = nullptr);

  // Replaces the dialog (tests): the function gets the dialog's settings and returns the chosen path, or
  // nullopt for Cancel. An empty function restores the window.
  using Chooser = std::function<std::optional<QString>(const DialogoArchivo&)>;
  static void setChooser(Chooser chooser);

  // Qt's filter text for a filter in the platform's "description|pattern|..." pairs (or Qt's own form).
  static QString qtFilter(const QString& Filtro);
};
