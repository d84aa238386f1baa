/*
 * Reads and writes rows of the configuration table on the main or the statistics connection
 * through two shared helpers: leeClave runs the SELECT as a chain of steps whose failures go to
 * the central error dialog, and grabaClave opens an editable recordset and adds or updates the
 * key's row, skipping failures silently. Both take the table name from the program context,
 * filling in a default when it is blank. CompruebaTablaConfiguracion probes the table once and
 * sets a flag that makes later Cfg calls return at once.
 */
#include "startup/Configuracion.h"

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/ManejaError.h"
#include "data/SqlLiterals.h"
#include "platform/adodb/Recordset.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/Utilidades.h"

namespace {

void aseguraTabla() {
  if (gPrograma().gTablaConfiguracion.trimmed().isEmpty()) gPrograma().gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
}

QString leeClave(DB_Dll& db, const QString& Clave, QString& ValorAux, const QString& rutina) {
  QString resultado;
  adodb::Recordset rs;
  rt::StepRunner pasos([&](const rt::ErrorRecord& e) {
    // Only Ignore goes on; Retry, like any other answer, leaves with "".
    return ManejaError(e, rt::kErrorButtons, rutina) == rt::vbIgnore ? rt::vbIgnore : rt::vbAbort;
  });
  QString sentencia;
  pasos.step([&] { aseguraTabla(); });
  pasos.step([&] {
    sentencia = QStringLiteral("SELECT VALOR, valoraux FROM ") + gPrograma().gTablaConfiguracion +
                QStringLiteral(" with(nolock)  WHERE CLAVE = ") + sql::SQLValue(Clave.trimmed());
  });
  pasos.step([&] {
    const QString k = Clave.trimmed();
    // Only these two date-range keys have the whole statement upper-cased, the quoted key literal
    // included.
    if (k.compare(QStringLiteral("[FECHA HASTA]"), Qt::CaseInsensitive) == 0 ||
        k.compare(QStringLiteral("[FECHA DESDE]"), Qt::CaseInsensitive) == 0)
      sentencia = sentencia.toUpper();
  });
  pasos.step([&] { db.AbrirRecordset(sentencia, rs); });
  pasos.step([&] {
    if (rs.Bof()) {  // a recordset the open left closed raises here, as a failed look-up
      // A missing key reads as one blank, which keeps it apart from the empty string a failed
      // look-up returns.
      resultado = QStringLiteral(" ");
      ValorAux.clear();
    } else {
      resultado = gUtil().TextoNoNulo(rs.Fields(QStringLiteral("Valor")).Value());
      ValorAux = gUtil().TextoNoNulo(rs.Fields(QStringLiteral("ValorAux")).Value());
    }
  });
  // Once a step was abandoned, the recordset is closed only if it was opened, and the result is
  // empty whatever was read before.
  if (pasos.left()) {
    if (rs.State() != adodb::adStateClosed) db.CierraRecordset(rs);
    return QString();
  }
  pasos.step([&] { db.CierraRecordset(rs); });
  if (pasos.left()) return QString();
  // Applied after the close, so a blank stored value and a missing key (one blank) both read as
  // "1"; the key is compared untrimmed here, unlike in the query, so " THEME" gets no default.
  if (Clave.compare(QStringLiteral("THEME"), Qt::CaseInsensitive) == 0 && resultado.trimmed().isEmpty()) resultado = QStringLiteral("1");
  return resultado;
}

bool grabaClave(DB_Dll& db, const QString& Clave, const rt::Value& Valor, const QString& ValorAux, bool PoliticaNegocio,
                const QString& Grupo, bool RecortaValor) {
  const QString clave = Clave.trimmed().toUpper();
  aseguraTabla();  // a write before any read must not go to a table with no name
  adodb::Recordset rs;
  bool grabado = false;
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  QString sentencia = QStringLiteral("SELECT * FROM ") + gPrograma().gTablaConfiguracion + QStringLiteral(" with(nolock)  WHERE CLAVE = ") +
                      sql::SQLValue(clave);
  bool abierto = false;
  pasos.step([&] {
    // Opened dynamic with optimistic locking on the connection itself, so the row can be edited
    // and saved with Update.
    db.AbrirRecordset(sentencia, rs, &db.gCnn, adodb::adOpenDynamic, adodb::adLockOptimistic);
    abierto = rs.State() != adodb::adStateClosed;
  });
  if (!abierto) return false;  // nothing to write into
  bool enFila = false;
  pasos.step([&] {
    // With no row for the key a new one is added; otherwise the first match is edited, and any
    // duplicate rows after it are left unchanged.
    if (rs.Bof() && rs.Eof()) rs.AddNew();
    else rs.MoveFirst();
    enFila = true;
  });
  if (enFila) {
    const QString valor = gUtil().TextoNoNulo(Valor);
    pasos.step([&] { rs.Fields(QStringLiteral("Grupo")) = rt::Value(Grupo); });
    pasos.step([&] { rs.Fields(QStringLiteral("Clave")) = rt::Value(clave); });
    pasos.step([&] { rs.Fields(QStringLiteral("Valor")) = rt::Value(RecortaValor ? valor.trimmed() : valor); });
    // The flag goes through TextoNoNulo, so the column receives its text form.
    pasos.step([&] { rs.Fields(QStringLiteral("PoliticaNegocio")) = rt::Value(gUtil().TextoNoNulo(rt::Value(PoliticaNegocio))); });
    pasos.step([&] {
      if (!ValorAux.isEmpty()) rs.Fields(QStringLiteral("ValorAux")) = rt::Value(ValorAux.trimmed());
    });
    pasos.step([&] {
      rs.Update();
      grabado = true;
    });
    // A failed Update leaves the edit pending; CancelUpdate drops it before the recordset is
    // closed.
    if (!grabado) pasos.step([&] { rs.CancelUpdate(); });
  }
  pasos.step([&] { db.CierraRecordset(rs); });
  return grabado;
}

}  // namespace

