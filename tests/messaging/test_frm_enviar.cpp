// The sending window on a real company database: its life cycle, the report handed over as the report
// window hands it, the account and body it opens with, its keys and exits.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include "data/CarpetaTemporal.h"
#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/NombrePrograma.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "messaging/eMailAux.h"
#include "messaging/support/CorreoLocal.h"
#include "messaging/support/DemoMensaje.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/ProgramConfig.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/skins/SkinFramework.h"
#include "startup/Configuracion.h"
#include "startup/EstilosSkin.h"
#include "startup/support/BaseArranque.h"
#include "support/TestSupport.h"

namespace {

const QString kAsunto = QStringLiteral("Reporte de Chequeras de Bonos");

// Every text the window shows.
QStringList textosVisibles(QWidget* w) {
  QStringList t{w->windowTitle()};
  for (auto* e : w->findChildren<QLineEdit*>()) t << e->text();
  for (auto* e : w->findChildren<QPlainTextEdit*>()) t << e->toPlainText();
  for (auto* e : w->findChildren<QLabel*>()) t << e->text();
  for (auto* e : w->findChildren<QTextBrowser*>()) t << e->toPlainText();
  return t;
}

// PNGs of the window under each shipped skin, when ZEN_PNG_DIR names a folder (looking at the window).
void fotos(QWidget* w, const QString& nombre) {
  const QString destino = qEnvironmentVariable("ZEN_PNG_DIR");
  if (destino.isEmpty()) return;
  w->grab().save(destino + QLatin1Char('/') + nombre + QStringLiteral("-sin-skin.png"));
  for (int n = 0; n <= 4; ++n) {
    const SkinElegido elegido = SkinDeNumero(n);
    ui::SkinFramework skin;
    if (!skin.LoadSkin(testsupport::sourceDir() + QLatin1Char('/') + elegido.ruta, elegido.archivoIni)) continue;
    skin.ApplyWindow(w);
    QApplication::processEvents();
    w->grab().save(destino + QLatin1Char('/') + nombre + QLatin1Char('-') + QFileInfo(elegido.ruta).completeBaseName() +
                   QStringLiteral(".png"));
  }
}

}  // namespace

class TestFrmEnviar : public QObject {
  Q_OBJECT

  BaseArranque* base = nullptr;
  QTemporaryDir tmp;

  static FrmEnviar& f() { return gFrmEnviar(); }

 private slots:
  void initTestCase() {
    qputenv("TEMP", "1");
    qputenv("TMP", QFile::encodeName(tmp.path()));
    setNombrePrograma(QStringLiteral("zentora"));
  }

  void init() {
    base = new BaseArranque(false);
    base->conecta();
    gPrograma().gUsuarioLogeado = QStringLiteral("ana");
    BaseArranque::ejecuta(base->empresa(),
                          QStringLiteral("INSERT INTO ta_usuarios (nombre, eMail_Server, email_usuario, email_Password, email_De) "
                                         "VALUES ('ana', 'Gmail', 'ana@rioparana.com.ar', 'Secreto-9x', 'ana.martinez@rioparana.com.ar')"));
    f().Reinicia();
  }
  void cleanup() {
    f().Unload();
    procesaBorrados();
    delete base;
  }

