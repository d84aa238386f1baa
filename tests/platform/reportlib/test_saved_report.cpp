// A saved report (type 7) read back from a damaged or hostile file gives a clear error: no crash, no huge
// allocation, no half-read document.
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/reportlib/ExportFormat.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/SavedReportFile.h"

using namespace reportlib;

namespace {

// Serves as the sample document's layout and as the default source that Crafted writes. The detail
// prints all four fields, so the rows-lack-a-field and fewer-columns cases below are refused
// against it.
const QByteArray kDefinition = R"({"name": "T", "title": "Prueba",
  "source": {"view": "v_t", "fields": [{"name": "IdBono", "type": "integer"}, {"name": "Cuenta"},
                                       {"name": "Importe", "type": "money"}, {"name": "FechaCarga", "type": "datetime"}]},
  "pageHeader": {"height": 8, "items": [{"text": "{@NombreEmpresa}", "width": 100}]},
  "detail": {"columns": [{"field": "IdBono"}, {"field": "Cuenta"}, {"field": "Importe"}, {"field": "FechaCarga"}]},
  "groups": [{"field": "Cuenta", "footer": {"height": 6, "items": [{"text": "{#sum:Importe}", "width": 30}]}}]})";

// Builds six rows of four values, appended row by row in column order: 24 values for rowCount 6.
// Row 3 has a null Cuenta, so the round trip also covers a null value.
std::shared_ptr<ReportDocument> sampleDocument() {
  ReportRows rows;
  rows.columns = QStringList{QStringLiteral("IdBono"), QStringLiteral("Cuenta"), QStringLiteral("Importe"), QStringLiteral("FechaCarga")};
  for (int i = 0; i < 6; ++i) {
    rows.values.append(rt::Value(qint64(90001 + i)));
    rows.values.append(i == 3 ? rt::Value::null() : rt::Value(QStringLiteral("O'Brien %1").arg(i % 2)));
    rows.values.append(rt::Value(rt::Currency::fromRaw(375000000 + i)));
    rows.values.append(rt::Value(QDateTime(QDate(2024, 3, 1 + i), QTime(10, 0))));
  }
  rows.rowCount = 6;
  FormulaValues formulas;
  formulas.set(QStringLiteral("NombreEmpresa"), QStringLiteral("Bonos del Litoral"));
  auto doc = std::make_shared<ReportDocument>(ReportDefinition::fromJson(kDefinition, QStringLiteral("T")), formulas, std::move(rows),
                                              QDateTime(QDate(2024, 4, 1), QTime(9, 0)));
  return doc;
}

// Writes the file's layout by hand so each count can be set to what a hostile file would hold.
struct Crafted {
  // 1 is the version the baseline file is accepted with; the rows below move it to 0 and 2.
  quint16 version = 1;
  QByteArray source = kDefinition;
  quint32 formulaCount = 0;
  // The count is written as set, but at most four names follow it, so any larger count promises
  // names the file does not hold.
  quint32 columnCount = 4;
  // Only one row's four values are ever written, whatever this claims.
  qint64 rowCount = 1;
  quint8 valueType = 3;  // Int
  quint32 subCount = 0;
  int nested = 0;  // subreports nested this deep, one per level

  // Writes one document in file order: source, name, formula count with at most three pairs, print
  // time, column count with at most four names, row count, four typed values, then the subreport
  // count. Because each count is written unclamped but its items are capped, a large count leaves
  // the reader short of data.
  void document(QDataStream& s, int depth) const {
    s << source << QStringLiteral("T") << formulaCount;
    for (quint32 i = 0; i < qMin<quint32>(formulaCount, 3); ++i) s << QStringLiteral("A") << QStringLiteral("1");
    s << QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    s << columnCount;
    for (quint32 i = 0; i < qMin<quint32>(columnCount, 4); ++i)
      s << QStringList{QStringLiteral("IdBono"), QStringLiteral("Cuenta"), QStringLiteral("Importe"), QStringLiteral("FechaCarga")}.value(
          int(i));
    s << rowCount;
    // Always four (type, value) pairs: with columnCount 3 one value is left over, and with
    // rowCount 1000000 only one row is present.
    for (int i = 0; i < 4; ++i) s << valueType << qint64(7);
    // Below the nesting depth each level claims one subreport and writes it, so nested = 40 gives
    // 40 levels; only the innermost level writes subCount.
    s << (depth < nested ? quint32(1) : subCount);
    if (depth < nested) document(s, depth + 1);
  }
  QByteArray bytes() const {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    // Pins the stream encoding of the strings, lists and date-times written below, so the bytes do
    // not depend on the Qt default.
    s.setVersion(QDataStream::Qt_6_4);
    s.writeRawData("ZENRPT", 6);
    s << version;
    document(s, 0);
    return out;
  }
};

}  // namespace

