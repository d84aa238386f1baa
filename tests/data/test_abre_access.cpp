#include <QtTest>

#include "data/DB_Dll.h"
#include "platform/adodb/AdoConstants.h"
#include "platform/adodb/BackendHooks.h"
#include "platform/adodb/ConnectionTarget.h"
#include "platform/adodb/WrappedBackend.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/DialogoArchivo.h"

// An Access file's open asks for another file or for the database password and tries again from the
// start; any other failure is shown and ends it. No Access engine runs here: an Access driver is
// registered by name only, and the engine behind the connection answers each open from a script.
namespace {

struct Guion {
  QList<int> fallos;    // the engine's own numbers of the opens that fail, in order; then one succeeds
  QStringList cadenas;  // the driver string of every open tried
};
Guion& guion() {
  static Guion g;
  return g;
}

class AccessGuionado : public adodb::WrappedBackend {
 public:
  using WrappedBackend::WrappedBackend;
  bool open(const adodb::ConnectionTarget& t, int, adodb::AdoError* e) override {
    guion().cadenas << t.odbcString;
    if (guion().fallos.isEmpty()) return true;
    *e = adodb::AdoError{adodb::E_FAIL_, QStringLiteral("[Access] falla %1").arg(guion().fallos.first()), QStringLiteral("ODBC"),
                         QStringLiteral("HY000"), guion().fallos.first()};
    guion().fallos.removeFirst();
    return false;
  }
  void close() override {}
};

}  // namespace

