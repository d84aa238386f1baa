#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "platform/adodb/Connection.h"
#include "platform/adodb/ConnectionData.h"
#include "platform/adodb/Recordset.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/Value.h"
#include "platform/suite/DialogoArchivo.h"

// The data-access object: one connection and the fields its connection string is built from, and every
// database operation the rest of the program uses. Operations live in files by concern:
// DB_DllConexion.cpp, DB_DllLocal.cpp, DB_DllRecordsets.cpp, DB_DllConsultas.cpp, DB_DllEjecucion.cpp,
// DB_DllOracle.cpp, DB_DllEsquema.cpp, DB_DllErrores.cpp, DB_DllLiterales.cpp.
class DB_Dll {
 public:
  // --- public fields, in interface order
  DialogoArchivo CmdDlg;      // file dialog of OpenLocalADODB
  bool gOpenFlag = false;     // the last connect request was accepted and the connection is open
  rt::Value gIgnoraPassWord;  // Access: take the database password from gUserPassWord
  adodb::Connection gCnn;
  adodb::Recordset glrcs;     // slot for callers
  rt::Value gCursorLocation;  // slot for callers
  // The login, carried as one value to the connection (Connection::Open); the fields below are its parts
  // under the names the suite knows them by.
  adodb::ConnectionData conexion;
  QString& gProveedor = conexion.provider;
  QString gDsn;                          // slot for callers
  QString& gServidor = conexion.server;  // a "#" anywhere selects Oracle
  QString& gDBName = conexion.database;
  QString& gUsuario = conexion.user;
  bool gEsAdmin = false;
  QString& gUserPassWord = conexion.password;  // never logged or shown
  QString gConnString;                         // the connection string in use, without the password
  QString& gExtended = conexion.extended;
  QString gLogErr;          // see ArchivoErrores
  rt::Value ParametrosSQL;  // slot for callers
  qint16 gQVTimeOut = 0;    // slot for callers

  DB_Dll() = default;
  DB_Dll(const DB_Dll&) = delete;
  DB_Dll& operator=(const DB_Dll&) = delete;

