#pragma once

class DemoDb;

// The demo company: its settings (name, address, CUIT, tax condition...), business units, users
// ("admin" with the administrator flag, "ana" restricted), menu entries and the tasks granted to each user.
bool CargaEmpresaDemo(DemoDb& db);

// The CUIT of the demo company.
inline constexpr char kCuitEmpresaDemo[] = "30-71482365-1";
