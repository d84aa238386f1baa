/*
 * Tests the Dll_Display progress banner. CartelInicio creates and shows an Lbf_CtrlDisplay window,
 * CartelMostrar updates its three label lines and reports whether Cancelar was pressed,
 * CartelCerrar drops the window, and Siempre_Visible toggles the stay-on-top flag. The slots reach
 * the window through ventana(), which is null before CartelInicio and after CartelCerrar.
 * QTEST_MAIN is used because the banner is a real widget.
 */
#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include "startup/Dll_Display.h"
#include "startup/Lbf_CtrlDisplay.h"

class TestDllDisplay : public QObject {
  Q_OBJECT

 private slots:
  void abre_con_titulo_ventana_translucida_sin_marco_y_encima_solo_si_se_pide() {
    Dll_Display d;
    QVERIFY(!d.ventana());
    // The second argument asks for the cancel button; the window starts frameless, with opacity
    // between 0.7 and 0.9, and not on top.
    d.CartelInicio(QStringLiteral("Enviando correo"), true);
    Lbf_CtrlDisplay* w = d.ventana();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Enviando correo"));
    QCOMPARE(w->titulo(), QStringLiteral("Enviando correo"));
    QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(w->windowOpacity() < 0.9 && w->windowOpacity() > 0.7);
    QVERIFY(w->CmdDisplayCancelar->isVisible());
  }

  void lineas_solo_las_dadas_nulo_limpia_numero_como_texto() {
    Dll_Display d;
    d.CartelInicio(QStringLiteral("t"), false);
    bool cancelado = true;
    d.CartelMostrar(cancelado, rt::Value("uno"), rt::Value("dos"), rt::Value("tres"));
    QVERIFY(!cancelado);
    d.CartelMostrar(cancelado, std::nullopt, rt::Value(42));
    Lbf_CtrlDisplay* w = d.ventana();
    QCOMPARE(w->LblCtrol[0]->text(), QStringLiteral("uno"));
    QCOMPARE(w->LblCtrol[1]->text(), QStringLiteral("42"));
    QCOMPARE(w->LblCtrol[2]->text(), QStringLiteral("tres"));
    // A null value clears its line; lines not passed are left untouched.
    d.CartelMostrar(cancelado, rt::Value::null());
    QCOMPARE(w->LblCtrol[0]->text(), QString());
    QCOMPARE(w->LblCtrol[1]->text(), QStringLiteral("42"));
  }

  void cancelar_se_informa_en_cada_llamada_posterior() {
    Dll_Display d;
    d.CartelInicio(QStringLiteral("t"), true);
    bool cancelado = true;
    d.CartelMostrar(cancelado);
    QVERIFY(!cancelado);
    // Once clicked, the button reads Abortado and every later CartelMostrar reports cancelled,
    // even after the caller clears its flag.
    QTest::mouseClick(d.ventana()->CmdDisplayCancelar, Qt::LeftButton);
    QCOMPARE(d.ventana()->CmdDisplayCancelar->text(), QStringLiteral("Abortado"));
    d.CartelMostrar(cancelado, rt::Value("x"));
    QVERIFY(cancelado);
    cancelado = false;
    d.CartelMostrar(cancelado);
    QVERIFY(cancelado);
    // Closing drops the window; the next banner starts fresh, not cancelled.
    d.CartelCerrar();
    QVERIFY(!d.ventana());
    d.CartelInicio(QStringLiteral("otra"), true);
    QCOMPARE(d.ventana()->CmdDisplayCancelar->text(), QStringLiteral("&Cancelar"));
    d.CartelMostrar(cancelado);
    QVERIFY(!cancelado);
  }

  void sin_cancelar_el_boton_no_se_ve() {
    Dll_Display d;
    d.CartelInicio(QStringLiteral("t"), false);
    QVERIFY(!d.ventana()->CmdDisplayCancelar->isVisible());
    bool cancelado = true;
    d.CartelMostrar(cancelado);
    QVERIFY(!cancelado);
  }

  void siempre_visible_cambia_el_orden_sin_mover_ni_redimensionar() {
    Dll_Display d;
    d.CartelInicio(QStringLiteral("t"), true);
    Lbf_CtrlDisplay* w = d.ventana();
    // Moves the window off its first spot so any move back would show; in Qt, changing window
    // flags hides a widget, hence the visibility checks after each toggle.
    w->move(w->pos() + QPoint(13, 7));
    const QRect antes = w->geometry();
    d.Siempre_Visible(true);
    QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(w->geometry(), antes);
    QVERIFY(w->isVisible());
    d.Siempre_Visible(false);
    QVERIFY(!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(w->geometry(), antes);
    QVERIFY(w->isVisible());
  }

  void cerrar_sin_abrir_y_la_animacion_da_vueltas() {
    Dll_Display d;
    d.CartelCerrar();  // never opened: nothing to close, nothing breaks
    QVERIFY(!d.ventana());
    d.CartelInicio(QStringLiteral("t"), false);
    Lbf_CtrlDisplay* w = d.ventana();
    QCOMPARE(w->frameMostrado(), 1);
    // Drives the animation by calling the timer slot directly instead of waiting for the 100 ms
    // timer.
    for (int i = 0; i < 13; ++i) w->Timer1_Timer();
    QCOMPARE(w->frameMostrado(), 1);  // 12 frames, then round again
    QVERIFY(w->Timer1->isActive());
    QCOMPARE(w->Timer1->interval(), 100);
  }
};

QTEST_MAIN(TestDllDisplay)
#include "test_dll_display.moc"
