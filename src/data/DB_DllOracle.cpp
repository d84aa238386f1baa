/*
 * Runs SQL on Oracle: the dictionary rewrite applies only to an Oracle connection, and a batch is
 * run one statement at a time. EjecutaScriptOracle normalises the batch, peels statements off with
 * PrimeraSentencia, maps transaction words onto connection calls, and rewrites, cleans and
 * executes the rest, adding up affected rows.
 */
#include "data/DB_Dll.h"
#include "data/DialectoOracle.h"

// Other engines get the text unchanged.
QString DB_Dll::ORACLE_Dicc(const QString& Valor) { return EsOracle() ? oracle::Dicc(Valor) : Valor; }

QString DB_Dll::LimpiaSentenciaOracle(QString& sentencia) { return oracle::LimpiaSentencia(sentencia); }

void DB_Dll::EjecutaScriptOracle(QString& sentencia, qint32& registros) {
  sentencia = oracle::NormalizaScript(sentencia);
  while (const auto tramo = oracle::PrimeraSentencia(sentencia)) {
    const QString& s = tramo->sentencia;
    if (s.compare(QLatin1String("SET TRANSACTION"), Qt::CaseInsensitive) == 0) {
      gCnn.BeginTrans();
    } else if (s.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0) {
      gCnn.CommitTrans();
    } else if (s.compare(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) == 0) {
      gCnn.RollbackTrans();
    } else {
      QString q = ORACLE_Dicc(s);
      // Empties q in place for NOCOUNT or IF NOT EXIST, so the test below skips it.
      LimpiaSentenciaOracle(q);
      if (!q.trimmed().isEmpty()) {
        qint64 n = -1;
        gCnn.Execute(q, &n, -1);
        // Only positive counts add, so a statement reporting -1 leaves registros as it was;
        // registros is never reset here.
        if (n > 0) registros += static_cast<qint32>(n);
      }
    }
    sentencia = tramo->resto;  // on failure the text keeps the failing statement and the rest
  }
  adodb::Errors& errs = gCnn.errors();
  // Only a lone "no result" entry is cleared; any other entry stays for the caller.
  if (errs.Count() == 1 && errs.Item(0).Number == adodb::DB_S_NORESULT) errs.Clear();
}
