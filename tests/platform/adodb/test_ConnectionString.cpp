/*
 * Checks how a login, given as a string or as separate data, becomes a ConnectionTarget. It covers
 * the driver string or data-source call the login yields, which logins are refused, the string
 * reported without the password, and how passwords are masked in driver messages. The data-driven
 * rows resolve a string with optional user and password overrides, render the result through
 * alDriver and compare it with the expected driver text, reported string and provider. Other tests
 * cover odbcValue quoting, the keyword parser, the SQLite file lookup under ZEN_APP_DIR, and the
 * round trip from ConnectionData through describeConnection back to resolveConnectionString.
 */
#include <QtTest>

#include "platform/adodb/ConnectionTarget.h"

using namespace adodb;

namespace {

// How the driver is given the login: "SQLConnect(data source, user, password)" by data source, "refused: why",
// or the driver's string.
QString alDriver(const ConnectionTarget& t) {
  // The refusal is checked first, so a refused target prints only its reason whatever its other
  // fields hold; in the refused rows that reason is the whole expected text.
  if (!t.refusal.isEmpty()) return QStringLiteral("refused: ") + t.refusal;
  // Values are shown as the call receives them, unquoted: "DSN=Contable;UID=a;PWD={b;c}" renders
  // as "SQLConnect(Contable, a, b;c)", because parsing removed the braces.
  if (t.byDataSource) return QStringLiteral("SQLConnect(%1, %2, %3)").arg(t.dataSource, t.user, t.password);
  return t.odbcString;
}

}  // namespace

