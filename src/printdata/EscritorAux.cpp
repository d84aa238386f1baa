/*
 * Runs a build's statements on one connection and turns every failure into a "step: message" line
 * in the shared ResultadoImpresion, so callers test a return value instead of catching.
 * TransaccionAux wraps a build: it begins a transaction on construction and commits on
 * destruction, noting whatever fails.
 */
#include "printdata/EscritorAux.h"

#include "platform/runtime/ErrorRecord.h"
#include "platform/suite/Utilidades.h"

namespace {

QString descripcion(const rt::VbError& e, adodb::Connection& cnn) {
  // The connection's first error is preferred because it carries the database's own message; the
  // run-time error's text is the fallback.
  if (cnn.errors().Count() > 0) return cnn.errors().all().first().Description;
  return e.record().description;
}

}  // namespace

void EscritorAux::anota(const QString& paso, const QString& descripcion) {
  m_ultima = descripcion;
  m_resultado.fallas << paso + QStringLiteral(": ") + descripcion;
}

void EscritorAux::protegido(const QString& paso, const std::function<void()>& cuerpo) {
  try {
    // Only rt::VbError and std::exception are caught; any other exception still propagates.
    cuerpo();
  } catch (const rt::VbError& e) {
    anota(paso, e.record().description);
  } catch (const std::exception& e) {
    anota(paso, QString::fromLocal8Bit(e.what()));
  }
}

bool EscritorAux::ejecuta(const QString& paso, const QString& sql, const QVector<rt::Value>& parametros) {
  try {
    m_cnn.Execute(sql, parametros);
    return true;
  } catch (const rt::VbError& e) {
    anota(paso, descripcion(e, m_cnn));
  } catch (const std::exception& e) {
    anota(paso, QString::fromLocal8Bit(e.what()));
  }
  return false;
}

bool EscritorAux::abre(const QString& paso, const QString& sql, const QVector<rt::Value>& parametros, adodb::Recordset& rs) {
  try {
    rs = m_cnn.Execute(sql, parametros);
    if (rs.State() == adodb::adStateOpen) return true;
    anota(paso, QStringLiteral("la consulta no devolvió un resultado"));
  } catch (const rt::VbError& e) {
    anota(paso, descripcion(e, m_cnn));
  } catch (const std::exception& e) {
    anota(paso, QString::fromLocal8Bit(e.what()));
  }
  // Reset so that a caller never keeps a recordset left half-open by the failure.
  rs = adodb::Recordset();
  return false;
}

std::optional<QString> EscritorAux::primerValor(const QString& paso, const QString& sql, const QVector<rt::Value>& parametros) {
  adodb::Recordset rs;
  if (!abre(paso, sql, parametros, rs) || rs.Eof()) return std::nullopt;
  // An empty string for Null keeps that case apart from nullopt, which means no row or a failure.
  return gUtil().TextoNoNulo(rs.Fields(0).Value());
}

bool EscritorAux::inserta(const QString& paso, const FilaAux& fila) {
  // The statement and its parameters come from the same row, so the markers and the values line
  // up.
  return ejecuta(paso, fila.sentencia(m_cnn.dialect()), fila.parametros());
}

bool EscritorAux::conexionAbierta(bool abiertaPorElPrograma) {
  // A false argument always fails, whatever the connection's state.
  if (abiertaPorElPrograma && m_cnn.State() == adodb::adStateOpen) return true;
  anota(QStringLiteral("conexión"), QStringLiteral("no hay una conexión abierta"));
  return false;
}

TransaccionAux::TransaccionAux(EscritorAux& db) : m_db(db) {
  try {
    m_db.conexion().BeginTrans();
    m_abierta = true;
  } catch (const rt::VbError& e) {
    m_db.anota(QStringLiteral("transacción"), e.record().description);
  }
}

TransaccionAux::~TransaccionAux() {
  if (!m_abierta) return;
  try {
    m_db.conexion().CommitTrans();
  } catch (const rt::VbError& e) {
    m_db.anota(QStringLiteral("transacción"), e.record().description);
    // Rollback errors are swallowed because a destructor must not throw, and the commit failure is
    // already noted.
    try {
      m_db.conexion().RollbackTrans();
    } catch (const rt::VbError&) {
    }
  }
}
