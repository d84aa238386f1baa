#pragma once
#include <QString>

// The company name and CUIT to print for a business unit: the unit's own (v_ta_unidadNegocio) when it has
// a CUIT, otherwise the settings "NOMBRE" and "cuit". Values the caller passed stay when nothing replaces
// them. Errors reach the caller.
void DatosEmpresa(const QString& UNegocio, QString& RazonSocial, QString& Cuit);

// The issuer printed on a voucher's paper and named in its QR: DatosEmpresa of the voucher's business unit
// (MV_CPTE.UNegocio) for the voucher types that carry one (tipos::ConUnidadDeNegocio), of no unit for the
// others. Both start empty. Errors reach the caller.
void DatosEmpresaComprobante(const QString& TC, const QString& IdComprobante, QString& RazonSocial, QString& Cuit);
