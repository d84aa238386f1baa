/*
 * Wraps one SQLite connection for the demo fill. open attaches an existing file read-write and
 * registers the suite's SQLite extensions. ejecuta prepares, binds, steps once and finalizes each
 * statement, leaving the SQLite message and the statement text in m_error on failure.
 */
#include "DemoDb.h"

#include <QFile>

#include <sqlite3.h>

#include "platform/adodb/SqliteCollation.h"

DemoDb::~DemoDb() {
  // SQLite can hand back a handle even when opening fails, so any non-null one is closed.
  if (m_db) sqlite3_close(m_db);
}

bool DemoDb::open(const QString& path) {
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    return false;
  }
  adodb::registerSqliteExtensions(m_db);
  return true;
}

bool DemoDb::ejecuta(const QString& sentencia, const QVariantList& valores) {
  sqlite3_stmt* st = nullptr;
  const QByteArray texto = sentencia.toUtf8();
  if (sqlite3_prepare_v2(m_db, texto.constData(), -1, &st, nullptr) != SQLITE_OK) {
    m_error = QString::fromUtf8(sqlite3_errmsg(m_db)) + QStringLiteral(" in: ") + sentencia;
    return false;
  }
  // Placeholders are numbered from 1. Ints bind as 64-bit integers and anything else that is
  // neither null nor double binds as its text.
  for (int i = 0; i < valores.size(); ++i) {
    const QVariant& v = valores.at(i);
    if (v.isNull()) {
      sqlite3_bind_null(st, i + 1);
    } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
      sqlite3_bind_int64(st, i + 1, v.toLongLong());
    } else if (v.typeId() == QMetaType::Double) {
      sqlite3_bind_double(st, i + 1, v.toDouble());
    } else {
      const QByteArray t = v.toString().toUtf8();
      sqlite3_bind_text(st, i + 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
  }
  // The statement is stepped once only; SQLITE_ROW counts as success, so a statement that returns
  // rows runs just up to its first row.
  const int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
    m_error = QString::fromUtf8(sqlite3_errmsg(m_db)) + QStringLiteral(" in: ") + sentencia;
    return false;
  }
  return true;
}
