// fixture: smtp
// fixture: ftp
// The program's roads on the company database as the suite gives it (db/suite-schema.txt): every table and
// view with only the columns the program may name, beside those docs/reports.md lists as required. A
// statement or a report definition that names any other column fails here. Each road runs on its own copy
// of the demo company; every statement any connection runs is watched, and the road passes only when none
// failed, no box was shown and the road did its work.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/NombrePrograma.h"
#include "db/SuiteSchema.h"
#include "ftp/AvisoFTP.h"
#include "ftp/support/ServidorFtp.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ventanas/Lib_FrmCons3.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "messaging/support/CorreoLocal.h"
#include "messaging/support/ServidorDocumentos.h"
#include "platform/adodb/BackendHooks.h"
#include "platform/adodb/WrappedBackend.h"
#include "platform/reportlib/PreviewHost.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/Reporte.h"
#include "platform/reportlib/TBarRep.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/Equipo.h"
#include "platform/suite/ProgramConfig.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/support/ModalDriver.h"
#include "printdata/GeneraAuxiliarComprobantes.h"
#include "printdata/support/BaseDemoImpresion.h"
#include "printing/Comandera.h"
#include "printing/NombreReporte.h"
#include "printing/support/DefinicionesDemo.h"
#include "printing/support/EjecutorGrabador.h"
#include "printing/support/ImpresionPdf.h"
#include "printing/support/RegistroComandera.h"
#include "receipts/GeneraAuxiliarRecibo.h"
#include "report/frmZentora.h"
#include "startup/InicializaSistema.h"
#include "startup/InstalaConsultas.h"
#include "startup/RegistraAcceso.h"
#include "support/SmtpFixture.h"
#include "support/TestSupport.h"

namespace {

// Every statement the engines of the test's connections run, and those that failed with their reason.
struct Vigilancia {
  // total grows for the whole run and is never reset; corridas and fallidas are cleared by camino
  // before each road.
  int total = 0;
  QStringList corridas, fallidas;
};
// A function-local static gives the backend wrapper and the test slots one shared record.
Vigilancia& vigilancia() {
  static Vigilancia v;
  return v;
}

// initTestCase installs it through setBackendWrapper, so every backend opened during the run
// passes through it.
class EngineVigilado : public adodb::WrappedBackend {
 public:
  using WrappedBackend::WrappedBackend;
  bool open(const adodb::ConnectionTarget& t, int loginTimeout, adodb::AdoError* e) override {
    // Set per connection from the file's base name, ignoring case and extension:
    // "/x/qv_estadisticas.db" sets it, "empresa.db" clears it.
    m_estadisticas = QFileInfo(t.sqliteFile).baseName().compare(QStringLiteral("QV_ESTADISTICAS"), Qt::CaseInsensitive) == 0;
    return WrappedBackend::open(t, loginTimeout, e);
  }
  adodb::BatchResult execute(const QString& sql, const QVector<rt::Value>& params, int timeoutSeconds) override {
    // The statement runs first, and recording it never changes the result handed back.
    adodb::BatchResult r = WrappedBackend::execute(sql, params, timeoutSeconds);
    Vigilancia& v = vigilancia();
    ++v.total;
    // Whitespace is collapsed, so corrio can match a fragment like "FROM MA_CUENTAS" even when the
    // statement splits it across lines.
    v.corridas << sql.simplified();
    // The embedded login looks for the user in ta_usuarios, which the statistics database has not.
    const bool esperada = m_estadisticas && sql.contains(QStringLiteral("FROM ta_usuarios"), Qt::CaseInsensitive);
    // A failure keeps the first error's description; a failure with no error text keeps an empty
    // reason after the arrow.
    if (r.failed && !esperada)
      v.fallidas << sql.simplified() + QStringLiteral("\n    -> ") + (r.errors.isEmpty() ? QString() : r.errors.first().Description);
    return r;
  }