QString Cfg(const QString& Clave, QString& ValorAux) {
  // A table the load found unreadable would ask about every key: the user has been told once.
  if (!gDB().gOpenFlag || gPrograma().gConfiguracionIlegible) return QString();
  return leeClave(gDB(), Clave, ValorAux, QStringLiteral("Cfg"));
}

QString Cfg(const QString& Clave) {
  QString aux;
  return Cfg(Clave, aux);
}

void CompruebaTablaConfiguracion() {
  ContextoPrograma& g = gPrograma();
  if (!gDB().gOpenFlag || g.gConfiguracionIlegible) return;
  aseguraTabla();
  // The WHERE 1 = 0 probe returns no rows but fails when the table or any of the three columns
  // cannot be read; only a std::exception is caught.
  try {
    gDB().gCnn.Execute(QStringLiteral("SELECT CLAVE, VALOR, VALORAUX FROM ") + g.gTablaConfiguracion + QStringLiteral(" WHERE 1 = 0"));
  } catch (const std::exception& e) {
    g.gConfiguracionIlegible = true;
    rt::MsgBox(QStringLiteral("No se puede leer la tabla de configuración ") + g.gTablaConfiguracion + QStringLiteral(" (") +
                   rt::errorRecordOf(e).description + QStringLiteral(").\rEl programa sigue con los valores predeterminados."),
               rt::vbCritical, QStringLiteral("Aviso al operador"));
  }
}

bool CfgSi(const QString& clave) { return Cfg(clave).trimmed().compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0; }

// CfgQV has no open-connection or unreadable-table guard, unlike Cfg: it always queries the
// statistics connection.
QString CfgQV(const QString& Clave, QString& ValorAux) { return leeClave(gDBEstadisticas(), Clave, ValorAux, QStringLiteral("CfgQV")); }

QString CfgQV(const QString& Clave) {
  QString aux;
  return CfgQV(Clave, aux);
}

bool GrabaDfg(const QString& Clave, const rt::Value& Valor, const QString& ValorAux, bool PoliticaNegocio, const QString& Grupo,
              bool RecortaValor) {
  return grabaClave(gDB(), Clave, Valor, ValorAux, PoliticaNegocio, Grupo, RecortaValor);
}

bool GrabaCfgQV(const QString& Clave, const rt::Value& Valor, const QString& ValorAux, bool PoliticaNegocio, const QString& Grupo,
                bool RecortaValor) {
  return grabaClave(gDBEstadisticas(), Clave, Valor, ValorAux, PoliticaNegocio, Grupo, RecortaValor);
}
