#include "startup/InicializaSistema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <initializer_list>
#include <utility>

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
#include "platform/reportlib/PreviewHost.h"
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

// The start-up, step by step over its state; a failing step goes to trataError. Between the groups of
// steps stand the checks that end the program (a launch string past the line limit, no connection, a
// database without the program's tables).
class ArranqueSistema {
 public:
  ArranqueSistema(bool usaIni, const QString& parametros, QString& connString, int lCursor)
      : m_parametros(parametros), m_connString(connString), m_pasos(trataError) {
    s.usaIni = usaIni;
    s.lCursor = lCursor;
  }

  void inicia() {
    preparaPrograma();
    // Another program's lock holds no statement of the start-up longer than an open would wait.
    const EsperaDeArranque espera(TiempoConexion());
    adodb::setDefaultSqliteDatabase(suite::ProgramConfig::value(QStringLiteral("sqlite.base"), QStringLiteral("demo.db")));
    pasos({&ArranqueSistema::carpeta, &ArranqueSistema::ayuda, &ArranqueSistema::colores, &ArranqueSistema::tomaLanzamiento});
    rechazaLineaLarga();
    if (!pasos({&ArranqueSistema::conexionDelIni, &ArranqueSistema::estacion, &ArranqueSistema::estiloBarras})) return;
    if (!gDB().gOpenFlag && !conecta()) return;
    // Before the first setting is read (the lookup class reads its own as it is made): a table that cannot
    // be read is told once, not once per key.
    if (!pasos({&ArranqueSistema::tablaConfiguracion})) return;
    if (!gDB().gDBName.isEmpty() &&
        !pasos({&ArranqueSistema::cadenaODBC, &ArranqueSistema::reporte, &ArranqueSistema::baseDefecto, &ArranqueSistema::consultas,
                &ArranqueSistema::mascaras, &ArranqueSistema::baseDefecto, &ArranqueSistema::configuracion}))
      return;
    pasos({&ArranqueSistema::registro});
  }

 private:
  struct Estado {
    // what the caller asked
    bool usaIni = false;
    int lCursor = 3;
    // what the steps find
    QString ruta;             // the program folder, with its separator
    Lanzamiento lanzamiento;  // its login goes whole to the connection, and none is left here
    bool pideAcceso = false;  // the launch lacks a server or a user: the login window asks
  };
  using Paso = void (ArranqueSistema::*)();

  // Runs the steps in order; false once the sequence has stopped.
  bool pasos(std::initializer_list<Paso> lista) {
    for (const Paso paso : lista) m_pasos.step([&] { (this->*paso)(); });
    return !m_pasos.left();
  }

  void preparaPrograma() {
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
    // A print or export that fails in a preview is logged as the program's own runs are.
    reportlib::setPreviewFailureNote([](const QString& rutina, const rt::ErrorRecord& e) {
      errlog::note(QStringLiteral("Vista previa - ") + rutina, errlog::message(e));
    });
    // Windows paths read from the database and settings map through the program configuration's table.
    rt::setPathPrefixes(rt::parsePathPrefixes(suite::ProgramConfig::value(QStringLiteral("RutasWindows"))));
  }

  void carpeta() { s.ruta = gUtil().AgregaBarra(RutaAplicacion()); }
  void ayuda() { gPrograma().gArchivoAyuda = s.ruta + QStringLiteral("htmlhelp/radezizidiz.chm"); }
  void colores() {
    gPrograma().gColorLetra = 0;
    gPrograma().gColorFondo = 0xFFFFFF;
  }

  void tomaLanzamiento() {
    // The kept launch is taken in every case, so nothing keeps it past the start-up.
    s.lanzamiento = TomaLineaDeComandos();
    if (!m_parametros.isEmpty()) s.lanzamiento = Lanzamiento::lee(m_parametros);
  }

  void rechazaLineaLarga() {
    if (s.lanzamiento.largo <= rt::kMaxLineBytes) return;
    rt::MsgBox(rt::longLineMessage(QStringLiteral("la cadena de parámetros"), 1), rt::vbCritical, QStringLiteral("Aviso al operador"));
    rt::endProgram(1);
  }

  void conexionDelIni() {
    if (s.lanzamiento.enBlanco && s.usaIni) s.lanzamiento.parametros = parametrosDelIni();
  }

