#include <QProcess>
#include <QtTest>

#include "printdata/support/BaseDemoImpresion.h"

// Two copies of the program building and printing different documents under the same workstation key at
// the same time: each print sees exactly its own document's rows.
class TestDosCopias : public QObject {
  Q_OBJECT

 private slots:
  void noMezclanFilas() {
    BaseDemoImpresion base;
    BaseArranque::reiniciaConexiones();  // the copies are the only writers
    const QString hijo = qEnvironmentVariable("ZEN_BINARY_DIR") + QStringLiteral("/tests/printdata/printdata_hijo");
    QProcess a, b;
    a.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    b.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    a.start(hijo, {base.carpeta(), QStringLiteral("FC"), QStringLiteral("000100001234A"), QStringLiteral("25")});
    b.start(hijo, {base.carpeta(), QStringLiteral("NC"), QStringLiteral("000100000045A"), QStringLiteral("25")});
    QVERIFY(a.waitForFinished(300000));
    QVERIFY(b.waitForFinished(300000));
    QCOMPARE(a.exitStatus(), QProcess::NormalExit);
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitStatus(), QProcess::NormalExit);
    QCOMPARE(b.exitCode(), 0);
  }
};

QTEST_GUILESS_MAIN(TestDosCopias)
#include "test_dos_copias.moc"
