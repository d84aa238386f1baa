#pragma once
#include <QString>

class DemoDb;

// The accounts of the demo company: the chart's own accounts (cash, banks, withholdings) and a few hundred
// customers and suppliers with Argentine names, CUITs, addresses and phones. Deterministic: the same
// rows every time.
bool CargaCuentasDemo(DemoDb& db, int clientes = 260, int proveedores = 60);

// A CUIT "PP-NNNNNNNN-D" with its check digit; `prefijo` 20/27 (persons) or 30/33 (companies).
// Empty when the number has no valid check digit under that prefix.
QString CuitConDigito(int prefijo, int numero);
