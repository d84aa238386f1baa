#pragma once
#include <QString>

// The company name and CUIT to print for a business unit: the unit's own (v_ta_unidadNegocio) when it has
// a CUIT, otherwise the settings "NOMBRE" and "cuit". Values the caller passed stay when nothing replaces
// them. Errors reach the caller.
void DatosEmpresa(const QString& UNegocio, QString& RazonSocial, QString& Cuit);
