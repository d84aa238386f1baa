#pragma once
#include <QString>

#include "lookup/VentanasConsulta.h"
#include "platform/runtime/Value.h"

// The entry point of every lookup. A caller sets CampoDevuelto (and Checks for a multi-select,
// UsaCantidades for quantities), calls ConsultaSearch with a table or view name or a SELECT statement, and
// reads ValorDevuelto (single pick, "" when cancelled), Valores and Cantidades (test for nothing first).
// Table names are resolved through the query-mask file when gUsarMascarasConsultas is set, else from the
// table's own columns; statements go to the window as they stand.
class Lib_ClsCons3 {
 public:
  // Reads the stock colours, "MostrarStockenConsultas" and "UsaConsultaLike" from the settings, once.
  Lib_ClsCons3();

  rt::Value StkNivel1, StkNivel2, StkNivel3, StkNivel4;
  QString MuestraStock;
  Coleccion CmpsDevueltos;  // kept for callers; ConsultaSearch uses its own argument
  Coleccion Valores;
  Coleccion Cantidades;
  bool Checks = false;
  rt::Value ValorDevuelto;
  QString gConnString;  // holds the password: never log it
  QString gRutaMascaraConsultas;
  bool gUsarMascarasConsultas = false;
  bool UsaCantidades = false;
  QString CampoDevuelto;

  // Optional by-reference arguments are pointers (nullptr = not given). On return `CmpsDevueltos` has
  // been emptied and set to nothing, `CampoBusqueda` holds the search column used and `Where` the
  // condition as rewritten. Errors are passed over step by step; nothing is raised.
  void ConsultaSearch(const QString& sql, Coleccion* CmpsDevueltos = nullptr, const QString& Clave = QString(),
                      QString* CampoBusqueda = nullptr, QString* Where = nullptr,
                      const QString& SentenciaOpcional = QString(), bool TreeView = false,
                      const QString& ValoresDefault = QString());

  bool UsaConsultaLIKE() const { return m_usaConsultaLIKE; }

 private:
  void muestraGrilla(const QString& S, Coleccion* CmpsDevueltos, const QString& Clave, const QString& CampoBusqueda,
                     const QString& ValoresDefault);
  void muestraArbol(const QString& S);
  void sinVentana();

  bool m_usaConsultaLIKE = false;
};

// The program-wide instance, created on first use.
Lib_ClsCons3& gLibConsulta();
