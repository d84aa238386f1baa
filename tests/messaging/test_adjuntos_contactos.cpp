// The sending window's attachment list, its opener, and the recipient and contact look-ups (scripted
// look-up windows over a real company database).
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include "data/ContextoPrograma.h"
#include "lookup/Lib_ClsCons3.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/suite/DialogoArchivo.h"
#include "platform/suite/Equipo.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/WindowLayoutStore.h"
#include "startup/support/BaseArranque.h"

namespace {

// The look-up window of the test: remembers what it was asked and answers from its script.
struct Guion {
  QString sql, campo;
  bool checks = false;
  QList<QStringList> filas;              // the rows the statement gave on the test's database
  std::optional<QStringList> respuesta;  // ticked values (or the one chosen); nullopt = cancelled
};
Guion* gGuion = nullptr;
QString gBase;

class VentanaGuion : public VentanaConsultaGrilla {
 public:
  void DesmarcaTodas() override {}
  void MuestraModal() override {
    gGuion->sql = sql;
    gGuion->campo = CampoDevuelto;
    gGuion->checks = CheckBoxes;
    gGuion->filas = BaseArranque::consulta(gBase, sql);
    Valores = nuevaColeccion();
    Cantidades = nuevaColeccion();
    ValorDevuelto = QString();
    if (!gGuion->respuesta) return;
    for (const QString& v : *gGuion->respuesta) Valores->append(rt::Value(v));
    if (!gGuion->respuesta->isEmpty()) ValorDevuelto = gGuion->respuesta->first();
  }
  void Descarga() override {}
};

}  // namespace

class TestAdjuntosContactos : public QObject {
  Q_OBJECT

  BaseArranque* base = nullptr;
  QTemporaryDir tmp;
  QStringList abiertos;

  static FrmEnviar& f() { return gFrmEnviar(); }

 private slots:
  void initTestCase() {
    setVentanasConsulta([] { return std::make_unique<VentanaGuion>(); }, {});
    Equipo::setOpener([this](const QString& p) {
      abiertos << p;
      return !p.contains(QStringLiteral("sin-programa"));
    });
  }
  void cleanupTestCase() {
    setVentanasConsulta({}, {});
    Equipo::setOpener({});
    DialogoArchivo::setChooser({});
  }
  void init() {
    base = new BaseArranque(false);
    base->conecta();
    gBase = base->empresa();
    gPrograma().gUsuarioLogeado = QStringLiteral("ana");
    abiertos.clear();
    f().Cuenta.clear();
  }
  void cleanup() {
    f().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete base;
  }

  // New choices are appended to the list; a folder answer joins each name to it once; cancelling is
  // silent; a name holding ";" is refused and said.
  void agregar_data() {
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("respuesta");  // "|" stands for NUL; "<cancel>" cancels
    QTest::addColumn<QString>("despues");
    QTest::addColumn<int>("avisos");
    QTest::newRow("three in C:\\") << ""
                                   << "C:\\|a.pdf|b.htm|c.jpg"
                                   << "C:\\a.pdf;C:\\b.htm;C:\\c.jpg" << 0;
    QTest::newRow("folder without separator") << ""
                                              << "/home/x|a.pdf|b.pdf"
                                              << "/home/x/a.pdf;/home/x/b.pdf" << 0;
    QTest::newRow("one more file") << "/d/uno.pdf"
                                   << "/d/dos.pdf"
                                   << "/d/uno.pdf;/d/dos.pdf" << 0;
    QTest::newRow("cancel") << "/d/uno.pdf"
                            << "<cancel>"
                            << "/d/uno.pdf" << 0;
    QTest::newRow(";-name refused, others kept") << "/d/uno.pdf"
                                                 << "/d|x;y.pdf|z.pdf"
                                                 << "/d/uno.pdf;/d/z.pdf" << 1;
  }
  void agregar() {
    QFETCH(QString, antes);
    QFETCH(QString, respuesta);
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    DialogoArchivo visto;
    DialogoArchivo::setChooser([&](const DialogoArchivo& d) -> std::optional<QString> {
      visto = d;
      if (respuesta == QLatin1String("<cancel>")) return std::nullopt;
      return QString(respuesta).replace(QLatin1Char('|'), QChar(0));
    });
    f().ventana().txtAttach->setText(antes);
    f().ventana().cmdBrowse->click();
    QTEST(f().ventana().txtAttach->text(), "despues");
    QTEST(int(p.shown.size()), "avisos");
    QCOMPARE(visto.Titulo, QStringLiteral("Select File Attachment(s)"));
    QVERIFY(visto.MultiSeleccion);
    QCOMPARE(visto.IndiceFiltro, 1);
    QVERIFY(visto.Filtro.startsWith(QStringLiteral("All Files (*.*)|*.*|")));
  }

