/*
 * Tests the query mask file, made of fixed-width records holding a title, table, field list and
 * extra text, each ended by CR LF. The first tests write the eleven default records through
 * CreaMascarasConsultasDefault and escribeDefaults, then check size, layout, appending and failure
 * in a read-only folder. lectura writes hand-built records with crudo and checks what busca
 * returns for each. Every test uses its own temporary directory.
 */
#include <QtTest>

#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascaraConsulta.h"
#include "support/TestSupport.h"

using mascaras::kLargoRegistro;

class TestMascaraConsulta : public QObject {
  Q_OBJECT

  static void escribe(const QString& ruta, const QByteArray& datos) {
    // Overwrites the whole file; a failed open marks the calling test failed through QVERIFY.
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(datos);
  }

  // A record given field by field, each already at its width (NULs allowed).
  static QByteArray crudo(const QByteArray& titulo, const QByteArray& tabla, const QByteArray& campos, const QByteArray& extra) {
    // Pads each field to its width, so 100+100+500+500 plus CR LF gives 1202 bytes per record. A
    // table or field list containing a NUL is padded with NULs, like an area never written; the
    // others are padded with spaces.
    auto ancho = [](QByteArray b, int n, char relleno) { return b.append(n - b.size(), relleno); };
    return ancho(titulo, 100, ' ') + ancho(tabla, 100, tabla.contains('\0') ? '\0' : ' ') +
           ancho(campos, 500, campos.contains('\0') ? '\0' : ' ') + ancho(extra, 500, ' ') + "\r\n";
  }

 private slots:
  void losOnceRegistrosPorDefecto() {
    QTemporaryDir dir;
    gLibConsulta().gRutaMascaraConsultas = dir.filePath(QStringLiteral("consultas.qvl"));
    CreaMascarasConsultasDefault();
    const QByteArray b = testsupport::readFile(gLibConsulta().gRutaMascaraConsultas);
    // Eleven records of 1202 bytes make 13222.
    QCOMPARE(b.size(), 13222);
    const char* tablas[] = {"V_MA_ARTICULOS",  "VT_CLIENTES",        "VT_PROVEEDORES",      "MA_CONTACTOS",
                            "V_TA_VENDEDORES", "V_TA_TECNICOS",      "V_MA_MANTENIMIENTOS", "MA_CUENTAS",
                            "V_TA_Tareas",     "V_TA_UnidadNegocio", "V_TA_DEPOSITO"};
    for (int i = 0; i < 11; ++i) {
      // Each record holds the table name at bytes 100 to 199 and the extra area at 700 to 1199,
      // which is blank in every default; field lists are stored between bars.
      const QByteArray r = b.mid(i * kLargoRegistro, kLargoRegistro);
      QCOMPARE(r.mid(100, 100).trimmed(), QByteArray(tablas[i]));
      QVERIFY(r.endsWith("\r\n"));
      QCOMPARE(r.mid(700, 500), QByteArray(500, ' '));
    }
    const QByteArray r9 = b.mid(8 * kLargoRegistro, kLargoRegistro);
    QCOMPARE(r9, crudo("TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|", ""));
    QCOMPARE(b.left(kLargoRegistro), crudo("ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|", ""));

    // Called again on the file, the defaults follow as a second copy.
    CreaMascarasConsultasDefault();
    const QByteArray dos = testsupport::readFile(gLibConsulta().gRutaMascaraConsultas);
    // The defaults are appended instead of replacing the file.
    QCOMPARE(dos, b + b);
  }

