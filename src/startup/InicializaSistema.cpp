#include "startup/InicializaSistema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <optional>

#include "data/AjustesDatos.h"
#include "data/CarpetaTemporal.h"
#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/ErrorLog.h"
#include "ftp/RegistroFTP.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascaraConsulta.h"
#include "platform/adodb/AdoConstants.h"
#include "platform/adodb/ConnectionTarget.h"
#include "platform/reportlib/Reporte.h"
#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ExitHook.h"
#include "platform/runtime/LineLimit.h"
#include "platform/runtime/PathMapper.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/ArchivoIni.h"
#include "platform/suite/Equipo.h"
#include "platform/suite/ProgramConfig.h"
#include "platform/suite/Utilidades.h"
#include "startup/AvisoBloqueo.h"
#include "startup/CargaConfiguracion.h"
#include "startup/ConectaEstadisticas.h"
#include "startup/Configuracion.h"
#include "startup/Credenciales.h"
#include "startup/ExtraeServidor.h"
#include "startup/FileUtils.h"
#include "startup/LineaDeComandos.h"
#include "startup/ParametrosLanzamiento.h"
#include "startup/RegistraAcceso.h"
#include "startup/VerificaEsquema.h"

namespace {

const QString kIni = QStringLiteral("velqon.INI");

QString sinBarras(QString v) { return gUtil().ReemplazaCaracter(v, QStringLiteral("|")); }

// The connection of the workstation's INI section, as the launch parameters it stands for ("@Caja" 1, no other
// key). The values go as read, no launch string in between, so a ";" or "=" in them stays.
ParametrosLanzamiento parametrosDelIni() {
  const QString seccion =
      gEquipo().NombreEquipo().toUpper() + QLatin1Char('|') + gEquipo().NombreUsuario().toUpper() + QStringLiteral("BaseDeDatos");
  const QString servidor = gIni().LeeIni(kIni, seccion, QStringLiteral("Servidor"), QString());
  const QString base = gIni().LeeIni(kIni, seccion, QStringLiteral("DbName"), QString());
  // The file keeps the login enciphered; a missing key deciphers to the configured default.
  const QString usuario =
      gUtil().Desencripta(gIni().LeeIni(kIni, seccion, QStringLiteral("Usuario"), gUtil().Encripta(credenciales::UsuarioIniDefecto())));
  const QString password = gUtil().Desencripta(
      gIni().LeeIni(kIni, seccion, QStringLiteral("UserPassWord"), gUtil().Encripta(credenciales::PasswordIniDefecto())));
  ParametrosLanzamiento lp;
  lp.conexion.server = sinBarras(servidor).trimmed();
  lp.conexion.database = sinBarras(base).trimmed();
  lp.conexion.user = sinBarras(usuario).trimmed();
  lp.conexion.password = sinBarras(password).trimmed();
  return lp;
}

// Error 5 is passed over; any other error stops the sequence and leaves a line in the error log (the
// launch string is never part of it).
int trataError(const rt::ErrorRecord& e) {
  if (e.number == rt::errInvalidCall) return rt::vbIgnore;
  errlog::appendLine(CarpetaTemporal() + errlog::kLogName,
                     errlog::logLine(QDateTime::currentDateTime(), QStringLiteral("InicializaSistema"), errlog::message(e), rt::vbAbort));
  return rt::vbAbort;
}

}  // namespace

QString ClaveEstacion(const QString& equipo, const QString& usuario) { return Equipo::claveEstacion(equipo, usuario); }

