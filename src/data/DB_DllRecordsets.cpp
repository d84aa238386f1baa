#include "data/DB_Dll.h"
#include "platform/adodb/AdoError.h"
#include "platform/runtime/ExitHook.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// After a reconnection the failing open is repeated this many times within the call; later failures go
// to the error dialog like any other.
constexpr int kRepeticionesTrasReconectar = 2;

QString textoConexionPerdida() {
  return kCRLF + kCRLF + kCRLF + QStringLiteral("Se perdio la conexion con la base de datos ") + gDB().gDBName + kCRLF +
         QStringLiteral(" Servidor ") + gDB().gServidor + kCRLF + kCRLF + QStringLiteral("Elija SI para reintentar conectarse") + kCRLF +
         QStringLiteral("Elija NO para cerrar la aplicacion") + kCRLF + kCRLF + kCRLF;
}

// Reopens the connection, asking the operator while it cannot be reopened: Yes tries again, No ends the
// program.
void recuperaConexion(DB_Dll& db) {
  db.ReintentaConectar();
  rt::StepRunner pasos([](const rt::ErrorRecord&) -> int {
    if (rt::MsgBox(textoConexionPerdida(), rt::vbYesNo + rt::vbCritical, QStringLiteral("AVISO AL OPERADOR")) != rt::vbYes)
      rt::endProgram(0);
    return rt::vbRetry;
  });
  pasos.step([&] {
    if (db.gOpenFlag) return;
    db.ReintentaConectar();
    if (!db.gOpenFlag) adodb::raiseAdo(adodb::adErrInvalidConnection);
  });
}

}  // namespace

void DB_Dll::AbrirRecordset(QString& SentenciaSQL, adodb::Recordset& Lrcs, adodb::Connection* Conexionactiva, int CursorType, int LockType,
                            int Options, bool ConvOracle) {
  int repeticiones = 0;
  rt::StepRunner paso([&](const rt::ErrorRecord& e) {
    const bool enlace = (e.number == adodb::E_FAIL_ || e.number == adodb::adErrInvalidConnection) && gCnn.errors().Count() > 0;
    if (enlace) {
      recuperaConexion(*this);
      if (repeticiones++ < kRepeticionesTrasReconectar) return static_cast<int>(rt::vbRetry);
    }
    return TratamientoErrores(e, rt::kErrorButtons, QStringLiteral("AbrirRecordset"));
  });
  QString sentencia;
  paso.step([&] { CierraRecordset(Lrcs); });
  paso.step([&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); });
  paso.step([&] { sentencia = EsOracle() && ConvOracle ? ORACLE_Dicc(SentenciaSQL) : SentenciaSQL; });
  paso.step([&] { Lrcs.Open(sentencia, Conexionactiva ? *Conexionactiva : gCnn, CursorType, LockType, Options); });
}

void DB_Dll::AbrirRecordset(const QString& SentenciaSQL, adodb::Recordset& Lrcs, adodb::Connection* Conexionactiva, int CursorType,
                            int LockType, int Options, bool ConvOracle) {
  QString s = SentenciaSQL;
  AbrirRecordset(s, Lrcs, Conexionactiva, CursorType, LockType, Options, ConvOracle);
}

void DB_Dll::CierraRecordset(adodb::Recordset& LrcsTemp) {
  const auto cierra = [&] {
    if (LrcsTemp.State() != adodb::adStateClosed) LrcsTemp.Close();
  };
  // One step: Retry closes again; any other answer, like Ignore, leaves the recordset as it is.
  rt::StepRunner paso([&](const rt::ErrorRecord& e) {
    if (e.number != adodb::adErrIllegalOperation) return TratamientoErrores(e, rt::kErrorButtons, QStringLiteral("CierraRecordset"));
    // An edit is pending: drop it and close, asking nobody.
    rt::StepRunner::skipSilently().step([&] { LrcsTemp.CancelUpdate(); });
    rt::StepRunner::skipSilently().step(cierra);
    return static_cast<int>(rt::vbIgnore);
  });
  paso.step(cierra);
}

void DB_Dll::QConsulta(const rt::Value&, const rt::Value&, const rt::Value&, const rt::Value&, const rt::Value&, const rt::Value&) {}

void DB_Dll::QGridConsulta(const rt::Value&, const rt::Value&, const rt::Value&, const rt::Value&, const rt::Value&) {}
