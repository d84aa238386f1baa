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
  QString gConnString;  // the program's connection string (gDB().gConnString: no password)
  QString gRutaMascaraConsultas;
  bool gUsarMascarasConsultas = false;
  bool UsaCantidades = false;
  QString CampoDevuelto;
  // Captions a clerk reads and widths for some columns of the next grid lookup (by field name); emptied,
  // as CampoDevuelto is, when the lookup ends.
  QList<ColumnaConsulta> Columnas;

  // Optional by-reference arguments are pointers (nullptr = not given). On return `CmpsDevueltos` has
  // been emptied and set to nothing, `CampoBusqueda` holds the search column used and `Where` the
  // condition as rewritten. Errors are passed over step by step; nothing is raised.
  void ConsultaSearch(const QString& sql, Coleccion* CmpsDevueltos = nullptr, const QString& Clave = QString(),
                      QString* CampoBusqueda = nullptr, QString* Where = nullptr, const QString& SentenciaOpcional = QString(),
                      bool TreeView = false, const QString& ValoresDefault = QString());

  bool UsaConsultaLIKE() const { return m_usaConsultaLIKE; }

  // Lists that need no database, shown in the grid window. CheckOpciones: each entry's first character
  // is its check flag ("1" checked), the rest its text; the checked texts come back in Valores and the
  // result is "". MenuOpciones: the chosen entry, "" when cancelled. ConsultaDesdeArchivo: the chosen
  // line of a text file, "" when cancelled or when the file does not exist (which it says).
  QString CheckOpciones(const QString& Titulo, const Coleccion& CmpsDevueltos, const QStringList& Opc);
  QString MenuOpciones(const QString& Titulo, const QStringList& Opc);
  QString ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo, const QString& Separador = QString());

 private:
  void muestraGrilla(const QString& S, Coleccion* CmpsDevueltos, const QString& Clave, const QString& CampoBusqueda,
                     const QString& ValoresDefault);
  void muestraArbol(const QString& S);
  void sinVentana();
  // Shows one option list; returns the window after it hid itself (nullptr when there is none).
  std::unique_ptr<VentanaConsultaGrilla> muestraLista(const QString& Titulo, const QStringList& filas, const QList<bool>& marcas,
                                                      bool casillas, int anchoLetras);

  bool m_usaConsultaLIKE = false;
};

// The program-wide instance, created on first use.
Lib_ClsCons3& gLibConsulta();
