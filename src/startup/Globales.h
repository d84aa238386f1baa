#pragma once
#include <QString>

#include "platform/runtime/Currency.h"

// Program-wide state written by the start-up sequence and the settings load and read everywhere else.
// Everything starts empty, 0 or false; InicializaSistema and CargaConfiguracion fill it once per run.

// Start-up sequence.
extern qint32 gColorFondo;           // background of the focused field (BGR), white until the settings load
extern qint32 gColorLetra;           // its text colour
extern QString gEstacion;            // "COMPUTER|USER", upper case, at most 50 characters
extern int gEstiloBarras;            // toolbar style of the workstation
extern QString gParametroAdicional;  // launch key "@ParametroAdicional"
extern QString gMenu;                // launch key "@Menu"
extern QString gUsuarioLogeado;      // the connection's user once connected
extern QString gCaja;                // cash desk, "1" when the launch string names none
extern qint16 gTimeOut;              // command time-out in seconds
extern QString gCadenaODBC;          // ODBC string of every report run; holds the password: never log it
extern QString gArchivoAyuda;        // the application's help file

// Settings store and load (configuration table and the user's row). gSSConfidencialidad and
// gUtilizarFechaDia belong to the data layer (data/AjustesDatos.h).
extern QString gTablaConfiguracion;  // table Cfg reads; "TA_CONFIGURACION" when empty
extern QString gCantidadDecimales;   // "CantidadDecimales", untrimmed (one blank when missing)
extern bool gMostrarStockenConsultas;
extern QString gTituloClientes;
extern QString gTituloProveedores;
extern QString gArchivoDocTareas;
extern bool gExigeClaveConsultaLikeArticulos;
extern bool gUsaConsultaLike;
extern bool gUsaMultilesMonedas;
extern bool gUsaFacturaProforma;
extern bool gUsaCCosto;
extern bool gUsaStkStockUdKg;
extern QString gUNegocio;
extern QString gUnidadDeMedidaM3;
extern QString gUnidadDeMedidaBL;
extern QString gUnidadDeMedidaKG;
extern qint16 gPeriodo;
extern bool gRazonSocialPorUneg;
extern bool gValidaCodigoBarra;
extern bool gModuloOrdenDeTrabajo;
extern bool gVModificaCPrecio;
extern bool gCModificaCPrecio;
extern bool gMaderera;
extern QString gMadTiras;
extern QString gMadP2;
extern QString gMadML;
extern QString gMadM2;
extern QString gMadHojas;
extern QString gMadMLP2;
extern QString gMadM2P2;
extern QString gMadMLM2;
extern QString gCuentaCtroDist;
extern rt::Currency gMaxDto;
extern rt::Currency gMaxDtoProforma;
extern bool gPideClaveStockNeg;
extern bool gPideClaveMarkUpBase;
extern bool gPideClaveLimiteCredito;
extern bool gSSBloqueoActivo;
extern bool gAsignacionAutomaticaDeLoteING;
extern bool gAsignacionAutomaticaDeLoteINGOP;
extern qint16 gCondIvaEmpresa;
extern QString gTopDefault;

// Puts every global above back to its first value (tests run the start-up more than once per process).
void ReiniciaGlobales();
