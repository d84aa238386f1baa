#include "startup/DatosEmpresa.h"

#include "data/DB_Dll.h"
#include "platform/adodb/Recordset.h"
#include "platform/suite/Utilidades.h"
#include "startup/Configuracion.h"

void DatosEmpresa(const QString& UNegocio, QString& RazonSocial, QString& Cuit) {
  if (!UNegocio.isEmpty()) {
    const QString codigo = gUtil().AnchoFijo(UNegocio, 4);
    adodb::Recordset rs;
    if (gDB().ExisteEnTabla(QStringLiteral("v_ta_unidadNegocio"), codigo, QStringLiteral("codigo"), &rs, 8, QString(), true)) {
      RazonSocial = gUtil().TextoNoNulo(rs.Fields(QStringLiteral("razon_social")).Value());
      Cuit = gUtil().TextoNoNulo(rs.Fields(QStringLiteral("Cuit")).Value());
      if (Cuit.isEmpty()) RazonSocial.clear();
    }
    if (rs.State() != adodb::adStateClosed) gDB().CierraRecordset(rs);
  }
  if (RazonSocial.isEmpty()) RazonSocial = Cfg(QStringLiteral("NOMBRE"));
  if (Cuit.isEmpty()) Cuit = Cfg(QStringLiteral("cuit"));
}
