#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <cstdio>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/adodb/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/suite/Equipo.h"
#include "platform/ui/QtPrompt.h"
#include "platform/ui/QtTranslations.h"
#include "report/frmZentora.h"
#include "startup/AvisoBloqueo.h"
#include "startup/Configuracion.h"
#include "startup/InicializaSistema.h"
#include "startup/InstalaConsultas.h"
#include "startup/InstalaVentanaAcceso.h"

namespace {

// The access register row this start wrote, as "machine / user / program / task / when": the newest of this
// workstation's and user's rows. The register has no row number of its own, so "newest" is the latest Ingreso
// ("dd/mm/yy hh:mm"); of rows of the same minute, the last one read.
QString ultimoAcceso() {
  try {
    adodb::Recordset rs = gDB().gCnn.Execute(
        QStringLiteral("SELECT Maquina, Usuario, Formulario, Tarea, Ingreso FROM Control_Acceso WHERE Maquina = ? AND Usuario = ?"),
        {rt::Value(gEquipo().NombreEquipo().trimmed().toUpper()), rt::Value(gPrograma().gUsuarioLogeado.trimmed().toUpper())});
    QStringList elegida;
    QDateTime cuando;
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList partes;
      for (int i = 0; i < 5; ++i) partes << rs.Fields(i).Value().toString().trimmed();
      QDateTime ingreso;
      try {
        ingreso = rt::CDate(rt::Value(partes[4]));
      } catch (const std::exception&) {
        // a text that is no date sorts first
      }
      if (elegida.isEmpty() || (ingreso.isValid() && (!cuando.isValid() || ingreso >= cuando))) {
        elegida = partes;
        if (ingreso.isValid()) cuando = ingreso;
      }
    }
    return elegida.isEmpty() ? QStringLiteral("(none)") : elegida.join(QStringLiteral(" / "));
  } catch (const std::exception& e) {
    return QStringLiteral("(cannot be read: %1)").arg(QString::fromUtf8(e.what()));
  }
}

// True when nothing the program opens can be seen (no display, or the offscreen platform).
bool sinPantalla() {
  const QString plataforma = QGuiApplication::platformName();
  return plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal");
}

}  // namespace

int main(int argc, char** argv) {
  // Over a file-size limit every writer reports its failed write; the signal would end the program unsaid.
  // (First statement on purpose: the start-up tests read it in /proc as the sign that main() has begun.)
  ::signal(SIGXFSZ, SIG_IGN);
  // Without a display the start-up still runs, on the offscreen platform, instead of aborting.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // argv's password was masked as the program was loaded (GuardaAlCargar.cpp).
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zentora"));
  // Qt's own dialogs and buttons speak the program's language.
  ui::installQtTranslations();
  rt::RegionalSettings::setCurrent(rt::RegionalSettings::fromSystem());
  ui::useProgramLocale();
  // A box or login window nobody can see would wait for ever: there the console prompt answers instead
  // and a missing connection is reported, not asked for.
  if (!sinPantalla()) {
    ui::installQtPrompt();
    InstalaVentanaAcceso();
    InstalaConsultas();
  }
  InstalaAvisoBloqueo(!sinPantalla());

  if (!sinPantalla()) {
    // The report window runs the start-up as it loads; closing it ends the program.
    auto* ventana = new frmZentora;
    ventana->Form_Load();
    ventana->show();
    // Without a window manager nothing would give the window the keyboard: the clerk types at once.
    ventana->activateWindow();
#ifdef ZEN_SALE_AL_MOSTRARSE
    // Start-up benchmark build: says "shown" as soon as the window is on the screen, then ends.
    auto* espera = new QTimer(&app);
    QObject::connect(espera, &QTimer::timeout, [ventana] {
      if (ventana->windowHandle() && ventana->windowHandle()->isExposed()) {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      }
    });
    espera->start(0);
#endif
    return app.exec();
  }

  // Without a screen the program runs its start-up and says what it did.
  QString connString;
  InicializaSistema(false, QString(), connString, 3);

  QTextStream out(stdout);
  out << "zentora: start-up done\n";
  out << "  database:        " << gDB().gDBName << " on " << gDB().gServidor << (gDB().gEsAdmin ? " (administrator)" : "") << "\n";
  out << "  user:            " << gPrograma().gUsuarioLogeado << ", cash desk " << gPrograma().gCaja << ", business unit "
      << gPrograma().gUNegocio.trimmed() << "\n";
  out << "  workstation:     " << gPrograma().gEstacion << "\n";
  out << "  statistics:      ";
  if (gDBEstadisticas().gOpenFlag) out << "connected, TimeOut setting '" << CfgQV(QStringLiteral("TimeOut")).trimmed() << "'";
  else out << "not available";
  out << "; command time-out " << gPrograma().gTimeOut << " s\n";
  out << "  settings:        " << (gPrograma().gTablaConfiguracion.isEmpty() ? QStringLiteral("not loaded") : QStringLiteral("loaded"))
      << " - company '" << Cfg(QStringLiteral("NOMBRE")).trimmed() << "', CUIT " << Cfg(QStringLiteral("CUIT")).trimmed() << ", decimals "
      << gPrograma().gCantidadDecimales.trimmed() << ", VAT condition " << gPrograma().gCondIvaEmpresa << ", top "
      << gPrograma().gTopDefault << "\n";
  out << "  lookups:         query masks "
      << (gLibConsulta().gRutaMascaraConsultas.isEmpty() ? QStringLiteral("not set") : gLibConsulta().gRutaMascaraConsultas) << "\n";
  out << "  access register: " << ultimoAcceso() << "\n";
  out << "  (no screen: the report window is not opened; the program ends here)\n";
  return 0;
}
