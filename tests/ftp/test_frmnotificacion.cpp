#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTest>

#include "ftp/AvisoFTP.h"
#include "ftp/BarraProgreso.h"
#include "ftp/FrmNotificacionRecepcioon.h"
#include "ftp/SWFTPc.h"

// The real box: where it comes up, what it shows, and that closing unloads it.
class TestFrmNotificacion : public QObject {
  Q_OBJECT

 private slots:
  void showFillAndClose() {
    gFTPAutomatico = true;
    ftp::aviso().textos(QStringLiteral("||FTP Subiendo||"), QStringLiteral("Subiendo 3 de 10"),
                        QStringLiteral("Subiendo factura-0001.pdf"));
    ftp::aviso().muestra();
    auto* box = FrmNotificacionRecepcioon::instance();
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowTitle(), QStringLiteral("||FTP Subiendo||"));
    QCOMPARE(box->LblTitulo->text(), QStringLiteral("Subiendo 3 de 10"));
    QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(qRound(box->windowOpacity() * 255), 220);
    // The progress of the client goes to this box while a job runs, also beyond 32 bits.
    ftp::barraActual()->rango(6LL * 1024 * 1024 * 1024);
    ftp::barraActual()->valor(3LL * 1024 * 1024 * 1024);
    QCOMPARE(box->pb->value() * 2, box->pb->maximum());
    const QRect screen = box->screen()->geometry();
    const QRect avail = box->screen()->availableGeometry();
    if (avail == screen) {  // no task bar: bottom-right corner
      QCOMPARE(box->x() + box->width(), screen.right() + 1);
      QCOMPARE(box->y() + box->height(), screen.bottom() + 1);
    }
    // A failure shows the server's reason on a line of its own.
    ftp::aviso().textos(QStringLiteral("||FTP Subiendo||"), QStringLiteral("Subiendo 3 de 10"),
                        QStringLiteral("** FALLO  factura-0001.pdf\r\n426 Failure reading network stream."));
    QCOMPARE(box->LblInfo->text(), QStringLiteral("** FALLO  factura-0001.pdf\n426 Failure reading network stream."));
    const QString dir = qEnvironmentVariable("ZEN_CAPTURAS");
    if (!dir.isEmpty()) {
      QTest::qWait(300);
      box->grab().save(dir + QStringLiteral("/FrmNotificacionRecepcioon.png"));
      box->screen()->grabWindow(0).save(dir + QStringLiteral("/FrmNotificacionRecepcioon-pantalla.png"));
    }
    ftp::aviso().cierra();
    QVERIFY(!FrmNotificacionRecepcioon::loaded());
    QVERIFY(!ftp::barraActual());
    ftp::aviso().cierra();  // closing again is harmless
    gFTPAutomatico = false;
  }
};

QTEST_MAIN(TestFrmNotificacion)
#include "test_frmnotificacion.moc"
