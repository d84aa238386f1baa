#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/runtime/Value.h"

// How the lookup class talks to its two windows, so that everything but the window itself runs without a
// screen. A lookup takes a window from the installed factory (new, or one that looks and acts as new) and then:
//   1. sets the window's public variables below;
//   2. (grid, multi-select only) calls DesmarcaTodas(), which loads the window and runs its query;
//   3. calls MuestraModal(), which returns once the user accepted or cancelled and the window hid itself;
//   4. reads ValorDevuelto, Valores (and, from the grid, Cantidades);
//   5. (grid) calls Descarga() and drops the window.
// A window never deletes itself; accepting or cancelling only hides it.

// A collection of values shared by reference; nullptr is "nothing".
using Coleccion = std::shared_ptr<QList<rt::Value>>;
inline Coleccion nuevaColeccion() { return std::make_shared<QList<rt::Value>>(); }

// A caller's caption and width for one column of a grid lookup, found by its field name (any case). The
// field name stays what the lookup returns and searches by; only the header shows the caption.
struct ColumnaConsulta {
  QString campo;
  QString titulo;  // "" keeps the field name
  int letras = 0;  // width in letters "X" (saved widths still win); 0 keeps the field's own
};

class VentanaConsultaGrilla {
 public:
  virtual ~VentanaConsultaGrilla() = default;

  // --- set by the lookup class before the window loads
  rt::Value StkNivel1, StkNivel2, StkNivel3, StkNivel4;  // stock-level colours
  QString MuestraStock;                                  // setting "MostrarStockenConsultas" as read
  bool CfgUsaConsultaLIKE = false;
  bool OrdenarPorLwv = false;  // the statement has no ORDER BY: the list sorts itself
  QString FiltroInicial;       // first search box's initial text
  QString CampoBusqueda;       // search and sort column
  QString sql;                 // the statement of the rows
  QString gConnString;
  QString CampoDevuelto;            // column whose value comes back in ValorDevuelto
  bool CheckBoxes = false;          // multi-select
  bool UsaCantidades = false;       // quantity column
  QString ValoresDefault;           // values pre-checked
  Coleccion CmpsDevueltos;          // further columns whose values come back in Valores
  QList<ColumnaConsulta> Columnas;  // captions and widths the caller gives some columns
  bool GrabarCfg = false;           // save the column widths on unload
  bool UsarUDBC = false;

  // --- results, read after MuestraModal
  rt::Value ValorDevuelto;  // "" when cancelled
  Coleccion Valores;        // created by the window when it loads
  Coleccion Cantidades;     // created by the window when it loads

  // Clears the check mark of every row (loads the window first when needed).
  virtual void DesmarcaTodas() = 0;
  // Shows the window modally; returns when it has hidden itself.
  virtual void MuestraModal() = 0;
  // Unloads the window (saves the column widths when GrabarCfg is set).
  virtual void Descarga() = 0;
  // Loads the window with no statement and shows `filas` as its one column titled `Titulo` (the value that
  // comes back), checked where `marcas` says when `casillas` is set; the window is `anchoLetras` wide.
  // Windows that show no option lists (test doubles) leave it as it is.
  virtual void ListaOpciones(const QString& Titulo, const QStringList& filas, const QList<bool>& marcas, bool casillas, int anchoLetras) {
    Q_UNUSED(Titulo);
    Q_UNUSED(filas);
    Q_UNUSED(marcas);
    Q_UNUSED(casillas);
    Q_UNUSED(anchoLetras);
  }
};

class VentanaConsultaArbol {
 public:
  virtual ~VentanaConsultaArbol() = default;

  // --- set by the lookup class before the window loads
  QString sql;
  QString CampoDevuelto;
  bool CheckBoxes = false;

  // --- results, read after MuestraModal
  rt::Value ValorDevuelto;
  Coleccion Valores;

  virtual void MuestraModal() = 0;
};

using FabricaVentanaGrilla = std::function<std::unique_ptr<VentanaConsultaGrilla>()>;
using FabricaVentanaArbol = std::function<std::unique_ptr<VentanaConsultaArbol>()>;

// Installs the window factories (the program installs the real windows; tests install their own).
// An empty function removes one; a lookup that needs a missing window says so and returns as cancelled.
void setVentanasConsulta(FabricaVentanaGrilla grilla, FabricaVentanaArbol arbol);
std::unique_ptr<VentanaConsultaGrilla> nuevaVentanaGrilla();  // nullptr when none is installed
std::unique_ptr<VentanaConsultaArbol> nuevaVentanaArbol();    // nullptr when none is installed