  void estacion() { gPrograma().gEstacion = Equipo::claveEstacion(gEquipo().NombreEquipo(), gEquipo().NombreUsuario()); }

  void estiloBarras() {
    // A number beyond the range raises overflow, which stops the sequence like any other error.
    gPrograma().gEstiloBarras =
        rt::CLng(rt::Value(rt::Val(gIni().LeeIni(kIni, gPrograma().gEstacion, QStringLiteral("FlatToolbars"), QStringLiteral("1")))));
  }

  // The main connection from the launch (or the login window), then the statistics one; false once the
  // sequence has stopped.
  bool conecta() {
    if (!pasos({&ArranqueSistema::globalesDelLanzamiento, &ArranqueSistema::loginDelLanzamiento, &ArranqueSistema::abre})) return false;
    // Ending without a connection is a failure to whoever started the program: a non-zero exit status.
    if (!gDB().gOpenFlag) rt::endProgram(1);
    // One message for a database without the program's tables, instead of a dialog per setting.
    if (!VerificaEsquema()) rt::endProgram(1);
    return pasos({&ArranqueSistema::estadisticas, &ArranqueSistema::usuarioDeLaConexion, &ArranqueSistema::tiempoDeComando,
                  &ArranqueSistema::aislamiento});
  }

  void globalesDelLanzamiento() {
    const ParametrosLanzamiento& lp = s.lanzamiento.parametros;
    gPrograma().gParametroAdicional = lp.parametroAdicional;
    gPrograma().gMenu = lp.menu;
    gPrograma().gUsuarioLogeado = lp.usuarioLogeado;
    gPrograma().gCaja = lp.caja;
  }

  // The launch login goes to the connection whole, as it was read; the server without its protocol prefix,
  // its port kept for the ODBC connection.
  void loginDelLanzamiento() {
    adodb::ConnectionData& lanzada = s.lanzamiento.parametros.conexion;
    s.pideAcceso = lanzada.server.trimmed().isEmpty() || lanzada.user.trimmed().isEmpty();
    lanzada.server = ServidorDeLanzamiento(lanzada.server);
    gDB().conexion = std::exchange(lanzada, adodb::ConnectionData{});
  }

  void tablaConfiguracion() { CompruebaTablaConfiguracion(); }
  void abre() { gDB().OpenServerADODB(s.pideAcceso, s.lCursor, m_connString, true, true); }
  void estadisticas() { ConectaEstadisticas(); }
  void usuarioDeLaConexion() { gPrograma().gUsuarioLogeado = gDB().gUsuario; }
  void tiempoDeComando() { gDB().gCnn.setCommandTimeout(gPrograma().gTimeOut); }
  void aislamiento() { gDB().gCnn.setIsolationLevel(adodb::adXactReadUncommitted); }

  void cadenaODBC() {
    // The report runs read through the program's connection: the logon text names the database and the
    // user, never the password.
    gPrograma().gCadenaODBC = QStringLiteral("DSN=") + gDB().gDBName + QStringLiteral("; UID=") + gDB().gUsuario;
  }

  void reporte() {
    // The report runner prints through the program's connection from the start, whichever window (if any)
    // prints first.
    reportlib::gReporte().setRutaAplicacion(s.ruta);
    reportlib::gReporte().setConnection(&gDB().gCnn);
  }

  void baseDefecto() { gDB().gCnn.setDefaultDatabase(gDB().gDBName); }

  void consultas() {
    gLibConsulta().gConnString = gDB().gConnString;
    gLibConsulta().gUsarMascarasConsultas = true;
    gLibConsulta().gRutaMascaraConsultas = suite::findFileNoCase(RutaAplicacion(), QStringLiteral("consultas.qvl"));
  }

  void mascaras() {
    if (!ExisteArchivo(gLibConsulta().gRutaMascaraConsultas)) CreaMascarasConsultasDefault();
  }

  void configuracion() { CargaConfiguracion(s.ruta); }
  void registro() { RegistraAcceso(QString()); }

  const QString& m_parametros;
  QString& m_connString;
  rt::StepRunner m_pasos;
  Estado s;
};

}  // namespace

QString ClaveEstacion(const QString& equipo, const QString& usuario) { return Equipo::claveEstacion(equipo, usuario); }

void InicializaSistema(bool UsaIni, const QString& Parametros, QString& ConnString, int lCursor) {
  ArranqueSistema(UsaIni, Parametros, ConnString, lCursor).inicia();
}
