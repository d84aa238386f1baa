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
#include "data/TiposComprobante.h"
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
using tipos::En;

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
  std::optional<QString> inputBox(const QString&, const QString&, const QString& defaultText) override { return defaultText; }

 private:
  rt::Prompt* m_anterior;
  bool m_activo;
};

}  // namespace

// The automatic mailing of one voucher, its steps as methods over its state. A failing step asks the central
// dialog under "VerificaeMail" (Retry repeats it, Ignore goes on, anything else leaves); an unattended
// mailing that leaves registers why.
class EnvioAutomatico {
 public:
  EnvioAutomatico(FrmEnviar& f, QString& cuenta, QString& tc, const rt::Value& id, bool* porPantalla, bool forzar)
      : m_f(f), m_cuenta(cuenta), m_tc(tc), m_porPantalla(porPantalla), m_pasos(PasosManejaError(QStringLiteral("VerificaeMail"))) {
    s.id = id.toString();
    s.forzar = forzar;
    s.porPantalla = porPantalla ? *porPantalla : false;
  }

  void ejecuta() {
    if (!tomaRegla()) return;
    // Unattended from its first step on: no box waits for anyone, and every way out leaves a register row. A
    // print to the screen has someone watching it, and mails nothing.
    s.cierreCaja = En(m_tc, tipos::CierresDeCaja());
    s.desatendido = s.sinConfirmacion && !s.cierreCaja && !s.porPantalla;
    const AvisosSinEspera sinEspera(s.desatendido);
    preparaImpresion();
    if (m_pasos.left()) return registraSalida();
    imprime();
    if (m_pasos.left()) return registraSalida();
    if (s.porPantalla) return;
    muestraPie();
    if (m_pasos.left()) return registraSalida();
    llenaVentana();
    if (m_pasos.left()) return registraSalida();
    envia();
    paso([&] { quitaSiExiste(s.archivoHtml); });
    if (m_pasos.left()) return;
    m_f.Unload();
  }

 private:
  struct Estado {
    QString id;
    bool forzar = false, porPantalla = false;
    ReglaEmail regla;
    bool sinConfirmacion = false, cierreCaja = false, desatendido = false;
    bool registrado = false;  // the register has this mailing's row
    // the print
    QString carpeta, nombre, archivoHtml, adjunto, seleccion;
    QStringList parametros{QString()};
    int tipoExportacion = 0;
    bool datosCompletos = true;  // the print rows were all written, and there were some
    QString motivo;              // why they are not fit to print, when they are not
    QString rutaPie;
  };

  bool paso(const std::function<void()>& cuerpo) { return m_pasos.step(cuerpo); }

  // The voucher type's mailing rule, unless the send is forced; false when the mailing ends here.
  bool tomaRegla() {
    if (s.forzar) {
      s.porPantalla = false;
      if (m_porPantalla) *m_porPantalla = false;
      return true;
    }
    bool hay = false;
    if (!paso([&] { hay = BuscaReglaEmail(m_tc, s.regla); })) return false;
    if (!hay) {
      m_f.Unload();
      return false;
    }
    s.sinConfirmacion = s.regla.SinConfirmacion;
    return true;
  }

  void registraSalida() {
    if (!s.desatendido || s.registrado) return;
    s.registrado = true;
    try {
      m_f.TC = m_tc;
      m_f.IdComprobante = s.id;
      m_f.Cuenta = m_cuenta;
      m_f.RegistrarEnvio(true, EstadoFallo(kNoEnviado, m_pasos.lastError().description));
    } catch (const std::exception& e) {
      qWarning().noquote() << "VerificaeMail: no se pudo registrar el fallo:" << e.what();
    }
  }

  void preparaImpresion() {
    Reporte& rep = reportlib::gReporte();
    paso([&] {
      if (m_cuenta.trimmed().isEmpty()) m_cuenta = s.id;
    });
    paso([&] {
      // The files are this mailing's alone, whoever else mails the account in the same second; a print to
      // the screen writes none.
      s.nombre = NombreArchivoEnvio(m_cuenta);
      const QDateTime momento(QDate::currentDate(), eMailAux::ahora());
      if (s.porPantalla) {
        s.carpeta = CarpetaEnvio(momento);
        s.archivoHtml = s.carpeta + s.nombre + QStringLiteral(".htm");
      } else {
        const ArchivosEnvio archivos = ReservaEnvio(momento, s.nombre);
        s.carpeta = archivos.carpeta;
        s.archivoHtml = archivos.html;
      }
      rep.Propiedad(QStringLiteral("PrintFileName"), s.archivoHtml);
      rep.Propiedad(QStringLiteral("PrintFileType"), QStringLiteral("22"));
    });
    paso([&] { rep.setDestino(s.porPantalla ? Reporte::DestinoPantalla : Reporte::DestinoArchivo); });
    paso([&] {
      if (En(m_tc, tipos::ComprasPorCuenta())) s.seleccion = SeleccionCompra(m_cuenta);
    });
  }

