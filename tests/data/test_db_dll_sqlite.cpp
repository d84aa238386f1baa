/*
 * Drives the shared data-access object gDB() against a real SQLite company database created in a
 * temporary folder. The tests share one connection and one set of rows, and QtTest runs them in
 * declaration order. initTestCase opens the database as "ana" and seeds four users with different
 * Administrador values. Later tests add rows to MA_CUENTAS, MA_ARTICULOS and TA_MENU and read what
 * earlier ones left. Tests that point gDB() elsewhere or drop the link set it back before they
 * end. Scripted prompts record and answer message boxes, setVentanaAcceso replaces the login
 * window, and FaultInjection forces failed opens and lost links.
 */
#include <QtTest>

#include "data/DB_Dll.h"
#include "data/FechaServidor.h"
#include "data/LotesSQL.h"
#include "data/NombrePrograma.h"
#include "data/support/CuentaFilas.h"
#include "db/Database.h"
#include "platform/adodb/support/FaultInjection.h"
#include "platform/runtime/ExitHook.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/RegionalSettings.h"

// The data-access object against a real SQLite company database made from the project's schema.
class TestDbDllSqlite : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  // Runs SQL straight on the shared connection, for setup statements whose handling is not under
  // test.
  static void ejecuta(const QString& sql) { gDB().gCnn.Execute(sql); }
  // Clears gEsAdmin before each open, so every open must set the flag again from the users table.
  // The company server and file already stored in gDB() are kept. muestraError decides whether a
  // failed open shows its message.
  static void abre(const QString& usuario, bool muestraError = true) {
    gDB().gUsuario = usuario;
    gDB().gEsAdmin = false;
    gDB().OpenServerADODB(false, 3, QString(), true, muestraError);
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    qputenv("ZEN_APP_DIR", m_dir.path().toUtf8());
    setNombrePrograma(QStringLiteral("Zentora"));
    QString error;
    QVERIFY2(db::createDatabase(m_dir.filePath("empresa.db"), db::Kind::Company, &error), qPrintable(error));
    gDB().gServidor = QStringLiteral("SQLITE");
    gDB().gDBName = QStringLiteral("empresa.db");
    // Later tests assume this connection is open and logged in as "ana".
    abre(QStringLiteral("ana"));
    QVERIFY(gDB().gOpenFlag);
    QCOMPARE(gDB().gCnn.State(), int(adodb::adStateOpen));
    // The Administrador values 1, 2, NULL and 1.00 feed administratorFlag, where 1 and 1.00 count
    // as administrator and 2 and NULL do not. The doubled quote stores the login O'Neil.
    ejecuta(
        "INSERT INTO ta_usuarios (nombre, Administrador) VALUES ('ana', 1), ('beto', 2), ('carla', NULL), "
        "('O''Neil', 1.00)");
  }

  // Clears any fault a test armed but did not use, so it cannot fail the next test.
  void cleanup() { adodb::FaultInjection::reset(); }

  void administratorFlag_data() {
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<bool>("admin");
    QTest::newRow("1") << "ana" << true;
    // The login is matched with the blanks around it ignored and without regard to letter case.
    QTest::newRow("trailing blanks") << " ana  " << true;
    QTest::newRow("other letter case") << "ANA" << true;
    QTest::newRow("2") << "beto" << false;
    QTest::newRow("null") << "carla" << false;
    // The quote in the login must reach the look-up doubled; 1.00 still counts as administrator.
    QTest::newRow("quote in the login, decimals") << "O'Neil" << true;
  }
  void administratorFlag() {
    QFETCH(QString, usuario);
    QFETCH(bool, admin);
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    abre(usuario);  // reopening an open connection closes it first
    QVERIFY(gDB().gOpenFlag);
    QCOMPARE(gDB().gEsAdmin, admin);
    QVERIFY2(prompt.shown.isEmpty(), prompt.shown.isEmpty() ? "" : qPrintable(prompt.shown.first().text));
  }

  // The embedded database has no server to refuse a login: only its own users get in.
  void loginMustNameAUser_data() {
    QTest::addColumn<QString>("usuario");
    QTest::newRow("unknown") << "zoe";
    // An empty or all-blank login gives "falta el usuario"; any other is quoted back trimmed.
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    // The quoted text must match no user rather than widen the look-up.
    QTest::newRow("quote") << "ana' OR '1'='1";
  }
  void loginMustNameAUser() {
    QFETCH(QString, usuario);
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    // Answering No to "try again" ends the open after one message.
    prompt.answer(rt::vbNo);
    abre(usuario);
    QVERIFY(!gDB().gOpenFlag);
    QCOMPARE(gDB().gCnn.State(), int(adodb::adStateClosed));
    QCOMPARE(prompt.shown.size(), 1);
    const QString motivo = usuario.trimmed().isEmpty()
                               ? QStringLiteral("falta el usuario")
                               : QStringLiteral("\"%1\" no es un usuario de esta base de datos").arg(usuario.trimmed());
    // The message carries native code 18456 for a refused login, even on the embedded database.
    QVERIFY2(prompt.shown[0].text.contains("18456") && prompt.shown[0].text.contains(motivo), qPrintable(prompt.shown[0].text));
    // Reopens as "ana" so the following tests still have a working connection.
    abre(QStringLiteral("ana"));
    QVERIFY(gDB().gOpenFlag);
  }

  // A failed connection says why in Spanish, advises only what can apply to its server, and asking again
  // points the login window at the box to mend.
  void connectionFailurePerCause_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("motivo");        // in the description ("" = the driver's own)
    QTest::addColumn<QStringList>("consejos");  // the advice lines, in order
    QTest::addColumn<int>("campo");
    const QString general = QStringLiteral("Verifique el Usuario, contraseña y base de datos");
    QTest::newRow("embedded, not a user") << "SQLITE"
                                          << "empresa.db"
                                          << "nadie"
                                          << "No se pudo iniciar la sesión: \"nadie\" no es un usuario de esta base de datos."
                                          << QStringList{general, "Verifique si el inicio de sesion para el usuario nadie existe"}
                                          << int(CampoAcceso::Usuario);
    // A missing file is reported by name and points the login window at the database box.
    QTest::newRow("embedded, no such file") << "SQLITE"
                                            << "falta.db"
                                            << "ana"
                                            << "No se puede abrir la base de datos \"falta.db\": no existe el archivo"
                                            << QStringList{general} << int(CampoAcceso::BaseDatos);
    // Nothing listens on port 1, so the description is the driver's own (motivo ""). The advice
    // adds an instance hint built from the server name, plus the login check.
    QTest::newRow("server out of reach") << "127.0.0.1:1"
                                         << "EMPRESA1"
                                         << "ana"
                                         << ""
                                         << QStringList{general,
                                                        "Verifique el nombre del servidor, quizas necesite agregarle el nombre de la "
                                                        "instancia, por ejemplo : 127.0.0.1:1\\KESMIRA",
                                                        "Verifique si el inicio de sesion para el usuario ana existe"}
                                         << int(CampoAcceso::Servidor);
  }
  void connectionFailurePerCause() {
    QFETCH(QString, servidor);
    QFETCH(QString, base);
    QFETCH(QString, usuario);
    QFETCH(QString, motivo);
    QFETCH(QStringList, consejos);
    QFETCH(int, campo);
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    prompt.answer(rt::vbYes);  // try again: the login window is asked, and cancelled here
    QList<int> pedidos;
    setVentanaAcceso([&](DatosAcceso& d) {
      pedidos << int(d.corregir);
      return false;
    });
    gDB().gServidor = servidor;
    gDB().gDBName = base;
    abre(usuario);
    // The hook, server and file name are restored before any check, because a failing QVERIFY
    // returns from the slot at once.
    setVentanaAcceso({});
    gDB().gServidor = QStringLiteral("SQLITE");
    gDB().gDBName = QStringLiteral("empresa.db");
    QVERIFY(!gDB().gOpenFlag);
    QCOMPARE(prompt.shown.size(), 1);
    const QString texto = prompt.shown[0].text;
    QVERIFY2(texto.contains(QStringLiteral("Descripcion: ") + motivo), qPrintable(texto));
    QString esperados;
    // Advice lines are numbered from 1 and each ends in CRLF; two lines give "1. …\r\n2. …\r\n".
    for (int i = 0; i < consejos.size(); ++i) esperados += QStringLiteral("%1. %2\r\n").arg(i + 1).arg(consejos[i]);
    // Keeps only the text after the process-name line, that is, the advice and the closing
    // question.
    const QString dados = texto.section(QStringLiteral("Nombre de Proceso: Zentora\r\r\n\r\n"), 1);
    QCOMPARE(dados, esperados + QStringLiteral("\r\n\r\n - Desea Intentarlo Nuevamente??? "));
    // Exactly one login request, aimed at the expected box.
    QCOMPARE(pedidos, QList<int>{campo});
    abre(QStringLiteral("ana"));
    QVERIFY(gDB().gOpenFlag);
  }

  void reopenIgnoresErrorsOfEarlierStatements() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    // The failed statement leaves its errors on the connection; the reopen below must not take
    // them for a failure of its own.
    gDB().EjecutaConsultaSQL(QStringLiteral("INSERT INTO NO_EXISTE VALUES (1)"));
    QVERIFY(gDB().gCnn.errors().Count() > 0);  // kept for the caller, by design
    abre(QStringLiteral("ana"));
    QVERIFY(prompt.shown.isEmpty());
    QVERIFY(gDB().gOpenFlag);
    QCOMPARE(gDB().gCnn.State(), int(adodb::adStateOpen));
  }

  void administratorWithoutDialogsTrustsTheTable() {
    // With messages off, the open marks beto as administrator, although his table value of 2 made
    // administratorFlag report false.
    abre(QStringLiteral("beto"), false);
    QVERIFY(gDB().gOpenFlag);
    QVERIFY(gDB().gEsAdmin);
    // Back to "ana", so later tests run with the usual user.
    abre(QStringLiteral("ana"));
  }

  void failedOpenLeavesFlagFalse() {
    // A separate DB_Dll, so these failures never touch gDB()'s connection.
    DB_Dll otra;
    otra.gServidor = QStringLiteral("SQLITE");
    // The folder does not exist, so the embedded engine cannot create the file and the open fails.
    otra.gDBName = QStringLiteral("no/such/folder/x.db");
    otra.OpenServerADODB(false, 3, QString(), true, false);
    QVERIFY(!otra.gOpenFlag);

    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    prompt.answer(rt::vbNo);
    otra.OpenServerADODB(false, 3, QString(), true, true);
    QVERIFY(!otra.gOpenFlag);
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown[0].title, QStringLiteral(" Error de Conexion a Base de Datos"));
    QCOMPARE(prompt.shown[0].style, rt::vbYesNo + rt::vbCritical);
    // The expected text is built from the first error recorded on the connection, so the check
    // pins the message layout, not the driver's wording.
    const adodb::AdoError& e = otra.gCnn.errors().Item(0);
    // The embedded database has no instance and no logins of its own: a missing file gets the first line only.
    const QString esperado = QStringLiteral(
                                 " Estado de Sql: %1\rNumero de Error: %2\rDescripcion: %3\rCodigo Nativo: %4\r\r\n"
                                 "Nombre de Proceso: Zentora\r\r\n\r\n"
                                 "1. Verifique el Usuario, contraseña y base de datos\r\n\r\n\r\n"
                                 " - Desea Intentarlo Nuevamente??? ")
                                 .arg(e.SQLState, QString::number(e.Number), e.Description, QString::number(e.NativeError));
    QCOMPARE(prompt.shown[0].text, esperado);
    QVERIFY(e.Number < 0);  // the provider's number, written in plain decimal
  }

  void retryAfterAFailedOpenAsksForTheLogin() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    prompt.answer(rt::vbYes);
    DB_Dll otra;
    otra.gServidor = QStringLiteral("SQLITE");
    otra.gDBName = QStringLiteral("falta.db");
    otra.gUsuario = QStringLiteral("beto");
    QStringList vistos;
    setVentanaAcceso([&](DatosAcceso& d) {
      vistos << d.conexion.database + QLatin1Char('|') + d.conexion.server + QLatin1Char('|') + d.conexion.user;
      d.conexion.database = QStringLiteral("empresa.db");
      return true;
    });
    otra.OpenServerADODB(false, 3, QString(), true, true);
    setVentanaAcceso({});
    QCOMPARE(prompt.shown.size(), 1);  // the connection error, answered Yes
    QCOMPARE(vistos, QStringList{QStringLiteral("falta.db|SQLITE|beto")});
    QVERIFY(otra.gOpenFlag);
    QCOMPARE(otra.gCnn.State(), int(adodb::adStateOpen));
    // The kept string is built from the corrected name.
    QVERIFY(otra.gConnString.contains(QStringLiteral("Database =empresa.db;")));
    // The errors of the failed first attempt do not stay on the connection once the retry
    // succeeds.
    QCOMPARE(otra.gCnn.errors().Count(), 0);
  }

  void missingLoginWindowMeansNoConnection() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    DB_Dll otra;
    // Asking for the login window when none is set gives no connection and one message.
    otra.OpenServerADODB(true);
    QVERIFY(!otra.gOpenFlag);
    QCOMPARE(otra.gCnn.State(), int(adodb::adStateClosed));
    QCOMPARE(prompt.shown.size(), 1);
  }

  void schemaChecks() {
    QVERIFY(gDB().ExisteTablaDB(QStringLiteral("TA_USUARIOS")));
    // Table names are matched with blanks trimmed and without regard to letter case.
    QVERIFY(gDB().ExisteTablaDB(QStringLiteral(" aux_err ")));
    QVERIFY(!gDB().ExisteTablaDB(QStringLiteral("NO_EXISTE")));
    QVERIFY(gDB().ExisteCampoDB(QStringLiteral("ta_usuarios"), QStringLiteral("ADMINISTRADOR")));
    QVERIFY(!gDB().ExisteCampoDB(QStringLiteral("ta_usuarios"), QStringLiteral("Telefono")));
    // VerCampoDB adds the missing varchar(20) column and returns true, so the next check finds it.
    QVERIFY(gDB().VerCampoDB(QStringLiteral("ta_usuarios"), QStringLiteral("Telefono"), true, QStringLiteral("varchar(20)"), true));
    QVERIFY(gDB().ExisteCampoDB(QStringLiteral("ta_usuarios"), QStringLiteral("Telefono")));
    // AddField adds an int column with default 0 to MA_CUENTAS.
    gDB().AddField(QStringLiteral("MA_CUENTAS"), QStringLiteral("Orden"), QStringLiteral("int"), false, rt::Value(0));
    QVERIFY(gDB().ExisteCampoDB(QStringLiteral("MA_CUENTAS"), QStringLiteral("Orden")));
  }

  void lookUps() {
    // The value is trimmed and its quote doubled, so " O'Neil " finds the row while the quoted
    // condition text matches none.
    QVERIFY(gDB().ExisteEnTabla(QStringLiteral("ta_usuarios"), QStringLiteral(" O'Neil "), QStringLiteral("nombre")));
    QVERIFY(!gDB().ExisteEnTabla(QStringLiteral("ta_usuarios"), QStringLiteral("x' OR '1'='1"), QStringLiteral("nombre")));
    adodb::Recordset rs;
    // Passing a recordset leaves the found row open for reading until CierraRecordset closes it.
    QVERIFY(gDB().ExisteEnTabla(QStringLiteral("ta_usuarios"), QStringLiteral("beto"), QStringLiteral("nombre"), &rs));
    QCOMPARE(rs.Fields(QStringLiteral("Administrador")).Value().toInt(), 2);
    gDB().CierraRecordset(rs);
    QCOMPARE(rs.State(), int(adodb::adStateClosed));

    // A NULL value and a missing row both give an empty string; a stored 2 comes back as the text
    // "2".
    QCOMPARE(gDB().DatosTabla("ta_usuarios", "carla", "Administrador", "nombre"), rt::Value(QString()));
    QCOMPARE(gDB().DatosTabla("ta_usuarios", "nadie", "Administrador", "nombre"), rt::Value(QString()));
    QCOMPARE(gDB().DatosTabla("ta_usuarios", "beto", "Administrador", "nombre"), rt::Value(QStringLiteral("2")));
  }

  // Closing with an edit pending drops the edit and closes, asking nobody; nothing is written.
  void closingDropsAPendingEdit() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    adodb::Recordset rs;
    // A keyset cursor with optimistic locking lets the recordset add a row.
    gDB().AbrirRecordset(QStringLiteral("SELECT * FROM ta_usuarios"), rs, nullptr, adodb::adOpenKeyset, adodb::adLockOptimistic);
    rs.AddNew();
    rs.Fields(QStringLiteral("nombre")).setValue(rt::Value(QStringLiteral("dora")));
    gDB().CierraRecordset(rs);
    QCOMPARE(rs.State(), int(adodb::adStateClosed));
    QVERIFY(prompt.shown.isEmpty());
    // The look-up confirms that the pending new row was never written.
    QVERIFY(!gDB().ExisteEnTabla(QStringLiteral("ta_usuarios"), QStringLiteral("dora"), QStringLiteral("nombre")));
  }

  void lookUpsWithoutSynonymsUseTheSharedConnection() {
    DB_Dll nunca;  // never opened: the ST form reads through gDB's connection
    QVERIFY(nunca.ExisteEnTablaST(QStringLiteral("ta_usuarios"), QStringLiteral("ana"), QStringLiteral("nombre")));
    // The ST form does not trim, so " ana" matches no login.
    QVERIFY(!nunca.ExisteEnTablaST(QStringLiteral("ta_usuarios"), QStringLiteral(" ana"), QStringLiteral("nombre")));
    adodb::Recordset rs;
    // Type 3 compares Administrador as a number, so the test matches ana (1) and O'Neil (1.00).
    QVERIFY(nunca.ExisteEnTablaST(QStringLiteral("ta_usuarios"), QStringLiteral("1"), QStringLiteral("Administrador"), &rs, 3));
    QCOMPARE(rs.RecordCount(), qint64(2));  // every matching row stays open for the caller
  }

  void reconnectingAClosedConnection() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    DB_Dll otra;
    otra.gServidor = QStringLiteral("SQLITE");
    otra.gDBName = QStringLiteral("empresa.db");
    otra.gUsuario = QStringLiteral("beto");
    otra.OpenServerADODB(false, 3, QString(), false, false);
    QVERIFY(otra.gOpenFlag);
    // Closing the connection directly leaves gOpenFlag true; ReintentaConectar then reopens it
    // with the stored data.
    otra.gCnn.Close();
    otra.ReintentaConectar();  // "already closed" is passed over
    QVERIFY(otra.gOpenFlag);
    QCOMPARE(otra.gCnn.State(), int(adodb::adStateOpen));
    QVERIFY(prompt.shown.isEmpty());
    // With the next open forced to fail, the retry leaves gOpenFlag false and shows nothing.
    adodb::FaultInjection::failOpens(1);
    otra.ReintentaConectar();  // a link that cannot be made ends silently
    QVERIFY(!otra.gOpenFlag);
    QVERIFY(prompt.shown.isEmpty());
  }

  void maximumMinimumAndLastCode() {
    QCOMPARE(gDB().BuscaMaximo("MA_CUENTAS", "Codigo"), rt::Value(0.0));  // MAX over no rows is Null
    // The codes are stored as text; BuscaMaximo still returns the largest as the number 2105.
    ejecuta("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('110', 'Caja'), ('2105', 'Proveedores')");
    QCOMPARE(gDB().BuscaMaximo("MA_CUENTAS", "Codigo"), rt::Value(2105.0));
    // With rt::Value(7) passed, the largest description comes back as text, not as a number.
    QCOMPARE(gDB().BuscaMaximo("MA_CUENTAS", "Descripcion", rt::Value(7)), rt::Value(QStringLiteral("Proveedores")));
    QCOMPARE(gDB().BuscaMinimo("MA_CUENTAS", "Codigo"), rt::Value(110.0));
    // "Codigo < '2'" compares text, so only '110' is left.
    QCOMPARE(gDB().BuscaUltimoCodigo("MA_CUENTAS", "Codigo", 8, "Codigo < '2'"), rt::Value(110.0));
    // A Null type together with an empty condition throws VbError instead of returning a value.
    QVERIFY_THROWS_EXCEPTION(rt::VbError, gDB().BuscaMinimo("MA_CUENTAS", "Codigo", rt::Value(), QString()));
  }

  void failuresStayInTheErrorList() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    // A failing statement keeps its errors on gCnn and shows nothing.
    gDB().EjecutaConsultaSQL(QStringLiteral("INSERT INTO NO_EXISTE VALUES (1)"));
    QVERIFY(gDB().gCnn.errors().Count() >= 1);
    QVERIFY(prompt.shown.isEmpty());
    // Text that does not fit wrote nothing, and the truncation error is kept for the caller.
    ejecuta("CREATE TABLE CORTA (t varchar(3) CHECK (length(t) <= 3))");
    gDB().EjecutaConsultaSQL(QStringLiteral("INSERT INTO CORTA VALUES ('abcdef')"));
    QVERIFY(gDB().gCnn.errors().Count() >= 1);
    QCOMPARE(gDB().gCnn.errors().Item(0).NativeError, 8152);
    QCOMPARE(cuenta("CORTA"), 0);
    // A look-up on a table that does not exist asks the operator; Abort gives False.
    prompt.answer(rt::vbAbort);
    QVERIFY(!gDB().ExisteEnTabla(QStringLiteral("NO_EXISTE"), QStringLiteral("x")));
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown[0].title, QStringLiteral("Aviso al Operador"));
    QCOMPARE(prompt.shown[0].style, rt::vbAbortRetryIgnore + rt::vbCritical);
  }

  void articleMaximumSkipsZeroLedCodes() {
    // The schema's article view reads the articles table.
    ejecuta("INSERT INTO MA_ARTICULOS (IdArticulo) VALUES ('0999'), (' 50'), ('0010')");
    // On the article view, codes that start with a zero after trimming are skipped, which leaves
    // 50.
    QCOMPARE(gDB().BuscaMaximo("V_MA_ARTICULOS", "idarticulo"), rt::Value(50.0));
    QString condicion = QStringLiteral("idarticulo <> 'X'");
    QCOMPARE(gDB().BuscaMaximo("v_ma_articulos", "idarticulo", rt::Value(), &condicion), rt::Value(50.0));
    // A condition passed by pointer gets the skip clause appended, and the caller's string is
    // updated.
    QCOMPARE(condicion, QStringLiteral("idarticulo <> 'X' and substring(ltrim(idarticulo),1,1)<>'0'"));
    // On the table itself nothing is skipped, so '0999' gives 999.
    QCOMPARE(gDB().BuscaMaximo("MA_ARTICULOS", "idarticulo"), rt::Value(999.0));
  }

  void loginWindowStep() {
    DB_Dll otra;
    otra.gServidor = QStringLiteral("SRV01");
    int vistas = 0;
    setVentanaAcceso([&](DatosAcceso& d) {
      ++vistas;
      // The first request is cancelled, so the open with a ready string attempts nothing and keeps
      // that string. The second returns an Oracle login (plataforma 1), which adds "#" to the
      // server and sets the Oracle provider.
      if (vistas == 1) return false;  // cancelled
      d.conexion.server = QStringLiteral("ORA1");
      d.conexion.database = QStringLiteral("ventas");
      d.plataforma = 1;
      return true;
    });
    otra.OpenServerADODB(true, 3, QStringLiteral("Server=SQLITE;Database=empresa.db;"), true, false);
    QVERIFY(!otra.gOpenFlag);
    QCOMPARE(otra.gCnn.State(), int(adodb::adStateClosed));
    QCOMPARE(otra.gConnString, QStringLiteral("Server=SQLITE;Database=empresa.db;"));  // nothing was attempted
    otra.OpenServerADODB(true, 3, QString(), true, false);
    setVentanaAcceso({});
    QCOMPARE(vistas, 2);
    QCOMPARE(otra.gServidor, QStringLiteral("ORA1#"));
    QCOMPARE(otra.gProveedor, QStringLiteral("OraOLEDB.Oracle.1"));
    QVERIFY(otra.gConnString.startsWith(QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=ventas;")));
    QVERIFY(!otra.gOpenFlag);  // no such data source here: the failed open is not accepted
  }

  void adminMarkerIsRemovedOnExecution() {
    qint32 n = 0;
    QString sql = QStringLiteral("INSERT INTO @Admin_TA_MENU (Clave, Proceso, Nombre) VALUES ('M9', 'X', 'Y')");
    gDB().EjecutaConsultaSQL(sql, &n);
    // The marker is removed from the caller's text, and the affected row count comes back through
    // n.
    QCOMPARE(sql, QStringLiteral("INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('M9', 'X', 'Y')"));
    QCOMPARE(n, 1);
    QCOMPARE(gDB().gCnn.errors().Count(), 0);
    // Empties TA_MENU, because later tests count its rows from zero.
    gDB().EjecutaConsultaSQL(QStringLiteral("DELETE FROM TA_MENU"));
  }

  void toleratedErrorIsRecordedWithoutMessage() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    const qint64 erroresAntes = cuenta("AUX_ERR");
    bool hayError = false;
    qint32 nativo = 0;
    QString ejecutada, texto;
    // The second insert repeats the key and fails with native 2627. With these arguments no
    // message is shown, one row is added to AUX_ERR, and TA_MENU ends empty, so the first insert
    // is not kept either.
    GActualizarDatoScript({"INSERT INTO TA_MENU (Clave) VALUES ('M2')", "INSERT INTO TA_MENU (Clave) VALUES ('M2')"}, hayError, nativo,
                          true, false, ejecutada, texto, true);
    QVERIFY(hayError);
    QCOMPARE(nativo, 2627);
    QVERIFY(!texto.isEmpty());
    QVERIFY(prompt.shown.isEmpty());
    QCOMPARE(cuenta("AUX_ERR"), erroresAntes + 1);
    QCOMPARE(cuenta("TA_MENU"), 0);
  }

  void lostConnectionRetriedAfterYes() {
    // Seeds the row that the retried read must return.
    ejecuta("INSERT INTO TA_MENU (Clave, Nombre) VALUES ('M3', 'D''Alessio')");
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    prompt.answer(rt::vbYes);
    // A custom time-out, checked after reconnecting, to show it is restored on the new link.
    gDB().gCnn.setCommandTimeout(77);
    // Only statements naming TA_MENU lose the link, once.
    adodb::FaultInjection::failStatements(1, adodb::Fault{adodb::Fault::LostLink, {}}, QStringLiteral("TA_MENU"));
    adodb::FaultInjection::failOpens(2);  // the first reconnection and the one before the question fail
    adodb::Recordset rs;
    gDB().AbrirRecordset(QStringLiteral("SELECT * FROM TA_MENU"), rs);
    QCOMPARE(rs.State(), int(adodb::adStateOpen));
    QCOMPARE(rs.Fields("Clave").Value().toString(), QStringLiteral("M3"));
    QVERIFY(gDB().gOpenFlag);
    QCOMPARE(gDB().gCnn.CommandTimeout(), 77);
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown[0].title, QStringLiteral("AVISO AL OPERADOR"));
    // The lost-link question names the database and the server.
    QVERIFY(prompt.shown[0].text.contains(QStringLiteral("Se perdio la conexion con la base de datos empresa.db\r\n Servidor SQLITE")));
  }

  void lostConnectionEndsAfterNo() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    prompt.answer(rt::vbNo);
    int fin = -1;
    // The hook records the exit code in place of ending the process; the read then ends by
    // throwing ProgramEnded.
    rt::setExitHook([&](int code) { fin = code; });
    adodb::FaultInjection::failStatements(1, adodb::Fault{adodb::Fault::LostLink, {}}, QStringLiteral("TA_MENU"));
    adodb::FaultInjection::failOpens(2);
    adodb::Recordset rs;
    bool terminado = false;
    try {
      gDB().AbrirRecordset(QStringLiteral("SELECT * FROM TA_MENU"), rs);
    } catch (const rt::ProgramEnded&) {
      terminado = true;
    }
    rt::setExitHook({});
    QVERIFY(terminado);
    QCOMPARE(fin, 0);
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY(!gDB().gOpenFlag);
    gDB().ReintentaConectar();  // leave the connection usable for the tests after this one
    QVERIFY(gDB().gOpenFlag);
  }

  void serverDate() {
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    const QDateTime f = FechaServidor();
    // The server date must lie within two seconds of the local clock and be cut to whole seconds.
    QVERIFY(f >= antes && f <= QDateTime::currentDateTime().addSecs(2));
    QCOMPARE(f.time().msec(), 0);
  }

  // Date literals are written for the server in ISO 8601 and land in the stored form (the one bound
  // parameters and other writers store), so they compare with stored dates.
  void dateLiteralsRoundTrip() {
    // 29 February 2024 at 23:59:07.
    const QDateTime cuando(QDate(2024, 2, 29), QTime(23, 59, 7));
    const auto literal = [](const rt::Value& v) { return gDB().SQLValue(v).toString(); };
    ejecuta("CREATE TABLE T_FECHAS (F datetime)");
    // One row is stored from plain text and one from the SQLValue literal, and both must land in
    // the same stored form.
    ejecuta("INSERT INTO T_FECHAS (F) VALUES ('2024-02-29 23:59:07'), (" + literal(cuando) + ")");
    QCOMPARE(cuenta("T_FECHAS WHERE F = " + literal(cuando)), qint64(2));
    // The date-only literal counts as midnight, so both rows fall in the range that ends one
    // second after cuando.
    QCOMPARE(cuenta("T_FECHAS WHERE F > " + literal(QDate(2024, 2, 29)) + " AND F < " + literal(cuando.addSecs(1))), qint64(2));
    adodb::Recordset rs;
    rs.Open(QStringLiteral("SELECT DISTINCT F FROM T_FECHAS"), gDB().gCnn);
    // DISTINCT folds the two rows into one, which shows both rows hold the same value.
    QCOMPARE(rs.RecordCount(), qint64(1));
    QCOMPARE(rs.Fields(0).Value(), rt::Value(cuando));
    ejecuta("DROP TABLE T_FECHAS");
  }
};

QTEST_GUILESS_MAIN(TestDbDllSqlite)
#include "test_db_dll_sqlite.moc"
