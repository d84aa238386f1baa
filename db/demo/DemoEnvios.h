#pragma once

class DemoDb;

// Demo mailing rules (invoices and receipts sent at once, credit notes and payment orders through the
// shown window), which vouchers each contact receives, the accounts' own addresses, the customers' WhatsApp
// numbers and the coloured classifications. Needs the accounts and contacts. Deterministic.
bool CargaEnviosDemo(DemoDb& db);
