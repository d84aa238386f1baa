/*
 * Looks accounts up in MA_CUENTAS and reads the found row into `CuentaHallada`. The public
 * classifiers then compare its MedioDePago, trimmed and case-insensitive, with their kind's code.
 * `busca` runs one query on either the code column or the alternative-code column, and two search
 * orders wrap it. `cuentaPrimero` serves the cash, cheque and card classifiers, and
 * `alternativoPrimero` serves bank and debit. Withholding look-ups instead ask for code and medium
 * in one query and answer the code passed in.
 */
#include "receipts/ClasificaCuentas.h"

#include "data/DB_Dll.h"
#include "platform/adodb/Recordset.h"
#include "printdata/ContextoComprobante.h"
#include "startup/BuscaCuenta.h"

namespace {

struct CuentaHallada {
  QString codigo, descripcion, medio, tipoVista;
  bool porOpcional = false;
};

CuentaHallada lee(adodb::Recordset& rs, bool porOpcional) {
  return {textoDe(rs, QStringLiteral("Codigo")).trimmed(), textoDe(rs, QStringLiteral("Descripcion")).trimmed(),
          textoDe(rs, QStringLiteral("MedioDePago")), textoDe(rs, QStringLiteral("TipoVista")).trimmed(), porOpcional};
}

// The first account whose column holds the code (letter case and trailing blanks ignored by the column).
std::optional<CuentaHallada> busca(EscritorAux& db, const QString& campo, const QString& codigo) {
  adodb::Recordset rs;
  // The column name is spliced into the SQL, and the callers here pass only Codigo or
  // CodigoOpcional. A failed query and an empty result both answer nothing.
  if (!db.abre(QStringLiteral("cuentas"),
               gDB().SS_TSinonimos(QStringLiteral("SELECT * FROM MA_CUENTAS WHERE ") + campo + QStringLiteral(" = ?")), {rt::Value(codigo)},
               rs) ||
      rs.Eof())
    return std::nullopt;
  // `porOpcional` records whether the row was found by the alternative code; the debit classifier
  // depends on it.
  return lee(rs, campo == QLatin1String("CodigoOpcional"));
}

// The account code first (a code of blanks is searched as ""), else the alternative code.
std::optional<CuentaHallada> cuentaPrimero(EscritorAux& db, const QString& alternativo, const QString& cuenta, bool conBuscaCuenta) {
  if (!cuenta.isEmpty()) return busca(db, QStringLiteral("Codigo"), cuenta.trimmed());
  const QString alt = alternativo.trimmed();
  if (alt.isEmpty()) return std::nullopt;
  // Only the cash and withholding classifier asks for BuscaCuenta; the others search the
  // alternative code directly.
  if (!conBuscaCuenta) return busca(db, QStringLiteral("CodigoOpcional"), alt);
  QString codigo = alt;
  bool porOpcional = true;
  adodb::Recordset rs;
  if (!BuscaCuenta(codigo, &rs, true, porOpcional)) return std::nullopt;
  return lee(rs, porOpcional);
}

// The alternative code when given, else the trimmed account code ("" gives no search).
std::optional<CuentaHallada> alternativoPrimero(EscritorAux& db, const QString& alternativo, const QString& cuenta) {
  // Here a non-empty alternative code, even one of all blanks, wins over the account code.
  if (alternativo.isEmpty()) {
    const QString c = cuenta.trimmed();
    if (c.isEmpty()) return std::nullopt;
    return busca(db, QStringLiteral("Codigo"), c);
  }
  return busca(db, QStringLiteral("CodigoOpcional"), alternativo.trimmed());
}

bool es(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

QString retencion(EscritorAux& db, const QString& cuenta, const char* medio) {
  if (cuenta.isEmpty()) return QString();
  adodb::Recordset rs;
  if (!db.abre(QStringLiteral("cuentas de retención"),
               gDB().SS_TSinonimos(QStringLiteral("SELECT Codigo FROM MA_CUENTAS WHERE Codigo = ? AND MedioDePago = ?")),
               {rt::Value(cuenta), rt::Value(QLatin1String(medio))}, rs) ||
      rs.Eof())
    return QString();
  // The code passed in is answered, blanks included, not the stored one.
  return cuenta;
}

}  // namespace

bool EsCuentaEfectivoORetencion(EscritorAux& db, const QString& Alternativo, QString& Descripcion, const QString& Cuenta) {
  Descripcion.clear();
  const auto c = cuentaPrimero(db, Alternativo, Cuenta, true);
  if (!c) return false;
  Descripcion = c->descripcion;
  const QString m = c->medio.trimmed();
  // Withholding media count with cash: RI, RG, RB and RO all answer true.
  return es(m, "EF") || es(m, "RI") || es(m, "RG") || es(m, "RB") || es(m, "RO");
}

bool EsCuentaCheque(EscritorAux& db, const QString& Alternativo, QString& Descripcion, const QString& Cuenta) {
  const auto c = cuentaPrimero(db, Alternativo, Cuenta, false);
  if (!c) return false;
  Descripcion = c->descripcion;
  return es(c->medio.trimmed(), "CH");
}

bool EsCuentaTarjeta(EscritorAux& db, const QString& Alternativo, QString& Descripcion, const QString& Cuenta) {
  const auto c = cuentaPrimero(db, Alternativo, Cuenta, false);
  if (!c) return false;
  Descripcion = c->descripcion;
  return es(c->medio.trimmed(), "TJ");
}

bool EsCuentaBancoOCheque(EscritorAux& db, const QString& Alternativo, QString& Cuenta, QString& Descripcion) {
  const auto c = alternativoPrimero(db, Alternativo, Cuenta);
  if (!c) return false;
  Descripcion = c->descripcion;
  Cuenta = c->codigo;
  // A bank account needs TipoVista BC as well as the cheque medium, so a cheque account without it
  // answers false here.
  return es(c->tipoVista, "BC") && es(c->medio.trimmed(), "CH");
}

bool EsCuentaDebito(EscritorAux& db, const QString& Alternativo, QString& Cuenta, QString& Descripcion) {
  const auto c = alternativoPrimero(db, Alternativo, Cuenta);
  if (!c) return false;
  Descripcion = c->descripcion;
  Cuenta = c->codigo;
  // When found by alternative code the medium is compared untrimmed, so a "DB" with trailing
  // blanks matches only when found by code.
  return es(c->porOpcional ? c->medio : c->medio.trimmed(), "DB");
}

QString CuentaRetencionRI(EscritorAux& db, const QString& Cuenta) { return retencion(db, Cuenta, "RI"); }
QString CuentaRetencionRG(EscritorAux& db, const QString& Cuenta) { return retencion(db, Cuenta, "RG"); }
QString CuentaRetencionRB(EscritorAux& db, const QString& Cuenta) { return retencion(db, Cuenta, "RB"); }
QString CuentaRetencionRO(EscritorAux& db, const QString& Cuenta) { return retencion(db, Cuenta, "RO"); }