  // The main road: the booklet report of the demo database, handed over as the report window hands it.
  void reporteDeLaDemoLlegaComoPdf() {
    // The demo company in place of the empty one.
    QVERIFY(AbreDemo(*base));
    gPrograma().gUsuarioLogeado = QStringLiteral("ana");
    QVERIFY(
        GrabaDfg(QStringLiteral("UM_adminzentora"), rt::Value(QStringLiteral(".")), QStringLiteral("Buenos días:\r\nAdjunto el reporte.")));

    const QString rpt = ReporteGuardado();
    QVERIFY(QFileInfo(rpt).isFile());

    f().gDestinatarios = QStringList{QString(), QStringLiteral("viejo@x.com")};
    FrmEnviar& e = f();
    e.archAdjunto = rpt;
    QVERIFY(!e.cargada());
    e.PonTextoCampo(QStringLiteral("Asunto"), kAsunto);  // loads the window
    QVERIFY(e.cargada());
    e.MostrarAntes = true;

    bool visto = false;
    QTimer::singleShot(0, &e, [&] {
      visto = true;
      FrmEnviarVentana& v = e.ventana();
      // Leaves the modal show whatever the checks find.
      const auto sale = qScopeGuard([&v] { v.cmdExit->click(); });
      QVERIFY(v.isVisible());
      QCOMPARE(v.windowTitle(), QStringLiteral("Formulario Envio de eMail"));
      const QString pdf = v.txtAttach->text();
      QCOMPARE(pdf, e.archAdjunto);
      // Named for the report, in a folder of its own in the private temporary folder.
      QVERIFY2(pdf.startsWith(CarpetaTemporal()) && pdf.endsWith(QStringLiteral("/Reporte de Chequeras de Bonos.pdf")), qPrintable(pdf));
      const QString texto = testsupport::pdfTexto(pdf);
      QVERIFY2(texto.contains(QStringLiteral("Reporte de Chequeras de Bonos")) && texto.contains(QStringLiteral("1012")),
               qPrintable(texto.left(400)));
      QCOMPARE(e.TextoCampo(QStringLiteral("Asunto")), kAsunto);
      QCOMPARE(e.TextoCampo(QStringLiteral("De")), QStringLiteral("ana.martinez@rioparana.com.ar"));
      QCOMPARE(e.TextoCampo(QStringLiteral("Mensaje")), QStringLiteral("Buenos días:\r\nAdjunto el reporte."));
      // The demo user names no mail account: the built-in one.
      QCOMPARE(e.cuentaEnvio().UsuarioCuenta, QStringLiteral("envios@zentora.example"));
      QCOMPARE(f().gDestinatarios, QStringList{QString()});
      QVERIFY(v.WebBrowser1->isHidden());
      QVERIFY(!textosVisibles(&v).join(QLatin1Char('\n')).contains(e.cuentaEnvio().PasswordCuenta));
      // "Adjuntos" shows the file's name, from its start; the path is behind it, not on show.
      QCOMPARE(v.txtNombresAdjuntos->text(), QStringLiteral("Reporte de Chequeras de Bonos.pdf"));
      QCOMPARE(v.txtNombresAdjuntos->cursorPosition(), 0);
      QCOMPARE(v.txtNombresAdjuntos->toolTip(), pdf);
      for (auto* l : v.findChildren<QLineEdit*>())
        QVERIFY2(!l->isVisible() || !l->text().contains(CarpetaTemporal()), qPrintable(l->objectName()));
      fotos(&v, QStringLiteral("FrmEnviar"));
    });
    e.Show(1);
    QVERIFY(visto);
    QVERIFY(e.pSalir);
    QVERIFY(!e.cargada());
    // The variables outlive the window; the PDF it made does not.
    QVERIFY(e.archAdjunto.endsWith(QStringLiteral(".pdf")));
    QVERIFY(!QFileInfo::exists(e.archAdjunto));
    QVERIFY(!QFileInfo::exists(QFileInfo(e.archAdjunto).absolutePath()));
    QVERIFY(e.MostrarAntes);
  }

  // The window opens with the focus in "Para": what the clerk types from the first moment is the address.
  void focoEnParaAlAbrir() {
    FrmEnviar& e = f();
    e.PonTextoCampo(QStringLiteral("Asunto"), kAsunto);
    e.MostrarAntes = true;
    QString enFoco, escrito;
    QTimer::singleShot(0, &e, [&] {
      FrmEnviarVentana& v = e.ventana();
      const auto sale = qScopeGuard([&v] { v.cmdExit->click(); });
      QWidget* foco = v.focusWidget();
      enFoco = foco ? foco->property("DataField").toString() + QLatin1Char('|') + foco->objectName() : QString();
      if (foco) QTest::keyClicks(foco, QStringLiteral("cliente@x.com"));
      escrito = e.TextoCampo(QStringLiteral("Para"));
    });
    e.Show(1);
    QCOMPARE(enFoco, QStringLiteral("Para|txtfields"));
    QCOMPARE(escrito, QStringLiteral("cliente@x.com"));
  }