 private:
  bool m_estadisticas = false;
};

// Split by the roads as point of sale, number and letter: left(4) gives "0001", mid(4,8) gives
// "00001234" and mid(12,1) gives "A".
const QString kFactura = QStringLiteral("000100001234A");

// First column of the first row as a number. An empty result reads as 0 because the missing row
// and cell default to empty.
int cuenta(const QString& archivo, const QString& sql) { return BaseDatos::consulta(archivo, sql).value(0).value(0).toInt(); }

// Case-insensitive substring search over every statement recorded since the current road started.
bool corrio(const QString& fragmento) {
  for (const QString& s : vigilancia().corridas)
    if (s.contains(fragmento, Qt::CaseInsensitive)) return true;
  return false;
}

// Closes the next modal window once it shows (a lookup window, after its query ran).
void cierraModal() {
  // Must be armed before the call that opens the window; the callback closes whatever window it is
  // handed.
  whenModalShown([](QWidget* w) { w->close(); });
}

// The column titles of the next grid lookup window, read before it is closed.
QStringList columnasDeLaConsulta(const QString& tabla) {
  QStringList titulos;
  whenModalShown([&titulos](QWidget* w) {
    // The cast assumes the next modal window is the grid lookup window.
    const QAbstractItemModel* m = static_cast<Lib_FrmCons3*>(w)->lista()->model();
    // Titles are upper-cased so a header "Id" matches the check for "ID".
    for (int i = 0; i < m->columnCount(); ++i) titulos << m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString().toUpper();
    w->close();
  });
  // The callback runs while the window is shown inside this search, so titulos holds the titles
  // when the search returns.
  gLibConsulta().ConsultaSearch(tabla);
  return titulos;
}

// A definition that draws the QR of the print images prints one that decodes.
bool dibujaQR(const QString& definicion) {
  // The definition is read from the source tree given by ZEN_SOURCE_DIR; a missing file counts as
  // no QR.
  QFile f(qEnvironmentVariable("ZEN_SOURCE_DIR") + QStringLiteral("/reports/") + definicion + QStringLiteral(".json"));
  // A plain text search of the definition for the view that holds the print images.
  return f.open(QIODevice::ReadOnly) && f.readAll().contains("V_AUX_MV_CPTEQR");
}

}  // namespace

// Each entry of caminos becomes a data row of camino, run on a fresh demo company with the fixture
// servers, the watched database backend, captured previews and captured opened files.
class TestEsquemaSuite : public QObject {
  Q_OBJECT

  SmtpFixture smtp;
  // Read from the running fixture in initTestCase; its root folder holds the uploaded documents.
  testsupport::ServidorFtp ftp;
  // Installed as the FTP notice target so notices show no window.
  AvisoMudo aviso;
  QTemporaryDir tmp;
  // Paths the program asked to open, captured by the replacement opener instead of being opened.
  QStringList abiertos;
  // Preview documents captured by the preview presenter instead of being shown.
  QList<std::shared_ptr<const reportlib::ReportDocument>> vistas;
  // Points at the current road's prompt so a road can add the shown boxes to its own failure text.
  rt::ScriptedPrompt* cajas = nullptr;  // the boxes the current road showed
  QString falta;                        // what a road whose definitions are pending found missing of its work ("" when done; checked last)

  static FrmEnviar& f() { return gFrmEnviar(); }

