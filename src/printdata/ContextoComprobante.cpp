#include "printdata/ContextoComprobante.h"

#include <cmath>

#include "platform/runtime/ErrorRecord.h"
#include "platform/suite/Utilidades.h"

QString ContextoComprobante::filtro() const { return QStringLiteral(" WHERE TC = ? AND IDCOMPROBANTE = ? AND IDCOMPLEMENTO = ?"); }

QVector<rt::Value> ContextoComprobante::parametros() const { return {rt::Value(tc), rt::Value(idComprobante()), rt::Value(complemento)}; }

FilaAux ContextoComprobante::fila(const QString& tipo) const {
  FilaAux f;
  f.pon(QStringLiteral("Usuario"), clave)
      .pon(QStringLiteral("TC"), tc)
      .pon(QStringLiteral("IdComprobante"), idComprobante())
      .pon(QStringLiteral("IdComplemento"), complemento)
      .pon(QStringLiteral("Tipo"), tipo);
  return f;
}

rt::Value ContextoComprobante::valorCampo(const QString& nombre) const { return documento ? valorDe(*documento, nombre) : rt::Value(); }

QString ContextoComprobante::campo(const QString& nombre) const { return gUtil().TextoNoNulo(valorCampo(nombre)); }

void ContextoComprobante::bandaTitulo(const QString& titulo) {
  // One row or fewer asked (0 and negative counts too): the title alone.
  const int medio = lineasTitulo <= 1 ? 0 : lineasTitulo / 2;
  for (int i = 0;; ++i) {
    if (i == medio) db.inserta(QStringLiteral("title band"), fila(QStringLiteral("M")).pon(QStringLiteral("Seccion"), titulo));
    else db.inserta(QStringLiteral("title band"), fila(QStringLiteral("3")));
    if (i + 1 >= lineasTitulo) break;
  }
}

void ContextoComprobante::protegido(const QString& paso, const std::function<void()>& cuerpo) { db.protegido(paso, cuerpo); }

namespace {

// Beyond what a currency amount holds (922,337,203,685,477.5807): an amount there is a corrupt one.
constexpr double kMayorImporte = 922337203685477.0;

bool columnaNumerica(int tipo) {
  return tipo == adodb::adCurrency || tipo == adodb::adDouble || tipo == adodb::adSingle || tipo == adodb::adNumeric ||
         tipo == adodb::adDecimal;
}

bool textoNoFinito(const QString& t) {
  QString s = t.trimmed().toLower();
  if (s.startsWith(u'-') || s.startsWith(u'+')) s.remove(0, 1);
  return s == QLatin1String("inf") || s == QLatin1String("infinity") || s == QLatin1String("nan");
}

}  // namespace

rt::Value valorDe(adodb::Recordset& rs, const QString& nombre) {
  if (rs.fields().indexOf(nombre) < 0 || rs.Eof() || rs.Bof()) return rt::Value();
  adodb::Field& campo = rs.Fields(nombre);
  rt::Value v = campo.Value();
  // A corrupt amount or quantity would print as a valid one ("cero Pesos", "INF"): the build fails instead.
  const bool fuera = v.type() == rt::Value::Type::Double && !(std::fabs(v.asDouble()) < kMayorImporte);
  if (fuera || (v.isText() && columnaNumerica(campo.Type()) && textoNoFinito(v.asText())))
    throw rt::VbError(rt::errOverflow,
                      QStringLiteral("Desbordamiento: el campo %1 no tiene un importe válido (%2)").arg(nombre, v.toString()));
  return v;
}

QString textoDe(adodb::Recordset& rs, const QString& nombre) { return gUtil().TextoNoNulo(valorDe(rs, nombre)); }
