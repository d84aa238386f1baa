/*
 * Derives the statistics database name from the main connection's server and database, then opens
 * the statistics connection through a chain of steps that each skip on failure, and reads its
 * TimeOut setting into the program context. The default time-out is set first so every failure
 * path still ends with a usable value; the time-out steps run only when gOpenFlag is set after the
 * open.
 */
#include "startup/ConectaEstadisticas.h"

#include <QFileInfo>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "platform/adodb/ConnectionTarget.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/PathMapper.h"
#include "platform/runtime/StepRunner.h"
#include "startup/Configuracion.h"
#include "startup/Credenciales.h"

namespace {
constexpr qint16 kTimeOutDefecto = 360;
}

QString BaseEstadisticasPara(const QString& servidor, const QString& baseEmpresa) {
  if (servidor.trimmed().compare(QStringLiteral("SQLITE"), Qt::CaseInsensitive) != 0) return kBaseEstadisticas;
  // A login that names no database opens the embedded server's default file: beside that one.
  const QString empresa = baseEmpresa.trimmed().isEmpty() ? adodb::defaultSqliteDatabaseName() : baseEmpresa;
  const QString carpeta = QFileInfo(rt::slashPath(empresa)).path();
  // Example: company file "/datos/empresa.db" has folder "/datos" and gives
  // "/datos/QV_ESTADISTICAS"; a bare name such as "empresa" has folder "." and gives the plain
  // name.
  return carpeta.isEmpty() || carpeta == QStringLiteral(".") ? kBaseEstadisticas : carpeta + QLatin1Char('/') + kBaseEstadisticas;
}

void ConectaEstadisticas() {
  gPrograma().gTimeOut = kTimeOutDefecto;
  DB_Dll& est = gDBEstadisticas();
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  pasos.step([&] {
    // An earlier statistics connection is closed before its fields are replaced and it is opened
    // again.
    if (est.gOpenFlag) est.gCnn.Close();
  });
  pasos.step([&] {
    est.gProveedor = gDB().pSQLOLEDB();
    est.gServidor = gDB().gServidor;
    est.gDBName = BaseEstadisticasPara(gDB().gServidor, gDB().gDBName);
    est.gUsuario = credenciales::UsuarioEstadisticas();
    est.gUserPassWord = credenciales::PasswordEstadisticas();
  });
  pasos.step([&] { est.OpenServerADODB(false, 3, QString(), true, false); });
  if (est.gOpenFlag) {
    pasos.step([&] { est.gCnn.setDefaultDatabase(kBaseEstadisticas); });
    pasos.step([&] { gPrograma().gTimeOut = rt::CInt(rt::Value(rt::Val(CfgQV(QStringLiteral("TimeOut"))))); });
    pasos.step([&] {
      if (gPrograma().gTimeOut == 0)
        GrabaCfgQV(QStringLiteral("TimeOut"), rt::Value(0), QString(), false, QStringLiteral("BaseDeDatos"), true);
    });
  }
  // A negative time-out means nothing to a connection: it is read as "not set", like 0.
  if (gPrograma().gTimeOut <= 0) gPrograma().gTimeOut = kTimeOutDefecto;
}
