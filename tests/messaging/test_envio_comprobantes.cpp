// The pieces of the automatic voucher mailing on a fresh company database: the mailing rule, the recipients,
// the footer page, the mailing folder, URL-encoded names and the attachment formats.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "data/CarpetaTemporal.h"
#include "data/DB_Dll.h"
#include "messaging/CarpetaEnvio.h"
#include "messaging/FormatoAdjunto.h"
#include "messaging/ImpresionEnvio.h"
#include "messaging/MailsComprobante.h"
#include "messaging/NombreDesdeURL.h"
#include "messaging/PieMailHTML.h"
#include "messaging/ReglaEmail.h"
#include "platform/reportlib/ReportDefinition.h"
#include "platform/reportlib/SelectionFormula.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/RegionalSettings.h"
#include "startup/Configuracion.h"
#include "startup/support/BaseArranque.h"

// Each test function, and each data row of a data-driven one, gets its own BaseArranque from init
// and loses it in cleanup; TMP is pointed at tmp, a QTemporaryDir removed together with the test
// object.
class TestEnvioComprobantes : public QObject {
  Q_OBJECT

  QTemporaryDir tmp;
  // Valid only between init and cleanup; sql and every lookup under test go through the connection
  // opened here.
  BaseArranque* base = nullptr;

  // Runs one statement on the company database of the current base, so it must not be called from
  // initTestCase.
  void sql(const QString& s) { BaseArranque::ejecuta(base->empresa(), s); }

 private slots:
  void initTestCase() {
    qputenv("TEMP", "1");
    qputenv("TMP", QFile::encodeName(tmp.path()));
  }
  void init() {
    // A new base per row is what the data rows of reglaElegida and destinatarios rely on: a rule
    // or contact inserted by one row would change what the next row finds.
    base = new BaseArranque(false);
    base->conecta();
  }
  void cleanup() { delete base; }

