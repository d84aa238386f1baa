// zen_demo <folder>: makes <folder>/demo.db (the demo company) and the statistics database beside it.
// Existing files are left alone, so running it again never loses data.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <csignal>

#include "Bonos.h"
#include "DemoComprobantes.h"
#include "DemoConsultas.h"
#include "DemoCuentas.h"
#include "DemoDb.h"
#include "DemoEmpresa.h"
#include "DemoEnvios.h"
#include "DemoImpresion.h"
#include "DemoRecibos.h"
#include "db/Database.h"

namespace {

QTextStream& err() {
  static QTextStream s(stderr);
  return s;
}

// Builds the file under a temporary name and moves it into place only when complete.
bool creaBase(const QString& destino, db::Kind tipo, const std::function<bool(DemoDb&)>& llena) {
  // Named after this process, so two runs at once never build into the same file.
  const QString temporal = destino + QStringLiteral(".nuevo-") + QString::number(QCoreApplication::applicationPid());
  QFile::remove(temporal);
  QString error;
  if (!db::createDatabase(temporal, tipo, &error)) {
    err() << "zen_demo: " << error << Qt::endl;
    return false;
  }
  bool ok = true;
  {
    DemoDb base;
    ok = base.open(temporal) && base.ejecuta(QStringLiteral("BEGIN")) && llena(base) && base.ejecuta(QStringLiteral("COMMIT"));
    if (!ok) err() << "zen_demo: " << base.error() << Qt::endl;
  }
  if (ok && !QFile::rename(temporal, destino)) {
    err() << "zen_demo: cannot move the new database to " << destino << Qt::endl;
    ok = false;
  }
  if (!ok) QFile::remove(temporal);
  QFile::remove(temporal + QStringLiteral("-journal"));  // a failed commit can leave it behind
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Over a file-size limit a write fails with an error this program reports, instead of killing it.
  ::signal(SIGXFSZ, SIG_IGN);
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  if (argc != 2) {
    err() << "usage: zen_demo <folder>" << Qt::endl;
    return 2;
  }
  const QDir carpeta(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(carpeta.absolutePath())) {
    err() << "zen_demo: cannot create " << carpeta.absolutePath() << Qt::endl;
    return 1;
  }
  const QString empresa = carpeta.absoluteFilePath(QStringLiteral("demo.db"));
  const QString estadisticas = carpeta.absoluteFilePath(QStringLiteral("QV_ESTADISTICAS.db"));

  if (QFileInfo::exists(empresa)) {
    out << "zen_demo: " << empresa << " already exists, left as it is" << Qt::endl;
  } else {
    const bool ok = creaBase(empresa, db::Kind::Company, [](DemoDb& base) {
      return CargaEmpresaDemo(base) && CargaCuentasDemo(base) && CargaConsultasDemo(base) && CargaBonosDemo(base.handle()) &&
             CargaComprobantesDemo(base) && CargaRecibosDemo(base) && CargaImpresionDemo(base) && CargaEnviosDemo(base);
    });
    if (!ok) return 1;
    out << "zen_demo: company database " << empresa << Qt::endl;
  }
  if (QFileInfo::exists(estadisticas)) {
    out << "zen_demo: " << estadisticas << " already exists, left as it is" << Qt::endl;
  } else {
    // The statistics settings start empty: the first program that connects records its time-out.
    if (!creaBase(estadisticas, db::Kind::Statistics, [](DemoDb&) { return true; })) return 1;
    out << "zen_demo: statistics database " << estadisticas << Qt::endl;
  }
  return 0;
}
