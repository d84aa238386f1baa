// fixture: ftp
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "ftp/SWFTPc.h"
#include "ftp/frmMainFTP.h"
#include "ftp/support/ServidorFtp.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/Utilidades.h"
#include "support/TestSupport.h"

using testsupport::ServidorFtp;

// Drives a real frmMainFTP window against the running FTP fixture by setting its fields, clicking
// its buttons and reading its list, title and progress bar; every message box and input box goes
// through the scripted prompt instead of a dialog.
class TestFrmMainFtp : public QObject {
  Q_OBJECT

  ServidorFtp s;
  testsupport::ConfiguracionTemporal cfg;
  // local holds the files uploaded and downloaded; ajustes receives the window's saved settings
  // once initTestCase points QSettings at it.
  QTemporaryDir local, ajustes;
  // Installed in initTestCase, it records each message (shown) and input request (inputShown) and
  // hands back the queued answers (answer, answerInput) in place of a user.
  rt::ScriptedPrompt prompt;

  // Opens the same organisation and application settings the window loads its server, user and
  // password from, so a test can seed them before the window is built and read what it stored.
  static QSettings guardados() { return QSettings(QStringLiteral("VAVIVCliente"), QStringLiteral("VAVIVCliente")); }
  // Returns column 0 of every top-level row in list order; a connected folder always lists ".."
  // first, so an empty folder gives just {".."}.
  static QStringList filas(const frmMainFTP& w) {
    QStringList out;
    for (int i = 0; i < w.lv->topLevelItemCount(); ++i) out << w.lv->topLevelItem(i)->text(0);
    return out;
  }
  // Makes the row both current and selected. A failed QVERIFY here only returns from this helper,
  // so the calling test keeps running.
  static void elige(frmMainFTP& w, const QString& name) {
    const auto found = w.lv->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    w.lv->setCurrentItem(found.first());
    found.first()->setSelected(true);
  }
  // Changing folder happens on Return in the directory field, not on editing the text.
  static void entra(frmMainFTP& w, const QString& folder) {
    w.TxtDir->setText(folder);
    QTest::keyClick(w.TxtDir, Qt::Key_Return);
  }
  // Shown, connected as the writing user and inside `dir`.
  void conecta(frmMainFTP& w, const QString& dir) {
    w.puerto = QString::number(s.port);
    w.txtServer->setText(s.host);
    w.txtUser->setText(s.escritor);
    w.txtPassword->setText(s.claveEscritor);
    w.show();
    w.cmdConnect->click();
    entra(w, dir);
  }
  // Saves a screenshot only when ZEN_CAPTURAS names a folder; otherwise it does nothing.
  void captura(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("ZEN_CAPTURAS");
    if (!dir.isEmpty()) w.grab().save(dir + QLatin1Char('/') + name);
  }

 private slots:
  void initTestCase() {
    s = ServidorFtp::lee();
    QVERIFY2(s.ok, "the ftp_server fixture is not running");
    // Redirects native user-scope settings into the temporary folder, so the tests never read or
    // overwrite the real saved connection.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    rt::setPrompt(&prompt);
    gFTPAutomatico = false;
  }
  // Removes the scripted prompt so nothing outside this test keeps a pointer to it.
  void cleanupTestCase() { rt::setPrompt(nullptr); }

