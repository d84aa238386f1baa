// The toolbar keys of the report window and the report request they make.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include "data/ContextoPrograma.h"
#include "data/ErrorLog.h"
#include "messaging/FrmEnviar.h"
#include "platform/reportlib/Reporte.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
#include "platform/ui/TypeAhead.h"
#include "report/ArchivoReporteTemporal.h"
#include "report/frmZentora.h"
#include "startup/Configuracion.h"

using reportlib::gReporte;
using reportlib::Reporte;

EstadoBonos frmZentora::estadoElegido() const {
  // Tested in this order; the first one chosen applies.
  for (EstadoBonos e : {EstadoBonos::Pendientes, EstadoBonos::Facturados, EstadoBonos::Anulados, EstadoBonos::Recepcionados})
    if (OptEstado[int(e)]->isChecked()) return e;
  return EstadoBonos::Todos;
}

RangosBonos frmZentora::rangos() const {
  auto valor = [this](const char* dataField) {
    const QLineEdit* t = campo(QString::fromLatin1(dataField));
    return t ? t->text().trimmed() : QString();
  };
  return RangosBonos{valor("FECHA_DESDE"),  valor("FECHA_HASTA"),  valor("Cuenta_DESDE"),
                     valor("Cuenta_Hasta"), valor("Numero_Desde"), valor("Numero_Hasta")};
}

void frmZentora::TBarRep1_BotonClick(const QString& Key) {
  if (m_haciendoReporte) return;
  protege([&] {
    const QString clave = Key.trimmed().toUpper();
    Reporte& r = gReporte();
    if (clave == QLatin1String("MENSAJE")) {
      haceReporte([&] {
        // What the clerk types from here on is the address of the sending window. A failure is told while
        // those keys are still kept, so that none of them answers its box.
        const ui::TypeAhead teclas([](const QWidget* v) { return v->inherits("FrmEnviarVentana"); });
        protege([&] {
          r.setDestino(Reporte::DestinoArchivo);
          gArchivoReporte() = ArchivoReporteTemporal(QStringLiteral(".RPT"));
          r.Propiedad(QStringLiteral("PrintFileName"), gArchivoReporte());
          r.Propiedad(QStringLiteral("PrintFileType"), 7);
          GeneraReporte();
        });
      });
    } else if (clave == QLatin1String("PANTALLA")) {
      haceReporte([&] {
        r.setDestino(Reporte::DestinoPantalla);
        if (Datosvalidos()) GeneraReporte();
      });
    } else if (clave == QLatin1String("IMPRESORA")) {
      haceReporte([&] {
        r.setDestino(Reporte::DestinoImpresora);
        GeneraReporte();
      });
    } else if (clave == QLatin1String("CERRAR")) {
      close();
    } else if (clave == QLatin1String("CONSULTAR")) {
      ConsultaCampo();
    }
  });
}

void frmZentora::haceReporte(const std::function<void()>& paso) {
  const QList<QWidget*> antes = QApplication::topLevelWidgets();
  m_haciendoReporte = true;
  protege(paso);
  protege([&] { descartaEntradaPendiente(antes); });
  m_haciendoReporte = false;
}

// The window system queued the keys typed while the report was made for this window: they are delivered
// now, while the window takes none. A window the report opened (the preview) gets the keyboard a moment
// after it shows; until then keys still come here, so the wait lasts until it has it (a second at most).
void frmZentora::descartaEntradaPendiente(const QList<QWidget*>& ventanasAntes) {
  QGuiApplication::sync();
  QPointer<QWidget> nueva;
  for (QWidget* v : QApplication::topLevelWidgets())
    if (v != this && v->isVisible() && !ventanasAntes.contains(v)) nueva = v;
  if (!nueva || nueva->isActiveWindow()) return;
  QEventLoop espera;
  QTimer limite;
  limite.setSingleShot(true);
  connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
  connect(qApp, &QGuiApplication::focusWindowChanged, &espera, [&] {
    if (!nueva || !nueva->isVisible() || nueva->isActiveWindow()) espera.quit();
  });
  limite.start(1000);
  espera.exec();
  QGuiApplication::sync();
}

// A file run that did not happen leaves no empty file behind (it is this run's own, unique file).
static void descartaArchivoVacio() {
  if (gReporte().Destino() != Reporte::DestinoArchivo || gArchivoReporte().isEmpty()) return;
  const QFileInfo archivo(gArchivoReporte());
  if (archivo.isFile() && archivo.size() == 0) QFile::remove(archivo.filePath());
}

void frmZentora::GeneraReporte() {
  const std::variant<RangosLeidos, RangoIncorrecto> leidos = LeeRangos(rangos());
  // A value that would change what the formula means is reported and nothing runs, for every destination.
  if (const auto* malo = std::get_if<RangoIncorrecto>(&leidos)) {
    descartaArchivoVacio();
    aviso(malo->mensaje, rt::vbInformation);
    recuperaFoco(campo(malo->dataField));
    return;
  }
  const SolicitudBonos s = ArmaSolicitud(std::get<RangosLeidos>(leidos), estadoElegido(), OptTipo[0]->isChecked());
  EncabezadoBonos h = ArmaEncabezado([](const QString& clave) { return Cfg(clave); });

  Reporte& runner = gReporte();
  try {
    runner.Formulas({s.parametros, QString(), QString(), QString(), QString()}, 5);
  } catch (const std::exception&) {
    // The ranges line is only printed; the report runs without it.
  }
  try {
    runner.EjecutaReporte(s.reporte, {QString()}, s.seleccion, gPrograma().gCadenaODBC, h.empresa, h.telefono, h.direccion, h.localidad,
                          QString(), QString(), QString(), QString());
  } catch (const rt::VbError& e) {
    // A run that failed has nothing to show or send. The log keeps what the box said (a print the queue
    // refused leaves no other trace).
    descartaArchivoVacio();
    errlog::note(QStringLiteral("GeneraReporte"), errlog::message(e.record()));
    aviso(e.record().description, rt::vbExclamation);
    return;
  }
  if (runner.Destino() != Reporte::DestinoArchivo) return;

  FrmEnviar& enviar = gFrmEnviar();
  enviar.archAdjunto = gArchivoReporte();
  enviar.PonTextoCampo(QStringLiteral("Asunto"), windowTitle());
  enviar.MostrarAntes = true;
  enviar.Show(1);
  // The sending window made its PDF from the report file as it loaded, and removes the PDF as it unloads.
  QFile::remove(gArchivoReporte());
}
