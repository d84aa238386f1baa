#include "startup/AccesoConexion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "data/DB_Dll.h"
#include "data/NombrePrograma.h"
#include "platform/adodb/ServerAddress.h"
#include "platform/shell/DesktopShortcut.h"
#include "platform/suite/AppPath.h"

namespace acceso {

QString ParteServidor(const QString& servidor) { return adodb::ServerAddress::parse(servidor.toUpper().trimmed()).host; }

QString NombreRegistro(const QString& baseDatos, const QString& servidor) {
  return baseDatos.toUpper().trimmed() + QStringLiteral(" / ") + ParteServidor(servidor);
}

ServidorPuerto SeparaPuerto(const QString& servidorGuardado) {
  const adodb::ServerAddress a = adodb::ServerAddress::parse(servidorGuardado);
  if (!a.hasPort) return {servidorGuardado, QString(), false};
  return {a.host.toUpper().trimmed(), a.port, true};
}

QString ServidorConPuerto(const QString& servidor, const QString& puerto) {
  adodb::ServerAddress a = adodb::ServerAddress::parse(servidor.trimmed());
  bool ok = false;
  const int n = puerto.trimmed().toInt(&ok);
  if (!ok || n <= 0 || n == 1433 || a.host.isEmpty() || a.hasPort || a.engine == adodb::ServerAddress::Engine::Sqlite) return a.text();
  a.port = QString::number(n);
  a.hasPort = true;
  return a.text();
}

bool PruebaConexion(const QString& Servidor, const QString& Dbname, const QString& Usuario, const QString& Password,
                    const QString& Proveedor) {
  // The login as the data-access object carries it, on an object of its own: the test leaves the shared
  // connection alone.
  DB_Dll prueba;
  prueba.gServidor = Servidor;
  if (Proveedor.startsWith(QLatin1String("OraOLEDB"), Qt::CaseInsensitive) && !Servidor.contains(QLatin1Char('#')))
    prueba.gServidor += QLatin1Char('#');
  prueba.gDBName = Dbname;
  prueba.gUsuario = Usuario;
  prueba.gUserPassWord = Password;
  try {
    prueba.gCnn.Open(prueba.conexion);
    prueba.gCnn.Close();
    return true;
  } catch (...) {
    return false;
  }
}

QString ProgramaConfiguracionODBC() { return QStringLiteral("QVConfigODBC"); }

QStringList ArgumentosConfiguracionODBC(const QString& servidor, const QString& baseDatos) {
  return {QStringLiteral("Server=") + servidor + QStringLiteral(";DB=") + baseDatos + QLatin1Char(';')};
}

QStringList ArgumentosAccesoDirecto(const QString& servidor, const QString& baseDatos) {
  // A ";" would end the value early and let the rest read as a key of its own.
  auto valor = [](QString v) { return v.remove(QLatin1Char(';')).trimmed(); };
  return {QStringLiteral("@Server=") + valor(servidor) + QStringLiteral(";@DbName=") + valor(baseDatos) + QLatin1Char(';')};
}

QString CreaAccesoDirecto(const QString& servidor, const QString& baseDatos, QString* error) {
  const QString programa = QCoreApplication::applicationFilePath();
  shell::DesktopEntry e;
  e.name = NombrePrograma();
  if (!baseDatos.trimmed().isEmpty() || !servidor.trimmed().isEmpty())
    e.name += QStringLiteral(" - ") + NombreRegistro(baseDatos, servidor);
  e.comment = QStringLiteral("Inicia ") + NombrePrograma() + QStringLiteral(" con la conexion elegida");
  e.program = programa;
  e.arguments = ArgumentosAccesoDirecto(servidor, baseDatos);
  // A program folder named by the environment rather than by the executable's place goes into the
  // shortcut too, or the program it starts would look for its databases and settings elsewhere.
  const QString carpeta = QDir(RutaAplicacion()).absolutePath();
  if (carpeta != QFileInfo(programa).absolutePath()) {
    e.program = QStringLiteral("/usr/bin/env");
    e.arguments = QStringList{QStringLiteral("ZEN_APP_DIR=") + carpeta, programa} + e.arguments;
    e.folder = carpeta;
  }
  const QString icono = QDir(RutaAplicacion()).filePath(NombrePrograma() + QStringLiteral(".png"));
  if (QFileInfo::exists(icono)) e.icon = icono;
  return shell::writeDesktopShortcut(shell::desktopFolder(), NombrePrograma(), e, error);
}

}  // namespace acceso
