// The automatic mailing of a voucher by its mailing rule.
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <optional>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/ManejaError.h"
#include "messaging/CarpetaEnvio.h"
#include "messaging/ErroresEnvio.h"
#include "messaging/FormatoAdjunto.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "messaging/ImpresionEnvio.h"
#include "messaging/MailsComprobante.h"
#include "messaging/NombreDesdeURL.h"
#include "messaging/PieMailHTML.h"
#include "messaging/ReglaEmail.h"
#include "messaging/eMailAux.h"
#include "platform/reportlib/Reporte.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/Utilidades.h"
#include "printdata/BloqueoEstacion.h"
#include "printdata/GeneraAuxiliarComprobantes.h"
#include "receipts/GeneraAuxiliarRecibo.h"
#include "startup/Configuracion.h"

namespace {

using reportlib::Reporte;

constexpr int twips(int t) { return t / 15; }

bool es(const QString& tc, const QStringList& tipos) { return gUtil().EstaEnLista(tc.trimmed(), tipos); }

bool esCompra(const QString& tc) { return es(tc, {"FCC", "NCC", "LNCC", "NDC", "LNDC", "RMC", "FPC", "NCCP"}); }
bool esCierreCaja(const QString& tc) { return es(tc, {"@CJA"}); }
bool esCobranza(const QString& tc) { return es(tc, {"CB", "CBCT", "CBFP"}); }
bool esPago(const QString& tc) { return es(tc, {"PG", "PGFP", "OPG", "IBR", "IVA", "GAN"}); }

// Removes a file left at `ruta` (a link itself, never what it names) so that only this mailing's output is
// ever attached; nothing happens when there is none.
void quitaSiExiste(const QString& ruta) {
  const QFileInfo fi(ruta);
  if (!ruta.isEmpty() && (fi.exists() || fi.isSymLink()) && !fi.isDir()) QFile::remove(ruta);
}

// Returns when the window has finished (pSalir) and is no longer shown: the user closed it, or a send
// unloaded or hid it. A send that failed leaves the window shown for another try, so the wait goes on.
// The window's own events end the wait; nothing polls.
void esperaVentana(FrmEnviar& f) {
  QEventLoop bucle;
  const auto revisa = [&f, &bucle] {
    if (f.pSalir && (!f.cargada() || !f.ventana().isVisible())) bucle.quit();
  };
  struct Vigia : QObject {
    std::function<void()> alOcultar;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
        QTimer::singleShot(0, this, alOcultar);  // after the handler that hid it has finished
      return QObject::eventFilter(o, e);
    }
  } vigia;
  vigia.alOcultar = revisa;
  QPointer<FrmEnviarVentana> ventana = &f.ventana();
  ventana->installEventFilter(&vigia);
  QObject::connect(ventana.data(), &QObject::destroyed, &vigia, [&vigia] { QTimer::singleShot(0, &vigia, vigia.alOcultar); });
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &bucle, &QEventLoop::quit);
  QTimer::singleShot(0, &vigia, revisa);
  bucle.exec();
  if (ventana) ventana->removeEventFilter(&vigia);
}

// While an unattended mailing prints and sends, a box would wait for nobody: it is answered with its first
// button and its text goes to the log; what failed is registered by the mailing itself.
class AvisosSinEspera : public rt::Prompt {
 public:
  explicit AvisosSinEspera(bool activo) : m_anterior(&rt::prompt()), m_activo(activo) {
    if (m_activo) rt::setPrompt(this);
  }
  ~AvisosSinEspera() override {
    if (m_activo) rt::setPrompt(m_anterior);
  }
  AvisosSinEspera(const AvisosSinEspera&) = delete;
  AvisosSinEspera& operator=(const AvisosSinEspera&) = delete;

