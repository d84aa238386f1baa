/*
 * Exercises the settings readers and writers on real files. Cfg looks up a key in the company's
 * settings table, returns its VALOR and sets VALORAUX through the out argument; GrabaDfg inserts
 * or updates a row; CfgQV and GrabaCfgQV do the same on the separate statistics database. Each
 * slot gets fresh files from BaseArranque and usually connects before calling. Failures are driven
 * by pointing gTablaConfiguracion at a table that does not exist and scripting the dialog answers
 * through rt::ScriptedPrompt.
 */
#include <QtTest>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "platform/runtime/Prompt.h"
#include "startup/Configuracion.h"
#include "startup/support/BaseArranque.h"

// The settings store on real database files.
class TestConfiguracion : public QObject {
  Q_OBJECT

 private slots:
  void lectura_data() {
    QTest::addColumn<QString>("fila");  // VALUES of TA_CONFIGURACION, "" for none
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("aux");
    // Rows cover the missing-key blank, NULL read as an empty string, a key matched whatever its
    // case and surrounding blanks, and THEME, which reads as "1" when missing or empty.
    QTest::newRow("clave ausente: un blanco") << ""
                                              << "NOMBRE"
                                              << " "
                                              << "";
    QTest::newRow("valor nulo: vacio") << "('NOMBRE', NULL, NULL, '', '')"
                                       << "NOMBRE"
                                       << ""
                                       << "";
    QTest::newRow("valor y auxiliar") << "('NOMBRE', 'Acme', 'texto', '', '')"
                                      << "  nombre  "
                                      << "Acme"
                                      << "texto";
    QTest::newRow("THEME ausente") << ""
                                   << "theme"
                                   << "1"
                                   << "";
    QTest::newRow("THEME vacio") << "('THEME', '', NULL, '', '')"
                                 << "THEME"
                                 << "1"
                                 << "";
    QTest::newRow("THEME con valor") << "('THEME', '2', NULL, '', '')"
                                     << "Theme"
                                     << "2"
                                     << "";
    QTest::newRow("fecha desde en minusculas") << "('[FECHA DESDE]', '01/01/2026', NULL, '', '')"
                                               << "[fecha desde]"
                                               << "01/01/2026"
                                               << "";
    // The key is stored with the SQL-doubled apostrophe and looked up with a plain one, so Cfg has
    // to pass it as a literal.
    QTest::newRow("clave con apostrofe") << "('D''ARTAGNAN', 'SI', NULL, '', '')"
                                         << "D'ARTAGNAN"
                                         << "SI"
                                         << "";
  }
  void lectura() {
    QFETCH(QString, fila);
    QFETCH(QString, clave);
    QFETCH(QString, valor);
    QFETCH(QString, aux);
    BaseArranque base;
    // An empty fila leaves the table empty; the five VALUES follow the table's own column order.
    if (!fila.isEmpty()) BaseArranque::ejecuta(base.empresa(), QStringLiteral("INSERT INTO TA_CONFIGURACION VALUES ") + fila);
    base.conecta();
    // Preset so the check shows the out argument is overwritten even for a missing key, where it
    // becomes empty.
    QString valorAux = QStringLiteral("previo");
    QCOMPARE(Cfg(clave, valorAux), valor);
    QCOMPARE(valorAux, aux);
    // After a read, the context holds the upper-case table name TA_CONFIGURACION.
    QCOMPARE(gPrograma().gTablaConfiguracion, QStringLiteral("TA_CONFIGURACION"));
  }

  // Without conecta the look-up returns an empty string, neither the missing-key blank nor THEME's
  // "1", and leaves the auxiliary value untouched.
  void conexionCerrada() {
    BaseArranque base;
    QString valorAux = QStringLiteral("previo");
    QCOMPARE(Cfg(QStringLiteral("THEME"), valorAux), QString());
    QCOMPARE(valorAux, QStringLiteral("previo"));
  }

  // Any answer but Ignore to the error dialog gives "" (Retry does not repeat the look-up).
  void falloConReintentar() {
    BaseArranque base;
    base.conecta();
    // A table that does not exist makes the open fail, which raises both scripted dialogs.
    gPrograma().gTablaConfiguracion = QStringLiteral("NO_EXISTE");
    rt::ScriptedPrompt prompt;
    prompt.answer(rt::vbAbort);  // the data layer's own dialog for the failed open
    prompt.answer(rt::vbRetry);  // the settings dialog
    rt::ScopedPrompt scoped(prompt);
    QString valorAux = QStringLiteral("previo");
    QCOMPARE(Cfg(QStringLiteral("THEME"), valorAux), QString());
    QCOMPARE(valorAux, QStringLiteral("previo"));
    // Exactly two dialogs appear: the data layer's, then the one whose title names Cfg.
    QCOMPARE(prompt.shown.size(), 2);
    QVERIFY(prompt.shown[1].title.contains(QStringLiteral("Cfg")));
  }

  void grabaNormalizaLaClave() {
    BaseArranque base;
    base.conecta();
    // The key is trimmed and upper-cased to MI CLAVE and the auxiliary value is trimmed to aux,
    // but VALOR keeps its blanks; the second call's Grupo2 replaces Grupo1.
    QVERIFY(GrabaDfg(QStringLiteral("  mi clave "), rt::Value(QStringLiteral("  uno  ")), QStringLiteral(" aux "), true,
                     QStringLiteral("Grupo1"), true));
    QVERIFY(GrabaDfg(QStringLiteral("MI CLAVE"), rt::Value(QStringLiteral("  dos  ")), QString(), false, QStringLiteral("Grupo2"), false));
    const auto filas = BaseArranque::consulta(base.empresa(), QStringLiteral("SELECT CLAVE, VALOR, VALORAUX, GRUPO FROM TA_CONFIGURACION"));
    QCOMPARE(filas.size(), 1);  // the second write found the row the first one made
    QCOMPARE(filas[0],
             (QStringList{QStringLiteral("MI CLAVE"), QStringLiteral("  dos  "), QStringLiteral("aux"), QStringLiteral("Grupo2")}));
    QString aux;
    QCOMPARE(Cfg(QStringLiteral("mi clave"), aux), QStringLiteral("  dos  "));
    QCOMPARE(aux, QStringLiteral("aux"));  // an empty ValorAux leaves the stored one
  }

  void grabaInformaElFallo() {
    BaseArranque base;
    base.conecta();
    gPrograma().gTablaConfiguracion = QStringLiteral("NO_EXISTE");
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    // Queues Abort answers for the dialogs the failed write raises; GrabaDfg then reports false.
    for (int i = 0; i < 4; ++i) prompt.answer(rt::vbAbort);
    QVERIFY(!GrabaDfg(QStringLiteral("X"), rt::Value(1)));
  }

  void estadisticas() {
    BaseArranque base;
    base.conecta();
    QVERIFY(gDBEstadisticas().gOpenFlag);
    // The statistics file starts without TimeOut, so the missing-key blank comes back.
    QCOMPARE(CfgQV(QStringLiteral("TimeOut")), QStringLiteral(" "));
    // The integer 45 is stored and read back as the text "45", with the key then found in lower
    // case.
    QVERIFY(GrabaCfgQV(QStringLiteral("TimeOut"), rt::Value(45), QString(), false, QStringLiteral("BaseDeDatos"), true));
    QCOMPARE(CfgQV(QStringLiteral("timeout")), QStringLiteral("45"));
    QCOMPARE(Cfg(QStringLiteral("TimeOut")), QStringLiteral(" "));  // the company copy is another table
  }
};

QTEST_GUILESS_MAIN(TestConfiguracion)
#include "test_configuracion.moc"
