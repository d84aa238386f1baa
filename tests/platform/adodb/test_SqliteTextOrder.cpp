// The order of ZEN_CI that a file's indexes hold, on both roads to a file: the program's own engine and the
// extension other users of the file load (through the SQLite C API, and through the SQLite ODBC driver). A lookup
// through an index must find what a scan of the table finds, whatever the file went through.
#include <sqlite3.h>

#include <QFileInfo>
#include <QtTest>
#include <functional>

#include "platform/adodb/Connection.h"
#include "platform/adodb/SqliteCollation.h"
#include "platform/adodb/SqliteTextOrder.h"
#include "platform/adodb/support/AdodbFixture.h"
#include "platform/adodb/support/EarlierTextOrder.h"

using namespace adodb;

namespace {

// 30 accounts from "A" to "B" in this order, three of them after "z" in the order before.
const QStringList kCuentasA{"Abad",      "Abalos",    "Acevedo",  "Acosta",  "Acuña",    "Aguilar", "Agüero", "Aguirre",
                            "Alarcón",   "Alba",      "Alcaraz",  "Alonso",  "Alvarado", "Alvarez", "Amaya",  "Andrade",
                            "Aquino",    "Aranda",    "Arce",     "Arias",   "Armas",    "Arroyo",  "Ayala",  "Azcona",
                            "Azurmendi", "Astudillo", "Avendaño", "Álvarez", "Ávila",    "Ángeles"};
const QStringList kOtras{"Benítez", "Castro", "Chávez", "Díaz",  "Echeverría", "Éboli", "Ibáñez", "Íñiguez", "Llanos",  "Muñoz",  "Nuñez",
                         "Núñez",   "Ñandú",  "Ocampo", "Óvalo", "Peña",       "Sáenz", "Suárez", "Úbeda",   "Urquiza", "Zapata", "Zúñiga"};
// Bounds of the ranges looked up: every pair of them.
const QStringList kLimites{"A", "Á", "Alvarez", "Álvarez", "Alvear", "B", "Ch", "E", "É", "N", "Nuñez", "Ñ", "O", "Z", "Zz", "~"};

// The accounts and an index on their names, as a program of the order before wrote them.
QString cuentas() {
  QString sql = QStringLiteral("CREATE INDEX IX_MA_CUENTAS_Nombre ON MA_CUENTAS (Nombre)");
  const QStringList todas = kCuentasA + kOtras;
  for (qsizetype i = 0; i < todas.size(); ++i)
    sql += QStringLiteral(";INSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('C%1', '%2')").arg(i, 3, 10, QLatin1Char('0')).arg(todas[i]);
  return sql;
}

// A count on whichever road the test reads the file by.
using Cuenta = std::function<qint64(const QString& sql, const QStringList& valores)>;

const QString kPorIndice = QStringLiteral("SELECT count(*) FROM MA_CUENTAS INDEXED BY IX_MA_CUENTAS_Nombre WHERE ");
const QString kRecorrido = QStringLiteral("SELECT count(*) FROM MA_CUENTAS NOT INDEXED WHERE ");

qint64 rangoA(const Cuenta& cuenta) { return cuenta(kPorIndice + QStringLiteral("Nombre >= ?1 AND Nombre < ?2"), {"A", "B"}); }

// The lookups through the names' index (each name as written, in capitals with trailing blanks, and every range
// between two bounds) whose count is not a scan's.
QStringList difierenDelRecorrido(const Cuenta& cuenta) {
  QStringList difieren;
  const auto compara = [&](const QString& condicion, const QStringList& valores) {
    const qint64 indice = cuenta(kPorIndice + condicion, valores), recorrido = cuenta(kRecorrido + condicion, valores);
    if (indice != recorrido)
      difieren << QStringLiteral("%1 %2: %3 by index, %4 by scan").arg(condicion, valores.join('|')).arg(indice).arg(recorrido);
  };
  for (const QString& n : kCuentasA + kOtras) {
    compara(QStringLiteral("Nombre = ?1"), {n});
    compara(QStringLiteral("Nombre = ?1"), {n.toUpper() + QStringLiteral("  ")});
  }
  for (qsizetype i = 0; i < kLimites.size(); ++i)
    for (qsizetype j = i + 1; j < kLimites.size(); ++j) compara(QStringLiteral("Nombre >= ?1 AND Nombre < ?2"), {kLimites[i], kLimites[j]});
  return difieren;
}

// A handle of the SQLite C API with the program's extension loaded, as a tool or a driver has it (or without it,
// as another program that only writes).
struct ConExtension {
  sqlite3* db = nullptr;
  QString error;  // why the extension did not load, "" when it did

