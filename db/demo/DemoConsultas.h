#pragma once

class DemoDb;

// What the demo's lookups show: customers and suppliers over the demo accounts, their contacts and mail
// addresses, sellers, technicians, tasks, warehouses, three levels of article families, cost centres,
// positions, maintenance items and articles with stock and eight prices. Needs the accounts loaded first.
// Deterministic: the same rows every time.
bool CargaConsultasDemo(DemoDb& db);
