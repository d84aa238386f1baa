/*
 * Builds the pieces that every step of a document's print rows uses: the key filter and its bound
 * values, a row preset with the key columns, reads of the document's row, and the title band.
 */
#include "printdata/ContextoComprobante.h"

#include "data/LecturaCampo.h"
#include "platform/suite/Utilidades.h"

// The three markers match parametros() in order: tc, idComprobante(), complemento.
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

// Without a document row, this read and numeroCampo both give an Empty value.
rt::Value ContextoComprobante::valorCampo(const QString& nombre) const { return documento ? valorDe(*documento, nombre) : rt::Value(); }

rt::Value ContextoComprobante::numeroCampo(const QString& nombre) const {
  return documento ? campos::Numero(*documento, nombre) : rt::Value();
}

QString ContextoComprobante::campo(const QString& nombre) const { return gUtil().TextoNoNulo(valorCampo(nombre)); }

void ContextoComprobante::bandaTitulo(const QString& titulo) {
  // One row or fewer asked (0 and negative counts too): the title alone.
  const int medio = lineasTitulo <= 1 ? 0 : lineasTitulo / 2;
  for (int i = 0;; ++i) {
    if (i == medio) db.inserta(QStringLiteral("banda de título"), fila(QStringLiteral("M")).pon(QStringLiteral("Seccion"), titulo));
    else db.inserta(QStringLiteral("banda de título"), fila(QStringLiteral("3")));
    // The test comes after the insert, so even a count of 0 or a negative one writes one row.
    if (i + 1 >= lineasTitulo) break;
  }
}

void ContextoComprobante::protegido(const QString& paso, const std::function<void()>& cuerpo) { db.protegido(paso, cuerpo); }

rt::Value valorDe(adodb::Recordset& rs, const QString& nombre) { return campos::Valor(rs, nombre); }

QString textoDe(adodb::Recordset& rs, const QString& nombre) { return campos::Texto(rs, nombre); }
