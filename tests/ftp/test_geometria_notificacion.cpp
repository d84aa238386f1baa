/*
 * Tests the pure placement arithmetic of the notification box. colocaNotificacion takes a task-bar
 * description, the screen and box sizes in twips, and the box's current size, and reports the
 * side, whether to move, the position and the height. barraDeLaPantalla builds that description
 * from the whole screen and its available area. animaNotificacion steps the height toward its
 * target and returns how many steps it took. Every case runs without a window.
 */
#include <QTest>

#include "ftp/GeometriaNotificacion.h"

using namespace ftp;
// QFETCH and QTEST can hold LadoBarra in a data column only once it is a declared metatype.
Q_DECLARE_METATYPE(ftp::LadoBarra)

class TestGeometriaNotificacion : public QObject {
  Q_OBJECT

 private slots:
  // Screen 1920 x 1080 pixels = 28800 x 16200 twips; box 6375 x 2190; current size 4000 x 1000.
  void placement_data() {
    QTest::addColumn<BarraTareas>("barra");
    QTest::addColumn<LadoBarra>("lado");
    QTest::addColumn<bool>("mueve");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("alto");
    // The conversion is 15 twips per pixel, so a 40-pixel bar is 600 twips: left = 28800 - 6375 =
    // 22425, top = 16200 - 600 - 2190 = 13410.
    QTest::newRow("bottom 40px") << BarraTareas{true, true, 0, 1040, 1920, 1080} << LadoBarra::Abajo << true << 22425 << 13410 << 2190;
    // A 60-pixel bar on the right is 900 twips, so the box sits that far in from the right edge,
    // flush with the bottom.
    QTest::newRow("right 60px") << BarraTareas{true, true, 1860, 0, 1920, 1080} << LadoBarra::Derecha << true << 28800 - 6375 - 900
                                << 16200 - 2190 << 2190;
    QTest::newRow("left 60px") << BarraTareas{true, true, 0, 0, 60, 1080} << LadoBarra::Izquierda << true << 900 << 16200 - 2190 << 2190;
    // A 30-pixel bar on top is 450 twips, so the box starts just below it at the right edge.
    QTest::newRow("top 30px") << BarraTareas{true, true, 0, 0, 1920, 30} << LadoBarra::Arriba << true << 22425 << 450 << 2190;
    // With no bar, the box keeps its current 4000 x 1000 size and is placed flush in the
    // bottom-right corner.
    QTest::newRow("no bar: design corner, own size") << BarraTareas{} << LadoBarra::Abajo << true << 28800 - 4000 << 16200 - 1000 << 1000;
    QTest::newRow("left bar exactly 600 wide") << BarraTareas{true, true, 0, 0, 600, 1080} << LadoBarra::Ninguno << false << 0 << 0 << 2190;
    QTest::newRow("floating bar") << BarraTareas{true, true, 100, 100, 900, 140} << LadoBarra::Ninguno << false << 0 << 0 << 2190;
    // The second flag is false, so the zero rectangle is never read as a bar.
    QTest::newRow("rect unreadable") << BarraTareas{true, false, 0, 0, 0, 0} << LadoBarra::Ninguno << false << 0 << 0 << 2190;
  }
  void placement() {
    QFETCH(BarraTareas, barra);
    const Colocacion c = colocaNotificacion(barra, 28800, 16200, 6375, 2190, 4000, 1000);
    QTEST(c.lado, "lado");
    QTEST(c.mueve, "mueve");
    QTEST(c.alto, "alto");
    // When the box stays put, its position is meaningless, so only side, move flag and height are
    // compared.
    if (!c.mueve) return;
    QTEST(c.left, "left");
    QTEST(c.top, "top");
  }

  void barFromScreenAreas() {
    const QRect s(0, 0, 1920, 1080);
    // An available area 40 pixels shorter than the screen puts the bar at the bottom; the next
    // rows take 60 from the right, 60 from the left and 30 from the top.
    const BarraTareas abajo = barraDeLaPantalla(s, QRect(0, 0, 1920, 1040));
    QVERIFY(abajo.existe);
    QCOMPARE(colocaNotificacion(abajo, 28800, 16200, 6375, 2190, 0, 0).lado, LadoBarra::Abajo);
    QCOMPARE(colocaNotificacion(barraDeLaPantalla(s, QRect(0, 0, 1860, 1080)), 28800, 16200, 6375, 2190, 0, 0).lado, LadoBarra::Derecha);
    QCOMPARE(colocaNotificacion(barraDeLaPantalla(s, QRect(60, 0, 1860, 1080)), 28800, 16200, 6375, 2190, 0, 0).lado, LadoBarra::Izquierda);
    QCOMPARE(colocaNotificacion(barraDeLaPantalla(s, QRect(0, 30, 1920, 1050)), 28800, 16200, 6375, 2190, 0, 0).lado, LadoBarra::Arriba);
    QVERIFY(!barraDeLaPantalla(s, s).existe);
  }

  void animationSteps() {
    int alto = 2190;
    // (2190 - 515) / 5 = 335 shrinking steps.
    QCOMPARE(animaNotificacion(alto, 5, true), 335);  // 2190 down to 515
    QCOMPARE(alto, 515);
    alto = 2190;
    QCOMPARE(animaNotificacion(alto, 0, true), 1001);  // never shrinks: still ends
    alto = 2190;
    QCOMPARE(animaNotificacion(alto, 5, false), 0);  // full height: shown at once
    alto = 1000;
    int calls = 0;
    // Growing by 5 from 1000 takes 104 steps, each calling the callback once: 1000 + 104 * 5 =
    // 1520.
    QCOMPARE(animaNotificacion(alto, 5, false, [&] { ++calls; }), 104);
    QCOMPARE(calls, 104);
    QCOMPARE(alto, 1520);
  }
};

QTEST_GUILESS_MAIN(TestGeometriaNotificacion)
#include "test_geometria_notificacion.moc"