class TestAbreAccess : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

 private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    QFile ini(m_dir.filePath("odbcinst.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[ZenAccess MDB]\nDescription=Access files, by name only\nDriver=/nonexistent/libzenaccess.so\n");
    ini.close();
    qputenv("ODBCSYSINI", m_dir.path().toUtf8());
    qputenv("ODBCINSTINI", "odbcinst.ini");
    adodb::setBackendWrapper([](std::unique_ptr<adodb::Backend> inner) { return std::make_unique<AccessGuionado>(std::move(inner)); });
  }
  void cleanupTestCase() {
    adodb::setBackendWrapper({});
    DialogoArchivo::setChooser(nullptr);
  }

  void reintentos_data() {
    QTest::addColumn<QString>("base");          // gDBName before the open
    QTest::addColumn<QList<int>>("fallos");     // numbers of the failing opens
    QTest::addColumn<QStringList>("elegidos");  // answers of the file dialog ("" = cancelled)
    QTest::addColumn<bool>("ignoraClave");      // gIgnoraPassWord
    QTest::addColumn<int>("intentos");          // opens tried
    QTest::addColumn<QString>("ultimaTiene");   // text of the last open's driver string
    QTest::addColumn<bool>("abierta");
    QTest::addColumn<QString>("aviso");  // the message box's text ("" = none)

    const QString viejo = QStringLiteral("/datos/viejo.mdb");
    QTest::newRow("opens at once") << viejo << QList<int>{} << QStringList{} << false << 1 << "DBQ=/datos/viejo.mdb" << true << "";
    QTest::newRow("no name: the dialog names the file")
        << "  " << QList<int>{} << QStringList{"/datos/nuevo.mdb"} << false << 1 << "DBQ=/datos/nuevo.mdb" << true << "";
    QTest::newRow("no name and the dialog cancelled: nothing opened")
        << "" << QList<int>{} << QStringList{""} << false << 0 << "" << false << "";
    QTest::newRow("missing file: another one asked for, tried from the start")
        << viejo << QList<int>{3024} << QStringList{"/datos/nuevo.mdb"} << false << 2 << "DBQ=/datos/nuevo.mdb" << true << "";
    QTest::newRow("locked, then no database: asked twice")
        << viejo << QList<int>{3051, 3044} << QStringList{"/a.mdb", "/b.mdb"} << false << 3 << "DBQ=/b.mdb" << true << "";
    QTest::newRow("another file asked for and cancelled: ends")
        << viejo << QList<int>{3024} << QStringList{""} << false << 1 << "" << false << "";
    QTest::newRow("database password from the login")
        << viejo << QList<int>{3031} << QStringList{} << true << 2 << "PWD=secreto" << true << "";
    QTest::newRow("database password asked for")
        << viejo << QList<int>{3031} << QStringList{} << false << 2 << "PWD=tecleada" << true << "";
    QTest::newRow("any other failure is shown and ends")
        << viejo << QList<int>{3049} << QStringList{} << false << 1 << "" << false << "-2147467259  [Access] falla 3049";
  }
  void reintentos() {
    QFETCH(QString, base);
    QFETCH(QList<int>, fallos);
    QFETCH(QStringList, elegidos);
    QFETCH(bool, ignoraClave);
    QFETCH(int, intentos);
    QFETCH(QString, ultimaTiene);
    QFETCH(bool, abierta);
    QFETCH(QString, aviso);

    guion() = Guion{fallos, {}};
    QStringList titulos;
    DialogoArchivo::setChooser([&](const DialogoArchivo& d) -> std::optional<QString> {
      titulos << d.Titulo;
      const QString e = elegidos.value(titulos.size() - 1);
      return e.isEmpty() ? std::nullopt : std::optional<QString>(e);
    });
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    prompt.answerInput(QStringLiteral("tecleada"));

    DB_Dll db;
    db.gProveedor = db.pJETOLEDB40();
    db.gDBName = base;
    db.gUsuario = QStringLiteral("Admin");
    db.gUserPassWord = QStringLiteral("secreto");
    db.gIgnoraPassWord = rt::Value(ignoraClave);
    db.OpenLocalADODB(QString(), QStringLiteral("User ID"), QStringLiteral("Password"));

    QCOMPARE(guion().cadenas.size(), intentos);
    QCOMPARE(titulos, QStringList(elegidos.size(), QStringLiteral("Buscar Base de Datos")));
    if (!ultimaTiene.isEmpty()) QVERIFY2(guion().cadenas.last().contains(ultimaTiene), qPrintable(guion().cadenas.last()));
    // The clause is added only once the file asked for it.
    if (intentos > 1) QVERIFY(!guion().cadenas.first().contains(QStringLiteral("PWD=")));
    QCOMPARE(db.gCnn.State() == adodb::adStateOpen, abierta);
    QCOMPARE(prompt.inputShown.size(), ultimaTiene == QLatin1String("PWD=tecleada") ? 1 : 0);
    if (!prompt.inputShown.isEmpty()) {
      QCOMPARE(prompt.inputShown[0].text, QStringLiteral("ingrese el password:"));
      QCOMPARE(prompt.inputShown[0].title, QStringLiteral("Password Access"));
    }
    QCOMPARE(prompt.shown.size(), aviso.isEmpty() ? 0 : 1);
    if (!aviso.isEmpty()) {
      QCOMPARE(prompt.shown[0].text, aviso);
      QCOMPARE(prompt.shown[0].style, int(rt::vbCritical));
    }
  }

  // The machine's Access driver may read no braces: a file, user or password it could not read whole (it
  // would cut it into keywords of its own, "x;Data Source=..." naming another file) is refused in a box that
  // names what holds it, never shows it, and no string reaches the driver.
  void valorQueElDriverNoLeeSeRechaza_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("aviso");
    const QString texto =
        QStringLiteral("-2147467259  %1, que el controlador ODBC de Access no lee dentro de un valor: no se abre la conexión");
    QTest::newRow("password naming another file") << "/datos/a.mdb"
                                                  << "Admin"
                                                  << "x;Data Source=/datos/otra.mdb" << texto.arg("La contraseña lleva \";\"");
    QTest::newRow("braced user") << "/datos/a.mdb"
                                 << "{Admin}"
                                 << "x" << texto.arg("El usuario lleva una llave");
    QTest::newRow("file name with a separator") << "/datos/a;b.mdb"
                                                << "Admin"
                                                << "x" << texto.arg("El archivo de la base de datos lleva \";\"");
  }
  void valorQueElDriverNoLeeSeRechaza() {
    QFETCH(QString, base);
    QFETCH(QString, usuario);
    QFETCH(QString, clave);
    QFETCH(QString, aviso);
    guion() = Guion{};
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    DB_Dll db;
    db.gProveedor = db.pJETOLEDB40();
    db.gDBName = base;
    db.gUsuario = usuario;
    db.gUserPassWord = clave;
    db.OpenLocalADODB(QString(), QStringLiteral("User ID"), QStringLiteral("Password"));
    QCOMPARE(guion().cadenas, QStringList());
    QCOMPARE(db.gCnn.State(), int(adodb::adStateClosed));
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown[0].text, aviso);
  }
};

QTEST_GUILESS_MAIN(TestAbreAccess)
#include "test_abre_access.moc"
