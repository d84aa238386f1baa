#include <QElapsedTimer>
#include <QtTest>

#include <unistd.h>

#include "data/DB_Dll.h"
#include "data/LotesSQL.h"
#include "data/support/CuentaFilas.h"
#include "db/Database.h"
#include "platform/adodb/LockWait.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/ProgramConfig.h"
#include "support/OtroPrograma.h"

// Another program holding a lock on the embedded database: the wait ends at the time-out that applies,
// says what it waits for, and the failure is the server's lock time-out.
class TestBloqueo : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  struct Aviso {
    QStringList vistos;
    Aviso() {
      adodb::setLockWaitNotifier([this](bool esperando, const QString& base, int segundos) {
        vistos << QStringLiteral("%1 %2 %3").arg(esperando ? "espera" : "fin", QFileInfo(base).fileName()).arg(segundos);
      });
    }
    ~Aviso() { adodb::setLockWaitNotifier({}); }
  };

  QString empresa() const { return m_dir.filePath("empresa.db"); }

 private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    qputenv("ZEN_APP_DIR", m_dir.path().toUtf8());
    qputenv("TEMP", "1");
    qputenv("TMP", m_dir.path().toUtf8());
    QString error;
    QVERIFY2(db::createDatabase(empresa(), db::Kind::Company, &error), qPrintable(error));
    QVERIFY(suite::ProgramConfig::setValue("TiempoConexion", "1"));
    gDB().gServidor = QStringLiteral("SQLITE");
    gDB().gDBName = QStringLiteral("empresa.db");
    gDB().gUsuario = QStringLiteral("ana");
  }

  // Opening waits the connection time-out of the configuration, not ten minutes.
  void openWaitsTheConnectionTimeOut() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    prompt.answer(rt::vbNo);
    Aviso aviso;
    OtroPrograma otro(empresa(), true);
    QVERIFY(otro.bloquea());
    QElapsedTimer reloj;
    reloj.start();
    gDB().OpenServerADODB(false, 3, QString(), true, true);
    const qint64 ms = reloj.elapsed();
    QVERIFY(!gDB().gOpenFlag);
    QVERIFY2(ms >= 900 && ms < 8000, qPrintable(QString::number(ms)));
    QCOMPARE(aviso.vistos, (QStringList{"espera empresa.db 1", "fin empresa.db 0"}));
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY2(prompt.shown[0].text.contains("1222") && prompt.shown[0].text.contains(empresa()), qPrintable(prompt.shown[0].text));
  }

  // A batch that meets a lock fails with 1222 after its command time-out, and its failure row does not
  // wait for the same lock again: the log says why it is missing.
  void batchOnALockFailsOnceWithTheLockTimeOut() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    gDB().OpenServerADODB(false, 3, QString(), true, false);
    QVERIFY(gDB().gOpenFlag);
    gDB().gCnn.setCommandTimeout(1);
    const qint64 erroresAntes = cuenta("AUX_ERR");
    Aviso aviso;
    OtroPrograma otro(empresa(), false);
    QVERIFY(otro.bloquea());
    bool hayError = false;
    qint32 nativo = 0;
    QString ejecutada, texto;
    QElapsedTimer reloj;
    reloj.start();
    GActualizarDatoScript({"INSERT INTO TA_MENU (Clave, Nombre) VALUES ('B1', 'x')"}, hayError, nativo, false, false, ejecutada, texto,
                          true);
    const qint64 ms = reloj.elapsed();
    QVERIFY(hayError);
    QCOMPARE(nativo, 1222);
    QVERIFY2(ms >= 900 && ms < 1900 + 4000, qPrintable(QString::number(ms)));
    QVERIFY2(texto.contains("otro programa tiene bloqueada la base de datos"), qPrintable(texto));
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY(aviso.vistos.contains("espera empresa.db 1"));
    otro.release();
    QCOMPARE(cuenta("AUX_ERR"), erroresAntes);
    QFile log(m_dir.filePath(QStringLiteral("zentora-%1/QVERR.LOG").arg(::geteuid())));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).contains("bloqueada (1222)"));
  }
};

QTEST_GUILESS_MAIN(TestBloqueo)
#include "test_bloqueo.moc"
