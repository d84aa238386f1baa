// The booklet report request without its window: formulas, header, and the checks of typed values.
#include <QtTest>

#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/RegionalSettings.h"
#include "report/SolicitudBonos.h"

// Tests the booklet report request with no window involved, under Argentine regional settings that
// initTestCase installs and cleanupTestCase removes, so dates read as dd/mm/aaaa and numbers use
// the decimal comma. Typed ranges go through LeeRangos, which either refuses them with a
// RangoIncorrecto naming the data field and the message, or yields RangosLeidos. Only read ranges
// reach ArmaSolicitud, which turns them and a state into the report name, the selection formula
// and the parameter line. ArmaEncabezado builds the header from a settings reader passed in, and
// ValidaCampo checks one field as it is left, against its "desde" text. The two metatype
// declarations let the data rows carry EstadoBonos and RangosBonos as columns.
Q_DECLARE_METATYPE(EstadoBonos)
Q_DECLARE_METATYPE(RangosBonos)

// A refused date names the form expected (the Argentine regional settings of these tests).
static const QString kFecha = QStringLiteral("La fecha ingresada no es correcta!!\r\nIngrese la fecha como dd/mm/aaaa");

// The ranges as the request reads them; fails the test when they are refused.
static RangosLeidos leidos(const RangosBonos& r) {
  // LeeRangos returns a variant holding either the refusal or the read ranges; qFatal aborts the
  // whole run, not just the row, so leidos is only given ranges a row expects to read.
  const auto l = LeeRangos(r);
  if (const auto* malo = std::get_if<RangoIncorrecto>(&l)) qFatal("refused: %s", qPrintable(malo->mensaje));
  return std::get<RangosLeidos>(l);
}

// The other view of the same variant: the refusal when there is one, an empty optional when the
// ranges read, so a row can assert either outcome.
static std::optional<RangoIncorrecto> rechazo(const RangosBonos& r) {
  const auto l = LeeRangos(r);
  if (const auto* malo = std::get_if<RangoIncorrecto>(&l)) return *malo;
  return std::nullopt;
}

class TestSolicitudBonos : public QObject {
  Q_OBJECT
  rt::ScopedRegionalSettings* regional = nullptr;

 private slots:
  // Held for the whole case: every date text below and kFecha's wording depend on these settings.
  void initTestCase() { regional = new rt::ScopedRegionalSettings(rt::RegionalSettings::argentina()); }
  void cleanupTestCase() { delete regional; }

