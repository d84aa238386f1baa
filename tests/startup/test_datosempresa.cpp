/*
 * Tests two company look-ups against seeded files. DatosEmpresa gives the business name and CUIT,
 * taken either from the company settings or from a business unit. BuscaCuenta finds an account in
 * MA_CUENTAS by its main or optional code, rewrites the caller's code to the main one and reports
 * through a flag which kind matched. The datos helper seeds the same rows, before connecting, for
 * every slot that needs them.
 */
#include <QtTest>

#include "data/DB_Dll.h"
#include "platform/adodb/Recordset.h"
#include "startup/BuscaCuenta.h"
#include "startup/DatosEmpresa.h"
#include "startup/support/BaseArranque.h"

class TestDatosEmpresa : public QObject {
  Q_OBJECT

  static void datos(const BaseArranque& base) {
    // Account C00001 has optional code 1001 while another account has 1001 as its main code, so
    // searches for 1001 show which field is tried first; unit 3 has an empty Cuit.
    BaseArranque::ejecuta(
        base.empresa(),
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('NOMBRE', 'Casa Central S.A.');"
                       "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('CUIT', '30-71482365-1');"
                       "INSERT INTO TA_UNIDADNEGOCIO (codigo, razon_social, Cuit) VALUES ('   2', 'Sucursal S.A.', '30-71655923-4');"
                       "INSERT INTO TA_UNIDADNEGOCIO (codigo, razon_social, Cuit) VALUES ('   3', 'Depósito', '');"
                       "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion) VALUES ('C00001', '1001', 'García, Ana');"
                       "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion) VALUES ('1001', 'X9', 'Otra');"
                       "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion) VALUES ('C00002', '2002', 'Pérez Hnos.');"));
  }

 private slots:
  void datosEmpresa_data() {
    QTest::addColumn<QString>("unidad");
    QTest::addColumn<QString>("razon");
    QTest::addColumn<QString>("cuit");
    QTest::newRow("sin unidad") << ""
                                << "Casa Central S.A."
                                << "30-71482365-1";
    // Unit codes are stored right-aligned in four characters; both "2" and "   2" find unit "
    // 2".
    QTest::newRow("unidad con cuit") << "2"
                                     << "Sucursal S.A."
                                     << "30-71655923-4";
    QTest::newRow("unidad con cuit, codigo de 4") << "   2"
                                                  << "Sucursal S.A."
                                                  << "30-71655923-4";
    // Unit 3 exists but has no CUIT, so both name and CUIT come from the company settings, not
    // from its own razon_social.
    QTest::newRow("unidad sin cuit") << "3"
                                     << "Casa Central S.A."
                                     << "30-71482365-1";
    QTest::newRow("unidad inexistente") << "9"
                                        << "Casa Central S.A."
                                        << "30-71482365-1";
  }
  void datosEmpresa() {
    QFETCH(QString, unidad);
    QFETCH(QString, razon);
    QFETCH(QString, cuit);
    BaseArranque base;
    datos(base);
    base.conecta();
    QString r, c;
    DatosEmpresa(unidad, r, c);
    QCOMPARE(r, razon);
    QCOMPARE(c, cuit);
  }

  void datosEmpresaSinNombre() {
    BaseArranque base;
    base.conecta();
    // With no NOMBRE or CUIT row the name gets Cfg's blank, yet the caller's CUIT survives.
    QString r, c = QStringLiteral("20-12345678-6");
    DatosEmpresa(QString(), r, c);
    QCOMPARE(r, QStringLiteral(" "));  // the missing-key blank
    QCOMPARE(c, QStringLiteral("20-12345678-6"));
  }

  void buscaCuenta_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("opcionalPrimero");
    QTest::addColumn<bool>("hallada");
    QTest::addColumn<QString>("cuentaDespues");
    QTest::addColumn<bool>("opcionalDespues");
    QTest::newRow("codigo principal") << "C00002" << false << true << "C00002" << false;
    // 2002 is no main code, so the optional code matches: the caller's text becomes C00002 and the
    // flag turns true.
    QTest::newRow("codigo opcional tecleado") << "2002" << false << true << "C00002" << true;
    QTest::newRow("principal antes que opcional") << "1001" << false << true << "1001" << false;
    // With the flag set on entry the optional code is tried first, so 1001 finds C00001, not the
    // account whose main code is 1001.
    QTest::newRow("opcional primero") << "1001" << true << true << "C00001" << true;
    // Missed by optional code but found by main code; the flag stays true as it came in.
    QTest::newRow("opcional primero, hallada por principal") << "C00002" << true << true << "C00002" << true;
    QTest::newRow("inexistente") << "ZZZ" << false << false << "ZZZ" << false;
    // An apostrophe in the code gives a plain miss, and the code is left as typed.
    QTest::newRow("apostrofe") << "C'1" << false << false << "C'1" << false;
  }
  void buscaCuenta() {
    QFETCH(QString, codigo);
    QFETCH(bool, opcionalPrimero);
    QFETCH(bool, hallada);
    QFETCH(QString, cuentaDespues);
    QFETCH(bool, opcionalDespues);
    BaseArranque base;
    datos(base);
    base.conecta();
    QString cuenta = codigo;
    bool opcional = opcionalPrimero;
    // No recordset is wanted here; the third argument true asks for read-only access, which
    // recordsetDelLlamador contrasts by passing false and editing.
    QCOMPARE(BuscaCuenta(cuenta, nullptr, true, opcional), hallada);
    QCOMPARE(cuenta, cuentaDespues);
    QCOMPARE(opcional, opcionalDespues);
  }

  // The caller's recordset stays open on the row, editable unless read-only was asked.
  void recordsetDelLlamador() {
    BaseArranque base;
    datos(base);
    base.conecta();
    adodb::Recordset rs;
    QString cuenta = QStringLiteral("2002");
    bool opcional = false;
    // Found through optional code 2002, with the row left open in the caller's recordset.
    QVERIFY(BuscaCuenta(cuenta, &rs, false, opcional));
    QCOMPARE(rs.Fields(QStringLiteral("Descripcion")).Value().toString(), QStringLiteral("Pérez Hnos."));
    rs.Fields(QStringLiteral("Descripcion")) = rt::Value(QStringLiteral("Pérez Hermanos S.H."));
    rs.Update();
    // The caller closes the recordset through gDB(); the edit is then read back straight from the
    // file.
    gDB().CierraRecordset(rs);
    QCOMPARE(BaseArranque::consulta(base.empresa(), QStringLiteral("SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = 'C00002'")),
             (QList<QStringList>{{QStringLiteral("Pérez Hermanos S.H.")}}));
  }
};

QTEST_GUILESS_MAIN(TestDatosEmpresa)
#include "test_datosempresa.moc"
