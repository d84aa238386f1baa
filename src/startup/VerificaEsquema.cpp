#include "startup/VerificaEsquema.h"

#include <QSet>

#include "data/DB_Dll.h"
#include "platform/adodb/Recordset.h"
#include "platform/runtime/Prompt.h"

QStringList TablasNecesarias() {
  return {QStringLiteral("TA_CONFIGURACION"), QStringLiteral("ta_usuarios"), QStringLiteral("Control_Acceso"), QStringLiteral("AUX_ERR")};
}

QStringList TablasQueFaltan() {
  QSet<QString> hay;
  try {
    adodb::Recordset rs = gDB().gCnn.OpenSchema(adodb::adSchemaTables);
    for (; !rs.Eof(); rs.MoveNext()) hay.insert(rs.Fields(QStringLiteral("TABLE_NAME")).Value().toString().trimmed().toUpper());
  } catch (const rt::VbError&) {
    return {};
  }
  QStringList faltan;
  for (const QString& t : TablasNecesarias())
    if (!hay.contains(t.toUpper())) faltan << t;
  return faltan;
}

bool VerificaEsquema() {
  const QStringList faltan = TablasQueFaltan();
  // A company database without its settings table is still the company's: the settings load says so once
  // and the start-up goes on with the settings' starting values.
  if (faltan.isEmpty() || faltan == QStringList{TablasNecesarias().first()}) return true;
  rt::MsgBox(QStringLiteral("La base de datos %1 (servidor %2) no es una base de datos de la empresa: le faltan las "
                            "tablas %3.")
                 .arg(gDB().gDBName, gDB().gServidor, faltan.join(QStringLiteral(", "))),
             rt::vbCritical, QStringLiteral("Aviso al operador"));
  return false;
}
