// Texts that go on over further lines and the bands and rows that grow with them, a roll that is as long as
// what it prints, items that print only for some rows, and a rich-text value printed as its text: read
// back from the PDF (page size, every word, nothing printed over anything else).
#include <QDir>
#include <QFile>
#include <QtTest>

#include "platform/adodb/Connection.h"
#include "platform/reportlib/Reporte.h"
#include "platform/reportlib/support/BookletFixture.h"
#include "platform/runtime/RegionalSettings.h"
#include "support/TestSupport.h"

using reportlib::Reporte;

namespace {

// An 80 mm roll over the booklets, by account. Written with ` for its quotes (read back as ").
const char* kRollo =
    "{\n"
    "  `name`: `Rollo`, `title`: `Rollo`,\n"
    "  `page`: {`width`: 80, `grow`: true, `margins`: [4, 4, 4, 4]},\n"
    "  `source`: {`view`: `v_mv_bonos`, `fields`: [{`name`: `IdBono`, `type`: `integer`}, {`name`: `Cuenta`},\n"
    "             {`name`: `NombreCuenta`}, {`name`: `Importe`, `type`: `money`}], `orderBy`: [`IdBono`]},\n"
    "  `pageHeader`: {`height`: 12, `items`: [\n"
    "    {`text`: `{@Empresa}`, `x`: 0, `y`: 0, `width`: 50, `size`: 10, `bold`: true, `wrap`: true},\n"
    "    {`text`: `ROLLO`, `x`: 50, `y`: 0, `width`: 22, `size`: 8, `align`: `right`},\n"
    "    {`text`: `Debajo del nombre`, `x`: 0, `y`: 6, `width`: 72, `size`: 8}]},\n"
    "  `detail`: {`height`: 5, `size`: 8, `columns`: [{`field`: `IdBono`, `width`: 14},\n"
    "             {`field`: `NombreCuenta`, `width`: 36, `wrap`: true}, {`field`: `Importe`, `width`: 22, `align`: `right`}]},\n"
    "  `groups`: [{`field`: `Cuenta`, `header`: {`height`: 5, `items`: [\n"
    "    {`text`: `Solo la cien`, `x`: 0, `y`: 0, `width`: 72, `when`: {`field`: `Cuenta`, `values`: [`100`]}},\n"
    "    {`text`: `Cuenta {Cuenta}`, `x`: 0, `y`: 0, `width`: 72, `when`: {`field`: `Cuenta`, `values`: [`100`], `not`: true}}]}}],\n"
    "  `pageFooter`: {`height`: 5, `items`: [{`text`: `Fin del rollo`, `x`: 0, `y`: 1, `width`: 72, `size`: 7}]}\n"
    "}\n";

}  // namespace

class GrowingBandsTest : public QObject {
  Q_OBJECT

 private slots:
  void rollWithWrappedTexts() {
    rt::ScopedRegionalSettings regional(rt::RegionalSettings::argentina());
    BookletFixture fx;
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    fx.connection().Execute(
        QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = 'Club Atlético y Biblioteca Popular Funes Norte "
                       "Sociedad Civil' WHERE Codigo = '200'"));
    fx.connection().Execute(
        QStringLiteral("UPDATE MA_CUENTAS SET Descripcion = '{\\rtf1\\ansi\\deff0 Almac\\''e9n Don Pepe\r\n"
                       " y {\\b Sucesores}}' WHERE Codigo = '050'"));
    QDir(fx.folder()).mkpath(QStringLiteral("reports"));
    QFile def(fx.folder() + QStringLiteral("/reports/Rollo.json"));
    QVERIFY(def.open(QIODevice::WriteOnly));
    def.write(QByteArray(kRollo).replace('`', '"'));
    def.close();
    const QString pdf = fx.folder() + QStringLiteral("/rollo.pdf");
    const QString empresa = QStringLiteral("Cooperativa de Provisión de Servicios Públicos y Vivienda de Funes Limitada");
    Reporte r;
    r.setRutaAplicacion(fx.folder());
    r.setConnection(&fx.connection());
    r.setDestino(Reporte::DestinoArchivo);
    r.Propiedad(QStringLiteral("PrintFileName"), pdf);
    r.Propiedad(QStringLiteral("PrintFileType"), 31);
    r.EjecutaReporte(QStringLiteral("Rollo"), {QString()}, QString(), QString(), QStringLiteral("Empresa = '%1'").arg(empresa));

    const QSizeF page = testsupport::pdfPageSizeMm(pdf);
    const double height = page.height();
    QCOMPARE(qRound(page.width()), 80);
    QVERIFY2(height > 60 && height < 140, qPrintable(QString::number(height)));  // eight rows and their headings, not an A4 sheet
    const QString text = testsupport::pdfTexto(pdf);
    QCOMPARE(text.count(u'\f'), 1);  // one page
    const QString flat = text.simplified();
    for (const QString& whole : {empresa, QStringLiteral("Club Atlético y Biblioteca Popular Funes Norte Sociedad Civil"),
                                 QStringLiteral("Almacén Don Pepe y Sucesores")})
      for (const QString& word : whole.split(u' ')) QVERIFY2(flat.contains(word), qPrintable(word + u'\n' + text));
    QVERIFY(!flat.contains(QStringLiteral("rtf")) && !flat.contains(QStringLiteral("…")));
    QCOMPARE(flat.count(QStringLiteral("Solo la cien")), 1);
    QVERIFY(!flat.contains(QStringLiteral("Cuenta 100")) && flat.contains(QStringLiteral("Cuenta 200")));
    QCOMPARE(BookletFixture::bookletNumbers(text).size(), 8);

    const QList<testsupport::PdfWord> words = testsupport::pdfWords(pdf);
    for (qsizetype i = 0; i < words.size(); ++i) {
      QVERIFY2(words[i].xMax <= 80 * 72 / 25.4, qPrintable(words[i].text));
      for (qsizetype k = i + 1; k < words.size(); ++k)
        QVERIFY2(qMin(words[i].xMax, words[k].xMax) - qMax(words[i].xMin, words[k].xMin) < 0.5 ||
                     qMin(words[i].yMax, words[k].yMax) - qMax(words[i].yMin, words[k].yMin) < 0.5,
                 qPrintable(words[i].text + QStringLiteral(" over ") + words[k].text));
    }
    // The line below the wrapped name moved down under it; the title beside it stayed on the first line.
    auto top = [&](const QString& w) {
      for (const auto& x : words)
        if (x.text == w) return x.yMin;
      return -1.0;
    };
    QVERIFY(top(QStringLiteral("Debajo")) > top(QStringLiteral("Limitada")));
    QVERIFY(qAbs(top(QStringLiteral("ROLLO")) - top(QStringLiteral("Cooperativa"))) < 3);
  }
};

QTEST_MAIN(GrowingBandsTest)
#include "test_growing_bands.moc"
