/*
 * Checks how CargaConfiguracion fills the global gPrograma() context from the company's
 * TA_CONFIGURACION rows and the logged-in user's ta_usuarios row, and how the three valorcfg flag
 * readers classify a setting. Each database slot builds a fresh BaseArranque, writes its rows
 * straight into the company file, connects, presets any gPrograma() field whose fate it wants to
 * see, then calls CargaConfiguracion with a program folder and compares fields. The folder is
 * prefixed as given to QVDOCTareas.qvl, so it carries its own trailing slash.
 */
#include <QtTest>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "platform/runtime/RegionalSettings.h"
#include "startup/CargaConfiguracion.h"
#include "startup/ValoresConfiguracion.h"
#include "startup/support/BaseArranque.h"

class TestCargaConfiguracion : public QObject {
  Q_OBJECT

  static void fila(const BaseArranque& base, const QString& clave, const QString& valor) {
    BaseArranque::ejecuta(base.empresa(),
                          QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('%1', '%2')").arg(clave, valor));
  }

 private slots:
  // The three flag readings of a Cfg result (" " is a missing key).
  void banderas_data() {
    QTest::addColumn<QString>("v");
    QTest::addColumn<bool>("si");
    QTest::addColumn<bool>("siRecortado");
    QTest::addColumn<bool>("noNo");
    QTest::newRow("ausente") << " " << false << false << false;
    QTest::newRow("SI") << "SI" << true << true << true;
    QTest::newRow("si") << "si" << true << true << true;
    // A leading blank defeats the strict reading but not the trimmed one, which is why
    // SS_CONFIDENCIALIDAD and RazonSocialPorUneg both get " SI" in valoresCargados and come out
    // different.
    QTest::newRow("blanco delante") << " SI" << false << true << true;
    QTest::newRow("NO") << "NO" << false << false << false;
    QTest::newRow("no") << "no" << false << false << false;
    // noNoFlag is the loose reading: any non-blank value other than NO in either case counts as
    // set, so "X" turns it on while the other two stay off.
    QTest::newRow("X") << "X" << false << false << true;
    QTest::newRow("solo blancos") << "  " << false << false << false;
    QTest::newRow("vacio") << "" << false << false << false;
  }
  void banderas() {
    QFETCH(QString, v);
    QFETCH(bool, si);
    QFETCH(bool, siRecortado);
    QFETCH(bool, noNo);
    QCOMPARE(valorcfg::siFlag(v), si);
    QCOMPARE(valorcfg::siFlagRecortado(v), siRecortado);
    QCOMPARE(valorcfg::noNoFlag(v), noNo);
  }

  void tablaVaciaYSinUsuario() {
    BaseArranque base;
    base.conecta();
    // Preset to white so the result shows that the loader writes its own default colour when
    // CFondo is missing, rather than keeping what was there.
    gPrograma().gColorFondo = 0xFFFFFF;
    // A user with no ta_usuarios row, so the unit and permission defaults apply, such as unit "
    // 1".
    gPrograma().gUsuarioLogeado = QStringLiteral("nadie");
    CargaConfiguracion(QStringLiteral("/prog/"));
    QCOMPARE(gPrograma().gTablaConfiguracion, QStringLiteral("ta_configuracion"));
    QVERIFY(gPrograma().gModuloOrdenDeTrabajo);
    QVERIFY(!gPrograma().gMaderera && !gPrograma().gUsaFacturaProforma && !gPrograma().gSSConfidencialidad &&
            !gPrograma().gUtilizarFechaDia && !gPrograma().gMostrarStockenConsultas);
    QCOMPARE(gPrograma().gTituloClientes, QString());
    // A missing key keeps Cfg's single-blank marker here, while TituloClientes comes back empty;
    // the two settings are read differently.
    QCOMPARE(gPrograma().gCantidadDecimales, QStringLiteral(" "));
    QCOMPARE(gPrograma().gPeriodo, qint16(0));
    QCOMPARE(gPrograma().gCondIvaEmpresa, qint16(1));
    QCOMPARE(gPrograma().gTopDefault, QStringLiteral("1000"));
    QCOMPARE(gPrograma().gUNegocio, QStringLiteral("   1"));
    QCOMPARE(gPrograma().gColorFondo, 0xFFFF00);
    QCOMPARE(gPrograma().gColorLetra, 0);
    QCOMPARE(gPrograma().gArchivoDocTareas, QStringLiteral("/prog/QVDOCTareas.qvl"));
  }

  void valoresCargados() {
    // Argentine settings make the comma in MaxDto "12,5" the decimal mark: 12.5 is held as raw
    // 125000, that is four implied decimals.
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
    BaseArranque base;
    fila(base, QStringLiteral("MADERERA"), QStringLiteral("X"));
    fila(base, QStringLiteral("SS_CONFIDENCIALIDAD"), QStringLiteral(" SI"));
    fila(base, QStringLiteral("RazonSocialPorUneg"), QStringLiteral(" SI"));
    // CONDIVAEMPRESA is 0 and CONDIVA 4; the expected gCondIvaEmpresa of 4 shows that the zero
    // does not win.
    fila(base, QStringLiteral("CONDIVAEMPRESA"), QStringLiteral("0"));
    fila(base, QStringLiteral("CONDIVA"), QStringLiteral("4"));
    fila(base, QStringLiteral("Top_Default"), QStringLiteral("250"));
    // The company enables proforma invoices, but ana's verproforma of 0 below turns the switch
    // off.
    fila(base, QStringLiteral("UsaFacturaProforma"), QStringLiteral("SI"));
    // 70000 is above 32767, the qint16 maximum, so gPeriodo keeps the 7 set just before loading.
    fila(base, QStringLiteral("PERIODO"), QStringLiteral("70000"));
    fila(base, QStringLiteral("CFondo"), QStringLiteral("12648447"));
    fila(base, QStringLiteral("MaxDto"), QStringLiteral("12,5"));
    // Stored with blanks on both sides; the title is trimmed, unlike CantidadDecimales, whose
    // trailing blank survives.
    fila(base, QStringLiteral("TituloClientes"), QStringLiteral("  Clientes  "));
    fila(base, QStringLiteral("CantidadDecimales"), QStringLiteral("3 "));
    fila(base, QStringLiteral("UTILIZARFECHADIA"), QStringLiteral("si"));
    BaseArranque::ejecuta(base.empresa(), QStringLiteral("INSERT INTO ta_usuarios (nombre, UNegocio, verproforma) "
                                                         "VALUES ('ana', '   2', 0)"));
    base.conecta();
    gPrograma().gUsuarioLogeado = QStringLiteral("ana");
    gPrograma().gPeriodo = 7;
    CargaConfiguracion(QStringLiteral("/prog/"));
    QVERIFY(gPrograma().gMaderera);
    QVERIFY(!gPrograma().gSSConfidencialidad);
    QVERIFY(gPrograma().gRazonSocialPorUneg);
    QVERIFY(gPrograma().gUtilizarFechaDia);
    QCOMPARE(gPrograma().gCondIvaEmpresa, qint16(4));
    QCOMPARE(gPrograma().gTopDefault, QStringLiteral("250"));
    QVERIFY(!gPrograma().gUsaFacturaProforma);  // the user's own permission replaces the company switch
    QCOMPARE(gPrograma().gUNegocio, QStringLiteral("   2"));
    QCOMPARE(gPrograma().gPeriodo, qint16(7));  // beyond 16 bits: left as it was
    QCOMPARE(gPrograma().gColorFondo, 12648447);
    QCOMPARE(gPrograma().gMaxDto, rt::Currency::fromRaw(125000));
    QCOMPARE(gPrograma().gTituloClientes, QStringLiteral("Clientes"));
    QCOMPARE(gPrograma().gCantidadDecimales, QStringLiteral("3 "));
  }

  // A user name with an apostrophe reaches the query as a literal, not as SQL.
  void usuarioConApostrofe() {
    BaseArranque base;
    // The SQL literal doubles the apostrophe while the logged-in name has a single one; getting
    // unit "   5" back proves the lookup matched that row.
    BaseArranque::ejecuta(base.empresa(), QStringLiteral("INSERT INTO ta_usuarios (nombre, UNegocio, verproforma) "
                                                         "VALUES ('o''brien', '   5', 0)"));
    base.conecta();
    gPrograma().gUsuarioLogeado = QStringLiteral("o'brien");
    CargaConfiguracion(QStringLiteral("/prog/"));
    QCOMPARE(gPrograma().gUNegocio, QStringLiteral("   5"));
  }
};

QTEST_GUILESS_MAIN(TestCargaConfiguracion)
#include "test_cargaconfiguracion.moc"
