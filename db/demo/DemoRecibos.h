#pragma once

class DemoDb;

// Demo collection receipt and payment order with everything their print rows read: a receipt paid in cash,
// two cheques, a bank transfer and a card, with Ingresos Brutos and Ganancias withholdings, applied to three
// invoices, with a credit note printed together; a payment order to a supplier paying two purchase
// invoices with an own bank cheque and cash, with IVA, other and SUSS withholdings. Also the voucher types,
// banks, withholding accounts and settings they use. Deterministic; needs the demo accounts and documents.
bool CargaRecibosDemo(DemoDb& db);
