/*
 * Reads the withholding and discount accounts from the first row of TA_CUENTASIVA into the four
 * out-parameters. It chooses the CB_ or PG_ column set and falls back column by column.
 */
#include "receipts/CuentaIVADF.h"

#include "platform/adodb/Recordset.h"
#include "printdata/ContextoComprobante.h"
#include "startup/Configuracion.h"

void CuentaIVADF(EscritorAux& db, QString& CuentaRetIVA, QString& CuentaRetIB, QString& CuentaRetGan, QString& CuentaDescuento,
                 bool EsCobranza) {
  adodb::Recordset rs;
  if (!db.abre(QStringLiteral("cuentas de retención"), QStringLiteral("SELECT * FROM TA_CUENTASIVA"), {}, rs)) return;
  const QString descuentos = QStringLiteral("CuentaDesCuentosObtenidos");
  if (rs.Eof()) {
    CuentaRetIVA.clear();
    CuentaRetGan.clear();
    CuentaRetIB.clear();
    CuentaDescuento = Cfg(descuentos);
    return;
  }
  const QString prefijo = EsCobranza ? QStringLiteral("CB_") : QStringLiteral("PG_");
  auto campo = [&](const QString& nombre, const QString& general) {
    const QString v = textoDe(rs, prefijo + nombre).trimmed();
    // Only an empty specific column is replaced, and only when a general column is named; the
    // discount names none, so its fallback is the setting below.
    return v.isEmpty() && !general.isEmpty() ? textoDe(rs, general).trimmed() : v;
  };
  CuentaRetIVA = campo(QStringLiteral("RETIVA"), QStringLiteral("CFI_RETPERC"));
  CuentaRetGan = campo(QStringLiteral("RETGAN"), QStringLiteral("CFI_RETIGAN"));
  CuentaRetIB = campo(QStringLiteral("RETIB"), QStringLiteral("CFI_RETIBTOS"));
  CuentaDescuento = campo(QStringLiteral("DESCUENTO"), QString());
  if (CuentaDescuento.isEmpty()) CuentaDescuento = Cfg(descuentos);
}
