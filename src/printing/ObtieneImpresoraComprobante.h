#pragma once
#include <QString>

// The printer settings of a voucher type and letter for a workstation: its own row, else the general row
// (USUARIO Null). A blank `Usuario` becomes this workstation's "COMPUTER|user". With no row the printer is
// "" and the copies 0; lines and default destination keep what the caller passed.
void ObtieneImpresoraComprobante(const QString& TC, const QString& Letra, QString& Impresora, qint16& CantCopias, qint16& CantLineas,
                                 QString& DestinoDefault, QString& Usuario);

// A printer text "name|port" as name and port, both trimmed; "" gives two empty texts and a text without "|"
// is the printer name with an empty port.
struct ImpresoraPuerto {
  QString nombre, puerto;
};
ImpresoraPuerto SeparaImpresora(const QString& impresora);