  // The RangosBonos slots as these rows fill them: date from, date to, account from, account to,
  // number from, number to; the expected strings fix the exact spacing, such as the two blanks
  // after each AND.
  void formulas_data() {
    QTest::addColumn<RangosBonos>("r");
    QTest::addColumn<EstadoBonos>("estado");
    QTest::addColumn<QString>("reporte");
    QTest::addColumn<QString>("seleccion");
    QTest::addColumn<QString>("parametros");
    const QString bonos = QStringLiteral("RP_V_MV_BONOS");
    QTest::newRow("all empty, Todos") << RangosBonos{} << EstadoBonos::Todos << bonos << QString()
                                      << QStringLiteral("parametros= 'Fecha:  -   Cuenta: -  Numero:  - '");
    QTest::newRow("only to-account 100, Anulados")
        << RangosBonos{{}, {}, {}, QStringLiteral("100"), {}, {}} << EstadoBonos::Anulados << bonos
        << QStringLiteral(" {v_mv_bonos.Cuenta} <= '100' AND  {v_mv_bonos.anulado}=true")
        << QStringLiteral("parametros= 'Fecha:  -   Cuenta: - 100 Numero:  - '");
    QTest::newRow("Pendientes, no ranges") << RangosBonos{} << EstadoBonos::Pendientes << bonos
                                           << QStringLiteral(" isnull({v_mv_bonos.idcomprobante}) AND  {v_mv_bonos.anulado}=false")
                                           << QStringLiteral("parametros= 'Fecha:  -   Cuenta: -  Numero:  - '");
    QTest::newRow("Facturados") << RangosBonos{} << EstadoBonos::Facturados << bonos
                                << QStringLiteral(" not isnull({v_mv_bonos.idcomprobante}) AND  {v_mv_bonos.anulado}=false")
                                << QStringLiteral("parametros= 'Fecha:  -   Cuenta: -  Numero:  - '");
    // The formula puts accounts, then numbers, then dates, although dates come first in the
    // struct; 01/03/2024 becomes Date(2024,03,01), with the month and day zero-padded.
    QTest::newRow("every range, in the request's order")
        << RangosBonos{QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), QStringLiteral("C00001"),
                       QStringLiteral("C00009"),     QStringLiteral("1001"),       QStringLiteral("1050")}
        << EstadoBonos::Todos << bonos
        << QStringLiteral(
               " {v_mv_bonos.Cuenta} >= 'C00001' AND  {v_mv_bonos.Cuenta} <= 'C00009' AND  {v_mv_bonos.IdBono} >= 1001"
               " AND  {v_mv_bonos.IdBono} <= 1050 AND  {v_mv_bonos.FechaCarga} >= Date(2024,03,01) AND "
               " {v_mv_bonos.FechaCarga} <= Date(2024,03,31)")
        << QStringLiteral("parametros= 'Fecha: 01/03/2024 - 31/03/2024  Cuenta:C00001 - C00009 Numero: 1001 - 1050'");
    // Recepcionados changes the view in every condition to v_bonos_recepcion, names its own report
    // and replaces the anulado condition with recepcionados>0.
    QTest::newRow("Recepcionados: its own view in every part, its own report")
        << RangosBonos{{}, {}, QStringLiteral("C1"), {}, QStringLiteral("7"), {}} << EstadoBonos::Recepcionados
        << QStringLiteral("rp_v_mv_bonos_recepcionados")
        << QStringLiteral(
               " {v_bonos_recepcion.Cuenta} >= 'C1' AND  {v_bonos_recepcion.IdBono} >= 7 AND  {v_bonos_recepcion.recepcionados}>0")
        << QStringLiteral("parametros= 'Fecha:  -   Cuenta:C1 -  Numero: 7 - '");
    // In the formula the quote is doubled, so the whole text "O'Brien') OR (true" stays inside one
    // string literal; the parameter line shows it undoubled, as typed.
    QTest::newRow("an account's quote is doubled; the range line shows it as typed")
        << RangosBonos{{}, {}, QStringLiteral("O'Brien"), QStringLiteral("O'Brien') OR (true"), {}, {}} << EstadoBonos::Todos << bonos
        << QStringLiteral(" {v_mv_bonos.Cuenta} >= 'O''Brien' AND  {v_mv_bonos.Cuenta} <= 'O''Brien'') OR (true'")
        << QStringLiteral("parametros= 'Fecha:  -   Cuenta:O'Brien - O'Brien') OR (true Numero:  - '");
    // Numbers are written as values, so "-0012" becomes -12 and "+3" becomes 3, while the
    // parameter line keeps the typed text.
    QTest::newRow("a number as the formula writes it")
        << RangosBonos{{}, {}, {}, {}, QStringLiteral("-0012"), QStringLiteral("+3")} << EstadoBonos::Todos << bonos
        << QStringLiteral(" {v_mv_bonos.IdBono} >= -12 AND  {v_mv_bonos.IdBono} <= 3")
        << QStringLiteral("parametros= 'Fecha:  -   Cuenta: -  Numero: -0012 - +3'");
    // An ISO date is accepted as well, and the leap day 2024-02-29 reads as a real date.
    QTest::newRow("ISO date") << RangosBonos{QStringLiteral("2024-02-29"), {}, {}, {}, {}, {}} << EstadoBonos::Todos << bonos
                              << QStringLiteral(" {v_mv_bonos.FechaCarga} >= Date(2024,02,29)")
                              << QStringLiteral("parametros= 'Fecha: 2024-02-29 -   Cuenta: -  Numero:  - '");
  }
  void formulas() {
    QFETCH(RangosBonos, r);
    QFETCH(EstadoBonos, estado);
    QFETCH(QString, reporte);
    QFETCH(QString, seleccion);
    QFETCH(QString, parametros);
    QVERIFY(!rechazo(r));
    // The third argument says a list type is chosen; noListTypeNoReport shows what happens without
    // it.
    const SolicitudBonos s = ArmaSolicitud(leidos(r), estado, true);
    QCOMPARE(s.reporte, reporte);
    QCOMPARE(s.seleccion, seleccion);
    QCOMPARE(s.parametros, parametros);
  }

  // Without the list type only the received state names a report.
  void noListTypeNoReport() {
    QCOMPARE(ArmaSolicitud(leidos({}), EstadoBonos::Todos, false).reporte, QString());
    QCOMPARE(ArmaSolicitud(leidos({}), EstadoBonos::Recepcionados, false).reporte, QStringLiteral("rp_v_mv_bonos_recepcionados"));
  }

  void header() {
    QHash<QString, QString> ajustes{{"NOMBRE", "Bonos del Litoral S.A."},
                                    {"CALLE", "O'Higgins"},
                                    {"NUMERO", "1234"},
                                    {"LOCALIDAD", "Rosario"},
                                    {"Telefono", "0341 4123456"}};
    // A missing key reads as one blank, as the settings store gives it.
    const EncabezadoBonos e = ArmaEncabezado([&](const QString& k) { return ajustes.value(k, QStringLiteral(" ")); });
    QCOMPARE(e.empresa, QStringLiteral("NombreEmpresa = 'Bonos del Litoral S.A.'"));
    // The street's quote is not doubled here; the address ends in two blanks because the key
    // missing from ajustes reads as one blank after the separator.
    QCOMPARE(e.direccion, QStringLiteral("Direccion = 'O'Higgins 1234  '"));
    QCOMPARE(e.localidad, QStringLiteral("Localidad = 'Rosario'"));
    QCOMPARE(e.telefono, QStringLiteral("Telefono = '0341 4123456'"));
    // A setting that cannot be read leaves its part empty.
    const EncabezadoBonos f = ArmaEncabezado([](const QString& k) -> QString {
      // The exception does not escape ArmaEncabezado: only the part whose key threw comes out
      // empty.
      if (k == QLatin1String("NOMBRE")) throw std::runtime_error("sin conexion");
      return QStringLiteral("x");
    });
    QCOMPARE(f.empresa, QStringLiteral("NombreEmpresa = ''"));
  }

  // Each row names the refused field by its data-field name, as RangoIncorrecto::dataField carries
  // it.
  void refusedValues_data() {
    QTest::addColumn<RangosBonos>("r");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("number with text") << RangosBonos{{}, {}, {}, {}, QStringLiteral("12a"), {}} << "Numero_Desde" << kNumeroIncorrecto;
    QTest::newRow("number as a formula") << RangosBonos{{}, {}, {}, {}, {}, QStringLiteral("1 OR true")} << "Numero_Hasta"
                                         << kNumeroIncorrecto;
    QTest::newRow("decimal number") << RangosBonos{{}, {}, {}, {}, QStringLiteral("10,5"), {}} << "Numero_Desde" << kNumeroIncorrecto;
    // Nineteen nines, 9999999999999999999, is larger than the biggest qint64, 9223372036854775807,
    // so it is refused as a wrong number.
    QTest::newRow("number beyond 18 digits") << RangosBonos{{}, {}, {}, {}, QString(19, u'9'), {}} << "Numero_Desde" << kNumeroIncorrecto;
    QTest::newRow("not a date") << RangosBonos{QStringLiteral("31/02/2024"), {}, {}, {}, {}, {}} << "fecha_desde" << kFecha;
    // Both a date and a number are wrong here; the date is reported, so dates are checked before
    // numbers.
    QTest::newRow("dates before numbers") << RangosBonos{{}, QStringLiteral("ayer"), {}, {}, QStringLiteral("x"), {}} << "fecha_hasta"
                                          << kFecha;
    // Both numbers are decimals; only the first, Numero_Desde, is reported.
    QTest::newRow("first wrong number of two") << RangosBonos{{}, {}, {}, {}, QStringLiteral("1,5"), QStringLiteral("2,5")}
                                               << "Numero_Desde" << kNumeroIncorrecto;
    // Ranges that can only give an empty report.
    QTest::newRow("reversed numbers") << RangosBonos{{}, {}, {}, {}, QStringLiteral("1010"), QStringLiteral("999")} << "Numero_Hasta"
                                      << kNumeroDesdeMayor;
    // Accounts are compared without regard to case: "c00002" still comes after "C00001", so the
    // range counts as reversed.
    QTest::newRow("reversed accounts, any case")
        << RangosBonos{{}, {}, QStringLiteral("c00002"), QStringLiteral("C00001"), {}, {}} << "Cuenta_Hasta" << kCuentaDesdeMayor;
  }
  void refusedValues() {
    QFETCH(RangosBonos, r);
    QFETCH(QString, campo);
    QFETCH(QString, mensaje);
    // A refused value reads into no ranges at all, so no request can be built from it.
    const auto malo = rechazo(r);
    QVERIFY(malo);
    QCOMPARE(malo->dataField, campo);
    QCOMPARE(malo->mensaje, mensaje);
  }

  // Equal ends, one end only, and a case difference alone are no reversed ranges.
  void rangesThatAreNotReversed() {
    // Rows in order: ends equal once case is ignored, only a "desde" given, only a "hasta" given,
    // and 9 to 10, which is reversed as text but not as numbers.
    for (const RangosBonos& r :
         {RangosBonos{{}, {}, QStringLiteral("C00001"), QStringLiteral("c00001"), QStringLiteral("7"), QStringLiteral("7")},
          RangosBonos{{}, {}, QStringLiteral("Z"), {}, QStringLiteral("9"), {}},
          RangosBonos{{}, {}, {}, QStringLiteral("A"), {}, QStringLiteral("-3")},
          RangosBonos{{}, {}, {}, {}, QStringLiteral("9"), QStringLiteral("10")}})
      QVERIFY(!rechazo(r));
  }

  // The field name is matched without regard to case, as "FECHA_DESDE" and "fecha_desde" both
  // show; enDesde is true when the error belongs to the "desde" field rather than the one being
  // left.
  void fieldCheck_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<bool>("enDesde");
    QTest::newRow("desde, right") << "FECHA_DESDE"
                                  << "01/03/2024"
                                  << ""
                                  << "" << false;
    QTest::newRow("desde, wrong") << "fecha_desde"
                                  << "32/01/2024"
                                  << "" << kFecha << false;
    // A blank "hasta" passes, even beside a "desde" of "zz" that is no date at all.
    QTest::newRow("empty is right") << "fecha_hasta"
                                    << "  "
                                    << "zz"
                                    << "" << false;
    QTest::newRow("hasta before desde") << "fecha_hasta"
                                        << "01/03/2024"
                                        << "02/03/2024" << kDesdeMayor << false;
    QTest::newRow("same day") << "fecha_hasta"
                              << "01/03/2024"
                              << "01/03/2024"
                              << "" << false;
    QTest::newRow("no desde: no order check") << "fecha_hasta"
                                              << "01/01/2000"
                                              << ""
                                              << "" << false;
    QTest::newRow("hasta wrong") << "fecha_hasta"
                                 << "hoy"
                                 << "01/03/2024" << kFecha << false;
    // Here the "hasta" is a good date, but "marzo" in "desde" is no date, so the error is raised
    // on the "desde" field.
    QTest::newRow("desde no date: reported on the desde") << "fecha_hasta"
                                                          << "01/03/2024"
                                                          << "marzo" << kFecha << true;
    // Only date fields are checked here; a number field passes whatever it holds, because
    // LeeRangos checks numbers later.
    QTest::newRow("other fields are not checked") << "Numero_Desde"
                                                  << "abc"
                                                  << ""
                                                  << "" << false;
  }
  void fieldCheck() {
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, desde);
    QFETCH(QString, mensaje);
    QFETCH(bool, enDesde);
    // A field that passes comes back with an empty message and enDesde false.
    const ErrorCampo e = ValidaCampo(campo, texto, desde);
    QCOMPARE(e.mensaje, mensaje);
    QCOMPARE(e.enDesde, enDesde);
  }
};

// These checks create no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSolicitudBonos)
#include "test_solicitud_bonos.moc"