void InicializaSistema(bool UsaIni, const QString& Parametros, QString& ConnString, int lCursor) {
  // Without its configuration file the program would make a new key and lose every stored secret.
  if (const QString e = suite::ProgramConfig::readError(); !e.isEmpty()) {
    rt::MsgBox(e, rt::vbCritical, QStringLiteral("Aviso al operador"));
    rt::endProgram(1);
  }
  // Copies of the configuration left by a run that was killed while writing it hold its secrets.
  rt::removeStaleCopies(suite::ProgramConfig::path());
  setLectorConfiguracion([](const QString& clave) { return Cfg(clave); });
  // What the FTP layer notes for the administrator (files a job could not move, sessions in clear text).
  ftp::setRegistro([](const QString& rutina, const QString& texto) { errlog::note(rutina, texto); });
  // Windows paths read from the database and settings map through the program configuration's table.
  rt::setPathPrefixes(rt::parsePathPrefixes(suite::ProgramConfig::value(QStringLiteral("RutasWindows"))));
  // Another program's lock holds no statement of the start-up longer than an open would wait.
  const EsperaDeArranque espera(TiempoConexion());
  adodb::setDefaultSqliteDatabase(suite::ProgramConfig::value(QStringLiteral("sqlite.base"), QStringLiteral("demo.db")));
  rt::StepRunner pasos(trataError);
  QString ruta;
  QString p;
  pasos.step([&] { ruta = gUtil().AgregaBarra(RutaAplicacion()); });
  pasos.step([&] { gPrograma().gArchivoAyuda = ruta + QStringLiteral("htmlhelp/radezizidiz.chm"); });
  pasos.step([&] {
    gPrograma().gColorLetra = 0;
    gPrograma().gColorFondo = 0xFFFFFF;
  });
  pasos.step([&] {
    // The kept launch string is taken in every case, so no copy of it outlives the start-up.
    const QString linea = TomaLineaDeComandos();
    p = Parametros.isEmpty() ? linea : Parametros;
  });
  if (p.size() > rt::kMaxLineBytes) {
    rt::MsgBox(rt::longLineMessage(QStringLiteral("la cadena de parámetros"), 1), rt::vbCritical, QStringLiteral("Aviso al operador"));
    rt::endProgram(1);
  }
  std::optional<ParametrosLanzamiento> delIni;
  pasos.step([&] {
    if (p.trimmed().isEmpty() && UsaIni) delIni = parametrosDelIni();
  });
  pasos.step([&] { gPrograma().gEstacion = Equipo::claveEstacion(gEquipo().NombreEquipo(), gEquipo().NombreUsuario()); });
  pasos.step([&] {
    // A number beyond the range raises overflow, which stops the sequence like any other error.
    gPrograma().gEstiloBarras =
        rt::CLng(rt::Value(rt::Val(gIni().LeeIni(kIni, gPrograma().gEstacion, QStringLiteral("FlatToolbars"), QStringLiteral("1")))));
  });
  if (pasos.left()) return;

  if (!gDB().gOpenFlag) {
    ParametrosLanzamiento lp;
    pasos.step([&] {
      lp = delIni ? *delIni : ParametrosLanzamiento::lee(p);
      gPrograma().gParametroAdicional = lp.parametroAdicional;
      gPrograma().gMenu = lp.menu;
      gPrograma().gUsuarioLogeado = lp.usuarioLogeado;
      gPrograma().gCaja = lp.caja;
    });
    pasos.step([&] {
      // The launch login goes to the connection as it was read; the port stays with the server, the ODBC
      // connection needs it.
      const adodb::ConnectionData& lanzada = lp.conexion;
      const QString puerto = ExtraePuerto(lanzada.server);
      DB_Dll& db = gDB();
      db.gUsuario = lanzada.user;
      db.gDBName = lanzada.database;
      db.gUserPassWord = lanzada.password;
      db.gServidor = ExtraeServidor(lanzada.server) + (puerto.isEmpty() ? QString() : QLatin1Char(':') + puerto);
    });
    pasos.step([&] {
      const bool pide = lp.conexion.server.trimmed().isEmpty() || lp.conexion.user.trimmed().isEmpty();
      gDB().OpenServerADODB(pide, lCursor, ConnString, true, true);
    });
    if (pasos.left()) return;
    // Ending without a connection is a failure to whoever started the program: a non-zero exit status.
    if (!gDB().gOpenFlag) rt::endProgram(1);
    // One message for a database without the program's tables, instead of a dialog per setting.
    if (!VerificaEsquema()) rt::endProgram(1);
    pasos.step([&] { ConectaEstadisticas(); });
    pasos.step([&] { gPrograma().gUsuarioLogeado = gDB().gUsuario; });
    pasos.step([&] { gDB().gCnn.setCommandTimeout(gPrograma().gTimeOut); });
    pasos.step([&] { gDB().gCnn.setIsolationLevel(adodb::adXactReadUncommitted); });
  }
  if (pasos.left()) return;

  if (!gDB().gDBName.isEmpty()) {
    pasos.step([&] {
      // The report runs read through the program's connection: the logon text names the database and the
      // user, never the password.
      gPrograma().gCadenaODBC = QStringLiteral("DSN=") + gDB().gDBName + QStringLiteral("; UID=") + gDB().gUsuario;
    });
    pasos.step([&] {
      // The report runner prints through the program's connection from the start, whichever window (if
      // any) prints first.
      reportlib::gReporte().setRutaAplicacion(ruta);
      reportlib::gReporte().setConnection(&gDB().gCnn);
    });
    pasos.step([&] { gDB().gCnn.setDefaultDatabase(gDB().gDBName); });
    pasos.step([&] {
      gLibConsulta().gConnString = gDB().gConnString;
      gLibConsulta().gUsarMascarasConsultas = true;
      gLibConsulta().gRutaMascaraConsultas = suite::findFileNoCase(RutaAplicacion(), QStringLiteral("consultas.qvl"));
    });
    pasos.step([&] {
      if (!ExisteArchivo(gLibConsulta().gRutaMascaraConsultas)) CreaMascarasConsultasDefault();
    });
    pasos.step([&] { gDB().gCnn.setDefaultDatabase(gDB().gDBName); });
    pasos.step([&] { CargaConfiguracion(ruta); });
  }
  if (pasos.left()) return;
  pasos.step([&] { RegistraAcceso(QString()); });
}
