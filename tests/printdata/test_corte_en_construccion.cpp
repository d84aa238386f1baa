#include <sqlite3.h>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include "platform/adodb/SqliteCollation.h"
#include "printdata/BloqueoEstacion.h"
#include "printdata/GeneraAuxiliarComprobantes.h"
#include "printdata/support/BaseDemoImpresion.h"

namespace {

// Rows of the workstation key as another program sees them (what a killed build left committed).
qint64 filasDe(const QString& archivo, const QString& clave) {
  sqlite3* db = nullptr;
  qint64 n = -1;
  if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    adodb::registerSqliteExtensions(db);
    sqlite3_stmt* st = nullptr;
    const QByteArray c = clave.toUtf8();
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM AUX_MV_CPTE WHERE Usuario = ?", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int64(st, 0);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return n;
}

}  // namespace

// A build killed (kill -9) at any moment leaves the document's rows all there or none, never a part, and the
// workstation's key free.
class TestCorteEnConstruccion : public QObject {
  Q_OBJECT

 private slots:
  void todasONinguna() {
    BaseDemoImpresion base;
    const QString clave = ClaveFilasComprobante();
    QString tc = QStringLiteral("FC");
    QVERIFY(GeneraAuxiliarComprobantes(tc, QStringLiteral("0001"), QStringLiteral("00001234"), QStringLiteral("A"), QStringLiteral("0"), 3)
                .ok());
    const qint64 todas = filasDe(base.empresa(), clave);
    QVERIFY(todas > 10);
    BaseArranque::reiniciaConexiones();  // the child is the only writer

    const QString hijo = qEnvironmentVariable("ZEN_BINARY_DIR") + QStringLiteral("/tests/printdata/printdata_hijo");
    for (int corte = 0; corte < 10; ++corte) {
      QProcess p;
      p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      p.start(hijo, {base.carpeta(), QStringLiteral("FC"), QStringLiteral("000100001234A"), QStringLiteral("1000")});
      QVERIFY(p.waitForStarted());
      // Into a build that replaces the rows committed before (by this test's own build or an earlier round).
      while (!p.readAllStandardOutput().contains("ronda ") && p.state() == QProcess::Running) p.waitForReadyRead(100);
      QThread::msleep(QRandomGenerator::global()->bounded(1, 80));
      p.kill();  // SIGKILL: no destructor, no rollback of its own
      QVERIFY(p.waitForFinished(30000));
      const qint64 n = filasDe(base.empresa(), clave);
      // Whatever was committed before holds the whole document; the build killed committed nothing.
      QVERIFY2(n == todas, qPrintable(QStringLiteral("kill %1 left %2 of %3 rows").arg(corte).arg(n).arg(todas)));
      // Nor does it keep the workstation's key taken.
      QVERIFY(BloqueoEstacion(clave, 5000).tomado());
    }
  }
};

QTEST_GUILESS_MAIN(TestCorteEnConstruccion)
#include "test_corte_en_construccion.moc"
