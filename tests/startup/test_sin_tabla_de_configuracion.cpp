// The start-up on a company database without its configuration table, in a process of its own: nothing has
// made the lookup class yet, so its own settings are read during the start-up, as in the program.
#include <QtTest>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/NombrePrograma.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/runtime/Prompt.h"
#include "startup/Configuracion.h"
#include "startup/InicializaSistema.h"
#include "startup/support/BaseArranque.h"

class TestSinTablaDeConfiguracion : public QObject {
  Q_OBJECT

 private slots:
  // One box names the table and the start-up goes on with the settings' starting values; the lookup class
  // made on the way, and every later read, ask nothing; the access register row is still written.
  void unaSolaCajaNombraLaTabla() {
    setNombrePrograma(QStringLiteral("zentora"));
    BaseArranque base;
    BaseArranque::ejecuta(base.empresa(), QStringLiteral("DROP TABLE TA_CONFIGURACION"));
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    QString cs;
    InicializaSistema(false, QStringLiteral("@Server=SQLITE;@DbName=empresa.db;@Usuario=ana;@Password=x;"), cs, 3);
    QVERIFY(gDB().gOpenFlag);
    QStringList textos;
    for (const rt::ScriptedPrompt::Shown& s : prompt.shown) textos << s.text;
    QCOMPARE(textos.size(), 1);
    QVERIFY2(textos[0].contains(QStringLiteral("ta_configuracion"), Qt::CaseInsensitive), qPrintable(textos[0]));
    QCOMPARE(gPrograma().gCondIvaEmpresa, qint16(1));
    QCOMPARE(gPrograma().gTopDefault, QStringLiteral("1000"));
    QCOMPARE(gPrograma().gColorFondo, 0xFFFF00);
    QCOMPARE(gLibConsulta().StkNivel1.toString(), QStringLiteral("0"));
    QVERIFY(!gLibConsulta().UsaConsultaLIKE());
    QCOMPARE(Cfg(QStringLiteral("NOMBRE")), QString());
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(BaseArranque::consulta(base.empresa(), QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")),
             (QList<QStringList>{{QStringLiteral("1")}}));
    setNombrePrograma(QString());
  }
};

QTEST_GUILESS_MAIN(TestSinTablaDeConfiguracion)
#include "test_sin_tabla_de_configuracion.moc"
