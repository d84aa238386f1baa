// The toolbar keys of the report window and the report request they make.
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

#include "data/ContextoPrograma.h"
#include "data/ErrorLog.h"
#include "messaging/FrmEnviar.h"
#include "platform/reportlib/Reporte.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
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
  protege([&] {
    const QString clave = Key.trimmed().toUpper();
    Reporte& r = gReporte();
    if (clave == QLatin1String("MENSAJE")) {
      r.setDestino(Reporte::DestinoArchivo);
      gArchivoReporte() = ArchivoReporteTemporal(QStringLiteral(".RPT"));
      r.Propiedad(QStringLiteral("PrintFileName"), gArchivoReporte());
      r.Propiedad(QStringLiteral("PrintFileType"), 7);
      GeneraReporte();
    } else if (clave == QLatin1String("PANTALLA")) {
      r.setDestino(Reporte::DestinoPantalla);
      if (Datosvalidos()) GeneraReporte();
    } else if (clave == QLatin1String("IMPRESORA")) {
      r.setDestino(Reporte::DestinoImpresora);
      GeneraReporte();
    } else if (clave == QLatin1String("CERRAR")) {
      close();
    } else if (clave == QLatin1String("CONSULTAR")) {
      ConsultaCampo();
    }
  });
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
