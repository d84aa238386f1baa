#include "data/AjustesDatos.h"
#include "data/DB_Dll.h"
#include "data/NombrePrograma.h"
#include "platform/adodb/ConnectionData.h"
#include "platform/adodb/ConnectionTarget.h"
#include "platform/adodb/Recordset.h"
#include "platform/adodb/ServerAddress.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"

namespace {

const QString kCR = QStringLiteral("\r");
const QString kCRLF = QStringLiteral("\r\n");
const QString kOracle = QStringLiteral("OraOLEDB.Oracle.1");

VentanaAcceso& ventanaAcceso() {
  static VentanaAcceso v;
  return v;
}

// A database that cannot compare its texts as the program does (a data source without the program's extension):
// no other login cures it, so it is told once, without offering the login window.
bool sinOtroAcceso(const adodb::AdoError& e) { return e.NativeError == adodb::nativeInvalidCollation; }

// A failure that is not about the login (a lock, a read-only or full database) gets no login advice.
bool esFalloDeAcceso(const adodb::AdoError& e) {
  return e.NativeError != adodb::nativeLockTimeout && e.NativeError != adodb::nativeReadOnlyDatabase &&
         e.NativeError != adodb::nativeDiskFull && !sinOtroAcceso(e);
}

adodb::ServerAddress::Engine motorDe(const QString& servidor) { return adodb::ServerAddress::parse(servidor.trimmed()).engine; }

// `servidor`: the server of the connection that failed. The advice keeps only the lines that can apply to
// it: an instance name is a SQL Server's, and the embedded database has no logins beyond its users, so a
// missing database file gets no line about them.
QString textoErrorConexion(const adodb::AdoError& e, const QString& servidor) {
  const QString cabecera = QStringLiteral(" Estado de Sql: ") + e.SQLState + kCR + QStringLiteral("Numero de Error: ") +
                           QString::number(e.Number) + kCR + QStringLiteral("Descripcion: ") + e.Description + kCR +
                           QStringLiteral("Codigo Nativo: ") + QString::number(e.NativeError) + kCR + kCRLF +
                           QStringLiteral("Nombre de Proceso: ") + NombrePrograma() + kCR + kCRLF + kCRLF;
  // Told without the retry question, nor the line ends that lead to it.
  if (sinOtroAcceso(e)) return cabecera.chopped(kCR.size() + 2 * kCRLF.size());
  if (!esFalloDeAcceso(e)) return cabecera + QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
  const adodb::ServerAddress::Engine motor = motorDe(servidor);
  QStringList lineas{QStringLiteral("Verifique el Usuario, contraseña y base de datos")};
  if (motor == adodb::ServerAddress::Engine::SqlServer)
    lineas << QStringLiteral(
                  "Verifique el nombre del servidor, quizas necesite agregarle el nombre de la instancia, "
                  "por ejemplo : ") +
                  servidor + QStringLiteral("\\KESMIRA");
  if (motor != adodb::ServerAddress::Engine::Sqlite || e.NativeError == adodb::nativeLoginFailed)
    lineas << QStringLiteral("Verifique si el inicio de sesion para el usuario ") + gDB().gUsuario + QStringLiteral(" existe");
  QString texto = cabecera;
  for (int i = 0; i < lineas.size(); ++i) texto += QString::number(i + 1) + QStringLiteral(". ") + lineas[i] + kCRLF;
  return texto + kCRLF + kCRLF + QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
}

// The embedded database has no server to check the login: the login must name one of its users. A
// database without a user table (the statistics one) or without any user yet has no one to check against.
void verificaUsuarioEmbebido(adodb::Connection& cnn, const QString& usuario) {
  if (cnn.dialect() != adodb::Dialect::Sqlite) return;
  qint64 usuarios = 0, coincide = 0;
  try {
    adodb::Recordset rs = cnn.Execute(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CASE WHEN nombre = ? THEN 1 ELSE 0 "
                                                     "END), 0) FROM ta_usuarios"),
                                      QVector<rt::Value>{rt::Value(usuario.trimmed())});
    usuarios = rs.Fields(0).Value().toInt();
    coincide = rs.Fields(1).Value().toInt();
  } catch (const rt::VbError&) {
    cnn.errors().Clear();
    return;
  }
  if (!usuario.trimmed().isEmpty() && (usuarios == 0 || coincide > 0)) return;
  const QString motivo =
      usuario.trimmed().isEmpty()
          ? QStringLiteral("No se pudo iniciar la sesión: falta el usuario.")
          : QStringLiteral("No se pudo iniciar la sesión: \"%1\" no es un usuario de esta base de datos.").arg(usuario.trimmed());
  const adodb::AdoError e{adodb::E_FAIL_, motivo, QStringLiteral("SQLite"), QStringLiteral("28000"), adodb::nativeLoginFailed};
  cnn.Close();
  cnn.errors().Append(e);
  adodb::raiseProviderError(e);
}

}  // namespace

