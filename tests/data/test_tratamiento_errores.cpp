/*
 * Covers DB_Dll's error dialog and log, a few failure paths that must report an error instead of
 * succeeding, the server date fallback, and FormatoHoras. ZEN_APP_DIR is set to a private
 * directory for the whole run, so the default QVERR.LOG and relative log paths land there.
 * lineas() reads a log back as lines separated by CR LF, or an empty list when the file is
 * missing. Dialogs are answered by a scripted prompt, and the tests use its queued answers in
 * order.
 */
#include <QtTest>

#include "data/AjustesDatos.h"
#include "data/DB_Dll.h"
#include "data/FechaServidor.h"
#include "data/FormatoHoras.h"
#include "platform/runtime/Prompt.h"

// The data-access object's own error dialog and where its log goes; the hours format.
class TestTratamientoErrores : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  static QStringList lineas(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Empty pieces are skipped, so the trailing CR LF does not count as a line.
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    qputenv("ZEN_APP_DIR", m_dir.path().toUtf8());
  }

  void logInProgramFolderThenInTheGivenFile() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    prompt.answer(rt::vbRetry);
    prompt.answer(rt::vbIgnore);
    DB_Dll db;
    const rt::ErrorRecord err{3709, QStringLiteral("  La conexión no se puede usar  "), QStringLiteral("ADODB")};
    // The first queued answer, retry, goes to this call. The message loses its surrounding blanks
    // in both the dialog and the log.
    QCOMPARE(db.TratamientoErrores(err, 18, QStringLiteral("AbrirRecordset")), int(rt::vbRetry));
    QCOMPARE(prompt.shown[0].title, QStringLiteral("ADODB - AbrirRecordset Aviso al operador!!! - 5 "));
    QCOMPARE(prompt.shown[0].style, 18);
    QCOMPARE(prompt.shown[0].text, QStringLiteral("Ha ocurrido el Siguiente Error (3709) La conexión no se puede usar"));
    // With no file set, the log is QVERR.LOG in the program folder.
    const QStringList enCarpeta = lineas(m_dir.filePath("QVERR.LOG"));
    QCOMPARE(enCarpeta.size(), 1);
    QVERIFY2(enCarpeta[0].endsWith(QStringLiteral(" Rutina: - AbrirRecordset Mensaje Ha ocurrido el Siguiente Error (3709) "
                                                  "La conexión no se puede usar Respondió : Reintentar")),
             qPrintable(enCarpeta[0]));

    const QString propio = m_dir.filePath("sub/propio.log");
    QDir().mkpath(m_dir.filePath("sub"));
    db.setArchivoErrores(rt::Value(propio));
    QCOMPARE(db.ArchivoErrores(), propio);
    // Once a file is set, the entry goes only there, and the program-folder log still has one
    // line. With no routine argument the Rutina field is empty.
    QCOMPARE(db.TratamientoErrores(err), int(rt::vbIgnore));
    QCOMPARE(lineas(propio).size(), 1);
    QVERIFY(lineas(propio)[0].contains(QStringLiteral(" Rutina:  Mensaje ")));
    QCOMPARE(lineas(m_dir.filePath("QVERR.LOG")).size(), 1);

    // A relative path is a file of the program folder, wherever the program runs.
    const QString antes = QDir::currentPath();
    // The current folder is moved away so the check proves the relative name is resolved against
    // ZEN_APP_DIR, not the working directory.
    QDir::setCurrent(QDir::tempPath());
    db.setArchivoErrores(rt::Value(QStringLiteral("sub/relativo.log")));
    prompt.answer(rt::vbIgnore);
    db.TratamientoErrores(err);
    QDir::setCurrent(antes);
    QCOMPARE(lineas(m_dir.filePath("sub/relativo.log")).size(), 1);
  }

  void errorZeroShowsAndWritesNothing() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    DB_Dll db;
    db.setArchivoErrores(rt::Value(m_dir.filePath("cero.log")));
    // Error number 0 returns 0 with no dialog and, unlike ManejaError, does not even create the
    // log file.
    QCOMPARE(db.TratamientoErrores(rt::ErrorRecord{}), 0);
    QVERIFY(prompt.shown.isEmpty());
    QVERIFY(!QFileInfo::exists(m_dir.filePath("cero.log")));
  }

  void unwritableLogStillAnswers() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    prompt.answer(rt::vbAbort);
    DB_Dll db;
    // The folders in this path do not exist, so the write fails, yet the dialog's answer is still
    // returned.
    db.setArchivoErrores(rt::Value(m_dir.filePath("no/existe/x.log")));
    QCOMPARE(db.TratamientoErrores(rt::ErrorRecord{5, QStringLiteral("x"), QStringLiteral("Zentora")}), int(rt::vbAbort));
  }

  void neverOpenedInstanceGoesStraightToTheDialog() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    adodb::Recordset rs;
    DB_Dll nunca;
    // Without an open connection the recordset stays closed, and the failure is reported once
    // through the same dialog with error 3709.
    nunca.AbrirRecordset(QStringLiteral("SELECT 1"), rs);
    QCOMPARE(rs.State(), int(adodb::adStateClosed));
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY(prompt.shown[0].title.endsWith(QStringLiteral(" - AbrirRecordset Aviso al operador!!! - 5 ")));
    QVERIFY(prompt.shown[0].text.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (3709) ")));
  }

  void failedStatementIsNeverASilentSuccess() {
    DB_Dll db;
    qint32 n = 12;
    // The affected count keeps its earlier value of 12, and the failure is recorded as one error
    // on the connection, so a caller cannot mistake it for success.
    db.EjecutaConsultaSQL(QStringLiteral("DELETE FROM T"), &n);
    QCOMPARE(n, 12);
    QCOMPARE(db.gCnn.errors().Count(), 1);
    QCOMPARE(db.gCnn.errors().Item(0).Number, 3709);
  }

  void accessFileWithoutAnAccessDriver() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    DB_Dll db;
    db.gProveedor = db.pJETOLEDB40();
    db.gDBName = m_dir.filePath("viejo.mdb");
    // Opening an Access file fails: the connection stays closed, no connection string is kept, and
    // one critical dialog starts with 3706 followed by two blanks.
    db.OpenLocalADODB(QString(), QStringLiteral("User ID"), QStringLiteral("Password"));
    QCOMPARE(db.gCnn.State(), int(adodb::adStateClosed));
    QVERIFY(db.gConnString.isEmpty());
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown[0].style, int(rt::vbCritical));
    QVERIFY2(prompt.shown[0].text.startsWith(QStringLiteral("3706  ")), qPrintable(prompt.shown[0].text));
  }

  void serverDateFallsBackToLocalTime() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    // The scoped prompt catches any dialog; the result must fall within a second of the local
    // clock around the call.
    const QDateTime f = FechaServidor();  // gDB was never opened here
    QVERIFY(f >= antes && f <= QDateTime::currentDateTime().addSecs(1));
  }

  void formatoHoras_data() {
    QTest::addColumn<QString>("separador");
    QTest::addColumn<double>("minutos");
    QTest::addColumn<bool>("forzar");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<int>("horas");
    QTest::addColumn<int>("mins");
    QTest::newRow("colon") << ":" << 125.0 << false << "02:05" << 2 << 5;
    // A blank separator counts as not configured and gives the colon form.
    QTest::newRow("not configured") << " " << 125.0 << false << "02:05" << 2 << 5;
    // Negative minutes keep the sign on both parts: -90 gives -1 hour and -30 minutes.
    QTest::newRow("negative") << ":" << -90.0 << false << "-01:-30" << -1 << -30;
    // 6000.5 minutes rounds half to even, down to 6000, which is 100 hours and 0 minutes; hours
    // are not limited to two digits.
    QTest::newRow("many hours, half rounds to even") << "h" << 6000.5 << false << "100h00" << 100 << 0;
    // The point separator gives decimal hours, so 90 minutes becomes 1.50, and both output
    // arguments stay at -7. Below one hour there is no leading zero.
    QTest::newRow("decimal hours") << "." << 90.0 << false << "1.50" << -7 << -7;
    QTest::newRow("below one hour") << "." << 30.0 << false << ".50" << -7 << -7;
    // Forcing gives the colon form even when the point is configured, and it fills both outputs.
    QTest::newRow("forced colon") << "." << 90.0 << true << "01:30" << 1 << 30;
  }
  void formatoHoras() {
    QFETCH(QString, separador);
    QFETCH(double, minutos);
    QFETCH(bool, forzar);
    QFETCH(QString, esperado);
    QFETCH(int, horas);
    QFETCH(int, mins);
    // The reader answers only the SeparadorHora key, and it is cleared again after the row.
    setLectorConfiguracion([separador](const QString& clave) { return clave == QLatin1String("SeparadorHora") ? separador : QString(); });
    qint32 h = -7, m = -7;
    QCOMPARE(FormatoHoras(minutos, h, m, forzar), esperado);
    QCOMPARE(h, horas);
    QCOMPARE(m, mins);
    setLectorConfiguracion({});
  }
};

QTEST_GUILESS_MAIN(TestTratamientoErrores)
#include "test_tratamiento_errores.moc"
