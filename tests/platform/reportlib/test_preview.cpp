// The screen destination opens the preview window; the report toolbar raises its keys.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "platform/adodb/Connection.h"
#include "platform/reportlib/ExportDialog.h"
#include "platform/reportlib/PreviewHost.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/ReportPreviewWindow.h"
#include "platform/reportlib/Reporte.h"
#include "platform/reportlib/TBarRep.h"
#include "platform/reportlib/support/BookletFixture.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/WindowLayoutStore.h"
#include "platform/ui/support/ModalDriver.h"
#include "support/TestSupport.h"

using reportlib::Reporte;

// Every slot that runs a report builds its own regional settings and fixture.
class PreviewTest : public QObject {
  Q_OBJECT

  static reportlib::ReportPreviewWindow* openPreview() {
    // Finds a visible preview among the top-level windows, or returns null; a hidden leftover
    // window is not counted.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<reportlib::ReportPreviewWindow*>(w); p && p->isVisible()) return p;
    return nullptr;
  }

 private slots:
  void screenDestinationShowsThePreview() {
    rt::ScopedRegionalSettings regional(rt::RegionalSettings::argentina());
    BookletFixture fx;
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    // A few thousand booklets so that the preview has pages to move through.
    const char* accounts[] = {"050", "100", "200"};
    // One transaction around the 400 inserts below, committed after the loop.
    fx.connection().BeginTrans();
    // Row i goes to account accounts[i % 3] (i=1 gives "100", i=3 gives "050") and to day 1 + i %
    // 28 (i=28 gives 01). BonoDesde is i*25 and BonoHasta is i*25+24. Odd rows get a NULL
    // IdComprobante, and even rows get '0001' plus i padded to eight digits plus 'A', so i=2 gives
    // '000100000002A'.
    for (int i = 1; i <= 400; ++i)
      fx.connection().Execute(
          QStringLiteral(
              "INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, IdComprobante, Anulado, Recepcionados) "
              "VALUES (%1, '%2', '2024-05-%3 10:00:00', %4, %5, 37500, %6, 0, 0)")
              .arg(1000 + i)
              .arg(QLatin1String(accounts[i % 3]))
              .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
              .arg(i * 25)
              .arg(i * 25 + 24)
              .arg(i % 2 ? QStringLiteral("NULL") : QStringLiteral("'0001%1A'").arg(i, 8, 10, QLatin1Char('0'))));
    fx.connection().CommitTrans();

    Reporte r;
    r.setRutaAplicacion(fx.folder());
    r.setConnection(&fx.connection());
    r.Formulas({QStringLiteral("parametros= 'Fecha: 01/05/2024 - 31/05/2024  Cuenta: - Numero:  - '")}, 5);
    // A file named for an earlier file run stays unwritten: the screen shows, it writes nothing.
    const QString file = fx.folder() + QStringLiteral("/pantalla.pdf");
    // A file name and type are set as a file run would set them, before the destination is
    // switched to the screen.
    r.Propiedad(QStringLiteral("PrintFileName"), file);
    r.Propiedad(QStringLiteral("PrintFileType"), QStringLiteral("31"));
    r.setDestino(Reporte::DestinoPantalla);
    r.EjecutaReporte(QStringLiteral("RP_V_MV_BONOS"), {QString()}, QStringLiteral(" {v_mv_bonos.FechaCarga} >= Date(2024,5,1)"),
                     QStringLiteral("DSN=x; UID=y; PWD=z"), QStringLiteral("NombreEmpresa = 'Bonos del Litoral S.A.'"),
                     QStringLiteral("Telefono = '0341 4123456'"), QStringLiteral("Direccion = 'San Martín 1234 '"),
                     QStringLiteral("Localidad = 'Rosario'"));
    // EjecutaReporte has returned while the preview is still visible, so the screen destination
    // shows it without waiting for it to close.
    reportlib::ReportPreviewWindow* w = openPreview();
    QVERIFY(w);
    QVERIFY(!QFile::exists(file));
    QVERIFY(r.ArchivoGenerado().isEmpty());
    const int pages = r.ultimoDocumento()->pageCount();
    QVERIFY(pages > 3);
    auto* label = w->findChild<QLabel*>(QStringLiteral("lblPagina"));
    // The label counts from 1 while currentPage counts from 0.
    QCOMPARE(label->text(), QStringLiteral("Página 1 de %1").arg(pages));

    w->findChild<QToolButton*>(QStringLiteral("cmdSiguiente"))->click();
    QCOMPARE(w->currentPage(), 1);
    w->findChild<QToolButton*>(QStringLiteral("cmdUltima"))->click();
    QCOMPARE(w->currentPage(), pages - 1);
    // Next on the last page leaves it there.
    w->findChild<QToolButton*>(QStringLiteral("cmdSiguiente"))->click();
    QCOMPARE(w->currentPage(), pages - 1);
    QTest::keyClick(w, Qt::Key_Home);
    QCOMPARE(w->currentPage(), 0);
    QCOMPARE(label->text(), QStringLiteral("Página 1 de %1").arg(pages));

    // Zoom doubles the rendered page; the first page is not blank.
    const QImage normal = w->renderPage(0);
    w->setZoom(2.0);
    const QImage zoomed = w->renderPage(0);
    // Two pixels of slack allow for rounding of the scaled width.
    QVERIFY(qAbs(zoomed.width() - 2 * normal.width()) <= 2);
    int dark = 0;
    // Samples every second pixel in each direction, a quarter of the page, and counts those darker
    // than mid-gray.
    for (int y = 0; y < normal.height(); y += 2)
      for (int x = 0; x < normal.width(); x += 2)
        if (qGray(normal.pixel(x, y)) < 128) ++dark;
    QVERIFY(dark > 500);
    w->setZoom(1.0);

    const QString png = qEnvironmentVariable("ZEN_PREVIEW_PNG");
    if (!png.isEmpty()) {
      w->resize(1000, 1050);
      // Lets the resize take effect before the window is grabbed.
      QApplication::processEvents();
      QVERIFY(w->grab().save(png));
    }
    QTest::keyClick(w, Qt::Key_Escape);
    // Processes the close so the window is hidden before openPreview looks.
    QApplication::processEvents();
    QVERIFY(!openPreview());
  }