  // --- look-ups
  // MAX of a column; Empty when there is no row; the text when Tipo is 7, else its leading number.
  // `Condicion` (nullptr = not given) may be completed in place for V_MA_ARTICULOS. Errors reach the caller.
  rt::Value BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const rt::Value& Tipo = rt::Value(),
                        QString* Condicion = nullptr);
  rt::Value BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const rt::Value& Tipo = rt::Value(),
                        const std::optional<QString>& Condicion = std::nullopt);

  // --- connection
  void OpenServerADODB(bool PideParametrosSQL = false, int lCursor = 3, const QString& ConnString = QString(), bool ValidaAdmin = true,
                       bool MuestraError = true);
  void ReintentaConectar();
  void OpenLocalADODB(const QString& ConnString, const QString& CadenaID, const QString& CadenaPWD);

  bool ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo = QStringLiteral("Codigo"),
                       adodb::Recordset* Lrcs = nullptr, int Tipodato = 8, const QString& Condicion = QString(), bool SoloLectura = false);
  bool ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo = QStringLiteral("Codigo"),
                     adodb::Recordset* Lrcs = nullptr, int Tipodato = 8, const QString& Condicion = QString(), bool SoloLectura = true);
  // Text of one column of the first matching row ("" when none or Null); Empty when the connection was
  // lost and not restored.
  rt::Value DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                       const QString& Campo = QStringLiteral("Codigo"), int Tipodato = 8, const QString& Condicion = QString(),
                       bool UsaTrim = true, bool IgnoraError = false);

  // --- ADO type classes
  bool adodate(const rt::Value& Qtype) const;
  QString ADOComilla(const rt::Value& Qtype) const;
  bool ADOText(const rt::Value& Qtype) const;
  bool ADONumeric(const rt::Value& Qtype) const;
  bool ADOCurrency(const rt::Value& Qtype) const;
  bool ADOBoolean(const rt::Value& Qtype) const;

  // --- recordsets
  void CierraRecordset(adodb::Recordset& LrcsTemp);
  void QConsulta(const rt::Value& TB, const rt::Value& Rsp, const rt::Value& Cl1, const rt::Value& Cl2,
                 const rt::Value& CmpDisplay = rt::Value("Codigo"), const rt::Value& SQLWHERE = rt::Value());
  void QGridConsulta(const rt::Value& Sentencia, const rt::Value& CampoDevuelto1, const rt::Value& gCnnString,
                     const rt::Value& CampoDevuelto2 = rt::Value(), const rt::Value& CampoDevuelto3 = rt::Value());

  // --- name helpers
  QString stSTF(QString& rsName, bool rnPart) const;
  QString AddBrackets(const QString& rObjName) const;
  QString StripConnect(const QString& rsTblName) const;
  QString StripBrackets(const QString& rsObjName) const;
  QString StripOwner(QString& rsTblName) const;
  QString StripFileName(const QString& rsFileName) const;

  // --- statements
  // Runs a statement or batch; never raises and shows nothing: the outcome is the connection's error list
  // (informational notices removed) and RecordsAffected.
  void EjecutaConsultaSQL(QString& SentenciaSQL, qint32* RecordsAffected = nullptr, adodb::Recordset* Lrcs = nullptr);
  void EjecutaConsultaSQL(const QString& SentenciaSQL, qint32* RecordsAffected = nullptr, adodb::Recordset* Lrcs = nullptr);
  void EjecutaConsultaRSQL(QString& SentenciaSQL, qint32* RecordsAffected = nullptr, adodb::Recordset* Lrcs = nullptr);
  // Opens `Lrcs` with the statement (synonyms applied to the caller's text, Oracle rewrite when connected to
  // Oracle). A lost connection is reopened, asking the operator while it cannot be.
  void AbrirRecordset(QString& SentenciaSQL, adodb::Recordset& Lrcs, adodb::Connection* Conexionactiva = nullptr, int CursorType = 0,
                      int LockType = 1, int Options = -1, bool ConvOracle = true);
  void AbrirRecordset(const QString& SentenciaSQL, adodb::Recordset& Lrcs, adodb::Connection* Conexionactiva = nullptr, int CursorType = 0,
                      int LockType = 1, int Options = -1, bool ConvOracle = true);

  QString ORACLE_Dicc(const QString& Valor);

  rt::Value BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, int Tipo = 8, const QString& Condicion = QString());

  QString pJETOLEDB40() const { return QStringLiteral("Microsoft.Jet.OLEDB.4.0"); }
  QString pJETOLEDB35() const { return QStringLiteral("Microsoft.Jet.OLEDB.3.51"); }
  QString pSQLOLEDB() const { return QStringLiteral("SQLOLEDB"); }

  rt::Value SQLValue(const rt::Value& Valor, const QString& Tipo = QStringLiteral("'")) const;

  // --- schema checks and restricted synonyms
  void AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                const rt::Value& ValorDefault = rt::Value());
  bool ExisteTablaDB(const QString& Tabla);
  bool ExisteCampoDB(const QString& Tabla, const QString& Campo);
  bool VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar = true, const QString& Tipo = QString(),
                  bool PermiteNulos = false, const rt::Value& ValorDefault = rt::Value());
  QString SS_TSinonimos(const QString& sql) const;

  // --- error dialog and log
  QString ArchivoErrores() const { return gLogErr; }
  void setArchivoErrores(const rt::Value& vNewValue) { gLogErr = vNewValue.toString(); }
  // Shows the error (Abort/Retry/Ignore unless Botones says otherwise), appends one line to the log and
  // returns the answer; 0 for error number 0 (nothing shown, log untouched).
  int TratamientoErrores(const rt::ErrorRecord& CodErr, int Botones = rt::kErrorButtons, const QString& Rutina = QString());

  // --- the connection string of the login (the build step of OpenServerADODB): describeConnection of
  // `conexion`, which never holds the password
  QString ArmaCadenaConexion() const;
  // True when this object's connection talks to Oracle.
  bool EsOracle() const;

 private:
  // Steps 1-3 of the execution operations: marker and synonyms, then Oracle script or plain execute. Raises.
  void EjecutaSentencia(QString& SentenciaSQL, qint32* RecordsAffected, adodb::Recordset* Lrcs);
  QString LimpiaSentenciaOracle(QString& sentencia);
  void EjecutaScriptOracle(QString& sentencia, qint32& registros);
  // `fallo`: the failure that made the retry ask again (the window puts the cursor in the box to mend).
  bool PasoVentanaAcceso(const adodb::AdoError* fallo = nullptr);
  void PasoAdministrador(bool ValidaAdmin, bool MuestraError);
  void ArchivoDialogoLocal(bool* cancelado);
};

// The login window step of OpenServerADODB: the window shows the login's database, server, user and
// password and the platform list (index 0 SQL Server, greater than 0 Oracle) and returns true when the user
// accepts, with the fields read back. The start-up code installs the real window; without one, a connection
// that needs it cannot be made. When a failed connection asks again, `corregir` names the box the failure
// points at.
enum class CampoAcceso { Ninguno, Servidor, BaseDatos, Usuario, Contrasena };
struct DatosAcceso {
  adodb::ConnectionData conexion;
  int plataforma = 0;
  CampoAcceso corregir = CampoAcceso::Ninguno;
};
// The box a failed connection points at: the server when it could not be reached, the database when it
// does not exist, the user when the embedded database does not know it, the password when a server refused
// the login (user or password: the password is the one typed unseen).
CampoAcceso CampoACorregir(const adodb::AdoError& fallo, const QString& servidor);
using VentanaAcceso = std::function<bool(DatosAcceso& datos)>;
void setVentanaAcceso(VentanaAcceso ventana);

// The instances, created on first use and kept for the whole run.
DB_Dll& gDB();
DB_Dll& gDBEstadisticas();
