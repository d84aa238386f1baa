// The sending account and the starting body, resolved from a real company database.
#include <QtTest>

#include "data/ContextoPrograma.h"
#include "data/NombrePrograma.h"
#include "messaging/CuentaEmail.h"
#include "messaging/CuerpoMensaje.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/ProgramConfig.h"
#include "startup/Configuracion.h"
#include "startup/support/BaseArranque.h"

using Ajustes = QMap<QString, QString>;
// The alias gives the map type a name without a comma, which the macro cannot take as its
// argument; the declaration lets the map serve as a QTest data column read back with QFETCH.
Q_DECLARE_METATYPE(Ajustes)

class TestCuentaEmail : public QObject {
  Q_OBJECT

  // `fila`: eMail_Server, email_usuario, email_Password, email_ServerOtro, email_De of user "ana"; empty
  // list: no row.
  static void prepara(const BaseArranque& base, const QStringList& fila, const Ajustes& ajustes) {
    // An empty list inserts no user row at all, which is different from a row whose columns are
    // blank or NULL.
    if (!fila.isEmpty()) {
      QStringList v;
      // Each value goes in single quotes, except the marker "<null>", which becomes SQL NULL; a
      // row of "<null>" therefore stores a user row with no user, password or server.
      for (const QString& c : fila)
        v << (c == QLatin1String("<null>") ? QStringLiteral("NULL") : QLatin1Char('\'') + c + QLatin1Char('\''));
      // The row always belongs to "ana", the user each test logs in as before it calls this
      // helper.
      BaseArranque::ejecuta(base.empresa(), QStringLiteral("INSERT INTO ta_usuarios (nombre, eMail_Server, email_usuario, email_Password, "
                                                           "email_ServerOtro, email_De) VALUES ('ana', %1)")
                                                .arg(v.join(QLatin1Char(','))));
    }
    // Each entry is saved as a stored setting, so the account loader can find it next to or
    // instead of the user row.
    for (auto it = ajustes.begin(); it != ajustes.end(); ++it)
      QVERIFY(GrabaDfg(it.key(), rt::Value(it.value()), QString(), false, QString(), false));
  }

 private slots:
  // Runs before every test: cuerpoInicial switches the name to "otro", and the expected key
  // "UM_adminzentora" depends on this name.
  void init() { setNombrePrograma(QStringLiteral("zentora")); }

  void resolucion_data() {
    QTest::addColumn<QStringList>("fila");
    QTest::addColumn<Ajustes>("ajustes");
    QTest::addColumn<QString>("puertoAntes");
    QTest::addColumn<QStringList>("esperado");  // tipo, usuario, password, servidor, puerto, remitente

    // The row has no user, so the user comes from the setting with its blanks trimmed. Gmail gets
    // 465 even though the setting says 587, and the sender comes from the row.
    QTest::newRow("Gmail row, user from the settings")
        << QStringList{"Gmail", "", "clave1", "", "yo@empresa.com.ar"}
        << Ajustes{{"email_usuario", " ventas@empresa.com.ar "}, {"email_puerto", "587"}} << ""
        << QStringList{"Gmail", "ventas@empresa.com.ar", "clave1", "", "465", "yo@empresa.com.ar"};
    // An Otro row gets port 25 even though the setting says 2525. The row's sender is empty, so
    // the eMail_De setting fills it.
    QTest::newRow("Otro row wins over the port setting")
        << QStringList{"Otro", "u@empresa.com.ar", "p", "smtp.empresa.com.ar", ""}
        << Ajustes{{"email_puerto", "2525"}, {"eMail_De", "avisos@empresa.com.ar"}} << ""
        << QStringList{"Otro", "u@empresa.com.ar", "p", "smtp.empresa.com.ar", "25", "avisos@empresa.com.ar"};
    // With no row and no user setting, the built-in account is used: type Otro, port 25 and an
    // empty sender. The Gmail setting and the earlier port 465 are both dropped.
    QTest::newRow("no user anywhere: built-in account")
        << QStringList{} << Ajustes{{"email_server", "Gmail"}, {"eMail_OtroServer", "otro.host"}} << "465"
        << QStringList{"Otro", "envios@zentora.example", "R/KWXPD4mJ", "smtp.zentora.example", "25", ""};
    // The row's NULL user still leads to the built-in account, but the row's sender is kept.
    QTest::newRow("row without a user, none in the settings")
        << QStringList{"Gmail", "<null>", "<null>", "<null>", "de@empresa.com.ar"} << Ajustes{} << ""
        << QStringList{"Otro", "envios@zentora.example", "R/KWXPD4mJ", "smtp.zentora.example", "25", "de@empresa.com.ar"};
    // With no row, the type, user, password and port all come from the settings.
    QTest::newRow("settings only") << QStringList{}
                                   << Ajustes{{"email_server", "Hotmail"},
                                              {"email_usuario", "a@b.com"},
                                              {"email_password", "s3"},
                                              {"email_puerto", "587"}}
                                   << "" << QStringList{"Hotmail", "a@b.com", "s3", "", "587", ""};
    // The type keeps its blanks and case as written, yet it is still taken as Hotmail. With no
    // port setting it gets 25, so the earlier 999 is not kept.
    QTest::newRow("Hotmail with blanks, any case")
        << QStringList{" hotmail ", "h@x.com", "p", "", ""} << Ajustes{} << "999" << QStringList{" hotmail ", "h@x.com", "p", "", "25", ""};
    // An unknown type changes no port: the earlier 993 stays, and the 587 setting is ignored.
    QTest::newRow("unknown type keeps the earlier port") << QStringList{"Yahoo", "y@x.com", "p", "", ""} << Ajustes{{"email_puerto", "587"}}
                                                         << "993" << QStringList{"Yahoo", "y@x.com", "p", "", "993", ""};
  }
  // Each row gets a fresh company database. The account starts with an earlier port and a leftover
  // user, so the expected lists show which fields the loader overwrites and which it keeps.
  void resolucion() {
    QFETCH(QStringList, fila);
    QFETCH(Ajustes, ajustes);
    QFETCH(QString, puertoAntes);
    QFETCH(QStringList, esperado);
    BaseArranque base;
    base.conecta();
    gPrograma().gUsuarioLogeado = QStringLiteral("ana");
    prepara(base, fila, ajustes);
    CuentaEmail c;
    c.PuertoCuenta = puertoAntes;
    c.UsuarioCuenta = QStringLiteral("restos de antes");
    CargaCuentaEmail(c);
    QCOMPARE((QStringList{c.TipoCuenta, c.UsuarioCuenta, c.PasswordCuenta, c.ServidorOtro, c.PuertoCuenta, c.RemitenteCuenta}), esperado);
  }

