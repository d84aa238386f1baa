#pragma once

class DemoDb;

// Demo sales documents with everything their print rows read: two invoices (one in pesos with batches, a
// customs batch, an other-concept line and header and footer notes; one in dollars with a task), a credit
// note, an order note and a delivery note made from it that leaves one line pending, and a work order with
// tasks and a task diary; currencies, the day's rates, articles and customs records. Deterministic.
bool CargaComprobantesDemo(DemoDb& db);
