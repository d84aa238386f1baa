// The start-up through ODBC data sources that do not load the program's extension, in a process of its own: the
// program's globals are as a first start leaves them.
#include <QtTest>

#include "data/DB_Dll.h"
#include "db/support/BaseDatos.h"
#include "platform/runtime/ExitHook.h"
#include "platform/runtime/Prompt.h"
#include "startup/InicializaSistema.h"
#include "startup/support/FuentesOdbc.h"

class TestFuenteSinExtension : public QObject {
  Q_OBJECT

 private slots:
  // One box names what the source lacks and where the documentation says how to add it, and the program ends;
  // nothing is written to the company's database.
  void unaSolaCajaNombraLaExtension() {
    BaseDatos demo(OpcionesBase{
        .contenido = OpcionesBase::Contenido::Demo, .archivo = QStringLiteral("demo.db"), .esquema = {}, .estadisticas = true});
    QVERIFY2(demo.valida(), qPrintable(demo.error()));
    QTemporaryDir odbc;
    const QString ini = escribeFuentesOdbc(odbc.path(), demo.archivo(), demo.estadisticas(), false);
    QVERIFY(!ini.isEmpty());
    qputenv("ODBCINI", QFile::encodeName(ini));
    qputenv("ODBCSYSINI", QFile::encodeName(odbc.path()));
    const auto accesos = [&] { return BaseDatos::consulta(demo.archivo(), QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")); };
    const QList<QStringList> antes = accesos();

    int codigo = -1;
    rt::setExitHook([&](int c) { codigo = c; });
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    QString cs;
    bool terminado = false;
    try {
      InicializaSistema(false, QStringLiteral("@Server=ORA#;@DbName=ZENODBC;@Usuario=admin;@Password=x;"), cs, 3);
    } catch (const rt::ProgramEnded&) {
      terminado = true;
    }
    rt::setExitHook({});
    QStringList textos;
    for (const rt::ScriptedPrompt::Shown& s : prompt.shown) textos << s.text;
    QVERIFY2(textos.size() == 1, qPrintable(QString::number(textos.size()) + QStringLiteral(" boxes, the first: ") + textos.value(0)));
    for (const char* dice : {"ZENODBC", "zen_sqlite_ext.so", "LoadExt", "docs/configuration.md", "Connecting through an ODBC data source"})
      QVERIFY2(textos[0].contains(QLatin1String(dice)), qPrintable(textos[0]));
    QVERIFY2(!textos[0].contains(QStringLiteral("Intentarlo")), "another login cannot cure it");
    QVERIFY(terminado);
    QCOMPARE(codigo, 1);
    QVERIFY(!gDB().gOpenFlag);
    QCOMPARE(accesos(), antes);
  }
};

QTEST_GUILESS_MAIN(TestFuenteSinExtension)
#include "test_fuente_sin_extension.moc"
