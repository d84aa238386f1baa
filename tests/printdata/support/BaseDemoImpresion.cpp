#include "printdata/support/BaseDemoImpresion.h"

#include <QFile>

#include <sqlite3.h>

#include "data/ContextoPrograma.h"
#include "platform/adodb/SqliteCollation.h"

BaseDemoImpresion::BaseDemoImpresion(bool suite)
    : BaseArranque(suite ? OpcionesBase{.contenido = OpcionesBase::Contenido::DemoSuite, .estadisticas = true}
                         : OpcionesBase{.contenido = OpcionesBase::Contenido::Demo}) {
  retoma();
}

void BaseDemoImpresion::retoma() {
  reiniciaConexiones();
  conecta();
  gPrograma().gCantidadDecimales = QStringLiteral("2");
}

QList<QMap<QString, QString>> BaseDemoImpresion::filas(const QString& usuario) const {
  QList<QMap<QString, QString>> r;
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(empresa()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  adodb::registerSqliteExtensions(db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM AUX_MV_CPTE WHERE Usuario = ? ORDER BY ID", -1, &st, nullptr);
  const QByteArray u = usuario.toUtf8();
  sqlite3_bind_text(st, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
  while (sqlite3_step(st) == SQLITE_ROW) {
    QMap<QString, QString> fila;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
      fila.insert(QString::fromUtf8(sqlite3_column_name(st, i)).toUpper(),
                  sqlite3_column_type(st, i) == SQLITE_NULL ? QStringLiteral("<null>")
                                                            : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
    r << fila;
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return r;
}
