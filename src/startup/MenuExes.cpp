#include "startup/MenuExes.h"

#include <QFileInfo>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/ManejaError.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/PathMapper.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"
#include "platform/shell/ProgramStarter.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/Utilidades.h"
#include "startup/ParametrosLanzamiento.h"

namespace {
// The program a menu key names, without its "SHELL:" prefix.
QString nombrePedido(const QString& Programa) {
  if (Programa.contains(QLatin1Char('/')) || Programa.contains(QLatin1Char('\\'))) return Programa.mid(6);
  return (Programa.contains(QStringLiteral("SHELL"), Qt::CaseInsensitive) ? Programa.mid(6) : Programa).trimmed();
}
}  // namespace

QString ProgramaHermano(const QString& Programa, const QString& carpeta) {
  // A path as the suite's menus hold it ("C:\...", "\\srv\...", "sub\prog"): "" when it maps to nothing here.
  if (Programa.contains(QLatin1Char('/')) || Programa.contains(QLatin1Char('\\')))
    return rt::mapPath(nombrePedido(Programa), nullptr, QFileInfo(carpeta).absoluteFilePath());
  // Names come from the suite written in any case; the file is matched without regard to it.
  return suite::findFileNoCase(QFileInfo(carpeta).absoluteFilePath(), nombrePedido(Programa));
}

qint64 MenuExes(const QString& Programa, QString& Parametro, qint64& PID) {
  rt::StepRunner pasos = PasosManejaError(QStringLiteral("MenuExes"));
  QString cadena, programa;
  pasos.step([&] {
    const qsizetype blanco = Parametro.indexOf(QLatin1Char(' '));
    if (blanco >= 0) Parametro = Parametro.mid(blanco + 1);
  });
  pasos.step([&] {
    ParametrosLanzamiento lp;
    lp.conexion = gDB().conexion;
    lp.parametroAdicional = Parametro;
    lp.usuarioLogeado = gPrograma().gUsuarioLogeado;
    lp.caja = gPrograma().gCaja;
    cadena = lp.arma();
  });
  pasos.step([&] { programa = ProgramaHermano(Programa, gUtil().AgregaBarra(RutaAplicacion())); });
  pasos.step([&] {
    PID = 0;
    // A program that cannot be started is the platform's "file not found", for the error dialog to offer
    // its answers and log.
    const shell::Started started = shell::startProgram(programa, {cadena}, QFileInfo(programa).absolutePath());
    if (!started.ok()) rt::raise(rt::errFileNotFound);
    PID = started.pid;
  });
  if (pasos.left()) return PID;
  pasos.step([&] {
    // The clerk can tell the provider which program is missing.
    const QString pedido = programa.isEmpty() ? gUtil().AgregaBarra(RutaAplicacion()) + nombrePedido(Programa) : programa;
    if (PID == 0)
      rt::MsgBox(QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas\rPrograma: ") + pedido, rt::vbCritical,
                 QStringLiteral("Atención"));
  });
  return PID;
}
