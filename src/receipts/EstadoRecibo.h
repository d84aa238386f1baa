#pragma once
#include <QString>

#include "platform/adodb/Recordset.h"
#include "platform/runtime/Currency.h"
#include "printdata/EscritorAux.h"
#include "printdata/FilaAux.h"

// One build of a receipt's or payment order's print rows: its key, settings and accounts, the two source
// recordsets, the row being written and the running totals that become the report parameters.
struct EstadoRecibo {
  explicit EstadoRecibo(EscritorAux& escritor) : db(escritor) {}
  EscritorAux& db;

  QString clave;    // workstation key of the rows
  QString tc;       // type code as the caller passed it
  QString tcAncho;  // the same fitted to four characters, as the voucher tables store it
  QString sucursal, numero, letra;
  QString cuenta;  // the payment order's own account ("" for receipts)
  bool incluirCuitLibrador = false;
  QString cuentaRetIVA, cuentaRetIB, cuentaRetGan, cuentaDescuento;

  adodb::Recordset aplicaciones, asientos;
  bool aplicacionesGuian = true;
  FilaAux fila;

  rt::Currency importeCpte, importeAplicado, importeSaldo, mediosDePago;
  rt::Currency retGanancias, retIVA, retOtras, retIBrutos, retSUSS, descuentos;
  QString concepto;
  QString descripcionMedio;

  QString idComprobante() const { return sucursal + numero + letra; }
  // The payment order's account filter of the look-ups (" AND CUENTA = ?"), empty for a receipt.
  QString filtroCuenta() const;
  QVector<rt::Value> conCuenta(QVector<rt::Value> parametros) const;
  // A new row of kind `tipo` with the key columns set.
  FilaAux nuevaFila(const QString& tipo = QStringLiteral("1")) const;
};

// The text of a column of the row being written ("" when unset or Null).
QString textoFila(const FilaAux& fila, const QString& columna);
// An amount as the report prints it: the company's decimals, regional separator, no grouping.
QString importeImpreso(const QString& texto);
// An amount with two decimals, as the payment lines print it ("1234,50", "-12,00").
QString importeMedio(const rt::Currency& importe);

// The steps of a build.
void MitadAplicada(EstadoRecibo& r);                  // left half of the current row from the current application
void ArmaMedioDePago(EstadoRecibo& r);                // right half from the current entry line, or nothing
void LineaChequeBanco(EstadoRecibo& r);               // cheque, bank or debit line
void LineaTarjeta(EstadoRecibo& r);                   // card line
QStringList ParametrosRecibo(const EstadoRecibo& r);  // the 11 report parameters
