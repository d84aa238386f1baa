#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

#include "data/CarpetaTemporal.h"
#include "messaging/DocumentosWeb.h"

// The per-process work folder of uploads leaves nothing behind in the temporary folder.
class TestCarpetaTrabajo : public QObject {
  Q_OBJECT

  // Runs `cuerpo` in a child process that then ends as the program does (std::exit); its pid, or -1 when the
  // child could not do its part (status 3). Any other status passes: the leak checker of a sanitized build
  // sets its own on the way out, after the process's own exit handlers have run.
  static pid_t hijo(const std::function<void()>& cuerpo) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      cuerpo();
      std::exit(0);
    }
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    return WIFEXITED(estado) && WEXITSTATUS(estado) != 3 ? pid : -1;
  }

 private slots:
  // A process that made its folder, and left a file in it (a run cut short), takes both away as it ends; a
  // child that ends never takes its parent's folder, nor a folder it did not make.
  void goesWithTheProcess() {
    const pid_t pid = hijo([] {
      const QString c = documentos::CarpetaTrabajo();
      QFile f(c + QStringLiteral("ComandosI.txt"));
      if (c.isEmpty() || !f.open(QIODevice::WriteOnly)) ::_exit(3);
    });
    QVERIFY(pid > 0);
    const QString carpeta = CarpetaTemporal() + QStringLiteral("envios-") + QString::number(pid);
    QVERIFY2(!QFileInfo::exists(carpeta), qPrintable(carpeta));

    const QString mia = documentos::CarpetaTrabajo();
    QVERIFY(QFileInfo(mia).isDir());
    QVERIFY(hijo([] {}) > 0);
    QVERIFY(QFileInfo(mia).isDir());
  }
};

QTEST_GUILESS_MAIN(TestCarpetaTrabajo)
#include "test_carpeta_trabajo.moc"