void setVentanaAcceso(VentanaAcceso ventana) { ventanaAcceso() = std::move(ventana); }

DB_Dll& gDB() {
  static DB_Dll* p = new DB_Dll;  // lives for the whole run, never released
  return *p;
}
DB_Dll& gDBEstadisticas() {
  static DB_Dll* p = new DB_Dll;
  return *p;
}

QString DB_Dll::ArmaCadenaConexion() const { return adodb::describeConnection(conexion); }

// By the connection's engine, not by a text search of its string: a database or file whose name holds
// "oracle" must not get its statements rewritten.
bool DB_Dll::EsOracle() const { return gCnn.dialect() == adodb::Dialect::Oracle; }

CampoAcceso CampoACorregir(const adodb::AdoError& fallo, const QString& servidor) {
  const QString estado = fallo.SQLState.trimmed().toUpper();
  if (estado == QLatin1String("08001") || estado == QLatin1String("08S01") || estado == QLatin1String("HYT00") ||
      fallo.NativeError == adodb::nativeLinkFailure)
    return CampoAcceso::Servidor;
  if (fallo.NativeError == adodb::nativeCannotOpenDatabase) return CampoAcceso::BaseDatos;
  if (fallo.NativeError == adodb::nativeLoginFailed)
    return motorDe(servidor) == adodb::ServerAddress::Engine::Sqlite ? CampoAcceso::Usuario : CampoAcceso::Contrasena;
  return CampoAcceso::Ninguno;
}

// The login window step: false when the user cancels (or no window is available).
bool DB_Dll::PasoVentanaAcceso(const adodb::AdoError* fallo) {
  DatosAcceso datos{conexion, 0, fallo ? CampoACorregir(*fallo, gServidor) : CampoAcceso::Ninguno};
  if (!ventanaAcceso()) {
    const bool faltan = gServidor.trimmed().isEmpty() || gUsuario.trimmed().isEmpty();
    rt::MsgBox(faltan ? QStringLiteral("No se pudo establecer la conexión con la base de datos: faltan el servidor o el "
                                       "usuario, y no hay pantalla para pedirlos.")
                      : QStringLiteral("No se pudo establecer la conexión con la base de datos %1 en %2, y no hay "
                                       "pantalla para pedir otra conexión.")
                            .arg(gDBName, gServidor),
               rt::vbCritical, QStringLiteral(" Error de Conexion a Base de Datos"));
    gOpenFlag = false;
    return false;
  }
  if (!ventanaAcceso()(datos)) {
    gOpenFlag = false;
    return false;
  }
  gOpenFlag = true;
  conexion = datos.conexion;
  if (datos.plataforma > 0) {
    gProveedor = kOracle;
    if (!gServidor.contains(QLatin1Char('#'))) gServidor += QLatin1Char('#');
  } else {
    gProveedor = gDB().pSQLOLEDB();
  }
  return true;
}

