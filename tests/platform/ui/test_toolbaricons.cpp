/*
 * These tests cover the toolbar icons. Each ToolbarIcon has theme names that toolbarIcon looks up
 * in the desktop's icon theme in order, falling back to drawnToolbarIcon, the painted version.
 * Local helpers count opaque pixels and measure the largest channel difference between two images.
 * The tests check sizes and ink at toolbar sizes, that the drawn icons all differ, that the
 * backward arrows mirror the forward ones, and that a theme file beats the drawn icon, using a
 * temporary theme.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "platform/ui/ToolbarIcons.h"

using namespace ui;

namespace {

int opaquePixels(const QPixmap& pixmap) {
  // Converting to ARGB32 lets alpha be read the same way whatever format the pixmap came in.
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
  return count;
}

QImage pixels(const QIcon& icon, int size) { return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32); }

// Largest channel difference; antialiasing may round a mirrored edge one or two levels apart.
int maxDifference(const QImage& a, const QImage& b) {
  // Pixels of b are read at a's coordinates, so both images must be the same size, as pixels() at
  // one size gives.
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)),
                       std::abs(qAlpha(p) - qAlpha(q))});
    }
  return most;
}

}  // namespace

class TestToolbarIcons : public QObject {
  Q_OBJECT
 private slots:
  void everyIconPaintsAtToolbarSizes() {
    for (ToolbarIcon which : allToolbarIcons()) {
      // Every icon needs at least one theme name, and the first one also names the icon in failure
      // messages.
      const QString name = toolbarIconThemeNames(which).value(0);
      QVERIFY2(!name.isEmpty(), "icon without a theme name");
      for (int size : {16, 24, 32}) {
        const QString where = QStringLiteral("%1 at %2").arg(name).arg(size);
        // Whatever the desktop's theme gives: something visible, no larger than asked.
        const QPixmap shown = toolbarIcon(which).pixmap(size);
        // A theme icon may be smaller than asked, but never wider.
        QVERIFY2(!shown.isNull() && shown.width() <= size, qPrintable(where));
        QVERIFY2(opaquePixels(shown) > 0, qPrintable(where));
        // The drawn one: exactly the size, some ink, but not a filled square either.
        const QPixmap drawn = drawnToolbarIcon(which).pixmap(size);
        QCOMPARE(drawn.size(), QSize(size, size));
        const int ink = opaquePixels(drawn);
        // More than size opaque pixels, but fewer than size * size: at 16 that is between 17 and
        // 255 of 256.
        QVERIFY2(ink > size && ink < size * size, qPrintable(where + QStringLiteral(": %1").arg(ink)));
      }
    }
  }

  void drawnIconsAreAllDifferent() {
    const QList<ToolbarIcon> all = allToolbarIcons();
    // Every pair is compared once, at 24 pixels, and a failure names both icons.
    for (int i = 0; i < all.size(); ++i)
      for (int j = i + 1; j < all.size(); ++j)
        QVERIFY2(pixels(drawnToolbarIcon(all[i]), 24) != pixels(drawnToolbarIcon(all[j]), 24),
                 qPrintable(toolbarIconThemeNames(all[i])[0] + " = " + toolbarIconThemeNames(all[j])[0]));
    // The backward arrows are exact mirrors, so a toolbar row of them looks even.
    for (int size : {16, 24, 32})
      QVERIFY(maxDifference(pixels(drawnToolbarIcon(ToolbarIcon::FirstPage), size).mirrored(true, false),
                            pixels(drawnToolbarIcon(ToolbarIcon::LastPage), size)) <= 8);
  }

  void systemThemeWinsThenDrawnFallback() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A minimal theme named probe, with one fixed 16-pixel folder, is built in the temporary
    // directory.
    const QString theme = dir.filePath(QStringLiteral("probe"));
    QVERIFY(QDir().mkpath(theme + QStringLiteral("/16x16/actions")));
    QFile index(theme + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=probe\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    QImage magenta(16, 16, QImage::Format_ARGB32);
    magenta.fill(QColor(255, 0, 255));
    // Only the second name of the export icon, to check that the names are tried in order.
    for (const char* name : {"document-print", "document-save-as"})
      QVERIFY(magenta.save(theme + QStringLiteral("/16x16/actions/%1.png").arg(QLatin1String(name))));

    // The old search paths and theme name are put back right after the three lookups, before any
    // check can fail, so other tests see the desktop's theme.
    const QStringList oldPaths = QIcon::themeSearchPaths();
    const QString oldName = QIcon::themeName();
    QIcon::setThemeSearchPaths({dir.path()});
    QIcon::setThemeName(QStringLiteral("probe"));
    const QImage printer = pixels(toolbarIcon(ToolbarIcon::Printer), 16);
    const QImage exporter = pixels(toolbarIcon(ToolbarIcon::Export), 16);
    const QImage envelope = pixels(toolbarIcon(ToolbarIcon::Envelope), 16);
    QIcon::setThemeSearchPaths(oldPaths);
    QIcon::setThemeName(oldName);

    // Magenta at the centre means the theme file was used. The export icon is found through its
    // second name, and the envelope, with no file, matches the drawn icon exactly.
    QCOMPARE(printer.pixelColor(8, 8), QColor(255, 0, 255));
    QCOMPARE(exporter.pixelColor(8, 8), QColor(255, 0, 255));
    QCOMPARE(envelope, pixels(drawnToolbarIcon(ToolbarIcon::Envelope), 16));
  }
};

QTEST_MAIN(TestToolbarIcons)
#include "test_toolbaricons.moc"