  ConExtension(const QString& archivo, int modo, bool carga = true) {
    sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, modo, nullptr);
    if (!carga) return;
    sqlite3_enable_load_extension(db, 1);
    char* mensaje = nullptr;
    if (sqlite3_load_extension(db, QFile::encodeName(sqliteExtensionPath()).constData(), nullptr, &mensaje) != SQLITE_OK)
      error = QString::fromUtf8(mensaje ? mensaje : "failed");
    sqlite3_free(mensaje);
  }
  ~ConExtension() { sqlite3_close(db); }
  ConExtension(const ConExtension&) = delete;
  ConExtension& operator=(const ConExtension&) = delete;

  // The statement's failure text, "" when it ran.
  QString falla(const QString& sql) const {
    char* mensaje = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &mensaje);
    const QString texto = rc == SQLITE_OK ? QString() : QString::fromUtf8(mensaje ? mensaje : "failed");
    sqlite3_free(mensaje);
    return texto;
  }

  Cuenta cuenta() const {
    return [this](const QString& sql, const QStringList& valores) {
      sqlite3_stmt* st = nullptr;
      qint64 n = -1;
      if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        for (int i = 0; i < valores.size(); ++i) sqlite3_bind_text(st, i + 1, valores[i].toUtf8().constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int64(st, 0);
      }
      sqlite3_finalize(st);
      return n;
    };
  }
};

Cuenta cuentaDe(Connection& cn) {
  return [&cn](const QString& sql, const QStringList& valores) {
    QVector<rt::Value> v;
    for (const QString& s : valores) v << rt::Value(s);
    return cn.Execute(sql, v).Fields(0).Value().toInt();
  };
}

// The program's mark of the file's order, "" when the file has none.
QString marca(const AdodbFixture& fx) {
  const QString tabla = QLatin1String(text::kOrderTable);
  if (fx.scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name = '%1'").arg(tabla)) == QLatin1String("0")) return {};
  return fx.scalar(QStringLiteral("SELECT Orden FROM %1").arg(tabla));
}

// Bytes written to the file's write-ahead log since its connections last closed: 0 when nothing was written.
qint64 escritoEnElRegistro(const AdodbFixture& fx) { return QFileInfo(fx.file() + QStringLiteral("-wal")).size(); }

// The file as one road reads it: "extension" (the SQLite C API with the extension loaded), "program" (the
// program's own engine) or "odbc driver" (the SQLite ODBC driver loading the extension, through the program's
// data access).
struct Camino {
  Connection cn;
  std::unique_ptr<ConExtension> ext;
  Cuenta cuenta;

  // Why the extension did not load, "" when it did (or the road does not load it).
  QString error() const { return ext ? ext->error : QString(); }
};

void caminos(std::initializer_list<const char*> nombres) {
  QTest::addColumn<QString>("road");
  for (const char* n : nombres) QTest::newRow(n) << QString::fromLatin1(n);
}

}  // namespace

class TestSqliteTextOrder : public QObject {
  Q_OBJECT
  OdbcDriverFixture m_driver;

