/*
 * Collects the recipients of an account's voucher. flagDelTipo picks the ma_contactos column for
 * the voucher type, and contacts with a non-blank address and that column set are joined with ";".
 * The account's additional mail stands in when none qualify. The account goes in as a query
 * parameter; only the column name, one of three fixed values, is put into the SQL text.
 */
#include "messaging/MailsComprobante.h"

#include "data/DB_Dll.h"
#include "platform/adodb/Recordset.h"
#include "platform/suite/Utilidades.h"

namespace {

// The flag of ma_contactos that says whether a contact receives vouchers of this type.
QString flagDelTipo(const QString& TC) {
  const QString tipo = TC.trimmed();
  if (tipo.compare(QLatin1String("OT"), Qt::CaseInsensitive) == 0) return QStringLiteral("MAILOT");
  if (tipo.compare(QLatin1String("OC"), Qt::CaseInsensitive) == 0) return QStringLiteral("MAILOC");
  return QStringLiteral("mailPGCB");
}

// Null and empty both count as not set, and are checked before any conversion to bool.
bool marcado(const rt::Value& v) { return !v.isNull() && !v.isEmpty() && v.toBool(); }

}  // namespace

QString ObtieneMailsComprobante(const QString& TC, const QString& Cuenta) {
  DB_Dll& db = gDB();
  const QString flag = flagDelTipo(TC);
  const QString sql =
      db.SS_TSinonimos(QStringLiteral("SELECT email, ") + flag + QStringLiteral(" FROM ma_contactos WHERE CuentaRel = ? AND email <> ''"));
  adodb::Recordset rs = db.gCnn.Execute(sql, {rt::Value(Cuenta)});
  QString lista;
  for (; rs.State() == adodb::adStateOpen && !rs.Eof(); rs.MoveNext()) {
    const QString direccion = gUtil().TextoNoNulo(rs.Fields(QStringLiteral("email")).Value());
    // Blank addresses are checked again here because the SQL filter drops only exactly empty ones,
    // not ones made of blanks.
    if (direccion.trimmed().isEmpty() || !marcado(rs.Fields(flag).Value())) continue;
    lista += direccion + QLatin1Char(';');
  }
  if (lista.trimmed().isEmpty())
    lista = gUtil().TextoNoNulo(db.DatosTabla(QStringLiteral("ma_cuentasadic"), Cuenta, QStringLiteral("mail")));
  const QString recortada = lista.trimmed();
  // "a@x;b@y;" becomes "a@x;b@y". Any other list, the fallback address included, is returned as it
  // came, untrimmed.
  if (!recortada.isEmpty() && recortada.endsWith(QLatin1Char(';'))) return recortada.chopped(1);
  return lista;
}