  // Seeds an encrypted old password, checks the window shows it decrypted, then checks that a
  // failed login neither reveals it nor overwrites it, and that a successful login stores the new
  // password encrypted.
  void connectRemembersWithoutPlainPassword() {
    {
      QSettings g = guardados();
      g.setValue(QStringLiteral("Settings/Server"), s.host);
      g.setValue(QStringLiteral("Settings/User"), s.escritor);
      g.setValue(QStringLiteral("Settings/Password"), gUtil().Encripta(QStringLiteral("vieja")));
    }
    frmMainFTP w;
    w.puerto = QString::number(s.port);
    QCOMPARE(w.txtServer->text(), s.host);
    QCOMPARE(w.txtPassword->text(), QStringLiteral("vieja"));
    QCOMPARE(w.windowTitle(), QStringLiteral("No Conectado."));

    // Cleared so the count below is exactly the messages of this click.
    prompt.shown.clear();
    w.cmdConnect->click();
    QCOMPARE(prompt.shown.size(), 1);
    // The client's reason follows on the next line (the server's reply, without the password).
    QVERIFY2(prompt.shown[0].text.startsWith(QStringLiteral("No se pudo conectar\r\n530 ")), qPrintable(prompt.shown[0].text));
    // The server's 530 reply is shown, but never the password that was sent.
    QVERIFY(!prompt.shown[0].text.contains(QStringLiteral("vieja")));
    QCOMPARE(prompt.shown[0].title, QStringLiteral("Aviso al Operador"));
    QCOMPARE(gUtil().Desencripta(guardados().value(QStringLiteral("Settings/Password")).toString()), QStringLiteral("vieja"));

    w.txtPassword->setText(s.claveEscritor);
    w.cmdConnect->click();
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("Conectado a %1 como %2 a la hora: ").arg(s.host, s.escritor)));
    QCOMPARE(filas(w).first(), QStringLiteral(".."));
    // Stored encrypted: the plain password is not in the value, yet decrypting it gives it back.
    const QString stored = guardados().value(QStringLiteral("Settings/Password")).toString();
    QVERIFY(!stored.contains(s.claveEscritor));
    QCOMPARE(gUtil().Desencripta(stored), s.claveEscritor);

    w.cmdDisconnect->click();
    // After a disconnect the title has no trailing period, unlike the one on opening, and the list
    // is empty.
    QCOMPARE(w.windowTitle(), QStringLiteral("No Conectado"));
    QCOMPARE(w.lv->topLevelItemCount(), 0);
  }

  void browseAndOperate() {
    const QString dir = s.carpeta(QStringLiteral("ventana"));
    // The fixture's server script serves only as a local file of known size to upload.
    QFile::copy(testsupport::fixture(QStringLiteral("servers/ftp_server.py")), local.filePath(QStringLiteral("subir.txt")));
    const qint64 size = QFileInfo(local.filePath(QStringLiteral("subir.txt"))).size();
    frmMainFTP w;
    conecta(w, dir);
    QCOMPARE(w.TxtDir->text(), dir);
    QCOMPARE(filas(w), QStringList{QStringLiteral("..")});  // an empty folder
    entra(w, dir + QStringLiteral("/no-existe"));
    QCOMPARE(w.TxtDir->text(), dir + QStringLiteral("/no-existe"));  // the field keeps the typing, the list stays
    QCOMPARE(filas(w), QStringList{QStringLiteral("..")});

    prompt.shown.clear();
    // The typed name has spaces around it; the folder is created as "fotos", so the name is
    // trimmed first.
    prompt.answerInput(QStringLiteral("  fotos "));
    w.cmdCreateDir->click();
    QCOMPARE(prompt.inputShown.last().text, QStringLiteral("Por Favor ingrese el nombre para el directorio:"));
    QCOMPARE(prompt.shown.last().text, QStringLiteral("El Directorio fotos fue creado correctamente"));
    QCOMPARE(filas(w), (QStringList{QStringLiteral(".."), QStringLiteral("fotos")}));
    // A folder shows "< DIRECTORIO >" as its size and leaves the date column empty.
    QCOMPARE(w.lv->topLevelItem(1)->text(1), QStringLiteral("< DIRECTORIO >"));
    QVERIFY(w.lv->topLevelItem(1)->text(2).isEmpty());

    elige(w, QStringLiteral("fotos"));
    w.lv_DblClick();
    QCOMPARE(w.TxtDir->text(), dir + QStringLiteral("/fotos"));

    qint64 maxBar = 0;
    // Records the bar's maximum at each progress signal; after the upload it must equal the file's
    // size.
    connect(w.mFTP, &cFTP::FileTransferProgress, this, [&] { maxBar = w.pb->maximum(); });
    // Stands in for the file dialog: true asks for the download target, false for the file to
    // upload.
    w.elegirArchivo = [&](bool guardar) -> std::optional<QString> {
      return guardar ? local.filePath(QStringLiteral("bajado.txt")) : local.filePath(QStringLiteral("subir.txt"));
    };
    w.cmdUpload->click();
    QVERIFY(prompt.shown.last().text.startsWith(QStringLiteral("Subida de archivos completa en ")));
    QVERIFY(prompt.shown.last().text.endsWith(QStringLiteral(" segundos.")));
    QCOMPARE(maxBar, size);
    QVERIFY(!w.pb->isVisible());
    QCOMPARE(filas(w), (QStringList{QStringLiteral(".."), QStringLiteral("subir.txt")}));
    QCOMPARE(w.lv->topLevelItem(1)->text(1), QString::number(size));
    QCOMPARE(w.lv->topLevelItem(1)->text(3), QStringLiteral(" -  -  -  -  N  -  -  -  - "));
    QVERIFY(!w.lv->topLevelItem(1)->text(2).isEmpty());
    captura(w, QStringLiteral("frmMainFTP.png"));

    // ".." selected: rename, download and delete do nothing.
    const int shown = prompt.shown.size();
    elige(w, QStringLiteral(".."));
    w.cmdRename->click();
    w.cmdDownload->click();
    w.cmdDelete->click();
    QCOMPARE(prompt.shown.size(), shown);
    QCOMPARE(prompt.inputShown.size(), 1);

    elige(w, QStringLiteral("subir.txt"));
    w.cmdDownload->click();
    QVERIFY(prompt.shown.last().text.startsWith(QStringLiteral("Bajada completada en ")));
    QCOMPARE(testsupport::readFile(local.filePath(QStringLiteral("bajado.txt"))),
             testsupport::readFile(local.filePath(QStringLiteral("subir.txt"))));

    elige(w, QStringLiteral("subir.txt"));
    prompt.answerInput(QStringLiteral("nuevo.txt"));
    w.cmdRename->click();
    QCOMPARE(prompt.shown.last().text, QStringLiteral("Se ha renombrado al archivo correctamente"));
    QCOMPARE(filas(w), (QStringList{QStringLiteral(".."), QStringLiteral("nuevo.txt")}));

    elige(w, QStringLiteral("nuevo.txt"));
    // The Yes is queued before the click that asks; the question is the second-to-last message and
    // the result the last.
    prompt.answer(rt::vbYes);
    w.cmdDelete->click();
    QCOMPARE(prompt.shown[prompt.shown.size() - 2].text, QStringLiteral("Esta usted seguro que desea eliminarnuevo.txt?"));
    QCOMPARE(prompt.shown[prompt.shown.size() - 2].title, QStringLiteral("Delete?"));
    QCOMPARE(prompt.shown.last().text, QStringLiteral("El Archivo nuevo.txt fue eliminado correctamente."));
    QCOMPARE(filas(w), QStringList{QStringLiteral("..")});

    elige(w, QStringLiteral(".."));
    w.lv_DblClick();
    QCOMPARE(w.TxtDir->text(), dir);
    elige(w, QStringLiteral("fotos"));
    // With No the folder must still exist on disk, checked through the server's root.
    prompt.answer(rt::vbNo);
    w.cmdDelete->click();
    QVERIFY(QFileInfo(s.root + dir + QStringLiteral("/fotos")).isDir());
    elige(w, QStringLiteral("fotos"));
    prompt.answer(rt::vbYes);
    w.cmdDelete->click();
    QCOMPARE(prompt.shown.last().text, QStringLiteral("El directorio fotos fue eliminado correctamente"));
    QVERIFY(!QFileInfo::exists(s.root + dir + QStringLiteral("/fotos")));
  }

  // The bar is full once a download ends, also in ASCII mode, where the file's CR LF arrive as LF and fewer bytes
  // than its size come in.
  void progressFullAfterDownload_data() {
    QTest::addColumn<bool>("ascii");
    QTest::newRow("binary") << false;
    QTest::newRow("ASCII") << true;
  }
  // The file is 4000 lines of 25 bytes plus "fin", 100003 bytes; in ASCII mode each CR is dropped,
  // so 96003 bytes arrive, yet the bar must still end at its maximum.
  void progressFullAfterDownload() {
    QFETCH(bool, ascii);
    const QString dir = s.carpeta(QStringLiteral("ventana-barra"));
    const QByteArray texto = QByteArray("texto del servidor, 012\r\n").repeated(4000) + "fin";
    testsupport::writeFile(s.root + dir + QStringLiteral("/texto.txt"), texto);
    frmMainFTP w;
    conecta(w, dir);
    (ascii ? w.optAscii : w.optBin)->click();
    // The same target is returned whether the dialog would open or save.
    w.elegirArchivo = [&](bool) -> std::optional<QString> { return local.filePath(QStringLiteral("barra.txt")); };
    elige(w, QStringLiteral("texto.txt"));
    w.cmdDownload->click();
    QVERIFY(prompt.shown.last().text.startsWith(QStringLiteral("Bajada completada en ")));
    QCOMPARE(testsupport::readFile(local.filePath(QStringLiteral("barra.txt"))).size(), ascii ? texto.size() - 4000 : texto.size());
    QVERIFY(w.pb->maximum() > 0);
    QCOMPARE(w.pb->value(), w.pb->maximum());
  }

  // The file dialogs of the upload and the download speak Spanish, whether or not Qt's catalogue is there;
  // cancelled, they move nothing.
  void fileDialogsInSpanish() {
    const QString dir = s.carpeta(QStringLiteral("ventana-dialogo"));
    testsupport::writeFile(s.root + dir + QStringLiteral("/a.txt"), "a");
    frmMainFTP w;
    conecta(w, dir);
    QStringList titulos;
    // The click blocks inside the modal dialog, so a zero-delay timer queued just before it runs
    // inside the dialog's loop, records its title, or "(ninguno)" when no file dialog is modal,
    // and rejects it; it must be armed again before each click.
    const auto cierra = [&] {
      QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        titulos << (d ? d->windowTitle() : QStringLiteral("(ninguno)"));
        if (d) d->reject();
      });
    };
    prompt.shown.clear();
    cierra();
    w.cmdUpload->click();
    elige(w, QStringLiteral("a.txt"));
    cierra();
    w.cmdDownload->click();
    QCOMPARE(titulos, (QStringList{QStringLiteral("Abrir"), QStringLiteral("Guardar como")}));
    // Both dialogs cancelled: no message and the listing unchanged.
    QVERIFY(prompt.shown.isEmpty());
    QCOMPARE(filas(w), (QStringList{QStringLiteral(".."), QStringLiteral("a.txt")}));
  }

  // Renaming onto a file the window lists would replace it (servers rename over it): the deletion's question
  // comes first, and only Yes renames.
  void renameOntoListedFileAsks() {
    const QString dir = s.carpeta(QStringLiteral("ventana-pisar"));
    testsupport::writeFile(s.root + dir + QStringLiteral("/a.txt"), QByteArray(300 * 1024, 'a'));
    testsupport::writeFile(s.root + dir + QStringLiteral("/b.txt"), "b");
    frmMainFTP w;
    conecta(w, dir);
    // Selects a.txt, queues "b.txt" as the new name and the given answer to the deletion question,
    // then checks that the first message is that Yes/No question naming b.txt.
    const auto renombra = [&](int respuesta) {
      elige(w, QStringLiteral("a.txt"));
      prompt.shown.clear();
      prompt.answerInput(QStringLiteral("b.txt"));
      prompt.answer(respuesta);
      w.cmdRename->click();
      QVERIFY(!prompt.shown.isEmpty());
      QCOMPARE(prompt.shown.first().text, QStringLiteral("Esta usted seguro que desea eliminar b.txt?"));
      QCOMPARE(prompt.shown.first().title, QStringLiteral("Delete?"));
      QCOMPARE(prompt.shown.first().style, rt::vbYesNo + rt::vbQuestion);
    };
    renombra(rt::vbNo);
    // Checks inside the lambda only leave the lambda, so a failure there has to stop the test
    // here.
    if (QTest::currentTestFailed()) return;
    // With No only the question appears and both files keep their bytes, 300 KB of 'a' and "b".
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(testsupport::readFile(s.root + dir + QStringLiteral("/a.txt")), QByteArray(300 * 1024, 'a'));
    QCOMPARE(testsupport::readFile(s.root + dir + QStringLiteral("/b.txt")), QByteArray("b"));
    renombra(rt::vbYes);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(prompt.shown.last().text, QStringLiteral("Se ha renombrado al archivo correctamente"));
    QCOMPARE(filas(w), (QStringList{QStringLiteral(".."), QStringLiteral("b.txt")}));
    // With Yes b.txt now holds a.txt's 300 KB and a.txt is gone from the list.
    QCOMPARE(testsupport::readFile(s.root + dir + QStringLiteral("/b.txt")), QByteArray(300 * 1024, 'a'));
  }

  // The window opens in the folder the server puts the user in; a cut upload shows the server's reply.
  void serverFolderAndReason() {
    // Connects as the visiting user without changing folder, so TxtDir must show the folder the
    // server itself opens, s.entrada.
    frmMainFTP w;
    w.puerto = QString::number(s.port);
    w.txtServer->setText(s.host);
    w.txtUser->setText(s.visitante);
    w.txtPassword->setText(s.claveVisitante);
    w.show();
    w.cmdConnect->click();
    QCOMPARE(w.TxtDir->text(), s.entrada);
    captura(w, QStringLiteral("frmMainFTP-entrada.png"));

    const QString dir = s.carpeta(QStringLiteral("ventana-corte"));
    // The same window reconnects as the writer on the cutting port; the upload there must produce
    // one message, the server's 426 reply as it stands.
    w.puerto = QString::number(s.cutPort);
    w.txtUser->setText(s.escritor);
    w.txtPassword->setText(s.claveEscritor);
    w.cmdConnect->click();
    entra(w, dir);
    testsupport::writeFile(local.filePath(QStringLiteral("v426.bin")), QByteArray(300000, 'v'));
    w.elegirArchivo = [&](bool) -> std::optional<QString> { return local.filePath(QStringLiteral("v426.bin")); };
    prompt.shown.clear();
    w.cmdUpload->click();
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown[0].text, QStringLiteral("426 Failure reading network stream."));
  }

  // Closing the window during a transfer stops it; the transfer reports its own error.
  void closeDuringTransfer() {
    const QString dir = s.carpeta(QStringLiteral("ventana-cierre"));
    QFile big(local.filePath(QStringLiteral("grande.bin")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(1024 * 1024, 'x'));
    big.close();
    frmMainFTP w;
    conecta(w, dir);
    // Closes the window from inside the transfer when exactly 2550 bytes are reported done.
    connect(w.mFTP, &cFTP::FileTransferProgress, this, [&](qint64 done, qint64) {
      if (done == 255 * 10) w.close();
    });
    w.elegirArchivo = [&](bool) -> std::optional<QString> { return big.fileName(); };
    prompt.shown.clear();
    w.cmdUpload->click();
    // The close hides the window, the upload reports one error carrying code 12017 and the
    // connection is dropped.
    QVERIFY(!w.isVisible());
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY(prompt.shown[0].text.contains(QStringLiteral("12017")));
    QVERIFY(!w.mFTP->isConnected());
  }
};

// QTEST_MAIN builds a QApplication, which the shown window and its file dialogs need.
QTEST_MAIN(TestFrmMainFtp)
#include "test_frmmainftp.moc"