  void abre(Camino& c, const QString& road, const QString& archivo, bool soloLectura) {
    if (road == QLatin1String("extension")) {
      c.ext = std::make_unique<ConExtension>(archivo, soloLectura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
      c.cuenta = c.ext->cuenta();
      return;
    }
    if (road == QLatin1String("program")) c.cn.Open(AdodbFixture::connectionString());
    else c.cn.Open(m_driver.connectionString(soloLectura ? QStringLiteral("file:") + archivo + QStringLiteral("?mode=ro") : archivo));
    c.cuenta = cuentaDe(c.cn);
  }

 private slots:
  void initTestCase() {
    QVERIFY2(m_driver.available(), "the SQLite ODBC driver (libsqliteodbc) is not installed");
    QVERIFY(!sqliteExtensionPath().isEmpty());
  }

  // A file of the order before that cannot be rebuilt (opened read-only) is read in that order: every lookup
  // finds what a scan finds, and the file is left as it was.
  void earlierOrderReadOnlyIsReadInItsOrder_data() { caminos({"extension", "odbc driver"}); }
  void earlierOrderReadOnlyIsReadInItsOrder() {
    QFETCH(QString, road);
    AdodbFixture fx;
    QVERIFY(leaveAsEarlierPrograms(fx.file(), true, 0, cuentas()));
    Camino c;
    abre(c, road, fx.file(), true);
    QVERIFY2(c.error().isEmpty(), qPrintable(c.error()));
    const QStringList difieren = difierenDelRecorrido(c.cuenta);
    QVERIFY2(difieren.isEmpty(), qPrintable(difieren.join('\n')));
    QCOMPARE(c.cuenta(kPorIndice + QStringLiteral("Nombre = ?1"), {"álvarez"}), qint64(1));
    QCOMPARE(marca(fx), QString());
    QCOMPARE(fx.scalar(QStringLiteral("PRAGMA user_version")), QStringLiteral("0"));
  }

  // The program's mark is its own: a file of the order before whose user_version another tool set is rebuilt
  // all the same, and a file of this order is not rebuilt again when another tool sets it back to 0. Neither
  // number is touched.
  void foreignUserVersionNeitherHidesNorTriggersARebuild_data() { caminos({"program", "extension"}); }
  void foreignUserVersionNeitherHidesNorTriggersARebuild() {
    QFETCH(QString, road);
    AdodbFixture fx;
    QVERIFY(leaveAsEarlierPrograms(fx.file(), true, 5, cuentas() + QStringLiteral(";PRAGMA journal_mode = WAL")));
    for (const int version : {5, 0}) {
      fx.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
      Camino c;
      abre(c, road, fx.file(), false);
      QVERIFY2(c.error().isEmpty(), qPrintable(c.error()));
      if (version == 0) QVERIFY2(escritoEnElRegistro(fx) == 0, "a file of this order was rebuilt again");
      const QStringList difieren = difierenDelRecorrido(c.cuenta);
      QVERIFY2(difieren.isEmpty(), qPrintable(difieren.join('\n')));
      QCOMPARE(rangoA(c.cuenta), qint64(kCuentasA.size()));
    }
    QCOMPARE(marca(fx), QStringLiteral("1"));
    QCOMPARE(fx.scalar(QStringLiteral("PRAGMA user_version")), QStringLiteral("0"));
    QCOMPARE(fx.scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
  }

  // A file the programs before marked as of this order (user_version 1) is read in it, read-only too, and gets
  // the program's own mark when it is opened for writing, its user_version left as it was.
  void markOfEarlierProgramsIsTakenOver() {
    AdodbFixture fx;
    QVERIFY(leaveAsEarlierPrograms(fx.file(), false, 1, cuentas()));
    {
      const ConExtension lector(fx.file(), SQLITE_OPEN_READONLY);
      QVERIFY2(lector.error.isEmpty(), qPrintable(lector.error));
      QCOMPARE(rangoA(lector.cuenta()), qint64(kCuentasA.size()));
      QVERIFY(difierenDelRecorrido(lector.cuenta()).isEmpty());
    }
    QCOMPARE(marca(fx), QString());
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    QCOMPARE(rangoA(cuentaDe(cn)), qint64(kCuentasA.size()));
    cn.Close();
    QCOMPARE(marca(fx), QStringLiteral("1"));
    QCOMPARE(fx.scalar(QStringLiteral("PRAGMA user_version")), QStringLiteral("1"));
  }

  // Read-only, a file whose order nothing tells (another tool's user_version, no mark of the program's) is
  // refused with its reason, and the handle has no ZEN_CI to read it in the wrong order with.
  void readOnlyFileOfUnknownOrderIsRefused() {
    AdodbFixture fx;
    QVERIFY(leaveAsEarlierPrograms(fx.file(), true, 5, cuentas()));
    const ConExtension lector(fx.file(), SQLITE_OPEN_READONLY);
    QVERIFY2(lector.error.contains(QLatin1String("user_version")), qPrintable(lector.error));
    const QString falla = lector.falla(QStringLiteral("SELECT count(*) FROM MA_CUENTAS WHERE Nombre = 'Álvarez'"));
    QVERIFY2(falla.contains(QLatin1String("no such collation sequence")), qPrintable(falla));
  }

  // A rebuild that cannot run (another program holds the write lock) fails the load with its reason and leaves
  // nothing of the extension registered: no ZEN_CI in this order over indexes still in the order before, and no
  // function of a library SQLite unloads. Once the lock is gone, the next load rebuilds the file.
  void rebuildThatCannotRunLeavesNothingLoaded() {
    AdodbFixture fx;
    QVERIFY(leaveAsEarlierPrograms(fx.file(), true, 0, cuentas()));
    auto otro = std::make_unique<ConExtension>(fx.file(), SQLITE_OPEN_READWRITE, false);
    QCOMPARE(otro->falla(QStringLiteral("BEGIN IMMEDIATE")), QString());
    {
      const ConExtension escritor(fx.file(), SQLITE_OPEN_READWRITE);
      QVERIFY2(escritor.error.contains(QLatin1String("locked")), qPrintable(escritor.error));
      QVERIFY(
          escritor.falla(QStringLiteral("SELECT count(*) FROM MA_CUENTAS WHERE Nombre = 'Álvarez'")).contains(QLatin1String("collation")));
      QVERIFY(escritor.falla(QStringLiteral("SELECT LEN('abc')")).contains(QLatin1String("no such function")));
      QCOMPARE(escritor.falla(QStringLiteral("SELECT 'a' LIKE 'A'")), QString());  // SQLite's own LIKE again
    }
    otro.reset();
    const ConExtension escritor(fx.file(), SQLITE_OPEN_READWRITE);
    QVERIFY2(escritor.error.isEmpty(), qPrintable(escritor.error));
    QCOMPARE(rangoA(escritor.cuenta()), qint64(kCuentasA.size()));
    QCOMPARE(marca(fx), QStringLiteral("1"));
  }
};

QTEST_GUILESS_MAIN(TestSqliteTextOrder)
#include "test_SqliteTextOrder.moc"
