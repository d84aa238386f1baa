/*
 * Asks the server for its clock through gDB, starting from the local time without milliseconds, so
 * any skipped step leaves that fallback in place.
 */
#include "data/FechaServidor.h"

#include "data/AjustesDatos.h"
#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/StepRunner.h"

QDateTime FechaServidor() {
  const QDateTime ahora = QDateTime::currentDateTime();
  QDateTime r = ahora.addMSecs(-ahora.time().msec());
  rt::StepRunner paso = rt::StepRunner::skipSilently();
  adodb::Recordset rs;
  bool abierto = false;
  paso.step([&] {
    gDB().AbrirRecordset(QStringLiteral("select  getDate() as fecha"), rs);
    abierto = rs.State() != adodb::adStateClosed;
  });
  if (abierto) {
    paso.step([&] {
      if (!rs.Eof()) {
        const QDateTime f = rs.Fields(QStringLiteral("Fecha")).Value().toDate();
        // Keeps whole seconds and drops milliseconds, the same precision as the local fallback.
        r = QDateTime(f.date(), QTime(f.time().hour(), f.time().minute(), f.time().second()));
      } else if (gPrograma().gUtilizarFechaDia) {
        if (const auto d = rt::parseRegionalDate(LeeConfiguracion(QStringLiteral("FECHAOPERHASTA")).trimmed())) r = *d;
      }
    });
  }
  // The close runs whether or not the open or the read succeeded.
  paso.step([&] { gDB().CierraRecordset(rs); });
  return r;
}
