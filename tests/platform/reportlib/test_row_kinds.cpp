// Rows that print a band of their own kind instead of the columns, placeholders with a format, and labels
// that print only with a value: the same on the painted page (PDF) and in the flow formats (HTML).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include "platform/reportlib/Reporte.h"
#include "platform/reportlib/support/BookletFixture.h"
#include "platform/runtime/RegionalSettings.h"

using reportlib::Reporte;

namespace {

// Accounts "100" print a band of their own, "200" a band whose only item is empty (no line), "O'Brien" a
// spacer; the others their columns. Written with ` for its quotes (read back as ").
const char* kDefinicion =
    "{\n"
    "  `name`: `Clases`, `title`: `Clases`,\n"
    "  `source`: {`view`: `MV_BONOS`, `fields`: [{`name`: `IdBono`, `type`: `integer`}, {`name`: `Cuenta`},\n"
    "             {`name`: `Importe`, `type`: `money`}], `orderBy`: [`IdBono`]},\n"
    "  `pageHeader`: {`height`: 12, `items`: [\n"
    "    {`text`: `Etiqueta: {@NoDada}`, `x`: 0, `y`: 0, `width`: 80, `hideIfEmpty`: true},\n"
    "    {`text`: `Monto: {@Monto|#,##0.00}`, `x`: 0, `y`: 5, `width`: 80}]},\n"
    "  `detail`: {`height`: 5, `columns`: [{`field`: `IdBono`, `width`: 30}, {`field`: `Cuenta`, `width`: 30},\n"
    "             {`field`: `Importe`, `width`: 30, `align`: `right`}],\n"
    "    `kinds`: {`field`: `Cuenta`, `bands`: [\n"
    "      {`values`: [`100`], `height`: 6, `items`: [{`text`: `Cuenta cien: {IdBono|@@@-@@}`, `x`: 0, `y`: 0, `width`: 90}]},\n"
    "      {`values`: [`200 `], `height`: 6, `items`: [{`text`: `{@NoDada}`, `x`: 0, `y`: 0, `width`: 90}]},\n"
    "      {`values`: [`o'brien`], `height`: 3}]}}\n"
    "}\n";

QString pdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class RowKindsTest : public QObject {
  Q_OBJECT

 private slots:
  void kindsFormatsAndHiddenLabels_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("pdf") << 31;
    QTest::newRow("html") << 22;
  }
  void kindsFormatsAndHiddenLabels() {
    QFETCH(int, type);
    rt::ScopedRegionalSettings regional(rt::RegionalSettings::argentina());
    BookletFixture fx;
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QDir(fx.folder()).mkpath(QStringLiteral("reports"));
    QFile def(fx.folder() + QStringLiteral("/reports/Clases.json"));
    QVERIFY(def.open(QIODevice::WriteOnly));
    def.write(QByteArray(kDefinicion).replace('`', '"'));
    def.close();
    const QString file = fx.folder() + (type == 31 ? QStringLiteral("/c.pdf") : QStringLiteral("/c.html"));
    Reporte r;
    r.setRutaAplicacion(fx.folder());
    r.setConnection(&fx.connection());
    r.setDestino(Reporte::DestinoArchivo);
    r.Propiedad(QStringLiteral("PrintFileName"), file);
    r.Propiedad(QStringLiteral("PrintFileType"), type);
    r.EjecutaReporte(QStringLiteral("Clases"), {QString()}, QString(), QString(), QStringLiteral("Monto = '3121.5'"));
    QString t;
    if (type == 31) {
      t = pdfText(file);
    } else {
      QFile f(file);
      QVERIFY(f.open(QIODevice::ReadOnly));
      t = QString::fromUtf8(f.readAll());
    }
    QVERIFY2(t.contains(QStringLiteral("Cuenta cien: 900-02")) && t.contains(QStringLiteral("Cuenta cien: 900-03")), qPrintable(t));
    QVERIFY(t.contains(QStringLiteral("Monto: 3.121,50")));
    QVERIFY(!t.contains(QStringLiteral("Etiqueta")));
    QCOMPARE(BookletFixture::bookletNumbers(t), (QSet<int>{90001, 90008}));
  }
};

QTEST_MAIN(RowKindsTest)
#include "test_row_kinds.moc"
