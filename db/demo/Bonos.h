#pragma once

struct sqlite3;

// Demo voucher booklets (MV_BONOS) over the customer accounts already in MA_CUENTAS (codes "C....";
// generated codes when there are none): `cantidad` booklets across accounts and two years of load dates,
// in all five states (pending, invoiced, received, cancelled, cancelled after being invoiced).
// Deterministic. Runs inside the caller's transaction; false when a statement fails.
bool CargaBonosDemo(sqlite3* db, int cantidad = 3000);