  // The built-in account is read from the program configuration file; the file lists it after first use.
  void cuentaIncorporadaDelArchivo() {
    // "nadie" has no user row, so the built-in account is loaded. The values written to the
    // program configuration file replace its server and password, and the load writes the built-in
    // user into the file.
    BaseArranque base;
    base.conecta();
    gPrograma().gUsuarioLogeado = QStringLiteral("nadie");
    QVERIFY(suite::ProgramConfig::setValue(QStringLiteral("correo.servidor"), QStringLiteral("mail.propio.example")));
    QVERIFY(suite::ProgramConfig::setValue(QStringLiteral("correo.password"), QStringLiteral("otra-clave")));
    CuentaEmail c;
    CargaCuentaEmail(c);
    QCOMPARE(c.ServidorOtro, QStringLiteral("mail.propio.example"));
    QCOMPARE(c.PasswordCuenta, QStringLiteral("otra-clave"));
    QCOMPARE(suite::ProgramConfig::value(QStringLiteral("correo.usuario")), QStringLiteral("envios@zentora.example"));
  }

  // A user table that cannot be read is reported, and the account still resolves (settings, built-in).
  void tablaIlegibleSeInformaYHayCuenta() {
    // With the user table dropped, reading it fails. The scripted Abort answers the single error
    // prompt, and loading goes on to the built-in account.
    BaseArranque base;
    base.conecta();
    gPrograma().gUsuarioLogeado = QStringLiteral("ana");
    BaseArranque::ejecuta(base.empresa(), QStringLiteral("DROP TABLE ta_usuarios"));
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    p.answer(rt::vbAbort);
    CuentaEmail c;
    CargaCuentaEmail(c);
    QCOMPARE(p.shown.size(), 1);
    QCOMPARE(c.UsuarioCuenta, QStringLiteral("envios@zentora.example"));
    QCOMPARE(c.TipoCuenta, QStringLiteral("Otro"));
  }

  // A body of only blanks counts as nothing written. The company name "Nombre" is added after two
  // CR LF pairs with its trailing blank trimmed. A stored last body is taken from the auxiliary
  // (third) argument of GrabaDfg, not from its value "x".
  void cuerpoInicial() {
    BaseArranque base;
    base.conecta();
    // No stored body and no company name: two line breaks.
    QCOMPARE(CuerpoInicial(QStringLiteral("  ")), QStringLiteral("\r\n\r\n"));
    QVERIFY(GrabaDfg(QStringLiteral("Nombre"), rt::Value(QStringLiteral("Bonos del Litoral S.A. "))));
    QCOMPARE(CuerpoInicial(QString()), QStringLiteral("\r\n\r\nBonos del Litoral S.A."));
    // This user's last body from this program, kept in the auxiliary value with its line breaks.
    QCOMPARE(ClaveUltimoMensaje(), QStringLiteral("UM_adminzentora"));
    QVERIFY(GrabaDfg(QStringLiteral("UM_adminzentora"), rt::Value(QStringLiteral("x")), QStringLiteral("Estimado:\r\nAdjunto.")));
    QCOMPARE(CuerpoInicial(QString()), QStringLiteral("Estimado:\r\nAdjunto."));
    // Another program's body is not used.
    setNombrePrograma(QStringLiteral("otro"));
    QCOMPARE(CuerpoInicial(QString()), QStringLiteral("\r\n\r\nBonos del Litoral S.A."));
    // A body already written stays.
    QCOMPARE(CuerpoInicial(QStringLiteral("Ya escrito")), QStringLiteral("Ya escrito"));
  }
};

QTEST_MAIN(TestCuentaEmail)
#include "test_cuenta_email.moc"