  // The roads, by name; each runs on `b` (the demo company on the suite's schema, gDB connected) and checks
  // that it did its work.
  QMap<QString, std::function<void(BaseDemoImpresion&)>> caminos() {
    QMap<QString, std::function<void(BaseDemoImpresion&)>> c;

    // Expects the ADMIN rows afterwards to equal the whole register before plus two, with both the
    // start-up and RegistraAcceso writing to the register.
    c["start-up, settings and access register"] = [](BaseDemoImpresion& b) {
      const int antes = cuenta(b.empresa(), QStringLiteral("SELECT COUNT(*) FROM Control_Acceso"));
      // Connections are reset so the start-up opens them again from the launch string.
      BaseArranque::reiniciaConexiones();
      QString cs;
      // The launch string names the embedded server and the company's database file.
      InicializaSistema(false, QStringLiteral("@Server=SQLITE;@DbName=empresa.db;@Usuario=admin;@Password=x;@Caja=1;"), cs, 3);
      QVERIFY(gDB().gOpenFlag);
      QVERIFY(gDBEstadisticas().gOpenFlag);
      QCOMPARE(gPrograma().gTablaConfiguracion, QStringLiteral("ta_configuracion"));
      QVERIFY(!gPrograma().gCantidadDecimales.trimmed().isEmpty());
      RegistraAcceso(QString());
      QCOMPARE(cuenta(b.empresa(), QStringLiteral("SELECT COUNT(*) FROM Control_Acceso WHERE Usuario = 'ADMIN'")), antes + 2);
    };

    // The program itself, without a screen: its summary reads the access register it wrote.
    c["headless start-up summary"] = [](BaseDemoImpresion& b) {
      QProcess p;
      BaseArranque::reiniciaConexiones();  // the program's own start writes the register
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("ZEN_APP_DIR"), b.carpeta());
      env.insert(QStringLiteral("ZEN_CONFIG_FILE"), b.carpeta() + QStringLiteral("/zentora.conf"));
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
      // TEMP and TMP follow initTestCase, except that TMP points at the company folder.
      env.insert(QStringLiteral("TEMP"), QStringLiteral("1"));
      env.insert(QStringLiteral("TMP"), b.carpeta());
      p.setProcessEnvironment(env);
      // The binary is found through ZEN_BINARY_DIR, and each launch key is a separate argument
      // ending in ';'.
      p.start(qEnvironmentVariable("ZEN_BINARY_DIR") + QStringLiteral("/src/app/zentora"),
              {QStringLiteral("@Server=SQLITE;"), QStringLiteral("@DbName=empresa.db;"), QStringLiteral("@Usuario=admin;"),
               QStringLiteral("@Password=x;"), QStringLiteral("@Caja=1;")});
      // The child gets two minutes. A nonzero exit reports its standard error.
      QVERIFY(p.waitForFinished(120000));
      const QString out = QString::fromUtf8(p.readAllStandardOutput());
      QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
      // Built from the machine name trimmed and upper-cased, so a machine "pc-1" is expected as
      // "access register: PC-1 / ADMIN / …".
      const QString esperado =
          QStringLiteral("access register: ") + gEquipo().NombreEquipo().trimmed().toUpper() + QStringLiteral(" / ADMIN / ZENTORA");
      QVERIFY2(out.contains(esperado), qPrintable(out));
    };

    c["report window: query and preview"] = [this](BaseDemoImpresion&) {
      frmZentora w;
      w.Form_Load();
      reportlib::gReporte().setRutaAplicacion(testsupport::sourceDir());
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      w.OptEstado[3]->click();  // every booklet
      // The screen button of the report toolbar; the preview presenter captures exactly one
      // document with rows.
      w.TBarRep1->findChild<QToolButton*>(QStringLiteral("PANTALLA"))->click();
      QCOMPARE(vistas.size(), 1);
      QVERIFY(vistas[0]->rows().rowCount > 0);
    };

    c["lookups of the report and sending windows"] = [](BaseDemoImpresion&) {
      Lib_ClsCons3& consulta = gLibConsulta();
      // The field to return is set before the search that opens the lookup window.
      consulta.CampoDevuelto = QStringLiteral("codigo");
      cierraModal();
      consulta.ConsultaSearch(QStringLiteral("ma_Cuentas"), nullptr, QString(), nullptr, nullptr, QString(), false, QString());
      QVERIFY(corrio(QStringLiteral("FROM MA_CUENTAS")));
      // The sending form is reset before each use so an earlier account or state does not carry
      // over.
      f().Reinicia();
      f().Cuenta = QStringLiteral("C00001");
      cierraModal();
      f().CmdConsultar_Click();
      QVERIFY(corrio(QStringLiteral("from vt_e_mail")));
      cierraModal();
      f().cmdConsultarContacto_Click();
      QVERIFY(corrio(QStringLiteral("From ma_contactos")));
    };

