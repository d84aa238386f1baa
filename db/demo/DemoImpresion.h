#pragma once

class DemoDb;

// What printing reads: voucher types, report files, printer settings, the receipt that paid the demo
// invoice with its entry lines, and an accounting voucher with two entries.
bool CargaImpresionDemo(DemoDb& db);