  int msgBox(const QString& text, int style, const QString& title) override {
    qWarning().noquote() << "VerificaeMail (sin confirmacion):" << title << "-" << text;
    return rt::firstButtonOf(style);
  }
  std::optional<QString> inputBox(const QString&, const QString&, const QString& defaultText) override {
    return defaultText;
  }

 private:
  rt::Prompt* m_anterior;
  bool m_activo;
};

}  // namespace

QString FrmEnviar::GetStringFile(QString& sValor, bool MasComoBlanco) { return NombreDesdeURL(sValor, MasComoBlanco); }

void FrmEnviar::VerificaeMail(QString& CuentaCpte, QString& TCCpte, const rt::Value& IdCpte, bool* PorPantalla,
                              bool ForzarEnvio) {
  rt::StepRunner pasos([](const rt::ErrorRecord& e) { return ManejaError(e, 18, QStringLiteral("VerificaeMail")); });
  const QString id = IdCpte.toString();
  Reporte& rep = reportlib::gReporte();

  bool porPantalla = PorPantalla ? *PorPantalla : false;
  bool sinConfirmacion = false;
  ReglaEmail regla;
  if (ForzarEnvio) {
    porPantalla = false;
    if (PorPantalla) *PorPantalla = false;
  } else {
    bool hay = false;
    pasos.step([&] { hay = BuscaReglaEmail(TCCpte, regla); });
    if (pasos.left()) return;
    if (!hay) {
      Unload();
      return;
    }
    sinConfirmacion = regla.SinConfirmacion;
  }

  // Unattended from its first step on: no box waits for anyone, and every way out leaves a register row. A
  // print to the screen has someone watching it, and mails nothing.
  const bool cierreCaja = esCierreCaja(TCCpte);
  const bool desatendido = sinConfirmacion && !cierreCaja && !porPantalla;
  const AvisosSinEspera sinEspera(desatendido);
  bool registrado = false;
  const auto sale = [&] {
    if (!desatendido || registrado) return;
    registrado = true;
    try {
      TC = TCCpte;
      IdComprobante = id;
      Cuenta = CuentaCpte;
      RegistrarEnvio(true, EstadoFallo(QStringLiteral("No se envió el comprobante"), pasos.lastError().description));
    } catch (const std::exception& e) {
      qWarning().noquote() << "VerificaeMail: no se pudo registrar el fallo:" << e.what();
    }
  };

  // --- print
  QString carpeta, archivoHtml, adjunto, seleccion, nombre;
  QStringList parametros{QString()};
  int tipoExportacion = 0;
  bool datosCompletos = true;
  pasos.step([&] {
    if (CuentaCpte.trimmed().isEmpty()) CuentaCpte = id;
  });
  pasos.step([&] { carpeta = CarpetaEnvio(QDateTime::currentDateTime()); });
  pasos.step([&] {
    nombre = NombreArchivoEnvio(CuentaCpte);
    archivoHtml = carpeta + nombre + QStringLiteral(".htm");
    quitaSiExiste(archivoHtml);
    rep.Propiedad(QStringLiteral("PrintFileName"), archivoHtml);
    rep.Propiedad(QStringLiteral("PrintFileType"), QStringLiteral("22"));
  });
  pasos.step([&] { rep.setDestino(porPantalla ? Reporte::DestinoPantalla : Reporte::DestinoArchivo); });
  pasos.step([&] {
    if (esCompra(TCCpte)) seleccion = SeleccionCompra(CuentaCpte);
  });
  if (pasos.left()) return sale();

  // The attachment: its path and export type named before the second run.
  const auto pasoF1 = [&] {
    pasos.step([&] {
      const QString formato = FormatoAdjunto(true);
      tipoExportacion = TipoExportacion(formato, tipoExportacion);
      adjunto = carpeta + nombre + QStringLiteral("1.") + formato;
      quitaSiExiste(adjunto);
      rep.Propiedad(QStringLiteral("PrintFileName"), adjunto);
      rep.Propiedad(QStringLiteral("PrintFileType"), tipoExportacion);
    });
  };
  // A saved report becomes the PDF that is attached.
  const auto pasoF2 = [&] {
    pasos.step([&] {
      const QString formato = FormatoAdjunto(false);
      tipoExportacion = TipoExportacion(formato, tipoExportacion);
      if (formato.compare(QLatin1String("PDF"), Qt::CaseInsensitive) != 0) return;
      const QString pdf = carpeta + nombre + QStringLiteral("1.") + formato;
      quitaSiExiste(pdf);
      // A print that wrote nothing leaves nothing to export, and no question to ask.
      if (QFileInfo(adjunto).isFile()) eMailAux::ExportarArchivo(adjunto, pdf, 31);
      adjunto = pdf;
    });
  };
  const auto imprime = [&](const QString& formulario) {
    pasos.step([&] { ImprimeComprobanteEnvio(TCCpte, id, seleccion, parametros, formulario); });
  };
  const auto imprimeAmbas = [&](const QString& formulario) {
    // Print rows that could not all be written are not printed: an incomplete voucher is never sent.
    if (!datosCompletos) {
      pasoF1();
      pasoF2();
      return;
    }
    imprime(formulario);
    pasoF1();
    imprime(formulario);
    pasoF2();
  };

  // The workstation's print rows are this mailing's from the build through both prints and the export: a
  // second copy of the program with the same key waits instead of printing its rows into this voucher.
  std::optional<BloqueoEstacion> filasPropias;
  if (cierreCaja) {
    // A cash closing has no document to print.
  } else if (esCobranza(TCCpte) || esPago(TCCpte)) {
    filasPropias.emplace(gPrograma().gEstacion);
    pasos.step([&] {
      const ResultadoImpresion r = GeneraAuxiliarRecibo_PagoCobranza(
          TCCpte, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), esPago(TCCpte) ? CuentaCpte : QString(), parametros,
          gUtil().TextoAEntero(Cfg(QStringLiteral("CobranzasCopiasPorPagina"))),
          gUtil().TextoAEntero(Cfg(QStringLiteral("CobranzasItems"))));
      datosCompletos = r.ok();
    });
    imprimeAmbas(QString());
  } else {
    filasPropias.emplace(ClaveFilasComprobante());
    pasos.step([&] {
      const ResultadoImpresion r = GeneraAuxiliarComprobantes(TCCpte, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1),
                                                              QStringLiteral("0"), 3, QString(), QString(), QString(),
                                                              QString(), QString(), QString(), QString(), rt::Value(false));
      // A voucher that is not in the database has no rows: an empty document is never mailed.
      datosCompletos = r.ok() && r.documentos > 0;
    });
    imprimeAmbas(QStringLiteral("Todos"));
  }
  filasPropias.reset();
  if (pasos.left()) return sale();
  if (porPantalla) return;

  parametros = QStringList{QString()};
  // A report of an earlier caller must not be exported when the window loads here.
  if (!cargada()) archAdjunto.clear();
  QString rutaPie;
  pasos.step([&] {
    FrmEnviarVentana& v = ventana();
    v.WebBrowser1->setVisible(true);
    GeneraPieMailHTML(rutaPie);
    if (!rutaPie.isEmpty()) v.WebBrowser1->setSource(QUrl::fromLocalFile(rutaPie));
  });
  if (pasos.left()) return sale();

  // --- fill and send
  pasos.step([&] { GeneraPieMailHTML(rutaPie); });
  pasos.step([&] {
    ArchivoWeb = rutaPie;
    TC = TCCpte;
    IdComprobante = id;
    Cuenta = CuentaCpte;
    // The window never offers a file the print did not write; it says so instead.
    const bool hay = !adjunto.isEmpty() && QFileInfo(adjunto).isFile();
    ventana().txtAttach->setText(hay ? adjunto : QString());
    archAdjunto = hay ? adjunto : QString();
    if (!hay && !cierreCaja)
      ventana().lstStatus->addItem(QStringLiteral("No se pudo generar el comprobante para adjuntar"));
  });
  pasos.step([&] {
    if (CuentaCpte.trimmed().isEmpty()) return;
    const QString fax = gUtil().TextoNoNulo(gDB().DatosTabla(QStringLiteral("vt_clientes"), CuentaCpte, QStringLiteral("fax")));
    ventana().txtParaWhatsapp->setText(fax);
    ventana().LblMailWSapp->setText(fax);
  });
  const QString kDe = QStringLiteral("De"), kPara = QStringLiteral("Para"), kAsunto = QStringLiteral("Asunto"),
                kMensaje = QStringLiteral("Mensaje");
  if (ForzarEnvio) {
    pasos.step([&] { PonTextoCampo(kMensaje, QString()); });
    pasos.step([&] {
      if (TextoCampo(kDe).trimmed().isEmpty()) PonTextoCampo(kDe, Cfg(QStringLiteral("email_de")).trimmed());
    });
    pasos.step([&] {
      if (!CuentaCpte.trimmed().isEmpty() && TextoCampo(kPara).trimmed().isEmpty())
        PonTextoCampo(kPara, ObtieneMailsComprobante(TCCpte, CuentaCpte));
    });
    pasos.step([&] {
      if (TextoCampo(kAsunto).trimmed().isEmpty()) PonTextoCampo(kAsunto, TCCpte + QLatin1Char(' ') + id);
    });
  } else {
    pasos.step([&] { PonTextoCampo(kDe, gUtil().TextoNoNulo(regla.De)); });
    pasos.step([&] {
      QString para = ObtieneMailsComprobante(TCCpte, CuentaCpte);
      if (para.trimmed().isEmpty()) para = gUtil().TextoNoNulo(regla.Para);
      PonTextoCampo(kPara, para);
    });
    pasos.step([&] {
      PonTextoCampo(kAsunto, gUtil().TextoNoNulo(regla.Asunto) + QLatin1Char('(') + TCCpte + QLatin1Char(' ') + id +
                                 QLatin1Char(')'));
    });
    pasos.step([&] { PonTextoCampo(kMensaje, gUtil().TextoNoNulo(regla.mensaje)); });
  }
  pasos.step([&] {
    FrmEnviarVentana& v = ventana();
    v.WebBrowser1->setVisible(false);
    QWidget* mensaje = v.campo(kMensaje);
    mensaje->setMinimumHeight(twips(5460));
    mensaje->setMaximumHeight(QWIDGETSIZE_MAX);
  });
  pasos.step([&] { CargaMensaje(); });
  pasos.step([&] { MostrarAntes = false; });
  if (pasos.left()) return sale();

  if (desatendido) {
    pasos.step([&] {
      // Unattended: what cannot be sent is registered as failed, never asked about.
      registrado = true;
      if (adjunto.isEmpty() || !QFileInfo(adjunto).isFile()) {
        RegistrarEnvio(true, QStringLiteral("No se pudo generar el comprobante para adjuntar: ") + adjunto);
      } else if (TextoCampo(kPara).trimmed().isEmpty()) {
        RegistrarEnvio(true, QStringLiteral("El comprobante no tiene destinatarios"));
      } else {
        m_desatendido = true;
        const auto atendido = qScopeGuard([this] { m_desatendido = false; });
        cmdSend_Click();
      }
    });
    pasos.step([&] { Unload(); });
  } else {
    pasos.step([&] {
      pSalir = false;
      MostrarAntes = true;
      if (cierreCaja)
        ventana().lstStatus->addItem(QStringLiteral("El cierre de caja no tiene un comprobante para adjuntar"));
      Show();
      esperaVentana(*this);
    });
  }
  pasos.step([&] { quitaSiExiste(archivoHtml); });
  if (pasos.left()) return;
  Unload();
}