  // The attachment: its path and export type named before the second run.
  void nombraAdjunto() {
    paso([&] {
      Reporte& rep = reportlib::gReporte();
      const QString formato = FormatoAdjunto(true);
      s.tipoExportacion = TipoExportacion(formato, s.tipoExportacion);
      s.adjunto = s.carpeta + s.nombre + QStringLiteral("1.") + formato;
      quitaSiExiste(s.adjunto);
      rep.Propiedad(QStringLiteral("PrintFileName"), s.adjunto);
      rep.Propiedad(QStringLiteral("PrintFileType"), s.tipoExportacion);
    });
  }

  // A saved report becomes the PDF that is attached.
  void exportaAdjunto() {
    paso([&] {
      const QString formato = FormatoAdjunto(false);
      s.tipoExportacion = TipoExportacion(formato, s.tipoExportacion);
      if (formato.compare(QLatin1String("PDF"), Qt::CaseInsensitive) != 0) return;
      const QString pdf = s.carpeta + s.nombre + QStringLiteral("1.") + formato;
      quitaSiExiste(pdf);
      // A print that wrote nothing leaves nothing to export, and no question to ask.
      if (QFileInfo(s.adjunto).isFile()) eMailAux::ExportarArchivo(s.adjunto, pdf, 31);
      s.adjunto = pdf;
    });
  }

  void imprimeUna(const QString& formulario) {
    paso([&] { ImprimeComprobanteEnvio(m_tc, s.id, s.seleccion, s.parametros, formulario); });
  }

  // The build's outcome: a voucher that is not in the database has no rows, and rows that could not all be
  // written make an incomplete voucher; neither is printed nor sent, and the register row says which.
  void tomaResultado(const ResultadoImpresion& r) {
    s.datosCompletos = r.ok() && r.documentos > 0;
    if (!r.ok()) s.motivo = QStringLiteral("sus datos de impresión no se pudieron escribir (") + r.fallas.first() + QLatin1Char(')');
    else if (r.documentos == 0)
      s.motivo = QStringLiteral("no está en la base de datos (") + m_tc.trimmed() + QLatin1Char(' ') + s.id + QLatin1Char(')');
  }

  // Why the voucher cannot go with its mailing ("" when it can): its print rows were refused, or the print
  // wrote no file to attach. A cash closing has no document to attach.
  QString rechazo() const {
    if (s.cierreCaja) return {};
    if (!s.datosCompletos) return EstadoFallo(kNoEnviado, s.motivo);
    if (s.adjunto.isEmpty() || !QFileInfo(s.adjunto).isFile())
      return EstadoFallo(QStringLiteral("No se pudo generar el comprobante para adjuntar"), s.adjunto);
    return {};
  }

  // Print rows that could not all be written are not printed: an incomplete voucher is never sent.
  void imprimeAmbas(const QString& formulario) {
    if (s.datosCompletos) imprimeUna(formulario);
    nombraAdjunto();
    if (s.datosCompletos) imprimeUna(formulario);
    exportaAdjunto();
  }

