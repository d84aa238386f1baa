// A test program that skips one of its two functions (tests/ci/planted.sh runs it under CTest).
#include <QtTest>

class SkipPlantado : public QObject {
  Q_OBJECT
 private slots:
  void pasa() { QVERIFY(true); }
  void salta() { QSKIP("planted skip"); }
};

QTEST_APPLESS_MAIN(SkipPlantado)
#include "skip_plantado.moc"
