/*
 * Finds the company name and CUIT to print. DatosEmpresaComprobante finds a voucher's business
 * unit and passes it to DatosEmpresa, which reads that unit's row and falls back on the settings
 * for whatever is still empty.
 */
#include "startup/DatosEmpresa.h"

#include "data/DB_Dll.h"
#include "data/TiposComprobante.h"
#include "platform/adodb/Recordset.h"
#include "platform/suite/Utilidades.h"
#include "startup/Configuracion.h"

void DatosEmpresa(const QString& UNegocio, QString& RazonSocial, QString& Cuit) {
  if (!UNegocio.isEmpty()) {
    // AnchoFijo brings the unit code to the 4-character width before the lookup by "codigo".
    const QString codigo = gUtil().AnchoFijo(UNegocio, 4);
    adodb::Recordset rs;
    if (gDB().ExisteEnTabla(QStringLiteral("v_ta_unidadNegocio"), codigo, QStringLiteral("codigo"), &rs, 8, QString(), true)) {
      RazonSocial = gUtil().TextoNoNulo(rs.Fields(QStringLiteral("razon_social")).Value());
      Cuit = gUtil().TextoNoNulo(rs.Fields(QStringLiteral("Cuit")).Value());
      // A unit without a CUIT also gives up its name, so both values then come from the settings
      // instead of mixing the unit's name with the company's CUIT.
      if (Cuit.isEmpty()) RazonSocial.clear();
    }
    // The recordset is closed whenever the lookup left it open, found or not.
    if (rs.State() != adodb::adStateClosed) gDB().CierraRecordset(rs);
  }
  // Only empty values are filled, so with no unit a caller's non-empty values stay.
  if (RazonSocial.isEmpty()) RazonSocial = Cfg(QStringLiteral("NOMBRE"));
  if (Cuit.isEmpty()) Cuit = Cfg(QStringLiteral("cuit"));
}

void DatosEmpresaComprobante(const QString& TC, const QString& IdComprobante, QString& RazonSocial, QString& Cuit) {
  QString unidad;
  // Other voucher types, or a voucher without a row, leave the unit empty, and DatosEmpresa falls
  // back on the settings.
  if (tipos::En(TC.trimmed(), tipos::ConUnidadDeNegocio())) {
    adodb::Recordset rs = gDB().gCnn.Execute(QStringLiteral("SELECT UNegocio FROM V_MV_CPTE WHERE TC = ? AND IdComprobante = ?"),
                                             {rt::Value(TC.trimmed()), rt::Value(IdComprobante)});
    if (!rs.Eof()) unidad = gUtil().TextoNoNulo(rs.Fields(QStringLiteral("UNegocio")).Value());
  }
  // Cleared so that nothing the caller passed survives the fallback in DatosEmpresa.
  RazonSocial.clear();
  Cuit.clear();
  DatosEmpresa(unidad, RazonSocial, Cuit);
}