    // The article program's lookup: its stock painted by the reorder point in every level the demo holds, and
    // an article reported short from it. Then the mask's own article lookup.
    c["article lookup with stock colours"] = [this](BaseDemoImpresion& b) {
      Lib_ClsCons3& consulta = gLibConsulta();
      const QString muestraAntes = consulta.MuestraStock;
      // The guard restores MuestraStock even when a QVERIFY leaves the lambda early.
      const auto restaura = qScopeGuard([&] { consulta.MuestraStock = muestraAntes; });
      consulta.MuestraStock = QStringLiteral("SI");
      // Four distinct level values; the set comparison below needs each of them to paint at least
      // one row.
      consulta.StkNivel1 = rt::Value(0x008000);
      consulta.StkNivel2 = rt::Value(0x800000);
      consulta.StkNivel3 = rt::Value(0x000080);
      consulta.StkNivel4 = rt::Value(0x808080);
      QSet<QRgb> colores;
      int filas = 0, pintadas = 0;
      whenModalShown([&](QWidget* w) {
        auto* v = static_cast<Lib_FrmCons3*>(w);
        const QAbstractItemModel* m = v->lista()->model();
        filas = m->rowCount();
        for (int r = 0; r < filas; ++r) {
          // A row without a foreground colour in column 1 is not counted, so pintadas equal to
          // filas means every row was painted.
          const QVariant color = m->data(m->index(r, 1), Qt::ForegroundRole);
          if (!color.isValid()) continue;
          ++pintadas;
          // The alpha byte is masked off so the colours compare as the 24-bit numbers set above.
          colores << (color.value<QColor>().rgb() & 0xFFFFFF);
        }
        // The F12 shortage report asks a question. A private prompt answers Yes and is removed
        // again, so that box never reaches the road's counter.
        rt::Prompt& antes = rt::prompt();
        rt::ScriptedPrompt si;
        si.answer(rt::vbYes);
        rt::setPrompt(&si);
        v->seleccionaFila(0);
        v->Form_KeyDown(ui::vbKeyF12);
        rt::setPrompt(&antes);
        w->close();
      });
      consulta.ConsultaSearch(
          QStringLiteral("SELECT IdArticulo, Descripcion, Stock, PUNTOPEDIDO, Precio1, Precio2, Precio3, Precio4, "
                         "Precio5, Precio6, Precio7, Precio8, Suspendido FROM V_MA_ARTICULOS ORDER BY IdArticulo"));
      QVERIFY(filas > 0);
      QCOMPARE(pintadas, filas);
      QCOMPARE(colores, (QSet<QRgb>{0x000080, 0x008000, 0x800000, 0x808080}));
      // The F12 on row 0 must leave exactly one shortage row.
      QCOMPARE(cuenta(b.empresa(), QStringLiteral("SELECT COUNT(*) FROM V_MV_FALTANTES")), 1);
      cierraModal();
      // Searching by view name must make the lookup read the VT_ view.
      consulta.ConsultaSearch(QStringLiteral("v_ma_articulos"));
      QVERIFY(corrio(QStringLiteral("FROM VT_MA_ARTICULOS")));
    };

