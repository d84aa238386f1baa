/*
 * Builds each voucher-type group once, as a function-local static returned by reference. The
 * variant groups are made from their base group by dropping or appending a type, so a change to a
 * base list carries over to its variants.
 */
#include "data/TiposComprobante.h"

namespace tipos {
namespace {

// The list is taken by value, so the base group's static list stays as it is; removeAll drops
// every equal entry (letter case counts).
QStringList sin(QStringList lista, const QString& tipo) {
  lista.removeAll(tipo);
  return lista;
}

}  // namespace

// Only `tc` is trimmed, and the entries are matched as stored, so " fc " is found in Ventas().
bool En(const QString& tc, const QStringList& lista) { return lista.contains(tc.trimmed(), Qt::CaseInsensitive); }

const QStringList& Ventas() {
  static const QStringList l{"OT", "PR", "RM", "FC", "FCE", "NC", "NCFP", "ND", "FP", "NP", "GF", "TK", "TKFC", "REC"};
  return l;
}

const QStringList& Compras() {
  static const QStringList l{"RMC", "OC", "FCC", "NCCP", "NCC", "LNCC", "NDC", "LNDC", "FPC"};
  return l;
}

const QStringList& ComprasPorCuenta() {
  static const QStringList l = sin(Compras(), QStringLiteral("OC"));
  return l;
}

const QStringList& ComprasDeFormulario() {
  static const QStringList l = sin(Compras(), QStringLiteral("NCCP"));
  return l;
}

const QStringList& ComprasConLiquidacion() {
  static const QStringList l = Compras() + QStringList{"LQCO"};
  return l;
}

const QStringList& Cobranzas() {
  static const QStringList l{"CB", "CBCT", "CBFP"};
  return l;
}

const QStringList& Pagos() {
  static const QStringList l{"PG", "OPG", "PGFP"};
  return l;
}

const QStringList& PagosYRetenciones() {
  static const QStringList l = Pagos() + QStringList{"IBR", "IVA", "GAN"};
  return l;
}

const QStringList& ConUnidadDeNegocio() {
  // Ventas() and Cobranzas() are joined with "OPG" and "PG" appended; none of the four lists
  // repeats another's types.
  static const QStringList l = Ventas() + Cobranzas() + QStringList{"OPG", "PG"};
  return l;
}

const QStringList& Terceros() {
  static const QStringList l{"T3", "LQ"};
  return l;
}

const QStringList& CierresDeCaja() {
  static const QStringList l{"@CJA"};
  return l;
}

}  // namespace tipos
