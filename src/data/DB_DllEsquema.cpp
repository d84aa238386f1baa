/*
 * Checks the database schema for a table or a column and adds a missing column with ALTER TABLE.
 * Each check opens a schema rowset and scans it for the name, as steps of a StepRunner whose
 * failure handler passes the error and a routine label to TratamientoErrores. VerCampoDB chains
 * them: table lookup, then column lookup, then AddField when asked. SS_TSinonimos hands SQL text
 * to the synonym rewrite with the admin flag, the program's confidentiality setting and the
 * program name.
 */
#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/NombrePrograma.h"
#include "data/Sinonimos.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/Utilidades.h"

namespace {

// Every failing step goes to the error dialog, with `rutina` shown as the routine that failed.
rt::StepRunner pasosConDialogo(const QString& rutina) {
  return rt::StepRunner([rutina](const rt::ErrorRecord& e) { return gDB().TratamientoErrores(e, rt::kErrorButtons, rutina); });
}

// Walks a schema rowset for a row whose `columna`, trimmed, equals `nombre` without regard to case.
bool buscaEnEsquema(adodb::Recordset& rs, const QString& columna, const QString& nombre) {
  // The scan starts where the cursor stands and leaves it on the match or at Eof. Both sides are
  // trimmed, so "Clientes " matches "clientes".
  for (; !rs.Eof(); rs.MoveNext())
    if (gUtil().TextoNoNulo(rs.Fields(columna).Value()).trimmed().compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

QString DB_Dll::SS_TSinonimos(const QString& sql) const {
  return sinonimos::Aplica(sql, gEsAdmin, gPrograma().gSSConfidencialidad, NombrePrograma());
}

bool DB_Dll::ExisteTablaDB(const QString& Tabla) {
  bool r = false;
  adodb::Recordset rs;
  rt::StepRunner paso = pasosConDialogo(QStringLiteral("VerificaCampos"));
  paso.step([&] { rs = gCnn.OpenSchema(adodb::adSchemaTables); });
  // r starts false, so it is true only when the scan reaches a matching row.
  paso.step([&] { r = buscaEnEsquema(rs, QStringLiteral("TABLE_NAME"), Tabla); });
  return r;
}

bool DB_Dll::ExisteCampoDB(const QString& Tabla, const QString& Campo) {
  // Oracle providers are not queried: the column is taken as present, so VerCampoDB never adds one
  // there.
  if (gDB().gProveedor.contains(QStringLiteral("ORACLE"), Qt::CaseInsensitive)) return true;
  bool r = false;
  adodb::Recordset rs;
  rt::StepRunner paso = pasosConDialogo(QStringLiteral("VerificaCampos"));
  // Restrictions are catalog, schema, table, column: gDBName and Tabla are fixed, and the empty
  // values leave schema and column open.
  paso.step([&] { rs = gCnn.OpenSchema(adodb::adSchemaColumns, {rt::Value(gDBName), rt::Value(), rt::Value(Tabla), rt::Value()}); });
  paso.step([&] { r = buscaEnEsquema(rs, QStringLiteral("COLUMN_NAME"), Campo); });
  return r;
}

void DB_Dll::AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos, const rt::Value& ValorDefault) {
  rt::StepRunner paso = pasosConDialogo(QStringLiteral("errAddField"));
  QString sentencia;
  paso.step([&] {
    const QString nulos = PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null ");
    // Example: Tabla "Clientes", Campo "Saldo", Tipo "money", no nulls, default 0 gives "ALTER
    // TABLE dbo.Clientes ADD Saldo money Not Null  CONSTRAINT DF_Clientes_Saldo DEFAULT (0)". Only
    // the constraint name uses the trimmed names.
    const QString porDefecto = ValorDefault.isEmpty()
                                   ? QString()
                                   : QStringLiteral(" CONSTRAINT DF_") + Tabla.trimmed() + QLatin1Char('_') + Campo.trimmed() +
                                         QStringLiteral(" DEFAULT (") + ValorDefault.toString() + QLatin1Char(')');
    sentencia = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo + QLatin1Char(' ') + Tipo + nulos + porDefecto;
  });
  paso.step([&] { EjecutaConsultaSQL(sentencia); });
}

bool DB_Dll::VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo, bool PermiteNulos,
                        const rt::Value& ValorDefault) {
  // The column lookup runs only if the table exists, and AddField only if Agregar is also set; the
  // result is true in every case.
  if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar) AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
  return true;
}
