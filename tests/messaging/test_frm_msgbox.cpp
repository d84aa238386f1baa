// The timed notice: its wait is a timer of Espera seconds; a click closes it at once.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "messaging/FrmMsgBox.h"

class TestFrmMsgBox : public QObject {
  Q_OBJECT

 private slots:
  void esperaOcultaYTerminaElModal() {
    FrmMsgBox f;
    f.mensaje = QStringLiteral("Mensaje Enviado correctamente");
    f.Titulo = QStringLiteral("Aviso");
    f.Espera = 3;
    bool visto = false;
    QTimer::singleShot(0, &f, [&] {
      visto = true;
      QCOMPARE(f.windowTitle(), QStringLiteral("Aviso"));
      QCOMPARE(f.LblMensaje->text(), QStringLiteral("Mensaje Enviado correctamente"));
      QVERIFY(f.temporizador()->isActive());
      QCOMPARE(f.temporizador()->interval(), 3000);
      QVERIFY(f.temporizador()->isSingleShot());
      if (!qEnvironmentVariableIsEmpty("ZEN_PNG_DIR"))  // looking at the notice
        f.grab().save(qEnvironmentVariable("ZEN_PNG_DIR") + QStringLiteral("/FrmMsgBox.png"));
      // Let the wait run out now instead of in three seconds.
      f.temporizador()->start(0);
    });
    f.exec();  // returns only because the window hid itself
    QVERIFY(visto);
    QVERIFY(!f.isVisible());
  }

  void longestWaitIsTimedInMilliseconds() {
    FrmMsgBox f;
    f.Espera = 32767;
    f.show();
    QCOMPARE(f.temporizador()->interval(), 32767000);
    f.temporizador()->stop();
  }

  void sinEsperaAguardaElBoton() {
    for (qint16 espera : {qint16(0), qint16(-5)}) {
      FrmMsgBox f;
      f.mensaje = QStringLiteral("Atencion");
      f.Espera = espera;
      QTimer::singleShot(0, &f, [&] {
        QVERIFY(!f.temporizador()->isActive());
        QVERIFY(f.isVisible());
        f.CmdAceptar->click();
      });
      QCOMPARE(f.exec(), int(QDialog::Accepted));
      QCOMPARE(f.windowTitle(), QStringLiteral("ATENCION"));
      QVERIFY(f.LblMensaje->text().isEmpty());
    }
  }

  // A click during a timed wait ends it: the timer cannot hide the window again later.
  void clicDuranteLaEspera() {
    FrmMsgBox f;
    f.Espera = 40;
    QTimer::singleShot(0, &f, [&] { f.CmdAceptar->click(); });
    QCOMPARE(f.exec(), int(QDialog::Accepted));
    QVERIFY(!f.temporizador()->isActive());
  }

  void actualizarLeyenda() {
    FrmMsgBox f;
    f.show();
    f.Titulo = QStringLiteral("Enviando");
    f.mensaje = QStringLiteral("2 de 5");
    f.ActualizarLeyenda();
    QCOMPARE(f.windowTitle(), QStringLiteral("Enviando"));
    QCOMPARE(f.LblMensaje->text(), QStringLiteral("2 de 5"));
  }
};

QTEST_MAIN(TestFrmMsgBox)
#include "test_frm_msgbox.moc"
