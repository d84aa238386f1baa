// messaging_hijo_filas <program folder> <TC> <IdComprobante> <wait ms>: a second copy of the program that
// builds the document's print rows on the folder's demo.db under this workstation's key, waiting at most
// the given time for the key. Exit 0 when it built them, 4 when the key stayed taken, 2 on any failure.
#include <QCoreApplication>

#include "AbreDemo.h"
#include "printdata/BloqueoEstacion.h"
#include "printdata/GeneraAuxiliarComprobantes.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 5) return 2;
  QString tc = QString::fromUtf8(argv[2]);
  const QString id = QString::fromUtf8(argv[3]);
  if (!AbreDemoDelHijo(argv[1])) return 2;
  const BloqueoEstacion clave(ClaveFilasComprobante(), QString::fromUtf8(argv[4]).toInt());
  if (!clave.tomado()) return 4;
  const ResultadoImpresion r = GeneraAuxiliarComprobantes(tc, id.left(4), id.mid(4, 8), id.mid(12, 1), QStringLiteral("0"), 3);
  return r.ok() && r.documentos > 0 ? 0 : 2;
}