    // A user without the administrator flag reads the restricted accounts, warehouses and families, and (the
    // entries confidential) the entry lines of a receipt; the suite's lists with their row number show it.
    c["a restricted user's lookups"] = [](BaseDemoImpresion& b) {
      const bool eraAdministrador = gDB().gEsAdmin;
      const auto restaura = qScopeGuard([&] { gDB().gEsAdmin = eraAdministrador; });
      // Dropping the administrator flag is what makes the lookups read the SS_ views; the guard
      // puts it back.
      gDB().gEsAdmin = false;
      gPrograma().gSSConfidencialidad = true;
      Lib_ClsCons3& consulta = gLibConsulta();
      for (const QString& tabla : {QStringLiteral("ma_Cuentas"), QStringLiteral("V_TA_DEPOSITO"), QStringLiteral("V_TA_FAMILIAS")}) {
        cierraModal();
        consulta.ConsultaSearch(tabla);
      }
      // Each of the three searches must have read its restricted view.
      for (const QString& vista :
           {QStringLiteral("FROM SS_MA_CUENTAS"), QStringLiteral("FROM SS_V_TA_DEPOSITO"), QStringLiteral("FROM SS_V_TA_FAMILIAS")})
        QVERIFY2(corrio(vista), qPrintable(vista));
      QStringList parametros;
      // Same split as kFactura: type CB, point of sale 0001, number 00000501 and letter X, with no
      // account.
      GeneraAuxiliarRecibo_PagoCobranza(QStringLiteral("CB"), QStringLiteral("0001"), QStringLiteral("00000501"), QStringLiteral("X"),
                                        QString(), parametros, 1, -1);
      QVERIFY(corrio(QStringLiteral("FROM SS_MV_ASIENTOS")));
      QVERIFY(cuenta(b.empresa(), QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE TC = 'CB'")) > 0);
      // These list lookups must show a row-number column titled ID.
      for (const QString& tabla : {QStringLiteral("v_mv_mutuales"), QStringLiteral("V_MV_TROPA_STOCK")})
        QVERIFY2(columnasDeLaConsulta(tabla).contains(QStringLiteral("ID")), qPrintable(tabla));
    };

    // Every demo sales voucher, the invoice twice: its earlier image row goes, one stays.
    c["sales print builds"] = [](BaseDemoImpresion& b) {
      // Nine vouchers: the invoice comes first and again last, so its second build must replace
      // its image row, leaving one (checked below).
      const QList<std::pair<QString, QString>> ventas{{"FC", kFactura},        {"FC", "000100001235B"}, {"FC", "000100001240A"},
                                                      {"FC", "000200000088A"}, {"NC", "000100000045A"}, {"NP", "000100000077X"},
                                                      {"OT", "000100000012X"}, {"RM", "000100000310R"}, {"FC", kFactura}};
      for (const auto& [tipo, id] : ventas) {
        // Copied because the type is passed as a modifiable reference.
        QString tc = tipo;
        const ResultadoImpresion r = GeneraAuxiliarComprobantes(tc, id.left(4), id.mid(4, 8), id.mid(12, 1), QStringLiteral("0"), 3);
        // Each build must succeed with one document; a failure lists its faults joined by '|'.
        QVERIFY2(r.ok() && r.documentos == 1, qPrintable(tipo + QLatin1Char(' ') + id + QStringLiteral(": ") + r.fallas.join(u'|')));
      }
      QCOMPARE(cuenta(b.empresa(), QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTEQR WHERE IdComprobante = '%1'").arg(kFactura)), 1);
    };

    c["receipt print builds"] = [](BaseDemoImpresion& b) {
      for (const auto& [tc, id] :
           QList<std::pair<QString, QString>>{{"CB", "000100000501X"}, {"CBCT", "000200000501X"}, {"PG", "000100000077X"}}) {
        QStringList parametros;
        // Only the payment PG takes an account, "P00001"; the collections take none.
        GeneraAuxiliarRecibo_PagoCobranza(tc, id.left(4), id.mid(4, 8), id.mid(12, 1),
                                          tc == QLatin1String("PG") ? QStringLiteral("P00001") : QString(), parametros, 1, -1);
        // The receipt build must hand back at least 11 report parameters.
        QVERIFY(parametros.size() >= 11);
        QVERIFY2(cuenta(b.empresa(),
                        QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE TC = '%1' AND IdComprobante = '%2'").arg(tc, id)) > 0,
                 qPrintable(tc));
      }
    };

    // The collection receipt of type CB prints through the receipts' definition under its own key.
    c["voucher printing: CB"] = [this](BaseDemoImpresion&) {
      QStringList parametros;
      GeneraAuxiliarRecibo_PagoCobranza(QStringLiteral("CB"), QStringLiteral("0001"), QStringLiteral("00000501"), QStringLiteral("X"),
                                        QString(), parametros, 1, -1);
      const QStringList pdfs = imprimePdf(tmp.path(), QStringLiteral("CB"), QStringLiteral("000100000501X"), parametros);
      // A failure is stored in falta rather than checked at once, so camino reports it after any
      // failed statement.
      if (pdfs.size() != 1 || !testsupport::pdfTexto(pdfs[0]).contains(QStringLiteral("RECIBO")))
        falta = QStringLiteral("the receipt's paper: ") + pdfs.join(u',');
    };

    // The report file of an electronic invoice (its date from the electronic vouchers' view) and of a
    // delivery note of letter R (its business unit from the voucher view).
    c["report choice"] = [](BaseDemoImpresion& b) {
      EjecutorGrabador r;
      // The recorder is told which report files exist.
      r.existe({"FC-A", "eFC-A", "RM-R", "RM"});
      // The electronic forms folder is set and FC-A is removed from the report table; the expected
      // name is that folder plus "/e" and the name with ".RPT".
      b.ejecuta(
          QStringLiteral("INSERT OR REPLACE INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('RUTA_FORMULARIOS_EFACTURA', '/srv/forms/e');"
                         "DELETE FROM TA_REPORTES WHERE NOMBRE = 'FC-A'"));
      QString nombre = QStringLiteral("FC-A");
      QStringList archivos;
      QCOMPARE(NombreReporte(nombre, QStringLiteral("X"), &archivos, kFactura), QStringLiteral("/srv/forms/e/eFC-A.RPT"));
      nombre = QStringLiteral("RM-R");
      // The result is not compared; only the read of the business unit from the voucher view is
      // checked.
      NombreReporte(nombre, QStringLiteral("X"), &archivos, QStringLiteral("000100000310R"));
      QVERIFY(corrio(QStringLiteral("SELECT UNegocio FROM V_MV_CPTE")));
    };

    // An order ticket to the kitchen printer, over a pseudo-terminal pair.
    c["order ticket"] = [this](BaseDemoImpresion& b) {
      comandaDemo(b);
      // The station key is the machine name and the user name joined by '|'.
      const QString estacion = gEquipo().NombreEquipo() + QLatin1Char('|') + gEquipo().NombreUsuario();
      QFile cfg(b.carpeta() + QStringLiteral("/Comanderas.cfg"));
      QVERIFY(cfg.open(QIODevice::WriteOnly));
      // One kitchen printer on com3 for this station.
      cfg.write(registroComandera(estacion, QStringLiteral("COCINA"), QStringLiteral("com3"), QStringLiteral("SSSSSN")));
      cfg.close();
      QProcess socat;
      const QString imp = b.carpeta() + QStringLiteral("/imp"), lec = b.carpeta() + QStringLiteral("/lec");
      // Two linked pseudo-terminals: the program writes to the imp end, and the test reads the lec
      // end.
      socat.start(QStringLiteral("socat"),
                  {QStringLiteral("pty,raw,echo=0,ignoreeof,link=") + imp, QStringLiteral("pty,raw,echo=0,link=") + lec});
      QVERIFY(socat.waitForStarted());
      // The relay is killed even when a QVERIFY leaves early.
      const auto para = qScopeGuard([&] {
        socat.kill();
        socat.waitForFinished();
      });
      // Waits up to 10 seconds for both links to appear.
      QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(imp) && QFile::exists(lec), 10000);
      // The serial setting for com3 points the printer at the imp end.
      QVERIFY(suite::ProgramConfig::setValue(QStringLiteral("serial_com3"), imp));
      QSerialPort lector;
      lector.setPortName(lec);
      QVERIFY(lector.open(QIODevice::ReadOnly));
      ImprimeEnComandera(QStringLiteral("PE"), QStringLiteral("000100000042X"), QString(), false, false);
      QByteArray recibido;
      while (!recibido.contains("TOTAL") && lector.waitForReadyRead(10000)) recibido += lector.readAll();
      QVERIFY2(recibido.contains("Milan") && recibido.contains("MESA:12") && recibido.contains("TOTAL"),
               qPrintable(QString::fromLatin1(recibido) + (cajas->shown.isEmpty() ? QString() : cajas->shown.first().text)));
    };

    // One road per definition sent; a definition without a demo case fails its road.
    for (const QString& nombre : definicionesEnviadas())
      c[QStringLiteral("definition ") + nombre] = [this, nombre](BaseDemoImpresion& b) {
        const QMap<QString, CasoDefinicion> casos = casosDefiniciones();
        QVERIFY2(casos.contains(nombre), qPrintable(nombre + QStringLiteral(": no demo voucher for this definition")));
        comandaDemo(b);
        QStringList reportes;
        const QStringList pdfs = imprimeDefinicion(nombre, casos.value(nombre), tmp.path(), &reportes);
        const QString texto = pdfs.isEmpty() ? QString() : testsupport::pdfTexto(pdfs.first()).simplified();
        // Each expected fragment missing from the PDF text is appended to falta.
        for (const QString& e : casos.value(nombre).esperado)
          if (!texto.contains(e)) falta += e + QStringLiteral(" | ");
        // The QR is checked only for definitions that draw it, and its decoded text must start
        // with the expected address.
        if (dibujaQR(nombre) && !pdfs.isEmpty() &&
            !qrPdf(pdfs.first(), tmp.path()).startsWith(QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=")))
          falta += QStringLiteral("a QR that decodes | ");
        // The PDF text is appended so a failure shows what was printed.
        if (!falta.isEmpty()) falta += QStringLiteral("\nnot in: ") + texto;
      };

    // The invoice and a receipt mailed by their rules, unattended, each registered as sent (the sales build
    // pads the invoice's type, so the register holds it as "FC  ").
    // The work order goes to the contacts marked for work orders only.
    c["automatic mailing and its register"] = [this](BaseDemoImpresion& b) {
      // Mail goes to the local SMTP fixture.
      QVERIFY(UsaServidorLocal(smtp));
      // Notices raised while mailing are closed for the scope of this road.
      CierraAvisos avisos;
      // Adds a mailing rule for OT that sends without confirmation.
      b.ejecuta(
          QStringLiteral("INSERT INTO v_ma_email (codigoactivador, baja, SinConfirmacion, De, Asunto, mensaje) VALUES "
                         "('OT', 0, 1, 'servicios@rioparana.com.ar', 'Orden de trabajo ', 'Adjuntamos la orden de trabajo.')"));
      for (const auto& [cuentaCpte, tipo, id] : QList<std::tuple<QString, QString, QString>>{
               {"C00001", "FC", kFactura}, {"C00001", "CB", "000100000501X"}, {"C00001", "OT", "000100000012X"}}) {
        f().Reinicia();
        // Copies, because VerificaeMail takes modifiable references.
        QString cta = cuentaCpte, tc = tipo;
        f().VerificaeMail(cta, tc, rt::Value(id));
        f().Unload();
        // Called after Unload, once for each voucher mailed.
        procesaBorrados();
      }
      const auto registro = BaseDatos::consulta(
          b.empresa(), QStringLiteral("SELECT TRIM(TC), Status FROM v_ma_emailmov WHERE TC IN ('FC', 'CB', 'OT') ORDER BY TC"));
      if (registro != QList<QStringList>{{QStringLiteral("CB"), QStringLiteral("OK")},
                                         {QStringLiteral("FC"), QStringLiteral("OK")},
                                         {QStringLiteral("OT"), QStringLiteral("OK")}})
        for (const QStringList& f : registro) falta += f.join(u' ') + u'\n';
      const QString paraOT =
          BaseDatos::consulta(b.empresa(), QStringLiteral("SELECT Para FROM v_ma_emailmov WHERE TC = 'OT'")).value(0).value(0);
      // The contacts marked for work orders are read from the table's hidden name and joined by
      // ';', the form the Para field is compared against.
      const QString marcados =
          BaseDatos::consulta(b.empresa(),
                              QStringLiteral("SELECT group_concat(email, ';') FROM %1 WHERE CuentaRel = 'C00001' AND MAILOT = 1")
                                  .arg(db::hiddenName(QStringLiteral("MA_CONTACTOS"))))
              .value(0)
              .value(0);
      // An empty Para fails even when no contact is marked.
      if (paraOT.isEmpty() || paraOT != marcados)
        falta += QStringLiteral("the work order to ") + marcados + QStringLiteral(", not ") + paraOT;
    };

    // A document uploaded by the FTP job as a link, then sent by WhatsApp and registered.
    c["FTP job and its register"] = [this](BaseDemoImpresion& b) {
      // The code carries the process id, so concurrent runs do not share a document folder.
      const QString codigo = QStringLiteral("ZEN-G") + QString::number(QCoreApplication::applicationPid());
      QVERIFY(ConfiguraServidorDocumentos(ftp, codigo, b.carpeta()));
      // The uploaded folder is removed when the road ends, however it ends.
      const auto limpia = qScopeGuard([&] { QDir(ftp.root + QStringLiteral("/DOC_ONLINE/") + codigo).removeRecursively(); });
      QFile doc(tmp.filePath(QStringLiteral("recibo.pdf")));
      QVERIFY(doc.open(QIODevice::WriteOnly));
      // A minimal PDF: header and end marker only.
      doc.write("%PDF-1.4\n%%EOF\n");
      doc.close();
      f().Reinicia();
      f().uploadAdjuntoWeb(doc.fileName());
      // The upload must return a link on the document server.
      QVERIFY2(f().enlaceDocumento().startsWith(QStringLiteral("http://docs.zentora.example/")), qPrintable(f().enlaceDocumento()));
      FrmEnviarVentana& v = f().ventana();
      // The second send method; its number, message and send button follow.
      v.optMetodoEnvio[1]->click();
      v.txtParaWhatsapp->setText(QStringLiteral("341 555-1234"));
      v.txtMensajeWhatsapp->setPlainText(QStringLiteral("Su recibo: ") + f().enlaceDocumento());
      v.cmdEnviarWhatsapp->click();
      // Sending opens exactly one path, which the captured opener records.
      QCOMPARE(abiertos.size(), 1);
      // Exactly one register row for the message sent.
      QCOMPARE(cuenta(b.empresa(), QStringLiteral("SELECT COUNT(*) FROM v_ma_emailmov WHERE CuentaEmail = 'Whatsapp'")), 1);
      f().Unload();
      procesaBorrados();
    };
    return c;
  }

 private slots:
  void initTestCase() {
    QVERIFY2(smtp.load(), "the smtp fixture is not running");
    ftp = testsupport::ServidorFtp::lee();
    QVERIFY2(ftp.ok, "the ftp fixture is not running");
    // TEMP is set to "1" and TMP to the test's temporary folder.
    qputenv("TEMP", "1");
    qputenv("TMP", QFile::encodeName(tmp.path()));
    setNombrePrograma(QStringLiteral("zentora"));
    // Every backend opened from now on is wrapped, so every statement is counted and failures are
    // collected.
    adodb::setBackendWrapper([](std::unique_ptr<adodb::Backend> e) { return std::make_unique<EngineVigilado>(std::move(e)); });
    ftp::setAviso(&aviso);
    // The opener records the path and reports success without opening anything.
    Equipo::setOpener([this](const QString& p) {
      abiertos << p;
      return true;
    });
    reportlib::setPreviewPresenter([this](std::shared_ptr<const reportlib::ReportDocument> d) { vistas << d; });
    // Runs once for the whole run, before any road.
    InstalaConsultas();
  }

  void cleanupTestCase() {
    // Every hook installed in initTestCase is removed.
    adodb::setBackendWrapper({});
    ftp::setAviso(nullptr);
    Equipo::setOpener({});
    reportlib::setPreviewPresenter(nullptr);
    // Prints the run's total statement count.
    qInfo("statements run on the suite's schema: %d", vigilancia().total);
  }

  void camino_data() {
    QTest::addColumn<QString>("nombre");
    // One row per road, in the map's sorted key order.
    for (const QString& nombre : caminos().keys()) QTest::newRow(qPrintable(nombre)) << nombre;
  }

  void camino() {
    QFETCH(QString, nombre);
    // A fresh copy of the demo company for each road.
    BaseDemoImpresion b(true);
    preparaImpresion(b);
    gPrograma().gUsuarioLogeado = QStringLiteral("ana");
    vistas.clear();
    abiertos.clear();
    falta.clear();
    vigilancia().corridas.clear();
    vigilancia().fallidas.clear();
    // Taken before the road so the last check can see whether this road ran anything.
    const int antes = vigilancia().total;
    rt::ScriptedPrompt mostradasAqui;
    // The scripted prompt is installed for this road only, and cajas points at it for the roads'
    // own messages.
    rt::ScopedPrompt instalada(mostradasAqui);
    cajas = &mostradasAqui;
    QString lanzado;
    try {
      // caminos() is rebuilt and the road is looked up by name.
      caminos().value(nombre)(b);
    } catch (const std::exception& e) {
      // Any exception is turned into its error record's description and reported after the failed
      // statements.
      lanzado = rt::errorRecordOf(e).description;
    }
    // A QVERIFY inside the road only leaves the lambda, so the remaining checks are skipped once
    // the test has failed.
    if (QTest::currentTestFailed()) return;
    // Checks run in a fixed order: failed statements, then an exception, then missing work, then
    // boxes shown.
    QVERIFY2(vigilancia().fallidas.isEmpty(), qPrintable(vigilancia().fallidas.join(u'\n')));
    QVERIFY2(lanzado.isEmpty(), qPrintable(QStringLiteral("raised: ") + lanzado));
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
    QStringList mostradas;
    for (const auto& caja : cajas->shown) mostradas << caja.title + QStringLiteral(": ") + caja.text;
    QVERIFY2(mostradas.isEmpty(), qPrintable(mostradas.join(u'\n')));
    // Each road must run at least one statement in this process; the headless road is exempt
    // because its statements run in a child process.
    QVERIFY(vigilancia().total > antes || nombre.startsWith(QStringLiteral("headless")));
  }
};

// Creates the application object and runs every private slot, with camino once per data row.
QTEST_MAIN(TestEsquemaSuite)
#include "test_esquema_suite.moc"
