#pragma once
#include <QString>
#include <QVector>
#include <functional>

#include "platform/adodb/Recordset.h"
#include "platform/runtime/Value.h"
#include "printdata/EscritorAux.h"
#include "printdata/FilaAux.h"

// What the steps of one document's print rows share: the build's settings, the document's key and row, and
// the statements of the build.
struct ContextoComprobante {
  ContextoComprobante(EscritorAux& escritor, QString claveFilas) : db(escritor), clave(std::move(claveFilas)) {}
  EscritorAux& db;
  QString clave;  // workstation key of the rows
  QString tc;     // type code fitted to four characters
  QString sucursal, numero, letra;
  qint64 complemento = 0;
  adodb::Recordset* documento = nullptr;  // standing on the document's V_MV_CPTE row
  QString cae;
  QString moneda;         // currency code, "1" for the local one
  qint64 codigoAfip = 0;  // the tax authority's voucher-type code (0 when none)
  QString logo;           // "NO", "IZ" or "CE"
  bool ocultaImportesOT = false;
  QString idTarea;
  qint16 lineasTitulo = 0;

  QString idComprobante() const { return sucursal + numero + letra; }
  // The type code without its padding, for comparisons.
  QString tipo() const { return tc.trimmed(); }
  bool esTipo(const QString& t) const { return tipo().compare(t, Qt::CaseInsensitive) == 0; }
  // " WHERE TC = ? AND IDCOMPROBANTE = ? AND IDCOMPLEMENTO = ?" with its values.
  QString filtro() const;
  QVector<rt::Value> parametros() const;
  // A row of `tipo` with the key columns set.
  FilaAux fila(const QString& tipo) const;
  // A field of the document's row as text ("" for Null or a missing field).
  QString campo(const QString& nombre) const;
  rt::Value valorCampo(const QString& nombre) const;
  // A field that holds a number, as a number (campos::Numero); Empty when there is no document row.
  rt::Value numeroCampo(const QString& nombre) const;
  // The section title band: LineasTitulo rows (at least one), the title on the middle one.
  void bandaTitulo(const QString& titulo);
  // Runs one step or one row; a run-time error in it is noted and the build goes on after it.
  void protegido(const QString& paso, const std::function<void()>& cuerpo);
};

// Field reads of a recordset's current row: text ("" for Null); value (Empty when the field is missing).
QString textoDe(adodb::Recordset& rs, const QString& nombre);
rt::Value valorDe(adodb::Recordset& rs, const QString& nombre);

// True when the document's currency code can name its rate column (MONEDA<code>): digits only.
bool MonedaConColumnaDeTasa(const QString& moneda);
// The day's latest rate of the document's currency as TA_COTIZACION holds it; Null when the day has none or
// the table has no column for the currency or the code can name none (MonedaConColumnaDeTasa).
rt::Value CotizacionDelDia(ContextoComprobante& c, const QString& paso, const QDate& dia);

// What the paper prints of the document beside its lines (letter, currency and the day's rate, net and IVA
// by rate where the company's view has them, the authorisation's due date), into its header row.
void ResumenEnCabecera(ContextoComprobante& c, FilaAux& cabecera, const QString& nombreMoneda, const rt::Value& vencimientoCAE);

// The steps, in print order after the header row.
void PasoQR(ContextoComprobante& c);
void PasoTareas(ContextoComprobante& c);
void PasoArticulos(ContextoComprobante& c);
void PasoPendientesNP(ContextoComprobante& c);
void PasoObservaciones(ContextoComprobante& c);
