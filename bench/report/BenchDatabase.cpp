/*
 * Returns the path of a company database for a given booklet count, building it in the folder only
 * when that file is missing. The 300 accounts and the demo booklets go in one transaction. If the
 * booklets fail to load, that transaction is rolled back and the file is deleted, so a half-filled
 * database is never reused.
 */
#include "BenchDatabase.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <sqlite3.h>

#include "Bonos.h"
#include "db/Database.h"
#include "platform/adodb/SqliteCollation.h"

QString benchDatabase(const QString& folder, int booklets) {
  const QString path = QDir(folder).filePath(QStringLiteral("bench-%1.db").arg(booklets));
  if (QFile::exists(path)) return path;
  QString error;
  if (!db::createDatabase(path, db::Kind::Company, &error)) {
    QTextStream(stderr) << "bench: " << error << Qt::endl;
    return {};
  }
  sqlite3* h = nullptr;
  sqlite3_open(QFile::encodeName(path).constData(), &h);
  adodb::registerSqliteExtensions(h);
  sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
  for (int i = 1; i <= 300; ++i) {
    // Codes are zero-padded to five digits, so i = 7 gives account C00007.
    const QByteArray sql = QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('C%1', 'Cliente número %2 S.R.L.')")
                               .arg(i, 5, 10, QLatin1Char('0'))
                               .arg(i)
                               .toUtf8();
    sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr);
  }
  const bool ok = CargaBonosDemo(h, booklets);
  // Commit or roll back by the booklet load's result alone.
  sqlite3_exec(h, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(h);
  if (!ok) {
    QFile::remove(path);
    return {};
  }
  return path;
}