  // "Agregar" shows the program's own file dialog: its list in the program's locale, and opening in the
  // folder the last attachment came from (kept in the window layout file, so the next run finds it too).
  void agregarEnElDialogoDelPrograma() {
    rt::ScopedRegionalSettings regional(rt::RegionalSettings::argentina());
    ui::setLayoutStorePath(tmp.filePath(QStringLiteral("Ventanas.ini")));
    const auto restaura = qScopeGuard([] { ui::setLayoutStorePath(QString()); });
    QDir carpeta(tmp.filePath(QStringLiteral("enviados")));
    QVERIFY(carpeta.mkpath(QStringLiteral(".")));
    QFile pdf(carpeta.filePath(QStringLiteral("bonos.pdf")));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    const QDateTime cuando(QDate(2024, 3, 5), QTime(14, 7));
    QVERIFY(pdf.setFileTime(cuando, QFileDevice::FileModificationTime));
    pdf.close();
    DialogoArchivo::setChooser({});

    // Each opening: where the dialog started and the date its list shows for the file; then the file is
    // picked.
    struct Apertura {
      QString inicio, fecha;
    };
    const auto abre = [&] {
      Apertura a;
      int esperas = 0, intentos = 0;
      QTimer espera;
      espera.setInterval(20);
      connect(&espera, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialogo = qobject_cast<QFileDialog*>(modal);
        if (!dialogo) {
          // A box the dialog raised over itself on accept ("file not found") is closed; the next tick fails.
          if (modal && intentos > 0) modal->close();
          return;
        }
        if (a.inicio.isEmpty()) a.inicio = dialogo->directory().absolutePath();
        if (a.inicio == carpeta.absolutePath()) {
          const auto* lista = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
          const QModelIndex raiz = lista ? lista->rootIndex() : QModelIndex();
          if (!lista || lista->model()->rowCount(raiz) == 0) {
            // The folder is still being read; on a loaded machine the view may not have asked for it yet.
            if (lista && lista->model()->canFetchMore(raiz)) lista->model()->fetchMore(raiz);
            if (++esperas < 1500) return;
            a.fecha = QStringLiteral("<la lista quedó vacía>");
          } else {
            a.fecha = lista->model()->index(0, 3, raiz).data().toString();
          }
        }
        // selectFile() leaves the name box alone while it has the focus, which depends on when the window
        // system activated the dialog: the name goes straight into the box the dialog reads on accept.
        if (++intentos > 1) {
          // Still open after an accept: fail here instead of waiting for the watchdog.
          a.fecha = QStringLiteral("<el diálogo no aceptó el archivo>");
          espera.stop();
          dialogo->reject();
          return;
        }
        auto* nombre = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (nombre) nombre->setText(pdf.fileName());
        // Queued, so a box the accept raises runs its loop outside this tick and the next tick sees it.
        QMetaObject::invokeMethod(dialogo, "accept", Qt::QueuedConnection);
      });
      espera.start();
      f().ventana().cmdBrowse->click();
      espera.stop();
      return a;
    };
    f().ventana().txtAttach->clear();
    const Apertura primera = abre();
    QVERIFY(primera.inicio != carpeta.absolutePath());
    QCOMPARE(f().ventana().txtAttach->text(), pdf.fileName());
    QCOMPARE(ui::layoutStore().folder(QStringLiteral("Adjuntos")), carpeta.absolutePath());