  // A purchase voucher's account reaches its print as one quoted value: an apostrophe parses, a crafted
  // code cannot add conditions.
  void seleccionDeCompra_data() {
    QTest::addColumn<QString>("cuenta");
    QTest::newRow("apostrophe") << "O'Brien";
    QTest::newRow("crafted") << "x' OR {C_MV_CPTE.TC} <> '";
  }
  void seleccionDeCompra() {
    QFETCH(QString, cuenta);
    const reportlib::ReportDefinition d = reportlib::ReportDefinition::fromJson(
        R"({"name": "C", "source": {"view": "C_MV_CPTE", "fields": [{"name": "CUENTA", "type": "text"},
            {"name": "TC", "type": "text"}]}, "detail": {"columns": [{"field": "CUENTA"}]}})",
        QStringLiteral("test"));
    // The account is given with a leading blank, yet the single bound parameter must equal cuenta
    // exactly, so the account reaches the filter without that blank and as a parameter rather than
    // as text inside the where clause.
    const reportlib::SqlFilter f = reportlib::translateSelection(SeleccionCompra(QStringLiteral(" ") + cuenta), d);
    QCOMPARE(f.params.size(), 1);
    QCOMPARE(f.params[0].toString(), cuenta);
    // Had the crafted account been spliced into the clause, its quote would close the value and
    // the OR would appear in the where text.
    QVERIFY2(!f.where.contains(QStringLiteral("OR"), Qt::CaseInsensitive), qPrintable(f.where));
  }

  // LIKE finds the type inside other rules' texts; a rule naming it as a word wins, whatever the order.
  void reglaElegida_data() {
    QTest::addColumn<QStringList>("activadores");  // in insertion order, each a rule whose Asunto is its text
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("asunto");  // "" = no rule
    // LIKE on "FC" also matches "FCE", which was inserted first; the rule naming FC as a whole
    // word must still win.
    QTest::newRow("FC beside FCE, FCE first") << QStringList{"FCE", "FC"} << "FC"
                                              << "FC";
    // A comma and a semicolon both separate the words of a rule's text, so FC is found as a word
    // inside "NC,FC;ND".
    QTest::newRow("FC in a list") << QStringList{"FCE", "NC,FC;ND"} << "FC"
                                  << "NC,FC;ND";
    // With no rule naming FC as a word, the partial LIKE match on "FCE" is still returned.
    QTest::newRow("only a longer type") << QStringList{"FCE"} << "FC"
                                        << "FCE";
    // The type's trailing blanks are dropped and case is ignored, so "FC  " picks the word match
    // "fc" over "fce".
    QTest::newRow("case and blanks") << QStringList{"fce", "fc"} << "FC  "
                                     << "fc";
    // An underscore would match "FCE" if it acted as a LIKE wildcard; no rule being found shows it
    // is matched literally.
    QTest::newRow("wildcard in the type is literal") << QStringList{"FCE"} << "F_E"
                                                     << "";
    QTest::newRow("percent is literal") << QStringList{"FCE"} << "%"
                                        << "";
    QTest::newRow("@CJA") << QStringList{"@CJA"} << "@CJA"
                          << "@CJA";
    // A blank type finds nothing, even though an active FC rule exists.
    QTest::newRow("blank type") << QStringList{"FC"} << " "
                                << "";
  }
  void reglaElegida() {
    QFETCH(QStringList, activadores);
    QFETCH(QString, tc);
    for (const QString& a : activadores)
      sql(QStringLiteral("INSERT INTO v_ma_email (codigoactivador, baja, Asunto) VALUES ('%1', 0, '%1')").arg(a));
    // This rule is marked as withdrawn (baja 1) and is inserted in every row; its Asunto "de baja"
    // is never expected, so such rules are skipped even when they name the type as a word.
    sql(QStringLiteral("INSERT INTO v_ma_email (codigoactivador, baja, Asunto) VALUES ('FC', 1, 'de baja')"));
    ReglaEmail r;
    QFETCH(QString, asunto);
    // The lookup returns true exactly in the rows that expect a rule, and only then is r compared.
    QCOMPARE(BuscaReglaEmail(tc, r), !asunto.isEmpty());
    if (!asunto.isEmpty()) QCOMPARE(r.Asunto.toString(), asunto);
  }

  void reglaValores() {
    sql(
        QStringLiteral("INSERT INTO v_ma_email (codigoactivador, baja, SinConfirmacion, De, Para, Asunto, mensaje) VALUES "
                       "('NC', 0, NULL, NULL, 'x@y', NULL, NULL), ('CB', 0, 1, 'a@b', NULL, 'Recibo', 'Hola')"));
    ReglaEmail r;
    QVERIFY(BuscaReglaEmail(QStringLiteral("NC"), r));
    // A NULL SinConfirmacion reads as false, while NULL text columns stay null values rather than
    // empty strings.
    QVERIFY(!r.SinConfirmacion);
    QVERIFY(r.De.isNull());
    QVERIFY(r.mensaje.isNull());
    // The lookup of "cb" finds the rule stored as "CB", so the type is matched without regard to
    // case.
    QVERIFY(BuscaReglaEmail(QStringLiteral("cb"), r));
    QVERIFY(r.SinConfirmacion);
    QCOMPARE(r.De.toString(), QStringLiteral("a@b"));
  }

  // Each type reads its own flag; other types need mailPGCB; the account's own address is the fallback.
  void destinatarios_data() {
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("cuenta");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("invoice") << "FC  "
                             << "C1"
                             << "pg@c1;todo@c1";
    QTest::newRow("receipt") << "CB"
                             << "C1"
                             << "pg@c1;todo@c1";
    QTest::newRow("work order") << "ot"
                                << "C1"
                                << "ot@c1;todo@c1";
    QTest::newRow("purchase order") << "OC"
                                    << "C1"
                                    << "oc@c1;todo@c1";
    // C2's only contact has MAILOC 0, so the address from MA_CUENTASADIC is used instead.
    QTest::newRow("own address when no contact") << "OC"
                                                 << "C2"
                                                 << "propia@c2";
    // C3 has neither a contact nor an account address, which gives the empty string.
    QTest::newRow("nothing at all") << "FC"
                                    << "C3"
                                    << "";
    QTest::newRow("quote in the account") << "FC"
                                          << "O'C"
                                          << "q@oc";
  }
  void destinatarios() {
    sql(
        QStringLiteral("INSERT INTO MA_CONTACTOS (CuentaRel, eMail, mailPGCB, MAILOT, MAILOC) VALUES "
                       "('C1', 'pg@c1', 1, 0, NULL), ('C1', 'ot@c1', NULL, 1, 0), ('C1', 'oc@c1', 0, 0, 1), "
                       "('C1', '', 1, 1, 1), ('C1', 'todo@c1', 1, 1, 1), ('C1', 'nada@c1', 0, 0, 0), "
                       "('C2', 'ot@c2', 0, 1, 0), ('O''C', 'q@oc', 1, 0, 0)"));
    // C1's no@c1 never appears in the C1 rows, so the account's own address is used only when no
    // contact qualifies.
    sql(QStringLiteral("INSERT INTO MA_CUENTASADIC (Codigo, Mail) VALUES ('C2', 'propia@c2'), ('C1', 'no@c1')"));
    QFETCH(QString, tc);
    QFETCH(QString, cuenta);
    QFETCH(QString, esperado);
    QCOMPARE(ObtieneMailsComprobante(tc, cuenta), esperado);
  }

  // The company name is escaped, accented letters become references, lines end in CR LF.
  void piePagina() {
    // The name holds accented letters and the three characters <, > and &, which the page must
    // escape.
    sql(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, GRUPO) VALUES ('NOMBRE', 'Río <Sur> & Cía', 'Empresa')"));
    QString ruta;
    GeneraPieMailHTML(ruta);
    // The page's path comes back through the out-parameter and is always PiePag.htm in the
    // temporary folder.
    QCOMPARE(ruta, CarpetaTemporal() + QStringLiteral("PiePag.htm"));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\n<BR>\r\n"
                                     "<B>R&#237;o &lt;Sur&gt; &amp; C&#237;a</B><BR>\r\n<BR>\r\n<BR>\r\n</BODY>\r\n</HTML>\r\n"));
  }

  // A folder standing at the page's path makes the write fail. The one dialog it raises is
  // answered with vbAbort, after which the out-parameter stays empty.
  void piePaginaNoEscrito() {
    rt::ScriptedPrompt p;
    p.answer(rt::vbAbort);
    rt::ScopedPrompt s(p);
    const QString ruta = CarpetaTemporal() + QStringLiteral("PiePag.htm");
    QFile::remove(ruta);
    QVERIFY(QDir().mkpath(ruta));  // a folder where the page goes
    QString pie;
    GeneraPieMailHTML(pie);
    QVERIFY(pie.isEmpty());
    QCOMPARE(p.shown.size(), 1);
    // rmdir succeeds only on an empty folder, showing that the failed write left the folder as it
    // was.
    QVERIFY(QDir().rmdir(ruta));
  }

  void carpetaDelEnvio() {
    // The Argentine settings give the day-month-year folder name 09-12-2026 and the dotted time
    // 10.15.30.
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
    const QString c = CarpetaEnvio(QDateTime(QDate(2026, 12, 9), QTime(10, 15, 30)));
    QCOMPARE(c, CarpetaTemporal() + QStringLiteral("E-MAILS/ENVIOS/09-12-2026/10.15.30/"));
    // Walks from the send folder up through each parent until the temporary folder is reached.
    // Each level is checked with lstat, which does not follow links, and must have mode 0700. The
    // stop test assumes CarpetaTemporal ends in '/'.
    for (QString nivel = c.chopped(1); nivel + QLatin1Char('/') != CarpetaTemporal(); nivel = QFileInfo(nivel).path()) {
      struct stat st;
      QVERIFY(::lstat(QFile::encodeName(nivel).constData(), &st) == 0);
      QCOMPARE(st.st_mode & 0777, 0700u);
    }
    // The same second again: the same folder. Another second: its own.
    QCOMPARE(CarpetaEnvio(QDateTime(QDate(2026, 12, 9), QTime(10, 15, 30))), c);
    QVERIFY(CarpetaEnvio(QDateTime(QDate(2026, 12, 9), QTime(10, 15, 31))) != c);
  }

  // A link or file in the way is an error, never followed.
  void carpetaOcupada() {
    // Only the ENVIOS folder is created; the day's folder is then made a symbolic link to tmp.
    const QString hoy = CarpetaTemporal() + QStringLiteral("E-MAILS/ENVIOS/01-02-2026");
    QVERIFY(QDir().mkpath(QFileInfo(hoy).path()));
    QVERIFY(QFile::link(tmp.path(), hoy));
    QVERIFY_THROWS_EXCEPTION(rt::VbError, CarpetaEnvio(QDateTime(QDate(2026, 2, 1), QTime(8, 0, 0))));
    // Nothing was created through the link: no time folder appears inside tmp.
    QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/08.00.00")));
  }

  void nombreDeArchivo() {
    // Slashes become underscores while the dots stay, so the result cannot climb out of the send
    // folder.
    QCOMPARE(NombreArchivoEnvio(QStringLiteral("../../etc/x")), QStringLiteral(".._.._etc_x"));
    // Backslashes and line breaks are replaced the same way.
    QCOMPARE(NombreArchivoEnvio(QStringLiteral("a\\b\nc")), QStringLiteral("a_b_c"));
    QCOMPARE(NombreArchivoEnvio(QStringLiteral("C00012")), QStringLiteral("C00012"));
  }

  void nombreDesdeURL_data() {
    QTest::addColumn<QString>("antes");
    QTest::addColumn<bool>("mas");
    QTest::addColumn<QString>("despues");
    QTest::addColumn<QString>("resultado");
    // Traced: %20 and '+' (with mas set) become blanks, %25 becomes a % that is not decoded again,
    // and '/' becomes '\'. The returned name then turns the blanks into underscores.
    QTest::newRow("example") << "Mi%20Archivo+1%25/x" << true << "Mi Archivo 1%\\x"
                             << "Mi_Archivo_1%\\x";
    QTest::newRow("slash code") << "a%2Fb" << true << "a\\b"
                                << "a\\b";
    QTest::newRow("plus kept") << "a+b" << false << "a+b"
                               << "a+b";
    QTest::newRow("lower-case hex, all occurrences") << "x%2fy%2Fz" << false << "x\\y\\z"
                                                     << "x\\y\\z";
    // "%+o" is not an escape and stays; '+' becomes a blank; "%zz" and the incomplete "%4" are
    // left as written.
    QTest::newRow("malformed escape stays") << "50%+off%zz%4" << true << "50% off%zz%4"
                                            << "50%_off%zz%4";
    // A malformed "%g" does not stop the later "%41" from decoding to "A".
    QTest::newRow("malformed before a good one") << "%g%41" << false << "%gA"
                                                 << "%gA";
    QTest::newRow("percent at the end") << "abc%" << false << "abc%"
                                        << "abc%";
  }
  void nombreDesdeURL() {
    QFETCH(QString, antes);
    QFETCH(bool, mas);
    QString v = antes;
    QTEST(NombreDesdeURL(v, mas), "resultado");
    QTEST(v, "despues");
  }

  void formatos_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("ejecucion");
    QTest::addColumn<QString>("adjunto");
    QTest::addColumn<int>("tipo");  // of the attachment run, starting from 0
    QTest::newRow("empty") << ""
                           << "RPT"
                           << "PDF" << 7;
    // The blanks are trimmed and the case is kept for the attachment, while the run format becomes
    // RPT.
    QTest::newRow("pdf lower case") << " pdf "
                                    << "RPT"
                                    << "pdf" << 7;
    QTest::newRow("HTML") << "HTML"
                          << "HTML"
                          << "HTML" << 22;
    QTest::newRow("htm") << "htm"
                         << "htm"
                         << "htm" << 22;
    QTest::newRow("RTF") << "RTF"
                         << "RTF"
                         << "RTF" << 15;
    QTest::newRow("XLS") << "xls"
                         << "xls"
                         << "xls" << 25;
    QTest::newRow("other") << "DOC"
                           << "DOC"
                           << "DOC" << 0;
  }
  void formatos() {
    QFETCH(QString, valor);
    // Stores the attachment format in the configuration; each row overwrites the previous row's
    // value.
    GrabaDfg(QStringLiteral("eMail_formatoadjunto"), rt::Value(valor), QString(), false, QStringLiteral("DATOS"), false);
    QTEST(FormatoAdjunto(true), "ejecucion");
    QTEST(FormatoAdjunto(false), "adjunto");
    QTEST(TipoExportacion(FormatoAdjunto(true), 0), "tipo");
    QCOMPARE(TipoExportacion(QStringLiteral("PDF"), 0), 31);
    // A format with no mapping of its own returns the second argument, as DOC with 0 gives 0 in
    // the "other" row.
    QCOMPARE(TipoExportacion(QStringLiteral("DOC"), 22), 22);
  }
};

QTEST_GUILESS_MAIN(TestEnvioComprobantes)
#include "test_envio_comprobantes.moc"