  // The workstation's print rows are this mailing's from the build through both prints and the export: a
  // second copy of the program with the same key waits instead of printing its rows into this voucher.
  void imprime() {
    if (s.cierreCaja) return;  // a cash closing has no document to print
    const bool pago = En(m_tc, tipos::PagosYRetenciones());
    if (pago || En(m_tc, tipos::Cobranzas())) {
      const BloqueoEstacion filasPropias(gPrograma().gEstacion);
      paso([&] {
        const QString& id = s.id;
        const ResultadoImpresion r =
            GeneraAuxiliarRecibo_PagoCobranza(m_tc, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), pago ? m_cuenta : QString(), s.parametros,
                                              gUtil().TextoAEntero(Cfg(QStringLiteral("CobranzasCopiasPorPagina"))),
                                              gUtil().TextoAEntero(Cfg(QStringLiteral("CobranzasItems"))));
        tomaResultado(r);
      });
      imprimeAmbas(QString());
      return;
    }
    const BloqueoEstacion filasPropias(ClaveFilasComprobante());
    paso([&] {
      const QString& id = s.id;
      const ResultadoImpresion r =
          GeneraAuxiliarComprobantes(m_tc, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), QStringLiteral("0"), 3, QString(), QString(),
                                     QString(), QString(), QString(), QString(), QString(), rt::Value(false));
      tomaResultado(r);
    });
    imprimeAmbas(QStringLiteral("Todos"));
  }

  void muestraPie() {
    s.parametros = QStringList{QString()};
    // A report of an earlier caller must not be exported when the window loads here.
    if (!m_f.cargada()) m_f.archAdjunto.clear();
    paso([&] {
      FrmEnviarVentana& v = m_f.ventana();
      v.muestraVista();
      GeneraPieMailHTML(s.rutaPie);
      if (!s.rutaPie.isEmpty()) v.muestraVista(s.rutaPie);
    });
  }

  void llenaVentana() {
    paso([&] { GeneraPieMailHTML(s.rutaPie); });
    paso([&] {
      m_f.ArchivoWeb = s.rutaPie;
      m_f.TC = m_tc;
      m_f.IdComprobante = s.id;
      m_f.Cuenta = m_cuenta;
      // The window never offers a file the print did not write; it says so instead.
      const bool hay = !s.adjunto.isEmpty() && QFileInfo(s.adjunto).isFile();
      m_f.ventana().ponAdjuntos(hay ? s.adjunto : QString());
      m_f.archAdjunto = hay ? s.adjunto : QString();
      if (const QString motivo = rechazo(); !motivo.isEmpty()) m_f.ventana().agregaEstado(motivo);
    });
    paso([&] {
      if (m_cuenta.trimmed().isEmpty()) return;
      const QString fax = gUtil().TextoNoNulo(gDB().DatosTabla(QStringLiteral("vt_clientes"), m_cuenta, QStringLiteral("fax")));
      m_f.ventana().ponTelefonoWhatsapp(fax);
      m_f.ventana().ponContactoWhatsapp(fax);
    });
    if (s.forzar) llenaCamposForzados();
    else llenaCamposDeRegla();
    paso([&] { m_f.ventana().mensajeSinVista(); });
    paso([&] { m_f.CargaMensaje(); });
    paso([&] { m_f.MostrarAntes = false; });
  }

  // A forced send keeps what the fields hold and fills only the empty ones.
  void llenaCamposForzados() {
    paso([&] { m_f.PonTextoCampo(kMensaje, QString()); });
    paso([&] {
      if (m_f.TextoCampo(kDe).trimmed().isEmpty()) m_f.PonTextoCampo(kDe, Cfg(QStringLiteral("email_de")).trimmed());
    });
    paso([&] {
      if (!m_cuenta.trimmed().isEmpty() && m_f.TextoCampo(kPara).trimmed().isEmpty())
        m_f.PonTextoCampo(kPara, ObtieneMailsComprobante(m_tc, m_cuenta));
    });
    paso([&] {
      if (m_f.TextoCampo(kAsunto).trimmed().isEmpty()) m_f.PonTextoCampo(kAsunto, m_tc + QLatin1Char(' ') + s.id);
    });
  }

  void llenaCamposDeRegla() {
    const ReglaEmail& regla = s.regla;
    paso([&] { m_f.PonTextoCampo(kDe, gUtil().TextoNoNulo(regla.De)); });
    paso([&] {
      QString para = ObtieneMailsComprobante(m_tc, m_cuenta);
      if (para.trimmed().isEmpty()) para = gUtil().TextoNoNulo(regla.Para);
      m_f.PonTextoCampo(kPara, para);
    });
    paso([&] {
      m_f.PonTextoCampo(kAsunto, gUtil().TextoNoNulo(regla.Asunto) + QLatin1Char('(') + m_tc + QLatin1Char(' ') + s.id + QLatin1Char(')'));
    });
    paso([&] { m_f.PonTextoCampo(kMensaje, gUtil().TextoNoNulo(regla.mensaje)); });
  }

  void envia() {
    const QString rechazado = rechazo();
    if (!s.desatendido) {
      // A voucher's mailing never goes out without the voucher: the window shows what would have been sent
      // with the reason, and a send says it again and leaves it in the register.
      if (!rechazado.isEmpty()) {
        paso([&] {
          m_f.m_sinComprobante = rechazado;
          m_f.ventana().niegaEnvio(rechazado);
        });
      }
      paso([&] {
        m_f.pSalir = false;
        m_f.MostrarAntes = true;
        if (s.cierreCaja) m_f.ventana().agregaEstado(QStringLiteral("El cierre de caja no tiene un comprobante para adjuntar"));
        m_f.Show();
        esperaVentana(m_f);
      });
      return;
    }
    paso([&] {
      // Unattended: what cannot be sent is registered as failed, never asked about.
      s.registrado = true;
      if (!rechazado.isEmpty()) {
        m_f.RegistrarEnvio(true, rechazado);
      } else if (m_f.TextoCampo(kPara).trimmed().isEmpty()) {
        m_f.RegistrarEnvio(true, QStringLiteral("El comprobante no tiene destinatarios"));
      } else {
        m_f.m_desatendido = true;
        const auto atendido = qScopeGuard([this] { m_f.m_desatendido = false; });
        m_f.cmdSend_Click();
      }
    });
    paso([&] { m_f.Unload(); });
  }

  inline static const QString kNoEnviado = QStringLiteral("No se envió el comprobante");
  inline static const QString kDe = QStringLiteral("De"), kPara = QStringLiteral("Para"), kAsunto = QStringLiteral("Asunto"),
                              kMensaje = QStringLiteral("Mensaje");

  FrmEnviar& m_f;
  QString& m_cuenta;
  QString& m_tc;
  bool* m_porPantalla;
  rt::StepRunner m_pasos;
  Estado s;
};

QString FrmEnviar::GetStringFile(QString& sValor, bool MasComoBlanco) { return NombreDesdeURL(sValor, MasComoBlanco); }

void FrmEnviar::VerificaeMail(QString& CuentaCpte, QString& TCCpte, const rt::Value& IdCpte, bool* PorPantalla, bool ForzarEnvio) {
  EnvioAutomatico(*this, CuentaCpte, TCCpte, IdCpte, PorPantalla, ForzarEnvio).ejecuta();
}
