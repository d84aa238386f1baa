#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "platform/adodb/Connection.h"
#include "platform/adodb/Recordset.h"
#include "platform/runtime/Value.h"
#include "printdata/FilaAux.h"

// What a print-data build did: true when every statement ran; otherwise the failures, one text each
// ("step: the database's message"), in the order they happened. A failing statement leaves its row out and
// the build goes on with the next one.
struct ResultadoImpresion {
  QStringList fallas;
  int documentos = 0;  // documents whose rows were written; 0 when the selection found none
  bool ok() const { return fallas.isEmpty(); }
};

// The statements of a print-data build on one connection: every value bound, every failure noted in the
// build's result instead of raised. Shared by the sales-document and receipt builders.
class EscritorAux;

// The rows of one build reach the table all together: what the build wrote is committed when it ends, so
// a process killed in the middle (kill -9, a power cut) leaves the workstation's earlier rows, never half a
// document. Inside a caller's transaction the caller's commit writes.
class TransaccionAux {
 public:
  explicit TransaccionAux(EscritorAux& db);
  ~TransaccionAux();
  TransaccionAux(const TransaccionAux&) = delete;
  TransaccionAux& operator=(const TransaccionAux&) = delete;
  // False when the transaction could not start (noted; the build then writes nothing).
  bool abierta() const { return m_abierta; }

 private:
  EscritorAux& m_db;
  bool m_abierta = false;
};

class EscritorAux {
 public:
  EscritorAux(adodb::Connection& cnn, ResultadoImpresion& resultado) : m_cnn(cnn), m_resultado(resultado) {}

  // Runs a statement with "?" markers; false (and a noted failure) when it fails.
  bool ejecuta(const QString& paso, const QString& sql, const QVector<rt::Value>& parametros = {});
  // Opens a query into `rs` (read-only, every row fetched); false when it fails, `rs` then closed.
  bool abre(const QString& paso, const QString& sql, const QVector<rt::Value>& parametros, adodb::Recordset& rs);
  // The first column of the first row of a query as text ("" for Null, nullopt when no row or a failure).
  std::optional<QString> primerValor(const QString& paso, const QString& sql, const QVector<rt::Value>& parametros);
  bool inserta(const QString& paso, const FilaAux& fila);

  // Runs one step or row; a run-time error in it is noted and the build goes on after it.
  void protegido(const QString& paso, const std::function<void()>& cuerpo);
  // Notes a failure that is not a statement's.
  void anota(const QString& paso, const QString& descripcion);
  // True when the program's connection is open; otherwise notes it, and a build writes nothing.
  bool conexionAbierta(bool abiertaPorElPrograma);
  // The description of the last failure ("" when none yet).
  QString ultimaFalla() const { return m_ultima; }
  adodb::Connection& conexion() { return m_cnn; }

 private:
  adodb::Connection& m_cnn;
  ResultadoImpresion& m_resultado;
  QString m_ultima;
};