// Every resolves_data row expects Kind::Odbc; the SQLite and data-based routes are tested
// separately below.
class TestConnectionString : public QObject {
  Q_OBJECT
 private slots:
  // The user and password columns are the overrides passed to resolveConnectionString, and an
  // empty one means none. The odbc column is what alDriver renders.
  void resolves_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("odbc");
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QString>("provider");
    // "srv01:1433" is split into Server=srv01 and Port=1433, and "Database =EMPRESA" is read
    // despite the blank. Connect Timeout stays in the reported string but does not reach the
    // FreeTDS string. Pwd is dropped from the reported string, which gains a closing ";".
    QTest::newRow("sql server with port")
        << "PROVIDER=SQLOLEDB;Server=srv01:1433;Database =EMPRESA;UId=sa;Pwd=clave;Connect Timeout=5"
        << ""
        << ""
        << "Driver={FreeTDS};Server=srv01;Port=1433;Database=EMPRESA;UID=sa;PWD=clave;ClientCharset=UTF-8;"
        << "PROVIDER=SQLOLEDB;Server=srv01:1433;Database =EMPRESA;UId=sa;Connect Timeout=5;"
        << "SQLOLEDB";
    // The comma form of the port is split the same way, and the instance name after the backslash
    // stays part of Server.
    QTest::newRow("instance name, comma port")
        << "PROVIDER=SQLOLEDB;Server=srv\\KESMIRA,1500;Database =E;UId=u;Pwd=p;"
        << ""
        << ""
        << "Driver={FreeTDS};Server=srv\\KESMIRA;Port=1500;Database=E;UID=u;PWD=p;ClientCharset=UTF-8;"
        << "PROVIDER=SQLOLEDB;Server=srv\\KESMIRA,1500;Database =E;UId=u;"
        << "SQLOLEDB";
    // A braced value may hold ";", "=" and an opening brace; it reaches FreeTDS braced exactly as
    // given.
    QTest::newRow("password with ; and =") << "PROVIDER=SQLOLEDB;Server=h;Database =E;UId=u;Pwd={a;b=c{d};"
                                           << ""
                                           << ""
                                           << "Driver={FreeTDS};Server=h;Database=E;UID=u;PWD={a;b=c{d};ClientCharset=UTF-8;"
                                           << "PROVIDER=SQLOLEDB;Server=h;Database =E;UId=u;"
                                           << "SQLOLEDB";
    // FreeTDS ends a braced value at its first "}": "PWD={a}};Port=1;{}" would connect to port 1.
    const QString sinLlave = QStringLiteral(
        "refused: %1 lleva \"}\", que el controlador de SQL Server (FreeTDS) no lee dentro de un valor: no se abre la conexión");
    // "{a}}" reads as "a}", because a doubled brace stands for one, so the password holds a "}"
    // and the open is refused; the reported string still omits Pwd.
    QTest::newRow("password with }") << "PROVIDER=SQLOLEDB;Server=h;Database =E;UId=u;Pwd={a}};Port=1;{};"
                                     << ""
                                     << "" << sinLlave.arg("La contraseña") << "PROVIDER=SQLOLEDB;Server=h;Database =E;UId=u;"
                                     << "SQLOLEDB";
    // A database holding "}" is refused the same way, but the reported string keeps the Database
    // value as given, since only Pwd is dropped.
    QTest::newRow("database with }") << "PROVIDER=SQLOLEDB;Server=h;Database ={E}};Port=1;{};UId=u;Pwd=p;"
                                     << ""
                                     << "" << sinLlave.arg("La base de datos")
                                     << "PROVIDER=SQLOLEDB;Server=h;Database ={E}};Port=1;{};UId=u;"
                                     << "SQLOLEDB";
    // The open arguments replace UId and Pwd in the driver string, and the ";" in the password
    // makes it braced, so "DSN=evil" stays inside the value. The reported string keeps the
    // string's own UId=u.
    QTest::newRow("open arguments override") << "PROVIDER=SQLOLEDB;Server=h;Database =E;UId=u;Pwd=p;"
                                             << "otro"
                                             << "x;DSN=evil"
                                             << "Driver={FreeTDS};Server=h;Database=E;UID=otro;PWD={x;DSN=evil};ClientCharset=UTF-8;"
                                             << "PROVIDER=SQLOLEDB;Server=h;Database =E;UId=u;"
                                             << "SQLOLEDB";
    // An empty Database leaves the keyword out of the driver string altogether, while the reported
    // string keeps "Database =;".
    QTest::newRow("no database: the login's default one on the server")
        << "PROVIDER=SQLOLEDB;Server=srv01;Database =;UId=sa;Pwd=clave;"
        << ""
        << ""
        << "Driver={FreeTDS};Server=srv01;UID=sa;PWD=clave;ClientCharset=UTF-8;"
        << "PROVIDER=SQLOLEDB;Server=srv01;Database =;UId=sa;"
        << "SQLOLEDB";
    // An Oracle provider goes by data source, using Data Source as the name; the provider is kept
    // with its version suffix.
    QTest::newRow("oracle by provider") << "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=scott;Password=tiger;"
                                        << ""
                                        << ""
                                        << "SQLConnect(ORCL, scott, tiger)"
                                        << "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=scott;"
                                        << "OraOLEDB.Oracle.1";
    // A "#" in Server sends the login by data source even though the provider is SQLOLEDB, and
    // "Data Source = XE" reads as XE.
    QTest::newRow("oracle by #") << "PROVIDER=SQLOLEDB;Server=#ora;Data Source = XE;UId=a;Pwd=b;"
                                 << ""
                                 << ""
                                 << "SQLConnect(XE, a, b)"
                                 << "PROVIDER=SQLOLEDB;Server=#ora;Data Source = XE;UId=a;"
                                 << "SQLOLEDB";
    // A DSN string goes by data source, and MSDASQL is reported as the provider when the string
    // names none.
    QTest::newRow("a data source by name") << "DSN=Contable;UID=a;PWD={b;c}"
                                           << ""
                                           << ""
                                           << "SQLConnect(Contable, a, b;c)"
                                           << "DSN=Contable;UID=a;"
                                           << "MSDASQL";
    // Overrides reach SQLConnect as separate arguments, so a password full of braces and ";" is
    // passed unchanged and needs no quoting.
    QTest::newRow("a data source, overrides beside it") << "DSN=Contable;UID=a;"
                                                        << "c"
                                                        << "x};LoadExt=/tmp/y.so;{"
                                                        << "SQLConnect(Contable, c, x};LoadExt=/tmp/y.so;{)"
                                                        << "DSN=Contable;UID=a;"
                                                        << "MSDASQL";
    // A plain ODBC string passes through with its keywords in their order, gaining a closing ";".
    // Only PWD is dropped from the reported string.
    QTest::newRow("odbc passes through") << "DSN=Contable;Timeout=5;UID=a;PWD=b"
                                         << ""
                                         << ""
                                         << "DSN=Contable;Timeout=5;UID=a;PWD=b;"
                                         << "DSN=Contable;Timeout=5;UID=a;"
                                         << "MSDASQL";
    // Overrides replace uid and pwd in place, written as UID and PWD.
    QTest::newRow("odbc with override") << "Driver={X};Server=h;uid=a;pwd=b;"
                                        << "c"
                                        << "d"
                                        << "Driver={X};Server=h;UID=c;PWD=d;"
                                        << "Driver={X};Server=h;uid=a;"
                                        << "MSDASQL";
    // A driver the caller names may read no braces: an override that would need them is refused.
    QTest::newRow("odbc with an override it cannot hold")
        << "Driver={X};Server=h;uid=a;pwd=b;"
        << "c"
        << "d;e"
        << "refused: La contraseña lleva \";\", que el controlador ODBC de la conexión no lee dentro de un valor: no se abre la conexión"
        << "Driver={X};Server=h;uid=a;"
        << "MSDASQL";
  }
  // After comparing the rendering, the built driver string is parsed again to prove the password
  // survived its quoting.
  void resolves() {
    QFETCH(QString, given);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, odbc);
    QFETCH(QString, reported);
    QFETCH(QString, provider);
    const ConnectionTarget t = resolveConnectionString(given, user, password);
    QCOMPARE(t.kind, ConnectionTarget::Kind::Odbc);
    QCOMPARE(alDriver(t), odbc);
    QCOMPARE(t.reportedString, reported);
    QCOMPARE(t.provider, provider);
    // Refused targets have no string, and data-source targets carry the password as an argument,
    // so the read-back applies only to built strings.
    if (!t.refusal.isEmpty() || t.byDataSource) return;
    // the quoted ODBC string reads back to the same password and adds no keyword
    const auto kv = parseConnectionString(t.odbcString);
    // The expected password is the override if one was given, else the string's pwd, else its
    // password keyword. For "open arguments override" it is "x;DSN=evil", read back from
    // PWD={x;DSN=evil}.
    const QString expectedPassword =
        !password.isEmpty()
            ? password
            : parseConnectionString(given).value(QStringLiteral("pwd"), parseConnectionString(given).value(QStringLiteral("password")));
    QCOMPARE(kv.value(QStringLiteral("pwd")), expectedPassword);
    // DSN and Driver together would mean a value had leaked out as a keyword of its own.
    QVERIFY(!(kv.contains(QStringLiteral("dsn")) && kv.contains(QStringLiteral("driver"))));
  }

  // A value is braced only where a reader needs it: the SQLite ODBC driver reads no braces. Braced or
  // not, it reads back whole and adds no keyword.
  void bracesOnlyWhereNeeded_data() {
    // value is the raw password and written is what odbcValue must produce for it.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "ZENODBC"
                           << "ZENODBC";
    QTest::newRow("=") << "a=b"
                       << "a=b";
    // An unbraced ";" would end the value and let "UID=evil" stand as a keyword.
    QTest::newRow(";") << "a;UID=evil"
                       << "{a;UID=evil}";
    // A leading "{" would open a braced value, so the whole value is braced and the inner "{" is
    // kept as it is.
    QTest::newRow("{") << "{a"
                       << "{{a}";
    // Inside braces a "}" is doubled: "a};UID=evil" becomes "{a}};UID=evil}".
    QTest::newRow("}") << "a};UID=evil"
                       << "{a}};UID=evil}";
    // Blanks at the edges would be trimmed by the parser, so they are kept by bracing.
    QTest::newRow("leading blank") << " a"
                                   << "{ a}";
    QTest::newRow("trailing blank") << "a "
                                    << "{a }";
    // A leading double quote would start a quoted value, as keywordsIgnoreCaseAndBlanks shows, so
    // the value is braced.
    QTest::newRow("leading quote") << "\"a"
                                   << "{\"a}";
    // The empty value stays empty, and "PWD=;" reads back as an empty password.
    QTest::newRow("empty") << ""
                           << "";
  }
  void bracesOnlyWhereNeeded() {
    QFETCH(QString, value);
    QFETCH(QString, written);
    QCOMPARE(odbcValue(value), written);
    // The value is placed between two keywords, so a value that ended early or late would change
    // pwd, uid or dsn. A count of exactly 3 proves no extra keyword appeared.
    const auto kv = parseConnectionString(QStringLiteral("DSN=d;PWD=") + odbcValue(value) + QStringLiteral(";UID=u;"));
    QCOMPARE(kv.value(QStringLiteral("pwd")), value);
    QCOMPARE(kv.value(QStringLiteral("uid")), QStringLiteral("u"));
    QCOMPARE(kv.value(QStringLiteral("dsn")), QStringLiteral("d"));
    QCOMPARE(kv.size(), 3);
  }

  void keywordsIgnoreCaseAndBlanks() {
    // Keywords are looked up lowercased, blanks around keywords and values are trimmed, and the
    // blank run inside "data   source" reads as one. A double-quoted value may hold ";", and a
    // doubled quote stands for one: "q;""x" reads as q;"x.
    const auto kv = parseConnectionString(QStringLiteral(" PROVIDER = SQLOLEDB ;Database =  E1 ; data   source=ds;PWD=\"q;\"\"x\""));
    QCOMPARE(kv.value(QStringLiteral("provider")), QStringLiteral("SQLOLEDB"));
    QCOMPARE(kv.value(QStringLiteral("database")), QStringLiteral("E1"));
    QCOMPARE(kv.value(QStringLiteral("data source")), QStringLiteral("ds"));
    QCOMPARE(kv.value(QStringLiteral("pwd")), QStringLiteral("q;\"x"));
  }

  // ZEN_APP_DIR points the file lookup at a fresh temporary folder, and the empty file is given a
  // mixed-case name.
  void sqliteFileIsFoundInTheProgramFolder() {
    QTemporaryDir dir;
    qputenv("ZEN_APP_DIR", dir.path().toUtf8());
    QFile f(dir.path() + QStringLiteral("/Empresa.DB"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const ConnectionTarget t =
        resolveConnectionString(QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =empresa.db;UId=sa;Pwd=;"), {}, {});
    QCOMPARE(t.kind, ConnectionTarget::Kind::Sqlite);
    QCOMPARE(t.sqliteFile, dir.path() + QStringLiteral("/Empresa.DB"));  // letter case of the file ignored
    // Neither a provider nor the ".db" extension is needed: "EMPRESA" still finds Empresa.DB.
    const ConnectionTarget noExt = resolveConnectionString(QStringLiteral("Server=SQLITE;Database =EMPRESA"), {}, {});
    QCOMPARE(noExt.sqliteFile, dir.path() + QStringLiteral("/Empresa.DB"));
    // No database named: the embedded server's default one, which start-up sets from the program configuration.
    const QString sinBase = QStringLiteral("PROVIDER=SQLOLEDB;Server=SQLITE;Database =;UId=sa;Pwd=;");
    // With no database named, the default "demo.db" is joined to the folder even though no such
    // file was created.
    QCOMPARE(resolveConnectionString(sinBase, {}, {}).sqliteFile, dir.path() + QStringLiteral("/demo.db"));
    setDefaultSqliteDatabase(QStringLiteral("empresa"));
    QCOMPARE(resolveConnectionString(sinBase, {}, {}).sqliteFile, dir.path() + QStringLiteral("/Empresa.DB"));
    setDefaultSqliteDatabase(QStringLiteral("demo.db"));
    qunsetenv("ZEN_APP_DIR");
  }

  // A login opened as data reaches the same server as its described string reopened with the password (the
  // reconnection of a lost link), and the described string never holds the password.
  void dataOpensWhatItsStringReopens_data() {
    // The columns fill ConnectionData, and extended holds further keywords such as Connect
    // Timeout.
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("extended");
    // The password holds ";" and must still not appear in the described string; the timeout is
    // compared through connectTimeout.
    QTest::newRow("SQL Server with a port") << "srv01:1433"
                                            << "EMPRESA"
                                            << "sa"
                                            << "cl;ave"
                                            << "Connect Timeout=5;";
    QTest::newRow("named instance") << "srv\\KESMIRA"
                                    << "E"
                                    << "u"
                                    << "p"
                                    << "";
    // A server ending in "#" goes by data source, so the "}" that FreeTDS strings refuse is passed
    // as a plain argument.
    QTest::newRow("Oracle, whose string names no further keywords") << "ora#"
                                                                    << "XE"
                                                                    << "scott"
                                                                    << "ti}ger"
                                                                    << "Connect Timeout=5;";
    // Both routes must name the same sqliteFile; the empty password skips the contains check.
    QTest::newRow("embedded") << "SQLITE"
                              << "empresa.db"
                              << "ana"
                              << ""
                              << "";
    // The database and user look like keywords or carry blanks and quotes, so describeConnection
    // must quote them for them to read back unchanged.
    QTest::newRow("values that look like keywords") << "h"
                                                    << "a;Server=b"
                                                    << " \"u\" "
                                                    << "x;DSN=evil"
                                                    << "";
  }
  void dataOpensWhatItsStringReopens() {
    QFETCH(QString, server);
    QFETCH(QString, database);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, extended);
    // The fields are given in the order provider, server, database, user, password, extended.
    const ConnectionData d{QStringLiteral("SQLOLEDB"), server, database, user, password, extended};
    const QString described = describeConnection(d);
    // Every string contains the empty string, which is why the check needs the guard.
    if (!password.isEmpty()) QVERIFY2(!described.contains(password), qPrintable(described));
    const ConnectionTarget asData = resolveConnectionData(d);
    // The described string lacks the password, so the reopening passes user and password as
    // overrides.
    const ConnectionTarget reopened = resolveConnectionString(described, user, password);
    QCOMPARE(asData.kind, reopened.kind);
    QCOMPARE(asData.provider, reopened.provider);
    QCOMPARE(alDriver(asData), alDriver(reopened));
    QCOMPARE(asData.database, reopened.database);
    QCOMPARE(asData.sqliteFile, reopened.sqliteFile);
    QCOMPARE(asData.connectTimeout, reopened.connectTimeout);
    // The data route reports exactly the described string, so both routes report a login the same
    // way.
    QCOMPARE(asData.reportedString, described);
  }

  // A password is masked where it stands as a value, never inside the driver's own words.
  void passwordsAreMaskedOnlyAsValues_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("masked");
    // This is a driver message holding no password value.
    const QString tds =
        QStringLiteral("[unixODBC][FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or does not exist");
    // "x" occurs inside "exist", but not as a value, so nothing is masked.
    QTest::newRow("letters of words") << tds << "x" << tds;
    // "ODBC" occurs inside "[unixODBC]", which is not a value after a password keyword.
    QTest::newRow("a word of the text") << tds << "ODBC" << tds;
    // Only the PWD value is masked: its braces stay and the value becomes four stars, whatever its
    // length.
    QTest::newRow("braced as the string quotes it") << "Driver={FreeTDS};Server={h};UID={sa};PWD={x};"
                                                    << "x"
                                                    << "Driver={FreeTDS};Server={h};UID={sa};PWD={****};";
    // The doubled brace is read as one before comparing, so "{a}}b}" matches the secret "a}b".
    QTest::newRow("braced with a doubled brace") << "bad string PWD={a}}b} near"
                                                 << "a}b"
                                                 << "bad string PWD={****} near";
    // The keyword matches in any case, and the blanks around "=" and the value are kept.
    QTest::newRow("plain after the keyword") << "Server=h;pwd = x ;UID=sa"
                                             << "x"
                                             << "Server=h;pwd = **** ;UID=sa";
    // The Password keyword with a double-quoted value is masked inside its quotes.
    QTest::newRow("quoted at the end") << "login failed: Password=\"a b\""
                                       << "a b"
                                       << "login failed: Password=\"****\"";
    // The value must equal the secret whole: "xy" is not masked for "x".
    QTest::newRow("longer value is another") << "PWD=xy;"
                                             << "x"
                                             << "PWD=xy;";
  }
  void passwordsAreMaskedOnlyAsValues() {
    QFETCH(QString, text);
    QFETCH(QString, secret);
    // QTEST compares the result with the row's "masked" column; the secret is passed as a one-item
    // list.
    QTEST(maskPasswords(text, {secret}), "masked");
  }
};

// The test runs without a GUI application, and the moc include is needed because the Q_OBJECT
// class sits in this .cpp.
QTEST_GUILESS_MAIN(TestConnectionString)
#include "test_ConnectionString.moc"