  // The attachments show as file names; with the focus the field shows the paths to edit, and what is typed
  // there is the list the send takes.
  void adjuntosPorNombre() {
    FrmEnviarVentana& v = f().ventana();
    v.show();
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    v.ponAdjuntos(QStringLiteral("/srv/docs/uno.pdf;C:\\Informes\\dos.xls"));
    QCOMPARE(v.txtNombresAdjuntos->text(), QStringLiteral("uno.pdf; dos.xls"));
    v.txtNombresAdjuntos->setFocus();
    QCOMPARE(v.txtNombresAdjuntos->text(), QStringLiteral("/srv/docs/uno.pdf;C:\\Informes\\dos.xls"));
    v.txtNombresAdjuntos->end(false);
    QTest::keyClicks(v.txtNombresAdjuntos, QStringLiteral(";/srv/tres.pdf"));
    QCOMPARE(v.adjuntos(), QStringLiteral("/srv/docs/uno.pdf;C:\\Informes\\dos.xls;/srv/tres.pdf"));
    v.campo(QStringLiteral("Asunto"))->setFocus();
    QCOMPARE(v.txtNombresAdjuntos->text(), QStringLiteral("uno.pdf; dos.xls; tres.pdf"));
    v.ponAdjuntos(QString());
    QCOMPARE(v.txtNombresAdjuntos->text(), QString());
  }

  // The window loads once; a body written after the load and a later "De" stay.
  void cargaUnaSolaVez() {
    FrmEnviar& e = f();
    e.MostrarAntes = true;
    QVERIFY(!e.cargada());
    QCOMPARE(e.TextoCampo(QStringLiteral("Mensaje")), QStringLiteral("\r\n\r\n"));
    e.PonTextoCampo(QStringLiteral("Mensaje"), QStringLiteral("uno\r\ndos"));
    e.PonTextoCampo(QStringLiteral("De"), QStringLiteral("otro@x.com"));
    e.CargaMensaje();
    e.Show();
    QCOMPARE(e.TextoCampo(QStringLiteral("Mensaje")), QStringLiteral("uno\r\ndos"));
    QCOMPARE(e.TextoCampo(QStringLiteral("De")), QStringLiteral("otro@x.com"));
    QCOMPARE(e.TextoCampo(QStringLiteral("Nada")), QString());
  }

  // Only a file whose extension is .rpt is exported; anything else stays as the caller gave it.
  void adjuntoQueNoEsReporte_data() {
    QTest::addColumn<QString>("adjunto");
    QTest::newRow("empty") << "";
    QTest::newRow("pdf") << "/srv/docs/factura.pdf";
    QTest::newRow(".RPT in a folder name") << "/srv/INFORMES.RPT/factura.pdf";
    QTest::newRow(".rpt inside the name") << "/srv/copia.rpt.txt";
  }
  void adjuntoQueNoEsReporte() {
    QFETCH(QString, adjunto);
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    f().archAdjunto = adjunto;
    f().ventana();
    QCOMPARE(f().archAdjunto, adjunto);
    QCOMPARE(f().ventana().txtAttach->text(), QString());
    QVERIFY(p.shown.isEmpty());
  }

  // A report that gives no PDF leaves no attachment behind, and the user is told once.
  void reporteSinPdf_data() {
    QTest::addColumn<QByteArray>("contenido");  // empty: no file
    QTest::addColumn<QString>("aviso");
    QTest::newRow("missing") << QByteArray() << "No se encontró el Reporte: ";
    QTest::newRow("damaged") << QByteArray("ZENRPT roto") << "No se pudo generar el PDF del reporte: ";
  }
  void reporteSinPdf() {
    QFETCH(QByteArray, contenido);
    const QString rpt = tmp.filePath(QStringLiteral("bonos.rpt"));
    QFile::remove(rpt);
    if (!contenido.isEmpty()) {
      QFile fh(rpt);
      QVERIFY(fh.open(QIODevice::WriteOnly));
      fh.write(contenido);
    }
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    f().archAdjunto = rpt;
    f().ventana();
    QCOMPARE(f().archAdjunto, QString());
    QCOMPARE(f().ventana().txtAttach->text(), QString());
    QCOMPARE(p.shown.size(), 1);
    QFETCH(QString, aviso);
    QVERIFY2(p.shown[0].text.startsWith(aviso), qPrintable(p.shown[0].text));
    // The rest of the load still ran.
    QCOMPARE(f().TextoCampo(QStringLiteral("De")), QStringLiteral("ana.martinez@rioparana.com.ar"));
  }

