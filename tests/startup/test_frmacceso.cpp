/*
 * Exercises the login window frmAcceso and the start-up path that shows it, using a temporary
 * program folder that holds an embedded company database and a BASES.TXT copied from a fixture
 * before each test. Some tests build the window directly and drive its boxes. Others install a
 * callback with frmAcceso::setAlMostrar, which acts on the window when PideAcceso,
 * InicializaSistema or OpenServerADODB shows it. A scripted prompt records every message box and
 * can hold answers given in advance. The exit hook is replaced so that ending the program throws
 * instead of leaving. The shared gDB() connection is closed and its login cleared around every
 * test.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "data/DB_Dll.h"
#include "db/Database.h"
#include "db/support/BaseDatos.h"
#include "platform/runtime/ExitHook.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/Utilidades.h"
#include "startup/InicializaSistema.h"
#include "startup/InstalaVentanaAcceso.h"
#include "startup/frmAcceso.h"
#include "startup/support/FuentesOdbc.h"
#include "support/TestSupport.h"

class TestFrmAcceso : public QObject {
  Q_OBJECT
  QTemporaryDir m_app;
  // Path of the BASES.TXT the window reads. init rewrites it from m_fixture, so a test that
  // appends to it or deletes it leaves the next test unaffected.
  QString m_bases;
  // Fixture bytes, read once. Registration tests compare the file after a click against these, to
  // show that nothing or exactly one line was added.
  QByteArray m_fixture;
  // Created in init and deleted in cleanup. While installed as the global prompt, every box is
  // recorded in shown instead of waiting for a user.
  rt::ScriptedPrompt* m_prompt = nullptr;

  // Returns the shared connection to the logged-out state. It closes the connection only when it
  // is open, then clears the open flag, server, database, user and password, so a test never
  // inherits a login.
  static void cierraDB() {
    DB_Dll& db = gDB();
    if (db.gCnn.State() == adodb::adStateOpen) db.gCnn.Close();
    db.gOpenFlag = false;
    db.gServidor.clear();
    db.gDBName.clear();
    db.gUsuario.clear();
    db.gUserPassWord.clear();
  }
  // Fills the boxes as a user would and presses a button.
  static void escribe(frmAcceso& w, const QString& servidor, const QString& base, const QString& usuario, const QString& clave) {
    // Only sets the text; each caller presses the button itself. Platform and port are left alone
    // because changing the server box can reset them.
    w.TxtServidor->setText(servidor);
    w.TxtDbName->setText(base);
    w.TxtUserId->setText(usuario);
    w.TxtUserPassword->setText(clave);
  }

 private slots:
  // Runs once before all tests. It aims the program and desktop folders at the temporary
  // directory, creates the company database that the SQLite entries name, and loads the fixture. A
  // missing fixture or a failed creation stops the run.
  void initTestCase() {
    QVERIFY(m_app.isValid());
    qputenv("ZEN_APP_DIR", m_app.path().toUtf8());
    qputenv("XDG_DESKTOP_DIR", m_app.filePath(QStringLiteral("Escritorio")).toUtf8());
    QString error;
    QVERIFY2(db::createDatabase(m_app.filePath(QStringLiteral("empresa.db")), db::Kind::Company, &error), qPrintable(error));
    m_bases = m_app.filePath(QStringLiteral("BASES.TXT"));
    m_fixture = testsupport::readFile(testsupport::fixture(QStringLiteral("startup/acceso/BASES.TXT")));
    QVERIFY(!m_fixture.isEmpty());
    InstalaVentanaAcceso();
    rt::setExitHook([](int) {});  // an ended program throws rt::ProgramEnded instead of leaving the test
  }

  // Before each test, BASES.TXT is rewritten to exactly the fixture, a fresh prompt with no
  // answers and no records is installed, and any open connection is closed.
  void init() {
    QFile::remove(m_bases);
    QFile f(m_bases);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(m_fixture);
    f.close();
    m_prompt = new rt::ScriptedPrompt;
    rt::setPrompt(m_prompt);
    cierraDB();
  }
  // The callback is cleared so the next window opens untouched. The prompt is uninstalled before
  // it is deleted, so the global never points at freed memory. Connections opened by start-up
  // tests are then closed.
  void cleanup() {
    frmAcceso::setAlMostrar({});
    rt::setPrompt(nullptr);
    delete m_prompt;
    m_prompt = nullptr;
    cierraDB();
  }

  // All five fixture records are listed, and the first is chosen on open. Choosing another record
  // fills the server, port and database, and empties the user and password typed for the previous
  // one, without showing any box.
  void la_lista_viene_del_archivo_y_elegir_llena_servidor_puerto_y_base() {
    frmAcceso w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Control de Acceso"));
    QCOMPARE(w.lstBases->count(), 5);
    QCOMPARE(w.lstBases->item(2)->text(), QStringLiteral("CAMPAÑA, SA / SRV2"));
    QCOMPARE(w.lstBases->currentRow(), 0);
    QCOMPARE(w.TxtServidor->text(), QStringLiteral("SRV1"));
    QCOMPARE(w.TxtPuerto->text(), QStringLiteral("1500"));
    QCOMPARE(w.TxtDbName->text(), QStringLiteral("Empresa1"));
    QCOMPARE(w.TxtUserId->text(), QString());
    QCOMPARE(w.TxtUserPassword->text(), QString());

    w.TxtUserId->setText(QStringLiteral("ana"));
    w.TxtUserPassword->setText(QStringLiteral("secreto"));
    // setCurrentRow triggers the same fill as a click. Row 1 is the embedded entry, with server
    // SQLITE and database demo.db.
    w.lstBases->setCurrentRow(1);
    QCOMPARE(w.TxtServidor->text(), QStringLiteral("SQLITE"));
    QCOMPARE(w.TxtPuerto->text(), QString());  // the embedded database has no port, nor the port of the record before it
    QCOMPARE(w.TxtDbName->text(), QStringLiteral("demo.db"));
    QCOMPARE(w.TxtUserId->text(), QString());
    QCOMPARE(w.TxtUserPassword->text(), QString());
    QVERIFY(m_prompt->shown.isEmpty());
  }

  // The platform and port shown are the chosen server's: the embedded database has neither (and its entry
  // is not a choice for another server), a name with "#" is Oracle's.
  void plataforma_y_puerto_del_servidor_elegido() {
    {
      // Scoped so that this window is destroyed before PideAcceso opens its own below. A second
      // window is refused while one is open.
      frmAcceso w;
      QCOMPARE(w.CboPlataformaDB->currentText(), QStringLiteral("SQL Server"));
      QCOMPARE(w.TxtPuerto->text(), QStringLiteral("1500"));
      w.lstBases->setCurrentRow(1);  // DEMO / SQLITE
      QCOMPARE(w.CboPlataformaDB->currentText(), QStringLiteral("Base local (SQLite)"));
      QVERIFY(!w.CboPlataformaDB->isEnabled());
      QCOMPARE(w.TxtPuerto->text(), QString());
      QVERIFY(!w.TxtPuerto->isEnabled());
      w.TxtServidor->setText(QStringLiteral("SRV9"));  // typed over: a server's defaults again
      QCOMPARE(w.CboPlataformaDB->currentText(), QStringLiteral("SQL Server"));
      // After a server is typed, only two platforms are offered, and the local-database choice
      // shown for the SQLite entry no longer appears.
      QCOMPARE(w.CboPlataformaDB->count(), 2);
      QVERIFY(w.CboPlataformaDB->isEnabled());
      QCOMPARE(w.TxtPuerto->text(), QStringLiteral("1433"));
      QVERIFY(w.TxtPuerto->isEnabled());
      w.lstBases->setCurrentRow(4);  // ORACLE / ORA1, server "#ora1"
      QCOMPARE(w.CboPlataformaDB->currentText(), QStringLiteral("ORACLE"));
    }

    // What goes back: the embedded database is no Oracle connection.
    frmAcceso::setAlMostrar([](frmAcceso& v) {
      v.TxtServidor->setText(QStringLiteral("sqlite"));
      v.TxtDbName->setText(QStringLiteral("empresa.db"));
      v.bcAceptar_Click();
    });
    DatosAcceso d;
    QVERIFY(frmAcceso::PideAcceso(d));
    QCOMPARE(d.plataforma, 0);
    QCOMPARE(d.conexion.server, QStringLiteral("sqlite"));
  }

  // Asked again after a failed connection, the window opens with the cursor in the box the failure points
  // at, its text selected to be typed over.
  void el_cursor_va_al_campo_que_fallo_data() {
    // Each row pairs the field that the failed connection blames with the objectName of the box
    // that must receive focus. With none named, the password is the expected box, because the
    // other values are all supplied here.
    QTest::addColumn<int>("corregir");
    QTest::addColumn<QString>("caja");
    QTest::newRow("nothing named: the first box to fill") << int(CampoAcceso::Ninguno) << "TxtUserPassword";
    QTest::newRow("server") << int(CampoAcceso::Servidor) << "TxtServidor";
    QTest::newRow("database") << int(CampoAcceso::BaseDatos) << "TxtDbName";
    QTest::newRow("user") << int(CampoAcceso::Usuario) << "TxtUserId";
    QTest::newRow("password") << int(CampoAcceso::Contrasena) << "TxtUserPassword";
  }
  void el_cursor_va_al_campo_que_fallo() {
    QFETCH(int, corregir);
    QFETCH(QString, caja);
    QString conFoco;
    bool todoElegido = false;
    // The callback reads focus and selection at the moment the window appears, then cancels, so
    // PideAcceso returns false. All four values are non-empty, so a full selection means the
    // selection starts at 0 and its length equals the text size.
    frmAcceso::setAlMostrar([&](frmAcceso& w) {
      auto* t = qobject_cast<QLineEdit*>(w.focusWidget());
      conFoco = t ? t->objectName() : QString();
      todoElegido = t && !t->text().isEmpty() && t->selectionStart() == 0 && t->selectionLength() == t->text().size();
      w.bcCancelar_Click();
    });
    DatosAcceso d;
    d.conexion.server = QStringLiteral("SQLITE");
    d.conexion.database = QStringLiteral("empresa.db");
    d.conexion.user = QStringLiteral("nadie");
    d.conexion.password = QStringLiteral("clave");
    d.corregir = CampoAcceso(corregir);
    QVERIFY(!frmAcceso::PideAcceso(d));
    QCOMPARE(conFoco, caja);
    QVERIFY(todoElegido);
  }

  // Tab moves from the server through port, database, user, password and platform to Aceptar. The
  // window must be shown and active before key clicks move focus.
  void teclas_tab_enter_y_escape() {
    frmAcceso w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.TxtServidor->setFocus();
    const QList<QWidget*> orden{w.TxtPuerto, w.TxtDbName, w.TxtUserId, w.TxtUserPassword, w.CboPlataformaDB, w.bcAceptar};
    for (QWidget* siguiente : orden) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), siguiente);
    }
    w.TxtUserPassword->setFocus();
    QTest::keyClick(w.TxtUserPassword, Qt::Key_Return);  // Enter accepts from any box
    // Aceptar is the window's result flag. Accepting hides the window rather than destroying it,
    // so w can still be inspected.
    QVERIFY(w.Aceptar);
    QVERIFY(w.isHidden());
  }

  // Without BASES.TXT the window still opens, with an empty list and empty boxes that show their
  // placeholder hints.
  void sin_archivo_la_lista_queda_vacia() {
    QFile::remove(m_bases);
    frmAcceso w;
    QCOMPARE(w.lstBases->count(), 0);
    QCOMPARE(w.TxtServidor->text(), QString());
    QCOMPARE(w.TxtServidor->placeholderText(), QStringLiteral("ingrese el nombre del servidor e instancia"));
    QCOMPARE(w.TxtUserId->placeholderText(), QStringLiteral("Ingrese el usuario"));
  }

  void registrar_agrega_una_linea_y_la_segunda_vez_ya_existe() {
    // The suite's ODBC set-up program, when present in the program folder, is started for the new connection.
    const QString odbc = m_app.filePath(QStringLiteral("QVConfigODBC"));
    const QString recibido = m_app.filePath(QStringLiteral("odbc_args.txt"));
    QFile script(odbc);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script writes its arguments to a temporary name and then renames the file, so the
    // polling QTRY_COMPARE below never reads a half-written file.
    script.write(
        "#!/bin/sh\nprintf '%s' \"$*\" > \"$(dirname \"$0\")/odbc_args.tmp\" && mv \"$(dirname \"$0\")/odbc_args.tmp\" "
        "\"$(dirname \"$0\")/odbc_args.txt\"\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    frmAcceso w;
    // The surrounding spaces in " sqlite " are trimmed before the server is stored, labelled and
    // passed to the ODBC script.
    escribe(w, QStringLiteral(" sqlite "), QStringLiteral("empresa.db"), QStringLiteral("ana"), QStringLiteral("secreto"));
    QTest::mouseClick(w.CmdRegistrar, Qt::LeftButton);
    QVERIFY2(m_prompt->shown.isEmpty(), m_prompt->shown.isEmpty() ? "" : qPrintable(m_prompt->shown.first().text));

    const QByteArray despues = testsupport::readFile(m_bases);
    QVERIFY(despues.startsWith(m_fixture));
    const QByteArray linea = despues.mid(m_fixture.size());
    QVERIFY(linea.endsWith("\r\n"));
    QCOMPARE(linea.count('\n'), 1);
    // With CRLF removed, the line splits into five fields: label, database, database again, the
    // encrypted database, and the trimmed server. For " sqlite " and empresa.db this gives
    // EMPRESA.DB / SQLITE, empresa.db, empresa.db, an encrypted text that decrypts to empresa.db,
    // and sqlite.
    const QList<QByteArray> c = linea.chopped(2).split(',');
    QCOMPARE(c.size(), 5);
    QCOMPARE(c[0], QByteArray("EMPRESA.DB / SQLITE"));
    QCOMPARE(c[1], QByteArray("empresa.db"));
    QCOMPARE(c[2], QByteArray("empresa.db"));
    QCOMPARE(gUtil().Desencripta(QString::fromLatin1(c[3])), QStringLiteral("empresa.db"));
    QCOMPARE(c[4], QByteArray("sqlite"));
    QVERIFY(!despues.contains("secreto"));

    // The list is rebuilt with the first entry chosen (not the new one, which is last), its boxes filled
    // and the user and password cleared; the shared connection is closed.
    QCOMPARE(w.lstBases->count(), 6);
    QCOMPARE(w.lstBases->item(5)->text(), QStringLiteral("EMPRESA.DB / SQLITE"));
    QCOMPARE(w.lstBases->currentRow(), 0);
    QCOMPARE(w.TxtServidor->text(), QStringLiteral("SRV1"));
    QCOMPARE(w.TxtDbName->text(), QStringLiteral("Empresa1"));
    QCOMPARE(w.TxtUserId->text(), QString());
    QCOMPARE(w.TxtUserPassword->text(), QString());
    // The connection that registration opened to check the login is closed again.
    QCOMPARE(gDB().gCnn.State(), int(adodb::adStateClosed));
    // The script runs asynchronously, so its output file is polled. It must carry only the server
    // and the database, with no user or password.
    QTRY_COMPARE(testsupport::readFile(recibido), QByteArray("Server=sqlite;DB=empresa.db;"));
    QFile::remove(odbc);

    // Same name whatever the case and port.
    escribe(w, QStringLiteral("SQLite:1433"), QStringLiteral("EMPRESA.db"), QStringLiteral("ana"), QStringLiteral("secreto"));
    QTest::mouseClick(w.CmdRegistrar, Qt::LeftButton);
    QCOMPARE(m_prompt->shown.size(), 1);
    QCOMPARE(m_prompt->shown[0].text, QStringLiteral("La conexion que intenta registrar ya existe "));
    QCOMPARE(m_prompt->shown[0].title, QStringLiteral("Atencion"));
    QCOMPARE(m_prompt->shown[0].style, int(rt::vbInformation));
    QCOMPARE(testsupport::readFile(m_bases), despues);
  }

  // ExisteBaseDeDatos connects with the arguments passed to it, not with the boxes. It returns
  // true for the existing file and false for a missing one, shows no box, and leaves the shared
  // connection closed even though gOpenFlag was set.
  void la_prueba_de_conexion_usa_lo_escrito_y_deja_la_conexion_compartida() {
    frmAcceso w;
    gDB().gOpenFlag = true;  // as while the window is shown from a connect request: flag set, nothing open
    QVERIFY(w.ExisteBaseDeDatos(QStringLiteral("SQLITE"), QStringLiteral("empresa.db"), QStringLiteral("ana"), QStringLiteral("x")));
    QVERIFY(!w.ExisteBaseDeDatos(QStringLiteral("SQLITE"), QStringLiteral("no_existe.db"), QStringLiteral("ana"), QStringLiteral("x")));
    QCOMPARE(gDB().gCnn.State(), int(adodb::adStateClosed));
    QVERIFY(m_prompt->shown.isEmpty());
  }

  void registrar_sin_conexion_avisa_y_no_graba_data() {
    QTest::addColumn<int>("respuesta");
    // The answer given in advance goes to the data layer's connection-error box. The registration
    // ends after it, whichever answer is given.
    QTest::newRow("no reintenta") << int(rt::vbNo);
    // Retrying would open a second login window over this one: refused, so the attempt ends.
    QTest::newRow("reintenta") << int(rt::vbYes);
  }
  void registrar_sin_conexion_avisa_y_no_graba() {
    QFETCH(int, respuesta);
    frmAcceso w;
    escribe(w, QStringLiteral("SQLITE"), QStringLiteral("no_existe.db"), QStringLiteral("ana"), QStringLiteral("x"));
    m_prompt->answer(respuesta);  // the data layer's connection error box
    QTest::mouseClick(w.CmdRegistrar, Qt::LeftButton);
    // Two boxes appear in order: the data layer's error, then the window's notice naming the
    // server in capitals.
    QCOMPARE(m_prompt->shown.size(), 2);
    QCOMPARE(m_prompt->shown.first().title, QStringLiteral(" Error de Conexion a Base de Datos"));
    QCOMPARE(m_prompt->shown.last().text,
             QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR SQLITE VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"));
    QCOMPARE(m_prompt->shown.last().title, QStringLiteral("AVISO AL OPERADOR"));
    // The password is x, so the check looks for "x;" as it would appear in a connection string,
    // since a bare x matches ordinary words.
    for (const auto& s : m_prompt->shown) QVERIFY(!s.text.contains(QStringLiteral("x;")));
    QCOMPARE(testsupport::readFile(m_bases), m_fixture);
    // A failed check must not create an empty no_existe.db as a side effect.
    QVERIFY(!QFile::exists(m_app.filePath(QStringLiteral("no_existe.db"))));
  }

  // Each row puts a comma or a newline in one field, and palabra is the word the refusal box must
  // contain. A comma would split the record's comma-separated fields, and a newline would break
  // one record per line.
  void registrar_rechaza_coma_y_salto_de_linea_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("palabra");
    QTest::newRow("coma en la base") << "SQLITE"
                                     << "empresa,db"
                                     << "coma";
    QTest::newRow("coma en el servidor") << "SQL,ITE"
                                         << "empresa.db"
                                         << "coma";
    QTest::newRow("salto en la base") << "SQLITE"
                                      << "empresa\ndb"
                                      << "salto de linea";
  }
  void registrar_rechaza_coma_y_salto_de_linea() {
    QFETCH(QString, servidor);
    QFETCH(QString, base);
    QFETCH(QString, palabra);
    frmAcceso w;
    escribe(w, servidor, base, QStringLiteral("ana"), QStringLiteral("x"));
    // The refusal comes before any connection is tried, so there is exactly one box and the file
    // is unchanged.
    QTest::mouseClick(w.CmdRegistrar, Qt::LeftButton);
    QCOMPARE(m_prompt->shown.size(), 1);
    QVERIFY2(m_prompt->shown[0].text.contains(palabra), qPrintable(m_prompt->shown[0].text));
    QCOMPARE(testsupport::readFile(m_bases), m_fixture);
  }

  void inicio_sin_servidor_muestra_la_ventana_y_abre_la_conexion_elegida() {
    int mostrada = 0;
    // With no @Server in the launch string, InicializaSistema shows the window exactly once,
    // counted by mostrada. The click is queued with a zero-delay timer so that it runs after this
    // callback returns, once events are processed again.
    frmAcceso::setAlMostrar([&](frmAcceso& w) {
      ++mostrada;
      QCOMPARE(w.TxtUserId->text(), QStringLiteral("ana"));     // the launch string's values are shown
      QCOMPARE(w.TxtServidor->text(), QStringLiteral("SRV1"));  // none named: the first record stays
      w.lstBases->setCurrentRow(1);                             // DEMO / SQLITE
      w.TxtDbName->setText(QStringLiteral("empresa.db"));
      w.TxtUserId->setText(QStringLiteral("ana"));
      w.TxtUserPassword->setText(QStringLiteral("x"));
      QTimer::singleShot(0, &w, [&w] { QTest::mouseClick(w.bcAceptar, Qt::LeftButton); });
    });
    QString cadena;
    // The empty @DbName and @Password leave those boxes empty, while the @Usuario value is shown
    // in the user box.
    InicializaSistema(false, QStringLiteral("@DbName=;@Usuario=ana;@Password=;"), cadena);
    QCOMPARE(mostrada, 1);
    DB_Dll& db = gDB();
    QVERIFY(db.gOpenFlag);
    QCOMPARE(db.gCnn.State(), int(adodb::adStateOpen));
    QCOMPARE(db.gServidor, QStringLiteral("SQLITE"));
    QCOMPARE(db.gDBName, QStringLiteral("empresa.db"));
    QCOMPARE(db.gUsuario, QStringLiteral("ana"));
    QCOMPARE(db.gUserPassWord, QStringLiteral("x"));
    // The connection is the real file: its schema answers.
    QVERIFY(db.ExisteTablaDB(QStringLiteral("TA_USUARIOS")));
  }

  // Through a data source of the SQLite ODBC driver, which reads no braces, a password that spells keywords
  // of its own (braced or not) opens neither another database nor a library of its choosing: the start-up
  // opens the data source's file, and the library that marks its loading is never loaded.
  void la_clave_no_agrega_palabras_a_la_fuente_odbc_data() {
    QTest::addColumn<QString>("forma");  // of the password; %1: another company database, %2: the library
    QTest::newRow("another database") << "x};Database=%1;{";
    QTest::newRow("a library") << "x};LoadExt=%2;{";
    QTest::newRow("both, unbraced") << "x;Database=%1;LoadExt=%2";
  }
  // Writes ODBC data sources that point at empresa.db, creates a second company database named
  // otra.db, and forms the password from the row's pattern. Start-up must open the shared
  // connection, keep the password unchanged, add one access row to empresa.db and none to otra.db,
  // and the marker library must never create its file.
  void la_clave_no_agrega_palabras_a_la_fuente_odbc() {
    QFETCH(QString, forma);
    QTemporaryDir odbc;
    const QString empresa = m_app.filePath(QStringLiteral("empresa.db")), otra = odbc.filePath(QStringLiteral("otra.db"));
    QString error;
    QVERIFY2(db::createDatabase(otra, db::Kind::Company, &error), qPrintable(error));
    const QString ini = escribeFuentesOdbc(odbc.path(), empresa);
    QVERIFY(!ini.isEmpty());
    const QString biblioteca = qEnvironmentVariable("ZEN_BINARY_DIR") + QStringLiteral("/tests/startup/startup_marca_de_carga.so");
    QVERIFY2(QFileInfo::exists(biblioteca), qPrintable(biblioteca));
    const QString marca = odbc.filePath(QStringLiteral("cargada"));
    const QString clave = QString(forma).replace(QLatin1String("%1"), otra).replace(QLatin1String("%2"), biblioteca);
    // ODBCINI and ODBCSYSINI point the ODBC driver manager at the sources just written. The scope
    // guard unsets all three variables when the test leaves, even after a failed check.
    qputenv("ODBCINI", ini.toUtf8());
    qputenv("ODBCSYSINI", odbc.path().toUtf8());
    qputenv("ZEN_MARCA_DE_CARGA", marca.toUtf8());
    const auto entorno = qScopeGuard([] {
      for (const char* v : {"ODBCINI", "ODBCSYSINI", "ZEN_MARCA_DE_CARGA"}) qunsetenv(v);
    });
    // Counts the rows in Control_Acceso of a database file. Each successful start-up login adds
    // one row.
    const auto accesos = [](const QString& archivo) {
      return BaseDatos::consulta(archivo, QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")).value(0).value(0).toInt();
    };
    const int antes = accesos(empresa);

    frmAcceso::setAlMostrar([&](frmAcceso& w) {
      // Only the password differs from what the launch string names, so any change in which
      // database opens can come only from the password.
      escribe(w, QStringLiteral("ORA#"), QStringLiteral("ZENODBC"), QStringLiteral("ana"), clave);
      QTimer::singleShot(0, &w, [&w] { QTest::mouseClick(w.bcAceptar, Qt::LeftButton); });
    });
    QString cadena;
    InicializaSistema(false, QStringLiteral("@Server=ORA#;@DbName=ZENODBC;@Usuario=;@Password=;"), cadena);
    QVERIFY2(!QFileInfo::exists(marca), "the driver loaded the library the password named");
    QVERIFY2(m_prompt->shown.isEmpty(), qPrintable(m_prompt->shown.value(0).text));
    QCOMPARE(gDB().gCnn.State(), int(adodb::adStateOpen));
    QCOMPARE(gDB().gUserPassWord, clave);
    QCOMPARE(accesos(empresa), antes + 1);
    QCOMPARE(accesos(otra), 0);
  }

  void cancelar_no_conecta() {
    // Escape cancels the window. OpenServerADODB, called with no server set, shows it, and after
    // the cancel leaves gOpenFlag false and the connection closed.
    frmAcceso::setAlMostrar([](frmAcceso& w) { QTimer::singleShot(0, &w, [&w] { QTest::keyClick(&w, Qt::Key_Escape); }); });
    gDB().gServidor.clear();
    gDB().gDBName = QStringLiteral("empresa.db");
    gDB().OpenServerADODB(true, 3, QString(), true, true);
    QVERIFY(!gDB().gOpenFlag);
    QCOMPARE(gDB().gCnn.State(), int(adodb::adStateClosed));
  }

  void nunca_dos_ventanas_a_la_vez_y_los_marcadores_no_son_valores() {
    bool segunda = true;
    frmAcceso::setAlMostrar([&](frmAcceso& w) {
      // Abierta is true while this window is open, and a second PideAcceso returns false at once
      // without opening another window.
      QVERIFY(frmAcceso::Abierta());
      DatosAcceso otra;
      segunda = frmAcceso::PideAcceso(otra);  // refused at once while this one is open
      w.TxtServidor->setText(QStringLiteral("SQLITE"));
      // Text equal to the placeholder hint is returned as an empty database, as are the cleared
      // user and password boxes. plataforma comes back as 0 for SQLITE.
      w.TxtDbName->setText(QStringLiteral("ingrese el nombre de la base de datos"));  // the placeholder itself
      w.TxtUserId->clear();
      w.TxtUserPassword->clear();
      w.bcAceptar_Click();
    });
    DatosAcceso d;
    QVERIFY(frmAcceso::PideAcceso(d));
    QVERIFY(!segunda);
    QVERIFY(!frmAcceso::Abierta());
    QCOMPARE(d.conexion.server, QStringLiteral("SQLITE"));
    QCOMPARE(d.conexion.database, QString());
    QCOMPARE(d.conexion.user, QString());
    QCOMPARE(d.conexion.password, QString());
    QCOMPARE(d.plataforma, 0);
  }

  void puerto_aparte_va_con_el_servidor() {
    frmAcceso::setAlMostrar([](frmAcceso& w) {
      // The platform choice and the typed server OTRO are replaced when record 0 is chosen. The
      // double click accepts, and the server returns joined with its port as SRV1:1500, with
      // plataforma 1.
      w.CboPlataformaDB->setCurrentIndex(1);
      w.TxtServidor->setText(QStringLiteral("OTRO"));
      QTimer::singleShot(0, &w, [&w] {  // a double click on the first record chooses it and accepts
        QWidget* vista = w.lstBases->viewport();
        const QPoint centro = w.lstBases->visualItemRect(w.lstBases->item(0)).center();
        // The single click selects row 0 first, as a user's first click would, before the double
        // click accepts it.
        QTest::mouseClick(vista, Qt::LeftButton, {}, centro);
        QTest::mouseDClick(vista, Qt::LeftButton, {}, centro);
      });
    });
    DatosAcceso d;
    QVERIFY(frmAcceso::PideAcceso(d));
    QCOMPARE(d.conexion.server, QStringLiteral("SRV1:1500"));
    QCOMPARE(d.conexion.database, QStringLiteral("Empresa1"));
    QCOMPARE(d.plataforma, 1);
  }

  // A server name typed on through "SQLITE" keeps the port and the platform the clerk chose.
  void servidor_que_pasa_por_sqlite_conserva_puerto_y_plataforma() {
    // Typing SQLITESRV key by key passes through SQLITE. The port 1521 and platform 1 set
    // beforehand must survive, giving SQLITESRV:1521.
    frmAcceso::setAlMostrar([](frmAcceso& w) {
      w.TxtServidor->clear();
      w.TxtPuerto->setText(QStringLiteral("1521"));
      w.CboPlataformaDB->setCurrentIndex(1);
      QTest::keyClicks(w.TxtServidor, QStringLiteral("SQLITESRV"));
      w.bcAceptar_Click();
    });
    DatosAcceso d;
    QVERIFY(frmAcceso::PideAcceso(d));
    QCOMPARE(d.conexion.server, QStringLiteral("SQLITESRV:1521"));
    QCOMPARE(d.plataforma, 1);
  }

  // A new user reads how the local database is reached, and the server box shows its whole placeholder.
  void base_local_explicada_y_servidor_legible() {
    frmAcceso w;
    w.TxtServidor->clear();
    // Shown so that the label's visibility and the box's laid-out width are real. The placeholder
    // must fit with 8 pixels to spare.
    w.show();
    const auto* ayuda = w.findChild<QLabel*>(QStringLiteral("LblBaseLocal"));
    QVERIFY(ayuda && ayuda->isVisible());
    QVERIFY(ayuda->text().contains(QStringLiteral("SQLITE")));
    const QString marcador = w.TxtServidor->placeholderText();
    QVERIFY(!marcador.isEmpty());
    QVERIFY(w.TxtServidor->contentsRect().width() - 8 >= w.TxtServidor->fontMetrics().horizontalAdvance(marcador));
  }

  // The command-line button writes an executable .desktop file into the folder named by
  // XDG_DESKTOP_DIR, without any box. Its Exec line carries the first record's server with port
  // and its database, and runs this binary through /usr/bin/env with ZEN_APP_DIR set. Neither the
  // password nor the user is written.
  void acceso_directo_en_el_escritorio_sin_clave() {
    frmAcceso w;  // the first record is chosen: SRV1, 1500, Empresa1
    w.TxtUserId->setText(QStringLiteral("ana"));
    w.TxtUserPassword->setText(QStringLiteral("secreto"));
    QTest::mouseClick(w.CmdLineaComando, Qt::LeftButton);
    QVERIFY(m_prompt->shown.isEmpty());
    const QString ruta = w.ultimoAccesoDirecto();
    QCOMPARE(QFileInfo(ruta).absolutePath(), m_app.filePath(QStringLiteral("Escritorio")));
    QVERIFY(ruta.endsWith(QStringLiteral(".desktop")));
    QVERIFY(QFileInfo(ruta).isExecutable());
    const QString texto = QString::fromUtf8(testsupport::readFile(ruta));
    QVERIFY(texto.startsWith(QStringLiteral("[Desktop Entry]\n")));
    QVERIFY(texto.contains(QStringLiteral("\nType=Application\n")));
    // Exec is the text after the first "\nExec=" up to the next newline.
    const QString exec = texto.section(QStringLiteral("\nExec="), 1).section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(exec.contains(QStringLiteral("@Server=SRV1:1500;")), qPrintable(exec));
    QVERIFY2(exec.contains(QStringLiteral("@DbName=Empresa1;")), qPrintable(exec));
    QVERIFY(exec.contains(QCoreApplication::applicationFilePath()));
    // The program folder is not the executable's: the shortcut names it.
    QVERIFY2(exec.startsWith(QStringLiteral("/usr/bin/env \"ZEN_APP_DIR=") + QDir(m_app.path()).absolutePath() + QStringLiteral("\" ")),
             qPrintable(exec));
    // Path sets the working folder to the program folder, which differs from the folder holding
    // the executable.
    QVERIFY(texto.contains(QStringLiteral("\nPath=") + QDir(m_app.path()).absolutePath() + u'\n'));
    QVERIFY(!texto.contains(QStringLiteral("secreto")));
    QVERIFY(!texto.contains(QStringLiteral("@Usuario=ana")));
  }
};

// QTEST_MAIN creates a QApplication, which the widget tests here need.
QTEST_MAIN(TestFrmAcceso)
#include "test_frmacceso.moc"