    f().Unload();
    const Apertura segunda = abre();
    QCOMPARE(segunda.inicio, carpeta.absolutePath());
    QCOMPARE(segunda.fecha, QLocale(QStringLiteral("es_AR")).toString(cuando, QLocale::ShortFormat));
    QCOMPARE(f().ventana().txtAttach->text(), pdf.fileName());
  }

  // "Abrir" opens each attachment, by its absolute path and as it stands (blanks, quotes); a missing one
  // or one without a program is said.
  void abrir() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    QDir::setCurrent(tmp.path());
    const QStringList nombres{QStringLiteral("con blanco.pdf"), QStringLiteral("comilla\"s.pdf"), QStringLiteral("sin-programa.xyz")};
    for (const QString& n : nombres) {
      QFile fh(tmp.filePath(n));
      QVERIFY(fh.open(QIODevice::WriteOnly));
    }
    f().ventana().txtAttach->setText(tmp.filePath(nombres[0]) + QStringLiteral(";") + nombres[1] + QStringLiteral(";") +
                                     tmp.filePath(QStringLiteral("falta.pdf")) + QStringLiteral(";") + tmp.filePath(nombres[2]));
    f().ventana().CmdAbrir->click();
    QCOMPARE(abiertos, (QStringList{tmp.filePath(nombres[0]), tmp.filePath(nombres[1]), tmp.filePath(nombres[2])}));
    QCOMPARE(p.shown.size(), 2);
    QVERIFY(p.shown[0].text.contains(QStringLiteral("falta.pdf")));
    QVERIFY(p.shown[1].text.contains(QStringLiteral("sin-programa.xyz")));
  }

  // Recipients: ticked addresses fill the list from element 1 and the To field; a cancelled look-up
  // empties the field and keeps the list.
  void destinatarios_data() {
    QTest::addColumn<QStringList>("marcados");
    QTest::addColumn<bool>("cancela");
    QTest::addColumn<QString>("para");
    QTest::addColumn<QStringList>("lista");
    const QStringList previa{QString(), QStringLiteral("previo@x.com")};
    QTest::newRow("one") << QStringList{"a@x.com"} << false << "a@x.com" << QStringList{"", "a@x.com"};
    QTest::newRow("two") << QStringList{"a@x.com", "b@x.com"} << false << "Seleccion Multiple" << QStringList{"", "a@x.com", "b@x.com"};
    QTest::newRow("none ticked") << QStringList{} << false << "" << previa;
    QTest::newRow("cancelled") << QStringList{} << true << "" << previa;
  }
  void destinatarios() {
    QFETCH(QStringList, marcados);
    QFETCH(bool, cancela);
    BaseArranque::ejecuta(gBase, QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('C1', 'Zeta SA')"));
    BaseArranque::ejecuta(gBase, QStringLiteral("INSERT INTO MA_EMAIL (Cuenta, eMail) VALUES ('C1', 'z@zeta.com')"));
    Guion g;
    if (!cancela) g.respuesta = marcados;
    gGuion = &g;
    f().PonTextoCampo(QStringLiteral("Para"), QStringLiteral("antes@x.com"));
    f().gDestinatarios = QStringList{QString(), QStringLiteral("previo@x.com")};
    QTest::keyClick(f().ventana().campo(QStringLiteral("Para")), Qt::Key_F5);
    QTEST(f().TextoCampo(QStringLiteral("Para")), "para");
    QTEST(f().gDestinatarios, "lista");
    QVERIFY(g.checks);
    QCOMPARE(g.campo, QStringLiteral("email"));
    QCOMPARE(g.filas.size(), 1);  // the statement runs on the company database
    QVERIFY(!gLibConsulta().Checks);
  }

  // Contacts of the window's account: the account reaches the statement as a literal (quotes doubled).
  void contacto_data() {
    QTest::addColumn<QString>("cuenta");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QString>("telefono");
    QTest::newRow("account with an apostrophe") << "O'Brien" << 2 << "341 555-1234";
    QTest::newRow("account without contacts") << "C9" << 0 << "";
    QTest::newRow("injection attempt") << "x' OR '1'='1" << 0 << "";
  }
  void contacto() {
    QFETCH(QString, telefono);
    BaseArranque::ejecuta(gBase, QStringLiteral("INSERT INTO MA_CONTACTOS (CuentaRel, Nombre_y_Apellido, Telefono) VALUES "
                                                "('O''Brien', 'Ana', '341 555-1234'), ('O''Brien', 'Luis', '11 22'),"
                                                "('C2', 'Otro', '99')"));
    Guion g;
    g.respuesta = telefono.isEmpty() ? QStringList{} : QStringList{telefono};
    gGuion = &g;
    QFETCH(QString, cuenta);
    f().Cuenta = cuenta;
    f().ventana().optMetodoEnvio[1]->setChecked(true);
    f().ventana().txtParaWhatsapp->setText(QStringLiteral("viejo"));
    f().Form_KeyDown(ui::vbKeyF5, 0);
    QCOMPARE(f().ventana().txtParaWhatsapp->text(), telefono);
    QVERIFY(!g.checks);
    QCOMPARE(g.campo, QStringLiteral("telefono"));
    QTEST(int(g.filas.size()), "filas");
  }
};

QTEST_MAIN(TestAdjuntosContactos)
#include "test_adjuntos_contactos.moc"
