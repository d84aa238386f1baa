#include "startup/RegistroConexion.h"

#include <QDir>
#include <QFileInfo>

#include "data/DB_Dll.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
#include "platform/shell/ProgramStarter.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/Utilidades.h"
#include "startup/AccesoConexion.h"
#include "startup/BasesTxt.h"

namespace acceso {
namespace {

// The system's "service already running", as a number and as a result code (fixed from outside, no range).
constexpr qint32 kServicioYaIniciado = 1056;
constexpr qint32 kServicioYaIniciadoResultado = static_cast<qint32>(0x80070420u);

// The server start's own numbers, fixed from outside.
enum ErrorArranqueServidor : qint32 { errArranqueServidor = 20480 };
// Every enumerator above, for the range check (a new one goes into both).
constexpr ErrorArranqueServidor kTodosArranqueServidor[] = {errArranqueServidor};
static_assert(rt::kServerStartErrors.containsAll(kTodosArranqueServidor), "the server start's numbers stay inside their range");

// Failures of the registration that say nothing to the operator: the connection was already closed, the
// server's service already runs, an automation error, and the server start's 20480.
bool errorIgnorado(qint32 n) {
  return n == adodb::adErrObjectClosed || n == kServicioYaIniciado || n == kServicioYaIniciadoResultado || n == rt::errAutomation ||
         n == errArranqueServidor;
}

}  // namespace

QString PuertoRegistro(const QString& textoPuerto) {
  // A port is a whole number: "1500,5" must not become a text the connection cannot read as a port.
  const qint64 puerto = static_cast<qint64>(rt::roundHalfEven(gUtil().TextoAMoneda(textoPuerto).toDouble()));
  return puerto == 0 ? QStringLiteral("1433") : QString::number(puerto);
}

bool PruebaRegistro(const QString& servidorConPuerto, const DatosRegistro& d) {
  if (PruebaConexion(servidorConPuerto, d.baseDatos, d.usuario, d.clave, QStringLiteral("SQLOLEDB"))) return true;
  DB_Dll& db = gDB();
  if (db.gCnn.State() == adodb::adStateOpen) db.gCnn.Close();
  db.gServidor = servidorConPuerto;
  db.gUsuario = d.usuario;
  db.gUserPassWord = d.clave;
  db.gDBName = d.baseDatos;
  db.OpenServerADODB(false, 3, QString(), true, true);
  if (db.gOpenFlag && db.gCnn.State() == adodb::adStateOpen) return true;
  rt::MsgBox(QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ") + d.servidor +
                 QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"),
             rt::vbInformation, QStringLiteral("AVISO AL OPERADOR"));
  return false;
}

bool RegistraConexion(const QString& nombre, const DatosRegistro& d, const QString& rutaBases) {
  // A port typed apart is kept with the server, in the test and in the record, as the connection uses it.
  const QString servidorConPuerto = ServidorConPuerto(d.servidor, d.puerto);
  bool sigue = true;
  try {
    sigue = PruebaRegistro(servidorConPuerto, d);
    if (sigue) {
      try {
        bases::GrabaBaseEnLista(nombre, d.baseDatos, d.baseDatos, d.baseDatos, servidorConPuerto, false, rutaBases);
      } catch (const rt::VbError& e) {
        rt::MsgBox(e.record().description, rt::vbExclamation, QStringLiteral("Atencion"));
        sigue = false;
      }
    }
  } catch (const rt::VbError& e) {
    if (!errorIgnorado(e.record().number)) {
      const qint32 n = e.record().number;
      rt::MsgBox(QStringLiteral("SQL Server start failed.  ") + QLatin1Char('\r') + QStringLiteral("SQL-DMO error:  ") +
                 (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n) + QLatin1Char(' ') + e.record().description);
    }
  }

  if (sigue) {
    const QString programa = QDir(RutaAplicacion()).filePath(ProgramaConfiguracionODBC());
    if (QFileInfo(programa).isExecutable()) shell::startProgram(programa, ArgumentosConfiguracionODBC(d.servidor, d.baseDatos));
  }
  try {
    if (gDB().gCnn.State() == adodb::adStateOpen) gDB().gCnn.Close();
  } catch (const rt::VbError&) {
  }
  return sigue;
}

}  // namespace acceso