// The temporary folder holds the sample file and each damaged copy; good keeps the sample's bytes
// for the tests that cut or change them, and opened counts the damaged copies that were still
// read.
class SavedReportTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  QByteArray good;
  int opened = 0;

  // Each call overwrites the same damaged.rpt. An empty path signals a failed write, and callers
  // check for it.
  QString put(const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("damaged.rpt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return {};
    return path;
  }

  // Either a clear "not a valid saved report" error, or a document every export can write.
  void readsOrRefuses(const QByteArray& bytes, const char* what) {
    const QString path = put(bytes);
    QVERIFY(!path.isEmpty());
    std::shared_ptr<ReportDocument> doc;
    try {
      // Only rt::VbError counts as a clear refusal; any other exception escapes and fails the
      // test.
      doc = readSavedReport(path);
    } catch (const rt::VbError& e) {
      QVERIFY2(e.record().number == errReportDefinition,
               qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(what), e.record().description)));
      // The message must name the file or start with the invalid-definition text.
      QVERIFY2(e.record().description.contains(QStringLiteral("damaged.rpt")) ||
                   e.record().description.startsWith(QStringLiteral("Definición de reporte no válida")),
               qPrintable(e.record().description));
      return;
    }
    // Paged output for every fourth one keeps the run short; the flow formats for all.
    const bool paged = ++opened % 4 == 1;
    // 0 skips PDF: the first, fifth, ninth and so on of the opened documents also export as PDF.
    for (int format : {int(exportHtml), int(exportSavedReport), paged ? int(exportPdf) : 0})
      if (format) exportDocument(*doc, format, dir.filePath(QStringLiteral("out-%1").arg(format)));
  }

 private slots:
  // Every later test starts from these bytes, so the sample is written once through the real
  // writer.
  void initTestCase() {
    writeSavedReport(*sampleDocument(), dir.filePath(QStringLiteral("good.rpt")));
    QFile f(dir.filePath(QStringLiteral("good.rpt")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    good = f.readAll();
    QVERIFY(good.startsWith("ZENRPT"));
  }

  void roundTripKeepsRowsAndFormulas() {
    const auto doc = readSavedReport(dir.filePath(QStringLiteral("good.rpt")));
    const auto original = sampleDocument();
    QCOMPARE(doc->rows().rowCount, original->rows().rowCount);
    for (qint64 r = 0; r < 6; ++r)
      for (int c = 0; c < 4; ++c) QVERIFY(doc->rows().at(r, c) == original->rows().at(r, c));
    QVERIFY(doc->rows().at(3, 1).isNull());
    // The formula was set as NombreEmpresa but is read as nombreempresa, so the test expects the
    // name to match without regard to case.
    QCOMPARE(doc->formulas().value(QStringLiteral("nombreempresa")), QStringLiteral("Bonos del Litoral"));
    QCOMPARE(doc->printed(), original->printed());
  }

  // The untouched Crafted file must open. Each refused row below then differs from it in one field
  // only.
  void craftedBaselineOpens() {
    const auto doc = readSavedReport(put(Crafted{}.bytes()));
    QCOMPARE(doc->rows().rowCount, qint64(1));
    // The first value is the qint64 7 written with type 3.
    QCOMPARE(doc->rows().at(0, 0), rt::Value(qint64(7)));
  }

  // Each row starts from c = {} so that only the named field changes.
  void craftedFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("magic only") << QByteArray("ZENRPT");
    QTest::newRow("wrong magic") << QByteArray("ZENRPX").append(good.mid(6));
    QTest::newRow("another program's file") << QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    Crafted c;
    c.version = 2;
    QTest::newRow("newer version") << c.bytes();
    c = {};
    c.version = 0;
    QTest::newRow("version 0") << c.bytes();
    c = {};
    c.columnCount = 0xFFFFFFFFu;
    QTest::newRow("four billion columns") << c.bytes();
    c = {};
    c.columnCount = 0x10000000u;
    // 0x10000000 is 268435456.
    QTest::newRow("268 million columns") << c.bytes();
    c = {};
    // 2^40 is about 1.1 trillion rows.
    c.rowCount = qint64(1) << 40;
    QTest::newRow("a trillion rows") << c.bytes();
    c = {};
    c.rowCount = -1;
    QTest::newRow("negative rows") << c.bytes();
    c = {};
    c.rowCount = 1000000;
    QTest::newRow("a million rows, one present") << c.bytes();
    c = {};
    c.formulaCount = 0xFFFFFFF0u;
    QTest::newRow("four billion formulas") << c.bytes();
    c = {};
    c.subCount = 1000000;
    QTest::newRow("a million subreports") << c.bytes();
    c = {};
    c.nested = 40;
    QTest::newRow("subreports nested 40 deep") << c.bytes();
    c = {};
    c.valueType = 200;
    QTest::newRow("unknown value type") << c.bytes();
    c = {};
    c.source = "{\"name\": ";
    QTest::newRow("definition is broken JSON") << c.bytes();
    c = {};
    c.source = R"({"source": {"view": "v_t", "fields": [{"name": "Otro"}]}, "detail": {"columns": [{"field": "Otro"}]}})";
    QTest::newRow("rows lack a field the layout prints") << c.bytes();
    c = {};
    c.columnCount = 3;
    QTest::newRow("fewer columns than the layout prints") << c.bytes();
  }
  void craftedFilesAreRefused() {
    QFETCH(QByteArray, bytes);
    const QString path = put(bytes);
    try {
      // Any file that reads without an exception fails the row.
      readSavedReport(path);
      QFAIL("the file was accepted");
    } catch (const rt::VbError& e) {
      QCOMPARE(e.record().number, qint32(errReportDefinition));
      QVERIFY(!e.record().description.isEmpty());
    }
  }

  // Every prefix of a real file (a copy cut short by a full disk or an interrupted transfer).
  void truncatedFilesAreRefused() {
    // Steps by one through the first 96 bytes so each header field is cut at every byte, then by
    // seven. n = 0 gives the empty file, and the full file is never tried.
    for (qsizetype n = 0; n < good.size(); n += (n < 96 ? 1 : 7)) {
      const QString path = put(good.left(n));
      QVERIFY_THROWS_EXCEPTION(rt::VbError, readSavedReport(path));
    }
  }

  // Bytes changed all over a real file: each copy is refused clearly or opens as a report that exports.
  void changedBytesNeverCrash() {
    // Starts after the six-byte magic and tries every fifth byte. The masks flip all bits, the
    // lowest bit and the highest bit.
    for (qsizetype i = 6; i < good.size(); i += 5) {
      for (const quint8 mask : {quint8(0xFF), quint8(0x01), quint8(0x80)}) {
        QByteArray bytes = good;
        bytes[i] = char(quint8(bytes[i]) ^ mask);
        readsOrRefuses(bytes, "changed byte");
        // Stops at the first failure and logs which byte and mask caused it.
        if (QTest::currentTestFailed()) {
          qWarning("byte %lld, mask %02x", qlonglong(i), mask);
          return;
        }
      }
    }
    QVERIFY(opened > 0);  // changes inside the values still give readable reports
  }
};

QTEST_MAIN(SavedReportTest)
#include "test_saved_report.moc"
