#include "data/AccesoODBC.h"
#include "data/DB_Dll.h"
#include "platform/adodb/AdoError.h"
#include "platform/adodb/ConnectionTarget.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"

namespace {

// The OLE DB string of an Access file becomes the ODBC string of the machine's Access driver. Whether that
// driver reads braces is not known (the one for Linux reads none): a value that would need them is refused,
// naming what holds it (the file, the user: `claveUsuario`, the password: `claveClave`), never shown.
QString cadenaODBC(const QString& oledb, const QString& driver, const QString& claveUsuario, const QString& claveClave) {
  const QMap<QString, QString> claves = adodb::parseConnectionString(oledb);
  const auto valor = [&](const QString& clave, const QString& v) {
    const QString que = clave == QLatin1String("data source")                   ? QStringLiteral("El archivo de la base de datos")
                        : clave == QLatin1String("jet oledb:database password") ? QStringLiteral("La contraseña de la base de datos")
                        : clave == claveUsuario                                 ? QStringLiteral("El usuario")
                        : clave == claveClave                                   ? QStringLiteral("La contraseña")
                                                                                : QStringLiteral("El valor de %1").arg(clave);
    const QString rechazo = adodb::unbracedRefusal(que, v, QStringLiteral("el controlador ODBC de Access"));
    if (!rechazo.isEmpty()) adodb::raiseProviderError(adodb::refusalError(rechazo));
    return v;
  };
  QString s = QStringLiteral("Driver=") + adodb::odbcValue(driver) + QStringLiteral(";DBQ=") +
              valor(QStringLiteral("data source"), claves.value(QStringLiteral("data source")));
  for (auto it = claves.begin(); it != claves.end(); ++it) {
    if (it.key() == QLatin1String("provider") || it.key() == QLatin1String("data source")) continue;
    const QString clave = it.key() == QLatin1String("jet oledb:database password") ? QStringLiteral("PWD") : it.key();
    s += QLatin1Char(';') + clave + QLatin1Char('=') + valor(it.key(), it.value());
  }
  return s + QLatin1Char(';');
}

}  // namespace

void DB_Dll::ArchivoDialogoLocal(bool* cancelado) {
  CmdDlg.Titulo = QStringLiteral("Buscar Base de Datos");
  CmdDlg.Filtro = QStringLiteral("Base de Datos de Microsoft Access |*.MDB");
  CmdDlg.MuestraAbrir();
  *cancelado = CmdDlg.Cancelado;
  if (!*cancelado) gDBName = CmdDlg.NombreArchivo;
}

void DB_Dll::OpenLocalADODB(const QString& ConnString, const QString& CadenaID, const QString& CadenaPWD) {
  QString clave;  // database password clause, added after a 3031
  // Another file (3024, 3051, 3044) is asked for and a database password (3031) added, and the open tried
  // again from the start; any other failure is shown and ends the open, as a cancelled file dialog does.
  rt::StepRunner pasos([&](const rt::ErrorRecord& e) -> int {
    const FalloAccess fallo = ClasificaFalloAccess(gCnn.errors());
    if (fallo == FalloAccess::OtroArchivo) {
      bool cancelado = false;
      ArchivoDialogoLocal(&cancelado);
      return cancelado ? rt::vbAbort : rt::vbRetry;
    }
    if (fallo == FalloAccess::Clave) {
      if (gIgnoraPassWord.toBool())
        clave = QStringLiteral("Jet OLEDB:Database Password=") + adodb::odbcValue(gUserPassWord) + QStringLiteral(";");
      else
        clave = QStringLiteral(" Jet OLEDB:Database Password=") +
                adodb::odbcValue(rt::InputBox(QStringLiteral("ingrese el password:"), QStringLiteral("Password Access"))) +
                QStringLiteral(";");
      return rt::vbRetry;
    }
    rt::MsgBox(QString::number(e.number) + QStringLiteral("  ") + e.description, rt::vbCritical);
    return rt::vbAbort;
  });
  pasos.step([&] {
    if (gDBName.trimmed().isEmpty()) {
      bool cancelado = false;
      ArchivoDialogoLocal(&cancelado);
      if (cancelado) return;
    }
    // Each value as one value: a file, user or password holding ";" adds no keyword of its own.
    const QString cadena = !ConnString.isEmpty()
                               ? ConnString
                               : QStringLiteral("PROVIDER=") + gProveedor + QStringLiteral(";") + QStringLiteral("Data Source =") +
                                     adodb::odbcValue(gDBName) + QStringLiteral(";") + CadenaID + QStringLiteral("=") +
                                     adodb::odbcValue(gUsuario) + QStringLiteral(";") + CadenaPWD + QStringLiteral("=") +
                                     adodb::odbcValue(gUserPassWord) + QStringLiteral(";") + gExtended;
    const QString driver = DriverAccessODBC();
    if (driver.isEmpty()) adodb::raiseAdo(adodb::adErrProviderNotFound);
    gCnn.errors().Clear();  // a refusal below must not be read as the last open's failure
    gCnn.Open(cadenaODBC(cadena + clave, driver, CadenaID.simplified().toLower(), CadenaPWD.simplified().toLower()), QString(), QString(),
              -1);
    gConnString = adodb::withoutPassword(cadena, CadenaPWD);  // the password stays in gUserPassWord alone
  });
}
