/*
 * Looks up an account in MA_CUENTAS through one helper that builds the SELECT on a chosen code
 * column and opens it into one recordset, the caller's or a local one. BuscaCuenta calls the
 * helper up to twice, so a caller's recordset is left on the last search made.
 */
#include "startup/BuscaCuenta.h"

#include "data/DB_Dll.h"
#include "data/SqlLiterals.h"
#include "platform/adodb/Recordset.h"
#include "platform/suite/Utilidades.h"

namespace {

bool busca(adodb::Recordset& rs, const QString& campo, const QString& cuenta, bool soloLectura) {
  const QString sentencia =
      QStringLiteral("SELECT * FROM MA_CUENTAS  with(nolock)  WHERE ") + campo + QStringLiteral(" =  ") + sql::SQLValue(cuenta);
  if (soloLectura) gDB().AbrirRecordset(sentencia, rs, nullptr, adodb::adOpenForwardOnly, adodb::adLockReadOnly);
  else gDB().AbrirRecordset(sentencia, rs, nullptr, adodb::adOpenDynamic, adodb::adLockOptimistic);
  // A search counts as found only when the recordset is open and has a row; an empty result has
  // Bof and Eof both true.
  return rs.State() != adodb::adStateClosed && !(rs.Bof() && rs.Eof());
}

}  // namespace

bool BuscaCuenta(QString& Cuenta, adodb::Recordset* Lrcs, bool SoloLectura, bool& PorCodigoOpcional) {
  adodb::Recordset local;
  adodb::Recordset& rs = Lrcs ? *Lrcs : local;
  const QString principal = QStringLiteral("Codigo");
  const QString opcional = QStringLiteral("CodigoOpcional");

  if (busca(rs, PorCodigoOpcional ? opcional : principal, Cuenta, SoloLectura)) {
    Cuenta = gUtil().TextoNoNulo(rs.Fields(principal).Value());
    return true;
  }
  if (PorCodigoOpcional) return busca(rs, principal, Cuenta, SoloLectura);
  if (busca(rs, opcional, Cuenta, SoloLectura)) {
    PorCodigoOpcional = true;
    Cuenta = gUtil().TextoNoNulo(rs.Fields(principal).Value());
    return true;
  }
  return false;
}