  void unRegistroIncompletoAlFinalSeSobrescribe() {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("consultas.qvl"));
    mascaras::escribeDefaults(ruta);
    const QByteArray once = testsupport::readFile(ruta);
    // A 600-byte tail, shorter than a record, follows the eleven full ones. Writing again starts
    // at the last record boundary, so the tail is overwritten and exactly 22 records remain.
    escribe(ruta, once + QByteArray(600, 'x'));
    mascaras::escribeDefaults(ruta);
    const QByteArray b = testsupport::readFile(ruta);
    QCOMPARE(b.size(), 22 * kLargoRegistro);
    QCOMPARE(b.mid(11 * kLargoRegistro), once);
    QVERIFY(!b.contains('x'));
  }

  void unaCarpetaSinPermisoFallaSinDejarNada() {
    QTemporaryDir dir;
    // The directory is made read-only and the write runs under SinPrivilegios; the call must raise
    // error 75 and leave no file. Write permission is restored afterward so QTemporaryDir can
    // delete the folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const QString ruta = dir.filePath(QStringLiteral("consultas.qvl"));
    int error = 0;
    {
      testsupport::SinPrivilegios sin;
      error = testsupport::errorOf([&] { mascaras::escribeDefaults(ruta); });
    }
    QCOMPARE(error, 75);
    QVERIFY(!QFile::exists(ruta));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  void lectura_data() {
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<QString>("buscada");
    QTest::addColumn<bool>("encontrada");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("campos");
    QTest::addColumn<QString>("extra");

    // busca compares the table name trimmed and regardless of case, and returns it as stored. It
    // turns "|A|B|" into "A,B" and gives "*" when the list is empty or never written. A table that
    // is never written or blank matches nothing, even a blank search.
    const QByteArray cuentas = crudo("CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|", "");
    QTest::newRow("any case, stored name") << cuentas << "  ma_cuentas " << true << "MA_CUENTAS"
                                           << "DESCRIPCION,CODIGO"
                                           << "";
    QTest::newRow("first of two wins") << cuentas + crudo("OTRA", "ma_cuentas", "|CODIGO|DESCRIPCION|", "Restringida = 0") << "MA_CUENTAS"
                                       << true << "MA_CUENTAS"
                                       << "DESCRIPCION,CODIGO"
                                       << "";
    QTest::newRow("one column") << crudo("", "T", "|CODIGO|", "") << "t" << true << "T"
                                << "CODIGO"
                                << "";
    QTest::newRow("empty column list") << crudo("", "T", "", "A = 1") << "T" << true << "T"
                                       << "*"
                                       << "A = 1";
    QTest::newRow("column list never written") << crudo("", "T", QByteArray(1, '\0'), "") << "T" << true << "T"
                                               << "*"
                                               << "";
    QTest::newRow("table never written: no match") << crudo("", QByteArray(1, '\0'), "|A|B|", "") << "" << false << ""
                                                   << ""
                                                   << "";
    QTest::newRow("blank table: no match") << crudo("", "", "|A|B|", "") << " " << false << ""
                                           << ""
                                           << "";
    QTest::newRow("not there") << cuentas << "VT_CLIENTES" << false << ""
                               << ""
                               << "";
    // Cut at 230 bytes, the last record still holds its title, its table and the first 30 bytes of
    // its field list, which contain all of "|X|Y|", so it is found.
    QTest::newRow("partial last record") << cuentas + crudo("", "T", "|X|Y|", "").left(230) << "T" << true << "T"
                                         << "X,Y"
                                         << "";
    // The names are written as Latin-1 bytes and must come back decoded, with the accented letter
    // matched regardless of case.
    QTest::newRow("Windows-1252 text") << crudo("", QString::fromUtf8("V_TA_DEPÓSITO").toLatin1(),
                                                QString::fromUtf8("|Descripción|").toLatin1(), "")
                                       << "v_ta_depósito" << true << "V_TA_DEPÓSITO"
                                       << "Descripción"
                                       << "";
  }
  void lectura() {
    QFETCH(QByteArray, archivo);
    QFETCH(QString, buscada);
    QFETCH(bool, encontrada);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("consultas.qvl"));
    escribe(ruta, archivo);
    const auto m = mascaras::busca(ruta, buscada);
    QCOMPARE(m.has_value(), encontrada);
    // A missing record ends the row after the has_value check.
    if (!m) return;
    QTEST(m->tabla, "tabla");
    QTEST(m->campos, "campos");
    QTEST(m->extra, "extra");
  }

  // A missing file reads as no record rather than an error.
  void sinArchivoNoHayRegistro() { QVERIFY(!mascaras::busca(QStringLiteral("/nonexistent/consultas.qvl"), QStringLiteral("MA_CUENTAS"))); }
};

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestMascaraConsulta)
#include "test_mascara_consulta.moc"
