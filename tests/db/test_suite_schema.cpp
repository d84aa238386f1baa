#include <QtTest>

#include "db/Database.h"
#include "db/SuiteSchema.h"
#include "db/support/BaseDatos.h"

// The company database as the suite gives it, made from the demo company.
class TestSuiteSchema : public QObject {
  Q_OBJECT

  static QString demo() { return QDir(BaseDatos::carpetaDemo()).filePath(QStringLiteral("demo.db")); }
  static QString suite() { return QDir(BaseDatos::carpetaDemoSuite()).filePath(QStringLiteral("demo.db")); }

  static QStringList columnas(const QString& archivo, const QString& objeto) {
    QStringList nombres;
    for (const QStringList& f : BaseDatos::consulta(archivo, QStringLiteral("SELECT lower(name) FROM pragma_table_info('%1')").arg(objeto)))
      nombres << f[0];
    return nombres;
  }
  static QString uno(const QString& archivo, const QString& sql) { return BaseDatos::consulta(archivo, sql).value(0).value(0); }

 private slots:
  // Every object holds exactly its listed columns and the rows this project's schema shows in it; the
  // required columns of the reports' documentation are there too.
  void objectsColumnsAndRows() {
    QString error;
    const QList<db::SuiteObject> objetos = db::suiteSchema(&error);
    QVERIFY2(!objetos.isEmpty(), qPrintable(error));
    for (const db::SuiteObject& o : objetos) {
      QStringList esperadas;
      for (const QString& c : o.columns) esperadas << c.toLower();
      QCOMPARE(columnas(suite(), o.name), esperadas);
      const QString cuenta = QStringLiteral("SELECT count(*) FROM \"%1\"").arg(o.name);
      QVERIFY2(uno(suite(), cuenta) == uno(demo(), cuenta), qPrintable(o.name));
    }
    QVERIFY(columnas(suite(), QStringLiteral("v_mv_bonos")).contains(QStringLiteral("nombrecuenta")));
    QVERIFY(columnas(suite(), QStringLiteral("control_acceso")).indexOf(QStringLiteral("idcontrol")) < 0);
    QVERIFY(BaseDatos::consulta(suite(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'MV_CPTE'")).isEmpty());
    QVERIFY(uno(suite(), QStringLiteral("SELECT count(*) FROM V_MV_CPTE")).toInt() > 0);
  }

  // Text compares without case and trailing blanks; the print rows number themselves as they are written.
  void typesOfTheProjectSchema() {
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("s.db"));
    QVERIFY(QFile::copy(suite(), archivo));
    QFile::setPermissions(archivo, QFile::ReadOwner | QFile::WriteOwner);
    BaseDatos::ejecuta(archivo, QStringLiteral("INSERT INTO AUX_MV_CPTE (Usuario, TC) VALUES ('PC|ana  ', 'FC'); "
                                               "INSERT INTO AUX_MV_CPTE (Usuario, TC) VALUES ('PC|ana', 'FC')"));
    QCOMPARE(uno(archivo, QStringLiteral("SELECT group_concat(ID) FROM AUX_MV_CPTE WHERE Usuario = 'pc|ANA'")), QStringLiteral("1,2"));
    QCOMPARE(uno(archivo, QStringLiteral("SELECT type FROM pragma_table_info('V_MV_CPTE') WHERE name = 'Fecha'")),
             QStringLiteral("DATETIME"));
  }

  // A column this project's schema lacks, or a source that is no database, leaves no file behind.
  void missingColumnFails() {
    QTemporaryDir dir;
    const QString fuente = dir.filePath(QStringLiteral("fuente.db"));
    QVERIFY(QFile::copy(demo(), fuente));
    QFile::setPermissions(fuente, QFile::ReadOwner | QFile::WriteOwner);
    BaseDatos::ejecuta(fuente, QStringLiteral("DROP VIEW V_MV_CPTE_ELECTRONICOS; CREATE VIEW V_MV_CPTE_ELECTRONICOS AS "
                                              "SELECT TC, IdComprobante, CAE, CodCpteAfip FROM MV_CPTE_ELECTRONICOS"));
    QString error;
    QVERIFY(!db::createSuiteDatabase(dir.filePath(QStringLiteral("s.db")), fuente, &error));
    QVERIFY2(error.contains(QStringLiteral("V_MV_CPTE_ELECTRONICOS")) && error.contains(QStringLiteral("fecha_CPTE")), qPrintable(error));
    QVERIFY(!db::createSuiteDatabase(dir.filePath(QStringLiteral("t.db")), dir.filePath(QStringLiteral("nada.db")), &error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("fuente.db")});
  }
};

QTEST_GUILESS_MAIN(TestSuiteSchema)
#include "test_suite_schema.moc"
