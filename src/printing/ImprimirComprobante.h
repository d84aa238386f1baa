#pragma once
#include <QString>
#include <QStringList>

// Prints a voucher through the report runner: the report files of its type, family and workstation, its
// header formulas and selection, its printer and copies with their labels ("ORIGINAL", "DUPLICADO",
// "TRIPLICADO"), the payment footer of invoices; accounting-only vouchers print their entries instead and
// vouchers whose default destination names the order printer go there. Failures go to the central error
// dialog under "ImprimirComprobante" (Retry repeats the step, Ignore goes on, anything else leaves).
// `Seleccion`, `Destino` and `EsContable` come back as the print left them.
void ImprimirComprobante(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, const QString& ClaveReporte,
                         QStringList& Orden, QString& Seleccion, const QStringList& FormulasAdicionales, int& Destino,
                         bool SinFiltroComprobante, const QString& Fecha, const QString& Formulario, bool& EsContable, bool UnaCopia);

// The program name of the suite's deferred-printing program (program configuration key
// "programa_impresion_diferida"), which alone prints vouchers meant for the fiscal printer.
QString ProgramaImpresionDiferida();
