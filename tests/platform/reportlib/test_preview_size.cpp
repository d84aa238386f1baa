// The preview on the usual office screen of 1366 x 768: the whole window, its last rows and the grand
// total within reach, fits the screen's available area.
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/reportlib/ReportPreviewWindow.h"
#include "platform/reportlib/Reporte.h"
#include "platform/reportlib/support/BookletFixture.h"
#include "platform/runtime/RegionalSettings.h"
#include "support/TestSupport.h"

class PreviewSizeTest : public QObject {
  Q_OBJECT
 private slots:
  void previewFitsTheScreen() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(area.size(), QSize(1366, 768));
    rt::ScopedRegionalSettings regional(rt::RegionalSettings::argentina());
    BookletFixture fx;
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    reportlib::Reporte r;
    r.setRutaAplicacion(fx.folder());
    r.setConnection(&fx.connection());
    r.setDestino(reportlib::Reporte::DestinoPantalla);
    r.EjecutaReporte(QStringLiteral("RP_V_MV_BONOS"), {QString()}, QString(), QStringLiteral("DSN=x"));
    reportlib::ReportPreviewWindow* w = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<reportlib::ReportPreviewWindow*>(t); p && p->isVisible()) w = p;
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY2(area.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(w->frameGeometry().x())
                                                               .arg(w->frameGeometry().y())
                                                               .arg(w->frameGeometry().width())
                                                               .arg(w->frameGeometry().height())));
    // Room is kept for a window manager's title bar, and the page scrolls to its end inside the window.
    QVERIFY(w->geometry().height() <= area.height() - 30);
    auto* scroll = w->findChild<QScrollArea*>();
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QVERIFY(w->rect().contains(scroll->geometry()));
    w->close();
  }
};

// The offscreen platform with one screen of the office size.
int main(int argc, char** argv) {
  QTemporaryDir dir;
  if (!testsupport::pantallaDeOficina(dir)) return 1;
  QApplication app(argc, argv);
  PreviewSizeTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "test_preview_size.moc"
