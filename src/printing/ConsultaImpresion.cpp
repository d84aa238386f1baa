#include "printing/ConsultaImpresion.h"

#include "data/DB_Dll.h"
#include "platform/suite/Utilidades.h"

adodb::Recordset consultaImpresion(const QString& sql, const QVector<rt::Value>& parametros) {
  return gDB().gCnn.Execute(sql, parametros);
}

QString textoCampo(adodb::Recordset& rs, const QString& campo) {
  if (rs.State() != adodb::adStateOpen || rs.Eof() || rs.Bof() || rs.fields().indexOf(campo) < 0) return {};
  return gUtil().TextoNoNulo(rs.Fields(campo).Value());
}
