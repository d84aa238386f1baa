/*
 * Tests ObtieneImpresoraComprobante, SeparaImpresora and the payment footer built by
 * ObtienePagosComprobante and FormulaPieDePagina, each against rows inserted into a freshly
 * connected BaseArranque database. Each test builds its own database and inserts only the rows its
 * cases need. The helper lee presets the outputs so that assertions can tell what the lookup wrote
 * from what it left alone. The footer test runs under regional settings with a comma decimal and a
 * point for thousands, so its expected amounts are written that way.
 */
#include <QtTest>

#include "platform/runtime/Prompt.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/suite/Equipo.h"
#include "printing/ObtieneImpresoraComprobante.h"
#include "printing/ObtienePagosComprobante.h"
#include "startup/support/BaseArranque.h"

// Printer settings per voucher type and letter, and the payment footer of invoices, on a real database.
class TestAjustesImpresion : public QObject {
  Q_OBJECT

  static QString estacion() { return gEquipo().NombreEquipo() + QLatin1Char('|') + gEquipo().NombreUsuario(); }

  // Outputs of one lookup; -1 marks copies or lines that nothing has written yet.
  struct Ajuste {
    QString impresora, destino;
    qint16 copias = -1, lineas = -1;
  };
  // Destination "antes" and 77 lines are preset so a value that comes back unchanged shows the
  // lookup did not touch it; the printer starts empty.
  static Ajuste lee(const QString& tc, const QString& letra, QString usuario = QString()) {
    Ajuste a;
    a.destino = QStringLiteral("antes");
    a.lineas = 77;
    ObtieneImpresoraComprobante(tc, letra, a.impresora, a.copias, a.lineas, a.destino, usuario);
    return a;
  }

