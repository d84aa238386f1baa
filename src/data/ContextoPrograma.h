#pragma once
#include <QString>

#include "platform/runtime/Currency.h"

// The program-wide state: written by the start-up sequence and the settings load, read everywhere else.
// It lives in the data layer, the lowest of the subsystems, so that every one of them (the data layer's
// own synonyms and server date included) reads the same object. Members keep the names the rest of the
// suite knows them by. Everything starts empty, 0 or false; a reset is one assignment:
// `gPrograma() = ContextoPrograma{}`.
struct ContextoPrograma {
  // Start-up sequence (InicializaSistema).
  qint32 gColorFondo{};         // background of the focused field (BGR), white until the settings load
  qint32 gColorLetra{};         // its text colour
  QString gEstacion;            // "COMPUTER|USER", upper case, at most 50 characters
  int gEstiloBarras{};          // toolbar style of the workstation
  QString gParametroAdicional;  // launch key "@ParametroAdicional"
  QString gMenu;                // launch key "@Menu"
  QString gUsuarioLogeado;      // the connection's user once connected
  QString gCaja;                // cash desk, "1" when the launch string names none
  qint16 gTimeOut{};            // command time-out in seconds
  QString gCadenaODBC;          // logon text of every report run: database and user, never the password
  QString gArchivoAyuda;        // the application's help file

  // Settings load (CargaConfiguracion): the configuration table and the user's row. What this program reads:
  QString gTablaConfiguracion;    // table Cfg reads; "TA_CONFIGURACION" when empty
  bool gConfiguracionIlegible{};  // the load found that table unreadable and said so once: Cfg then reads ""
  QString gCantidadDecimales;     // "CantidadDecimales", untrimmed (one blank when missing)
  bool gSSConfidencialidad{};     // "SS_CONFIDENCIALIDAD": restricted synonyms also for MV_ASIENTOS texts
  bool gUtilizarFechaDia{};       // "UTILIZARFECHADIA": the fixed operation date replaces the server's
  bool gMaderera{};               // "MADERERA": the print rows of a sale get the timber trade's measures
  QString gUNegocio;              // the user's business unit, "   1" when none (the no-screen summary)
  qint16 gCondIvaEmpresa{};       // "CONDIVAEMPRESA" or "CONDIVA", 1 when neither (the no-screen summary)
  QString gTopDefault;            // "Top_Default", "1000" when blank (the no-screen summary)

  // Kept for the suite's other programs: loaded as they load them, read by no code of this program.
  bool gMostrarStockenConsultas{};
  QString gTituloClientes;
  QString gTituloProveedores;
  QString gArchivoDocTareas;
  bool gExigeClaveConsultaLikeArticulos{};
  bool gUsaConsultaLike{};
  bool gUsaMultilesMonedas{};
  bool gUsaFacturaProforma{};
  bool gUsaCCosto{};
  bool gUsaStkStockUdKg{};
  QString gUnidadDeMedidaM3;
  QString gUnidadDeMedidaBL;
  QString gUnidadDeMedidaKG;
  qint16 gPeriodo{};
  bool gRazonSocialPorUneg{};
  bool gValidaCodigoBarra{};
  bool gModuloOrdenDeTrabajo{};
  bool gVModificaCPrecio{};
  bool gCModificaCPrecio{};
  QString gMadTiras;
  QString gMadP2;
  QString gMadML;
  QString gMadM2;
  QString gMadHojas;
  QString gMadMLP2;
  QString gMadM2P2;
  QString gMadMLM2;
  QString gCuentaCtroDist;
  rt::Currency gMaxDto{};
  rt::Currency gMaxDtoProforma{};
  bool gPideClaveStockNeg{};
  bool gPideClaveMarkUpBase{};
  bool gPideClaveLimiteCredito{};
  bool gSSBloqueoActivo{};
  bool gAsignacionAutomaticaDeLoteING{};
  bool gAsignacionAutomaticaDeLoteINGOP{};
};

// The one instance, created on first use and kept for the whole run.
ContextoPrograma& gPrograma();
