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
      const QString motivo = std::async(std::launch::async, [&] { return BloqueoEstacion(clave, 0).motivo(); }).get();
      QCOMPARE(motivo, QStringLiteral("Otra generación de filas de impresión de esta estación las tiene tomadas"));
    }
    QVERIFY(tomaEnOtroHilo(clave, 0));
  }

  // A link or a folder planted at the lock file's name is not followed, and the reason says, in Spanish, what
  // stands there (the build's failure reaches the clerk's register with it).
  void enlaceOCarpetaEnElNombre() {
    const QString clave = QStringLiteral("enlace");
    const QString archivo = BloqueoEstacion::archivoDe(clave);
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("ajeno"));
    QFile::remove(archivo);
    QVERIFY(QFile::link(destino, archivo));
    const BloqueoEstacion porEnlace(clave, 0);
    QVERIFY(!porEnlace.tomado());
    QCOMPARE(porEnlace.motivo(), QStringLiteral("En %1, el archivo de bloqueo de las filas de impresión de la estación, hay un enlace a "
                                                "\"%2\": no se sigue")
                                     .arg(archivo, destino));
    QVERIFY(!QFile::exists(destino));
    QFile::remove(archivo);
    QVERIFY(QDir().mkdir(archivo));
    const BloqueoEstacion porCarpeta(clave, 0);
    QVERIFY(!porCarpeta.tomado());
    QCOMPARE(porCarpeta.motivo(),
             QStringLiteral("En %1, el archivo de bloqueo de las filas de impresión de la estación, hay una carpeta").arg(archivo));
    QVERIFY(QDir().rmdir(archivo));
    QVERIFY(BloqueoEstacion(clave, 0).motivo().isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestBloqueoEstacion)
#include "test_bloqueo_estacion.moc"