void DB_Dll::PasoAdministrador(bool ValidaAdmin, bool MuestraError) {
  if (!ValidaAdmin) {
    gEsAdmin = true;
    return;
  }
  if (gDBName.trimmed().isEmpty()) return;
  gCnn.setDefaultDatabase(gDBName);
  if (!gDB().ExisteTablaDB(QStringLiteral("TA_USUARIOS"))) return;
  if (!MuestraError) {
    gEsAdmin = true;
    return;
  }
  const rt::Value v = DatosTabla(QStringLiteral("ta_usuarios"), gUsuario, QStringLiteral("Administrador"), QStringLiteral("nombre"), 8,
                                 QString(), true, false);
  gEsAdmin = rt::Val(v.toString()) == 1;
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, int lCursor, const QString& ConnString, bool ValidaAdmin, bool MuestraError) {
  bool cerrado3705 = false;
  gOpenFlag = true;
  if (gProveedor.isEmpty()) gProveedor = QStringLiteral("SQLOLEDB");
  // The login goes to the connection as data; a caller's ready string as it is, kept without its password.
  bool desdeDatos = ConnString.trimmed().isEmpty();
  gConnString = desdeDatos ? ArmaCadenaConexion() : adodb::withoutPassword(ConnString);
  if (PideParametrosSQL) {
    if (!PasoVentanaAcceso()) return;
    desdeDatos = true;
    gConnString = ArmaCadenaConexion();
  }

  // An object left open (3705) is closed and the step tried again, once; a failure the connection explains
  // asks whether to try other connection data; any other failure is shown and ends the open.
  rt::StepRunner pasos([&](const rt::ErrorRecord& e) -> int {
    if (e.number == adodb::adErrObjectOpen && !cerrado3705 && (!MuestraError || gCnn.errors().Count() == 0)) {
      cerrado3705 = true;
      try {
        gCnn.Close();
      } catch (const rt::VbError&) {
      }
      return rt::vbRetry;
    }
    if (!MuestraError) {
      gOpenFlag = false;
      return rt::vbAbort;
    }
    if (gCnn.errors().Count() > 0) {
      const adodb::AdoError fallo = gCnn.errors().Item(0);
      const bool reintenta = !sinOtroAcceso(fallo);
      const int r = rt::MsgBox(textoErrorConexion(fallo, gServidor), (reintenta ? rt::vbYesNo : rt::vbOKOnly) + rt::vbCritical,
                               QStringLiteral(" Error de Conexion a Base de Datos"));
      if (!reintenta || r != rt::vbYes) {
        gOpenFlag = false;
        return rt::vbAbort;
      }
      gCnn.errors().Clear();
      if (!PasoVentanaAcceso(&fallo)) return rt::vbAbort;
      desdeDatos = true;
      gConnString = ArmaCadenaConexion();
      return rt::vbRetry;
    }
    rt::MsgBox(e.description);
    // An open that failed never counts as accepted; a failure after the open keeps the connection.
    gOpenFlag = gCnn.State() == adodb::adStateOpen;
    return rt::vbAbort;
  });
  pasos.step([&] {
    // Entries left by an earlier statement must not be taken for the failure of this open.
    gCnn.errors().Clear();
    gCnn.setCursorLocation(lCursor);
    // How long an open waits (for the server, or for another program's lock on an embedded database).
    gCnn.setConnectionTimeout(TiempoConexion());
    if (desdeDatos) gCnn.Open(conexion);
    else gCnn.Open(ConnString, QString(), QString(), -1);
    verificaUsuarioEmbebido(gCnn, gUsuario);
  });
  pasos.step([&] { PasoAdministrador(ValidaAdmin, MuestraError); });
}

void DB_Dll::ReintentaConectar() {
  gOpenFlag = false;
  const int tiempo = gCnn.CommandTimeout();
  rt::StepRunner paso([this](const rt::ErrorRecord& e) {
    if (e.number == adodb::adErrObjectClosed) return static_cast<int>(rt::vbIgnore);
    gOpenFlag = false;
    if (e.number == adodb::E_FAIL_) return 0;
    return TratamientoErrores(e, rt::kErrorButtons, QStringLiteral("AbrirRecordset"));
  });
  paso.step([&] { gCnn.setCommandTimeout(5); });
  paso.step([&] { gCnn.Close(); });
  paso.step([&] { gCnn.Open(gCnn.ConnectionString(), gUsuario, gUserPassWord, -1); });
  paso.step([&] { gOpenFlag = true; });
  // Ignoring a failed reopen must not make the connection look usable.
  if (gCnn.State() != adodb::adStateOpen) gOpenFlag = false;
  // The short time-out is for the reconnection only; the connection keeps the one it had.
  try {
    gCnn.setCommandTimeout(tiempo);
  } catch (const rt::VbError&) {
  }
}
