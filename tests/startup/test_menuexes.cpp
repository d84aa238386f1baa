/*
 * Checks that MenuExes starts a sibling program and hands it the launch string. Each test writes a
 * small shell script into the BaseArranque folder, calls MenuExes with a "SHELL:" target, then
 * reads back the ".args" file the script leaves beside itself, with the argument count first and
 * then each argument. The first test fills the global connection and session state and expects it
 * to read back through ParametrosLanzamiento::lee. The last test answers the error dialog through
 * a ScriptedPrompt and counts the prompts shown.
 */
#include <QFile>
#include <QtTest>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/Utilidades.h"
#include "startup/MenuExes.h"
#include "startup/ParametrosLanzamiento.h"
#include "startup/support/BaseArranque.h"
#include "startup/support/ParametrosLegibles.h"

// Starts real sibling programs: a small executable script in the program folder that writes the
// arguments it got, one per line, beside itself.
class TestMenuExes : public QObject {
  Q_OBJECT

  static QString creaHermano(const QString& carpeta, const QString& nombre) {
    const QString ruta = carpeta + QLatin1Char('/') + nombre;
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return {};
    // The count and arguments go to a ".tmp" file that is renamed only once it is complete, so
    // argumentos, which waits for ".args" to exist, never reads a half-written list.
    f.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
    f.close();
    // Owner execute permission lets the script be started; an empty path comes back when the file
    // cannot be created.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return ruta;
  }

  static QStringList argumentos(const QString& programa) {
    QFile f(programa + QStringLiteral(".args"));
    // Waits at most 100 × 50 ms = 5 s; if the file never appears an empty list comes back, so the
    // comparisons fail instead of hanging.
    for (int i = 0; i < 100 && !f.exists(); ++i) QTest::qWait(50);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

 private slots:
  void cadenaDeIdaYVuelta() {
    BaseArranque base;
    // The file name is lower case while MenuExes is given "QVClientes"; the test expects that name
    // to reach this file.
    const QString programa = creaHermano(base.carpeta(), QStringLiteral("qvclientes"));
    gDB().gServidor = QStringLiteral("SRV01:1500");
    gDB().gDBName = QStringLiteral("EMPRESA1");
    gDB().gUsuario = QStringLiteral("ana");
    // The ";" is lost on the way: the value read back below is "s3creta".
    gDB().gUserPassWord = QStringLiteral("s3cr;eta");
    gPrograma().gUsuarioLogeado = QStringLiteral("ANA");
    gPrograma().gCaja = QStringLiteral("4");
    QString parametro = QStringLiteral("CLI 1");
    qint64 pid = 0;
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    // parametro is read and rewritten: "CLI 1" comes back as "1", which is also what the sibling
    // gets as parametroAdicional.
    const qint64 devuelto = MenuExes(QStringLiteral("SHELL:QVClientes"), parametro, pid);
    QVERIFY(pid > 0);
    QCOMPARE(devuelto, pid);
    QCOMPARE(parametro, QStringLiteral("1"));
    QVERIFY(prompt.shown.isEmpty());

    const QStringList args = argumentos(programa);
    QCOMPARE(args.value(0), QStringLiteral("1"));  // one argument: the whole launch string
    ParametrosLanzamiento esperados;
    esperados.conexion = {.server = "SRV01:1500", .database = "EMPRESA1", .user = "ana", .password = "s3creta"};
    esperados.parametroAdicional = QStringLiteral("1");
    esperados.usuarioLogeado = QStringLiteral("ANA");
    esperados.caja = QStringLiteral("4");
    QCOMPARE(ParametrosLanzamiento::lee(args.value(1)), esperados);
  }

  void rutaCompleta() {
    BaseArranque base;
    const QString programa = creaHermano(base.carpeta(), QStringLiteral("otro"));
    QString parametro = QStringLiteral("1");
    qint64 pid = 0;
    MenuExes(QStringLiteral("SHELL:") + programa, parametro, pid);
    QVERIFY(pid > 0);
    QCOMPARE(argumentos(programa).value(0), QStringLiteral("1"));
    QCOMPARE(ProgramaHermano(QStringLiteral("qvtablas"), QStringLiteral("/prog/")), QStringLiteral("/prog/qvtablas"));
  }

  void programaInexistente() {
    BaseArranque base;
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    prompt.answer(rt::vbIgnore);
    QString parametro;
    qint64 pid = 99;
    // A failed start returns 0 and also resets pid from 99 to 0.
    QCOMPARE(MenuExes(QStringLiteral("SHELL:QVNoExiste"), parametro, pid), qint64(0));
    QCOMPARE(pid, qint64(0));
    // The failed start reaches the central error dialog; Ignore goes on to the message.
    QCOMPARE(prompt.shown.size(), 2);
    QVERIFY2(prompt.shown[0].text.contains(QStringLiteral("(53)")), qPrintable(prompt.shown[0].text));
    QVERIFY(prompt.shown[0].title.contains(QStringLiteral("MenuExes")));
    // Only the low four bits, the button set, are compared.
    QCOMPARE(prompt.shown[0].style & 0xF, int(rt::vbAbortRetryIgnore));
    // The message names the program it tried to start.
    QCOMPARE(prompt.shown[1].text, QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas\rPrograma: ") +
                                       gUtil().AgregaBarra(RutaAplicacion()) + QStringLiteral("QVNoExiste"));
    QCOMPARE(prompt.shown[1].title, QStringLiteral("Atención"));
    QCOMPARE(prompt.shown[1].style, int(rt::vbCritical));

    // Abort leaves without the message.
    prompt.shown.clear();
    prompt.answer(rt::vbAbort);
    QCOMPARE(MenuExes(QStringLiteral("SHELL:QVNoExiste"), parametro, pid), qint64(0));
    QCOMPARE(prompt.shown.size(), 1);
  }
};

QTEST_GUILESS_MAIN(TestMenuExes)
#include "test_menuexes.moc"