 private slots:
  void impresora_por_estacion_y_general() {
    BaseArranque b;
    b.conecta();
    const QString e = estacion();
    // One row per case: the workstation's own FC/A row (USUARIO is the station key), general rows
    // with a NULL user, a padded printer with NULL lines, NULL copies with non-numeric lines, and
    // 40000 copies, which is more than qint16 holds (32767).
    BaseArranque::ejecuta(
        b.empresa(),
        QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, CantLineas, DestinoDefault) VALUES "
                       "('FC','A','%1','','2.5','40',' Impresora '),"
                       "('FC','A',NULL,'Laser|LPT1','3','60','Pantalla'),"
                       "('FC','B',NULL,' Termica | COM2 ','3.5',NULL,'Pantalla'),"
                       "('NC','A',NULL,'x',NULL,'x','Ninguno'),"
                       "('ND','A',NULL,'x','40000','1','Pantalla')")
            .arg(e));
    // The workstation's row wins whole, even with an empty printer; halves go to the even neighbour.
    Ajuste a = lee(QStringLiteral("FC"), QStringLiteral("A"));
    QCOMPARE(a.impresora, QString());
    QCOMPARE(a.copias, qint16(2));
    QCOMPARE(a.lineas, qint16(40));
    // The padded destination comes back trimmed.
    QCOMPARE(a.destino, QStringLiteral("Impresora"));
    // A padded type finds the same rows; blanks as the user are this workstation.
    a = lee(QStringLiteral("FC  "), QStringLiteral("A"), QStringLiteral("  "));
    QCOMPARE(a.copias, qint16(2));
    // Another user finds no station row, so the general FC/A row applies.
    a = lee(QStringLiteral("FC"), QStringLiteral("A"), QStringLiteral("OTRA|PC"));
    QCOMPARE(a.impresora, QStringLiteral("Laser|LPT1"));
    a = lee(QStringLiteral("FC"), QStringLiteral("B"));
    // Only the ends are trimmed; the blanks around "|" stay.
    QCOMPARE(a.impresora, QStringLiteral("Termica | COM2"));
    QCOMPARE(a.copias, qint16(4));
    // NULL lines read as 0 instead of keeping the preset 77.
    QCOMPARE(a.lineas, qint16(0));
    a = lee(QStringLiteral("NC"), QStringLiteral("A"));
    // NULL copies read as 0.
    QCOMPARE(a.copias, qint16(0));
    QCOMPARE(a.destino, QStringLiteral("Ninguno"));
    // No row: no printer, no copies, the rest as passed.
    a = lee(QStringLiteral("RM"), QStringLiteral("R"));
    QCOMPARE(a.impresora, QString());
    QCOMPARE(a.copias, qint16(0));
    QCOMPARE(a.lineas, qint16(77));
    QCOMPARE(a.destino, QStringLiteral("antes"));
    // Beyond 16 bits: the error dialog; Abort leaves the outputs as they stand.
    rt::ScriptedPrompt p;
    rt::ScopedPrompt sp(p);
    // The scripted prompt answers the error dialog with Abort instead of waiting for a user.
    p.answer(rt::vbAbort);
    a = lee(QStringLiteral("ND"), QStringLiteral("A"));
    QCOMPARE(p.shown.size(), 1);
    QVERIFY(p.shown[0].text.contains(QStringLiteral("Desbordamiento")));
    // The printer was already written before the overflow stopped the read, while lines keep 77,
    // so the printer column is read first.
    QCOMPARE(a.impresora, QStringLiteral("x"));
    QCOMPARE(a.lineas, qint16(77));
  }

  // Splits at the first "|": the name is what comes before it, trimmed, and the port is the rest,
  // trimmed only at its ends, e.g. " Laser | LPT1 | x " gives "Laser" and "LPT1 | x". With no "|"
  // the port is empty.
  void separa_impresora() {
    QCOMPARE(SeparaImpresora(QStringLiteral(" Laser | LPT1 | x ")).nombre, QStringLiteral("Laser"));
    QCOMPARE(SeparaImpresora(QStringLiteral(" Laser | LPT1 | x ")).puerto, QStringLiteral("LPT1 | x"));
    QCOMPARE(SeparaImpresora(QStringLiteral("Laser")).nombre, QStringLiteral("Laser"));
    QCOMPARE(SeparaImpresora(QStringLiteral("Laser")).puerto, QString());
    QCOMPARE(SeparaImpresora(QStringLiteral("  ")).nombre, QString());
  }

  void pie_de_pagos_data() {
    QTest::addColumn<QString>("tc");
    // receipt type, means, side, account, amount (";" between lines); "texto" gives the entries' amounts as text
    QTest::addColumn<QString>("lineas");
    QTest::addColumn<QString>("pie");
    QTest::newRow("no receipt") << "FC"
                                << ""
                                << "PieDePagina = 'Su pago:  0  '";
    // 100 + 50.5 shows as "150,5", with the regional comma set in pie_de_pagos.
    QTest::newRow("same cash account twice") << "FC"
                                             << "CBCT,EF,D,CAJA,100;CBCT,EF,D,CAJA,50.5"
                                             << "PieDePagina = 'Su pago: Caja 150,5  '";
    QTest::newRow("two cash accounts") << "FC"
                                       << "CBCT,EF,D,CAJA,100;CBCT,EF,D,BANCO,1"
                                       << "PieDePagina = 'Su pago: EFECTIVO 101  '";
    QTest::newRow("back to the first account") << "FC"
                                               << "CBCT,EF,D,CAJA,1;CBCT,EF,D,BANCO,1;CBCT,EF,D,CAJA,1"
                                               << "PieDePagina = 'Su pago: Caja 3  '";
    // A cash line on the H side subtracts; the card amount shows with no thousands separator.
    QTest::newRow("credit side goes negative, card with amount") << "FC"
                                                                 << "CBCT,EF,H,CAJA,20;CBCT,TJ,D,VISA,12000.25"
                                                                 << "PieDePagina = 'Su pago: Caja -20 Tarjeta Visa 12000,25'";
    // The CC line counts toward neither total, so cash stays 0; a card total of 0 drops its amount
    // but keeps its description.
    QTest::newRow("card total 0 keeps its description") << "FC"
                                                        << "CBCT,TJ,D,VISA,5;CBCT,TJ,H,VISA,5;CBCT,CC,D,CAJA,9"
                                                        << "PieDePagina = 'Su pago:  0 Tarjeta Visa '";
    // An FP voucher reads only the CBFP receipt's lines, so the CBCT 7 is ignored.
    QTest::newRow("FP looks for CBFP") << "FP"
                                       << "CBCT,EF,D,CAJA,7;CBFP,EF,D,CAJA,8"
                                       << "PieDePagina = 'Su pago: Caja 8  '";
    QTest::newRow("null amount and description read as 0 and blank") << "FC"
                                                                     << "CBCT,EF,D,SINNOMBRE,NULL"
                                                                     << "PieDePagina = 'Su pago:  0  '";
    // The single quote in the account name comes out doubled inside the quoted formula.
    QTest::newRow("quote in a description") << "FC"
                                            << "CBCT,EF,D,OHIG,3"
                                            << "PieDePagina = 'Su pago: Caja O''Higgins 3  '";
    // Read in the database's form, where the point is the decimal one.
    QTest::newRow("amounts the database gives as text") << "FC"
                                                        << "CBCT,EF,D,CAJA,100.5;CBCT,EF,D,CAJA,0.125;CBCT,TJ,D,VISA,1200.25;texto"
                                                        << "PieDePagina = 'Su pago: Caja 100,625 Tarjeta Visa 1200,25'";
  }
  void pie_de_pagos() {
    QFETCH(QString, tc);
    QFETCH(QString, lineas);
    QFETCH(QString, pie);
    rt::RegionalSettings rs = rt::RegionalSettings::current();
    rs.decimalSeparator = QLatin1Char(',');
    rs.thousandsSeparator = QLatin1Char('.');
    rt::ScopedRegionalSettings srs(rs);
    BaseArranque b;
    b.conecta();
    BaseArranque::ejecuta(
        b.empresa(),
        QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('CAJA','Caja'),('BANCO','Banco'),('VISA','Tarjeta Visa'),"
                       "('SINNOMBRE',NULL),('OHIG','Caja O''Higgins')"));
    // Counts lines so that only the first inserts the application row that links a CBCT receipt to
    // the voucher.
    int n = 0;
    for (const QString& l : lineas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      if (l == QLatin1String("texto")) {
        BaseDatos::importesComoTexto(b.empresa(), QStringLiteral("MV_ASIENTOS"));
        continue;
      }
      const QStringList c = l.split(QLatin1Char(','));
      // CBFP lines go into a receipt numbered 00000008 with its own application row; all other
      // lines share receipt 00000007.
      const QString numero = c[0] == QStringLiteral("CBFP") ? QStringLiteral("00000008") : QStringLiteral("00000007");
      // Each receipt is in branch 0002 with letter X and points to origin 0001/00000042/A, the
      // same voucher the id "000100000042A" below names.
      if (n++ == 0 || c[0] == QStringLiteral("CBFP"))
        BaseArranque::ejecuta(b.empresa(), QStringLiteral("INSERT INTO MV_APLICACION (tc, IDCOMPROBANTE, Sucursal, Numero, letra, "
                                                          "sucursal_origen, numero_origen, letra_origen) VALUES "
                                                          "('%1','0002%2X','0002','%2','X','0001','00000042','A')")
                                               .arg(c[0], numero));
      // The amount is put in unquoted, so "NULL" in the data stores an SQL NULL; the arguments
      // follow the data's order of type, number, account, amount, means and side.
      BaseArranque::ejecuta(b.empresa(),
                            QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, Cuenta, Importe, MedioDePago, "
                                           "\"DEBE-HABER\") VALUES ('%1','0002','%2','X','%3',%4,'%5','%6')")
                                .arg(c[0], numero, c[3], c[4], c[1], c[2]));
    }
    rt::Currency ef, tj;
    // Preset so that a description the lookup did not write would show up as "x" or "y" in the
    // footer.
    QString de = QStringLiteral("x"), dt = QStringLiteral("y");
    ObtienePagosComprobante(tc, QStringLiteral("000100000042A"), ef, tj, de, dt);
    QCOMPARE(FormulaPieDePagina(ef, tj, de, dt), pie);
  }
};

QTEST_GUILESS_MAIN(TestAjustesImpresion)
#include "test_ajustes_impresion.moc"
