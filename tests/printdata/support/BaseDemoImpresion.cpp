/*
 * This base sets up the print tests on demo contents, and the suite variant also turns on
 * statistics. retoma reconnects and fixes the decimal count at "2". The readers open the empresa()
 * database read-only with the program's SQLite extensions and return the AUX_MV_CPTE rows of one
 * user or every AUX_MV_CPTEQR row. decodificaQR turns a QR image into its JSON payload, and
 * comparaFilas checks read rows against expected values.
 */
#include "printdata/support/BaseDemoImpresion.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryFile>
#include <QtTest>

#include <sqlite3.h>

#include "data/ContextoPrograma.h"
#include "platform/adodb/SqliteCollation.h"
#include "support/TestSupport.h"

BaseDemoImpresion::BaseDemoImpresion(bool suite)
    : BaseArranque(suite ? OpcionesBase{.contenido = OpcionesBase::Contenido::DemoSuite, .estadisticas = true}
                         : OpcionesBase{.contenido = OpcionesBase::Contenido::Demo}) {
  retoma();
}

void BaseDemoImpresion::retoma() {
  // Connections are reset before connecting again, and the decimal count is set only once a
  // connection exists.
  reiniciaConexiones();
  conecta();
  gPrograma().gCantidadDecimales = QStringLiteral("2");
}

QList<QMap<QString, QString>> BaseDemoImpresion::filas(const QString& usuario) const {
  QList<QMap<QString, QString>> r;
  sqlite3* db = nullptr;
  // The database is opened read-only, and the program's extensions are registered so statements
  // run with the same SQLite extensions as the program's connection.
  sqlite3_open_v2(QFile::encodeName(empresa()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  adodb::registerSqliteExtensions(db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM AUX_MV_CPTE WHERE Usuario = ? ORDER BY ID", -1, &st, nullptr);
  const QByteArray u = usuario.toUtf8();
  // The user name is bound as UTF-8 with its length; SQLITE_TRANSIENT makes SQLite copy it.
  sqlite3_bind_text(st, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
  while (sqlite3_step(st) == SQLITE_ROW) {
    QMap<QString, QString> fila;
    // Column names are upper-cased so lookups do not depend on how the schema spells them. NULL
    // becomes "<null>", which tells it apart from an empty string.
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

QList<FilaQR> BaseDemoImpresion::filasQR() const {
  QList<FilaQR> r;
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(empresa()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  adodb::registerSqliteExtensions(db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT Usuario, TC, IdComprobante, muestra_logo, QR_AFIP, IMG_AFIP, LOGO_EMPRESA FROM AUX_MV_CPTEQR ORDER BY ID",
                     -1, &st, nullptr);
  auto texto = [&](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
  auto bytes = [&](int i) { return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)); };
  // The three blob columns are copied into QByteArrays. The last field records whether QR_AFIP was
  // NULL, which an empty byte array alone cannot show.
  while (sqlite3_step(st) == SQLITE_ROW)
    r << FilaQR{texto(0), texto(1), texto(2), texto(3), bytes(4), bytes(5), bytes(6), sqlite3_column_type(st, 4) == SQLITE_NULL};
  sqlite3_finalize(st);
  sqlite3_close(db);
  return r;
}

QJsonObject decodificaQR(const QByteArray& png) {
  // The image goes through a temporary file because textoQR reads from a path. It is flushed so
  // the reader sees every byte.
  QTemporaryFile f(QDir::tempPath() + QStringLiteral("/qr-XXXXXX.png"));
  if (!f.open()) return {};
  f.write(png);
  f.flush();
  const QString direccion = testsupport::textoQR(f.fileName());
  // Text without the expected address prefix gives an empty object. Otherwise the part after "?p="
  // is decoded from base64 and parsed as JSON.
  if (!direccion.startsWith(QStringLiteral("https://www.afip.gob.ar/fe/qr/?p="))) return {};
  return QJsonDocument::fromJson(QByteArray::fromBase64(direccion.section(QStringLiteral("?p="), 1).toLatin1())).object();
}

// The rows must come in the same order. Only the columns listed in each expected row are checked,
// and a column missing from a read row reads as empty. A failure names the row, the column, the
// value found and the value expected.
void comparaFilas(const QList<QMap<QString, QString>>& filas, const QList<QMap<QString, QString>>& esperadas) {
  QCOMPARE(filas.size(), esperadas.size());
  for (qsizetype i = 0; i < filas.size(); ++i)
    for (auto it = esperadas[i].cbegin(); it != esperadas[i].cend(); ++it)
      QVERIFY2(
          filas[i].value(it.key()) == it.value(),
          qPrintable(QStringLiteral("row %1 %2: \"%3\" instead of \"%4\"").arg(i).arg(it.key(), filas[i].value(it.key()), it.value())));
}
