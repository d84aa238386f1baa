#include "data/DB_Dll.h"
#include "data/Sinonimos.h"
#include "platform/runtime/Prompt.h"

namespace {

// Notices of a successful statement (SQL state class "01", "no result") are not failures: a list that
// holds nothing else is cleared, so callers that test for entries see success. Real errors, the data
// truncation 8152 among them, stay.
void quitaAvisos(adodb::Errors& errs) {
  if (errs.Count() == 0) return;
  for (const adodb::AdoError& e : errs.all())
    if (!e.SQLState.startsWith(QLatin1String("01")) && e.Number != adodb::DB_S_NORESULT) return;
  errs.Clear();
}

// A failure raised without an entry (closed connection, layer errors) is put in the list, so that callers
// that read the outcome from it never take a statement that did not run for a success.
void anota(adodb::Errors& errs, const rt::ErrorRecord& e) {
  if (errs.Count() > 0) return;
  adodb::AdoError a;
  a.Number = e.number;
  a.Description = e.description;
  a.Source = e.source;
  errs.Append(a);
}

}  // namespace

void DB_Dll::EjecutaSentencia(QString& SentenciaSQL, qint32* RecordsAffected, adodb::Recordset* Lrcs) {
  QString& s = SentenciaSQL;
  if (s.contains(QStringLiteral("DROP"), Qt::CaseInsensitive) && s.contains(QStringLiteral("CREATE"), Qt::CaseInsensitive)) {
    if (s.contains(QStringLiteral("DELETE"), Qt::CaseInsensitive)) {
      if (s.contains(QStringLiteral("@ADMIN_"), Qt::CaseInsensitive)) s = sinonimos::QuitaPrefijoAdmin(s);
    } else if (s.contains(QStringLiteral("@ADMIN_"), Qt::CaseInsensitive)) {
      s = sinonimos::QuitaPrefijoAdmin(s);
    } else {
      s = SS_TSinonimos(s);
    }
  } else {
    s = sinonimos::QuitaPrefijoAdmin(s);
  }

  if (EsOracle()) {
    qint32 local = 0;
    EjecutaScriptOracle(s, RecordsAffected ? *RecordsAffected : local);
    return;
  }
  qint64 n = -1;
  adodb::Recordset r = gCnn.Execute(s, &n, -1);
  if (RecordsAffected) *RecordsAffected = static_cast<qint32>(n);
  if (Lrcs) *Lrcs = std::move(r);
}

void DB_Dll::EjecutaConsultaSQL(QString& SentenciaSQL, qint32* RecordsAffected, adodb::Recordset* Lrcs) {
  try {
    EjecutaSentencia(SentenciaSQL, RecordsAffected, Lrcs);
  } catch (const std::exception& e) {
    anota(gCnn.errors(), rt::errorRecordOf(e));
  }
  quitaAvisos(gCnn.errors());
}

void DB_Dll::EjecutaConsultaSQL(const QString& SentenciaSQL, qint32* RecordsAffected, adodb::Recordset* Lrcs) {
  QString s = SentenciaSQL;
  EjecutaConsultaSQL(s, RecordsAffected, Lrcs);
}

void DB_Dll::EjecutaConsultaRSQL(QString& SentenciaSQL, qint32* RecordsAffected, adodb::Recordset* Lrcs) {
  try {
    EjecutaSentencia(SentenciaSQL, RecordsAffected, Lrcs);
  } catch (const rt::VbError& e) {
    anota(gCnn.errors(), e.record());
    const qint32 n = e.record().number;
    const bool conocido =
        n == adodb::E_FAIL_ || n == adodb::DB_E_INTEGRITYVIOLATION || n == adodb::DB_E_NOTABLE || n == adodb::DB_E_ERRORSINCOMMAND;
    if (!conocido && !SentenciaSQL.contains(QStringLiteral("TRANS"), Qt::CaseInsensitive))
      rt::MsgBox(e.record().description, rt::vbCritical, QStringLiteral("Aviso al operador!!!"));
  }
  quitaAvisos(gCnn.errors());
}
