// printdata_hijo <program folder> <TC> <IdComprobante> <rounds>: builds the document's print rows again and
// again on the folder's empresa.db and, holding the workstation key as a print would, checks that the rows
// of the key are exactly its document's. Exit 0 when every round saw only its own rows, 3 on a mix. Prints
// "ronda N" as each round starts, so a parent can kill it in the middle of a build.
#include <QCoreApplication>
#include <QTextStream>

#include "data/DB_Dll.h"
#include "printdata/BloqueoEstacion.h"
#include "printdata/GeneraAuxiliarComprobantes.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  if (argc != 5) return 2;
  qputenv("ZEN_APP_DIR", argv[1]);
  const QString tc = QString::fromUtf8(argv[2]), id = QString::fromUtf8(argv[3]);
  const int rondas = QString::fromUtf8(argv[4]).toInt();
  gDB().gServidor = QStringLiteral("SQLITE");
  gDB().gDBName = QStringLiteral("empresa.db");
  gDB().gUsuario = QStringLiteral("admin");
  gDB().OpenServerADODB(false, 3, QString(), true, false);
  if (!gDB().gOpenFlag) return 2;
  const QString clave = ClaveFilasComprobante();
  qint64 esperadas = -1;
  QTextStream out(stdout);
  for (int i = 0; i < rondas; ++i) {
    const BloqueoEstacion impresion(clave);
    out << "ronda " << i << Qt::endl;
    QString t = tc;
    const ResultadoImpresion r = GeneraAuxiliarComprobantes(t, id.left(4), id.mid(4, 8), id.mid(12, 1), QStringLiteral("0"), 3);
    if (!r.ok()) {
      err << r.fallas.join(QLatin1Char('\n')) << Qt::endl;
      return 2;
    }
    adodb::Recordset rs = gDB().gCnn.Execute(
        QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN IdComprobante = ? THEN 1 ELSE 0 END) FROM AUX_MV_CPTE WHERE Usuario = ?"),
        {rt::Value(id), rt::Value(clave)});
    const qint64 todas = rs.Fields(0).Value().toInt(), propias = rs.Fields(1).Value().toInt();
    if (esperadas < 0) esperadas = todas;
    if (todas != propias || todas != esperadas) {
      err << "round " << i << ": " << todas << " rows, " << propias << " of " << id << Qt::endl;
      return 3;
    }
  }
  return 0;
}
