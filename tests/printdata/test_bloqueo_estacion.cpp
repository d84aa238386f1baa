#include <QFile>
#include <QtTest>
#include <future>

#include "printdata/BloqueoEstacion.h"

// The workstation lock across copies of the program (another thread stands for another copy: each opens the
// lock file on its own).
class TestBloqueoEstacion : public QObject {
  Q_OBJECT

  static bool tomaEnOtroHilo(const QString& clave, int esperaMs) {
    return std::async(std::launch::async, [&] { return BloqueoEstacion(clave, esperaMs).tomado(); }).get();
  }

 private slots:
  // A copy killed between making the lock file and writing to it, or an older version's lock file, leaves
  // a file behind: it never keeps the key taken.
  void archivoQueQuedoNoBloquea_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::newRow("vacío") << QByteArray();
    QTest::newRow("de un proceso vivo") << QByteArray::number(QCoreApplication::applicationPid()) + "\nzen\nequipo\n";
    QTest::newRow("basura") << QByteArray("\xff\x00garbage", 9);
  }
  void archivoQueQuedoNoBloquea() {
    QFETCH(QByteArray, contenido);
    const QString clave = QStringLiteral("quedo-") + QString::fromLatin1(QTest::currentDataTag());
    QFile f(BloqueoEstacion::archivoDe(clave));
    QVERIFY(!f.fileName().isEmpty());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenido);
    f.close();
    QVERIFY(tomaEnOtroHilo(clave, 200));
  }

  void otroTenedorHaceEsperarHastaQueSuelta() {
    const QString clave = QStringLiteral("compartida");
    {
      const BloqueoEstacion mio(clave, 0);
      QVERIFY(mio.tomado());
      const BloqueoEstacion otraVez(clave, 0);  // the same thread again: no wait, no second lock
      QVERIFY(otraVez.tomado());
      QElapsedTimer t;
      t.start();
      QVERIFY(!tomaEnOtroHilo(clave, 150));
      QVERIFY(t.elapsed() >= 140);
    }
    QVERIFY(tomaEnOtroHilo(clave, 0));
  }

  // A link planted at the lock file's name is not followed: nothing is written through it.
  void enlaceEnElNombreNoSeSigue() {
    const QString clave = QStringLiteral("enlace");
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("ajeno"));
    QFile::remove(BloqueoEstacion::archivoDe(clave));
    QVERIFY(QFile::link(destino, BloqueoEstacion::archivoDe(clave)));
    QVERIFY(!BloqueoEstacion(clave, 0).tomado());
    QVERIFY(!QFile::exists(destino));
    QFile::remove(BloqueoEstacion::archivoDe(clave));
  }
};

QTEST_GUILESS_MAIN(TestBloqueoEstacion)
#include "test_bloqueo_estacion.moc"