  // F5 opens the look-up only (the message stays); F2 sends.
  void teclas() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    // The send must not reach out: the account's service has no host here.
    QVERIFY(suite::ProgramConfig::setValue(QStringLiteral("correo.servidor.gmail"), QString()));
    f().PonTextoCampo(QStringLiteral("Mensaje"), QStringLiteral("a medio escribir"));
    f().Show();
    QTest::keyClick(f().ventana().campo(QStringLiteral("Mensaje")), Qt::Key_F5);
    QVERIFY(f().cargada());
    QVERIFY(!f().pSalir);
    QCOMPARE(f().TextoCampo(QStringLiteral("Mensaje")), QStringLiteral("a medio escribir"));
    // The look-up emptied "Para"; with an address F2 goes as far as the server.
    f().PonTextoCampo(QStringLiteral("Para"), QStringLiteral("cliente@x.com"));
    f().Form_KeyDown(ui::vbKeyF2, 0);
    QCOMPARE(p.shown.size(), 2);
    // No look-up window is installed here: the look-up says so.
    QVERIFY2(p.shown[0].text.contains(QStringLiteral("consulta")), qPrintable(p.shown[0].text));
    QVERIFY2(p.shown[1].text.startsWith(QStringLiteral("No se ha podido autenticar en el server SMTP")), qPrintable(p.shown[1].text));
    // WhatsApp with nothing attached: the panel changes, nothing is uploaded or said.
    f().ventana().optMetodoEnvio[1]->click();
    QVERIFY(f().ventana().optMetodoEnvio[1]->isChecked());
    QCOMPARE(p.shown.size(), 2);
  }

  // Esc and the close box leave as the exit button does: pSalir set, window gone, variables kept.
  void salidas_data() {
    QTest::addColumn<int>("como");
    QTest::newRow("Esc") << 0;
    QTest::newRow("close box") << 1;
    QTest::newRow("WhatsApp exit") << 2;
  }
  void salidas() {
    QFETCH(int, como);
    f().EnvioManual = true;
    f().Show();
    FrmEnviarVentana& v = f().ventana();
    if (como == 0) QTest::keyClick(&v, Qt::Key_Escape);
    if (como == 1) v.close();
    if (como == 2) v.cmdSalir->click();
    QVERIFY(f().pSalir);
    QVERIFY(!f().cargada());
    QVERIFY(!f().EnvioManual);
    procesaBorrados();
  }

  // After a message (a caller's variables, the account and a picture loaded, the window left from the WhatsApp
  // side), Reinicia leaves what a new object has: variables and state compared whole, so a member added to
  // either later is held to the same.
  void reiniciaDejaLoDeUnoNuevo() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    const FrmEnviar nuevo;
    FrmEnviar& e = f();
    e.TC = QStringLiteral("FA");
    e.IdComprobante = QStringLiteral("A000100000012");
    e.MostrarAntes = true;
    e.gDestinatarios << QStringLiteral("a@x.com");
    const QString foto = tmp.filePath(QStringLiteral("foto.png"));
    QImage(4, 3, QImage::Format_RGB32).save(foto);
    e.AsignarFoto(foto);
    QVERIFY(!e.imagen().isNull() && !e.cuentaEnvio().UsuarioCuenta.isEmpty());
    e.ventana().cmdSalir->click();
    QVERIFY(!(e.estado() == nuevo.estado()));
    e.Reinicia();
    QVERIFY(!e.cargada());
    QVERIFY(static_cast<const VariablesFrmEnviar&>(e) == static_cast<const VariablesFrmEnviar&>(nuevo));
    QVERIFY(e.estado() == nuevo.estado());
    QVERIFY(p.shown.isEmpty());
    procesaBorrados();
  }

  // The preview shows a local HTML file when asked to show before sending; a manual send hides it.
  void vistaPrevia() {
    const QString html = tmp.filePath(QStringLiteral("vista.html"));
    QFile fh(html);
    QVERIFY(fh.open(QIODevice::WriteOnly));
    fh.write("<html><body><p>Estado de cuenta</p><img src=\"http://127.0.0.1:9/x.png\"></body></html>");
    fh.close();
    f().ArchivoWeb = html;
    f().MostrarAntes = true;
    FrmEnviarVentana& v = f().ventana();
    QVERIFY(!v.WebBrowser1->isHidden());
    QVERIFY(v.WebBrowser1->toPlainText().contains(QStringLiteral("Estado de cuenta")));
    QVERIFY(v.WebBrowser1->isReadOnly());
    QVERIFY(v.campo(QStringLiteral("Mensaje"))->maximumHeight() < v.WebBrowser1->minimumSizeHint().height() + 200);
    v.show();
    fotos(&v, QStringLiteral("FrmEnviar-vista"));
    f().Unload();
    procesaBorrados();

    f().EnvioManual = true;
    QVERIFY(f().ventana().WebBrowser1->isHidden());
  }
};

QTEST_MAIN(TestFrmEnviar)
#include "test_frm_enviar.moc"
