// A failed open of an Access file is read by the engine's own error number, which the driver reports as
// the native error; the SQL state (five characters) never holds it.
#include <QtTest>

#include "data/AccesoODBC.h"
#include "platform/adodb/AdoError.h"

class TestAccesoOdbc : public QObject {
  Q_OBJECT
 private slots:
  void clasifica_data() {
    QTest::addColumn<int>("nativo");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<int>("fallo");
    QTest::newRow("file not found") << 3024 << "HY000" << int(FalloAccess::OtroArchivo);
    QTest::newRow("bad path") << 3044 << "HY000" << int(FalloAccess::OtroArchivo);
    QTest::newRow("cannot open") << 3051 << "HY000" << int(FalloAccess::OtroArchivo);
    QTest::newRow("database password") << 3031 << "28000" << int(FalloAccess::Clave);
    QTest::newRow("anything else") << 3049 << "HY000" << int(FalloAccess::Otro);
    QTest::newRow("a state that looks like a number is no engine number") << 0 << "3024" << int(FalloAccess::Otro);
  }
  void clasifica() {
    QFETCH(int, nativo);
    QFETCH(QString, estado);
    QFETCH(int, fallo);
    adodb::Errors errores;
    adodb::AdoError e;
    e.NativeError = nativo;
    e.SQLState = estado;
    errores.Append(e);
    QCOMPARE(int(ClasificaFalloAccess(errores)), fallo);
    QCOMPARE(int(ClasificaFalloAccess(adodb::Errors())), int(FalloAccess::Otro));
  }
};

QTEST_GUILESS_MAIN(TestAccesoOdbc)
#include "test_acceso_odbc.moc"