  // Export from the preview: the documents folder, the report's title as the name, the chosen type's
  // extension added to a typed name, and a question before an existing file is replaced.
  void exportProposesTitleAndAsksBeforeReplacing() {
    rt::ScopedRegionalSettings regional(rt::RegionalSettings::argentina());
    QTemporaryDir home;
    // HOME and XDG_CONFIG_HOME point into a temporary home so the documents folder and any
    // settings resolve there; the old values are put back at the end.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    const QString docs = home.filePath(QStringLiteral("Documents"));
    QVERIFY(QDir().mkpath(docs));
    // The window layout store keeps its data in this home, and the last export folder is read back
    // from it below.
    ui::setLayoutStorePath(home.filePath(QStringLiteral("Ventanas.ini")));
    BookletFixture fx;
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    std::shared_ptr<const reportlib::ReportDocument> doc;
    // The presenter hook catches the document instead of letting the report open its own window;
    // the hook is cleared right after the run.
    reportlib::setPreviewPresenter([&](std::shared_ptr<const reportlib::ReportDocument> d) { doc = d; });
    Reporte r;
    r.setRutaAplicacion(fx.folder());
    r.setConnection(&fx.connection());
    r.setDestino(Reporte::DestinoPantalla);
    r.EjecutaReporte(QStringLiteral("RP_V_MV_BONOS"), {QString()}, QString(), QStringLiteral("DSN=x"));
    reportlib::setPreviewPresenter(nullptr);
    QVERIFY(doc);
    // The window is built straight from the caught document and is destroyed when the slot ends.
    reportlib::ReportPreviewWindow w(doc);

    QString folder, proposed;
    // The user types a name without extension, or answers the question about replacing the file.
    auto exportAs = [&](const QString& typed, std::optional<QMessageBox::StandardButton> replace) {
      whenModalShown([&, typed, replace](QWidget* m) {
        auto* dialog = qobject_cast<QFileDialog*>(m);
        QVERIFY(dialog);
        folder = dialog->directory().absolutePath();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        proposed = name->text();
        name->setText(typed);
        // A second handler answers the replace question that comes up after Return.
        if (replace)
          whenModalShown([&, replace, dialog](QWidget* box) {
            auto* question = qobject_cast<QMessageBox*>(box);
            QVERIFY(question);
            question->button(*replace)->click();
            // After No, the file dialog is rejected on the next event-loop pass, so the export
            // ends without writing.
            if (*replace == QMessageBox::No) QTimer::singleShot(0, dialog, &QDialog::reject);
          });
        QTest::keyClick(name, Qt::Key_Return);
      });
      w.cmdExportar_Click();
    };
    const QString pend = docs + QStringLiteral("/pend.pdf");
    exportAs(QStringLiteral("pend"), std::nullopt);
    QCOMPARE(folder, QDir(docs).absolutePath());
    QCOMPARE(proposed, QStringLiteral("Reporte de Chequeras de Bonos"));
    QVERIFY(QFile::exists(pend));
    // The .pdf extension is added to the typed name, so no file named bare pend appears.
    QVERIFY(!QFile::exists(docs + QStringLiteral("/pend")));
    QVERIFY(testsupport::readFile(pend).startsWith("%PDF"));

    QFile old(pend);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();
    exportAs(QStringLiteral("pend"), QMessageBox::No);
    // Answering No left the old contents untouched.
    QCOMPARE(testsupport::readFile(pend), QByteArray("kept"));
    exportAs(QStringLiteral("pend"), QMessageBox::Yes);
    QVERIFY(testsupport::readFile(pend).startsWith("%PDF"));

    // The folder last saved in is where the next dialog opens, in this run and the next (the store keeps it).
    const QString otra = home.filePath(QStringLiteral("otra"));
    QVERIFY(QDir().mkpath(otra));
    // A full path typed as the name saves into that folder, and the next dialog then opens there.
    exportAs(otra + QStringLiteral("/informe"), std::nullopt);
    QVERIFY(QFile::exists(otra + QStringLiteral("/informe.pdf")));
    exportAs(QStringLiteral("segundo"), std::nullopt);
    QCOMPARE(folder, QDir(otra).absolutePath());
    QVERIFY(QFile::exists(otra + QStringLiteral("/segundo.pdf")));
    // Setting the same path again builds a new store that reads the file afresh.
    ui::setLayoutStorePath(home.filePath(QStringLiteral("Ventanas.ini")));  // a new store on the same file, as a new run has
    QCOMPARE(reportlib::exportFolder(), QDir(otra).absolutePath());
    // A kept folder that is gone is not offered.
    QVERIFY(QDir(otra).removeRecursively());
    QCOMPARE(reportlib::exportFolder(), QDir(docs).absolutePath());
    // The store is detached from this file before the temporary home is removed at the end of the
    // slot.
    ui::setLayoutStorePath(QString());

    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    // An earlier empty or missing XDG_CONFIG_HOME is unset rather than left set to an empty value.
    if (oldConfig.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
  }

  void toolbarRaisesItsKeys() {
    reportlib::TBarRep bar;
    QSignalSpy spy(&bar, &reportlib::TBarRep::BotonClick);
    bar.findChild<QToolButton*>(QStringLiteral("IMPRESORA"))->click();
    // F5 raises PANTALLA and Escape raises CERRAR, each returning true; Return returns false and
    // raises nothing.
    QVERIFY(bar.ProcesaTecla(ui::vbKeyF5));
    QVERIFY(bar.ProcesaTecla(ui::vbKeyEscape));
    QVERIFY(!bar.ProcesaTecla(ui::vbKeyReturn));
    bar.setBotonConsulta(false);
    QVERIFY(!bar.BotonConsulta());
    // With the consult button off, F3 is refused and raises nothing; once the button is back on,
    // F3 raises CONSULTAR.
    QVERIFY(!bar.ProcesaTecla(ui::vbKeyF3));
    bar.setBotonConsulta(true);
    QVERIFY(bar.ProcesaTecla(ui::vbKeyF3));
    QStringList keys;
    for (const auto& args : spy) keys << args.at(0).toString();
    // Only the four handled events reached the spy, in this order.
    QCOMPARE(keys, (QStringList{"IMPRESORA", "PANTALLA", "CERRAR", "CONSULTAR"}));

    bar.setStyleBar(2);
    QCOMPARE(bar.StyleBar(), 2);
    // Style 2 shows the buttons as text only, which is checked on MENSAJE.
    QCOMPARE(bar.findChild<QToolButton*>(QStringLiteral("MENSAJE"))->toolButtonStyle(), Qt::ToolButtonTextOnly);
  }
};

QTEST_MAIN(PreviewTest)
#include "test_preview.moc"
