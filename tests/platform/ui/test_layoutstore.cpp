/*
 * These tests cover WindowLayoutStore, which keeps window layouts in an INI file under each
 * window's name, and the global helpers built on it. Entries live under "<name>/Rect" as
 * "x,y,w,h", which lets tests plant an entry by hand. restore returns false and leaves the
 * geometry alone when the name has no entry or the entry cannot be read. A layout that is mostly
 * off screen comes back on screen at its saved size. A QMainWindow's toolbar state survives as
 * well. The default file path comes from ZEN_APP_DIR, and setLayoutStorePath redirects the global
 * helpers.
 */
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include "platform/ui/WindowLayoutStore.h"

class TestLayoutStore : public QObject {
  Q_OBJECT
 private slots:
  void roundTripPerWindowName() {
    QTemporaryDir dir;
    const QString ini = dir.filePath("Ventanas.ini");
    {
      QWidget w;
      w.setObjectName("frmZentora");
      w.setGeometry(60, 70, 320, 240);
      QWidget other;
      other.setObjectName("Lib_FrmCons3");
      other.setGeometry(10, 20, 200, 150);
      ui::WindowLayoutStore store(ini);
      store.save(&w);
      store.save(&other);
    }
    ui::WindowLayoutStore store(ini);
    QWidget again;
    again.setObjectName("frmZentora");
    again.setGeometry(0, 0, 100, 100);
    QVERIFY(store.restore(&again));
    QCOMPARE(again.geometry(), QRect(60, 70, 320, 240));
    QWidget unknown;
    unknown.setObjectName("frmNueva");
    unknown.setGeometry(1, 2, 30, 40);
    // A name with no entry gives false and leaves the geometry exactly as set.
    QVERIFY(!store.restore(&unknown));
    QCOMPARE(unknown.geometry(), QRect(1, 2, 30, 40));
    // An explicit name wins over the object name.
    QWidget named;
    QVERIFY(store.restore(&named, "Lib_FrmCons3"));
    QCOMPARE(named.geometry(), QRect(10, 20, 200, 150));
  }

  // A layout saved on a screen no longer attached, or mostly off the screen, comes back whole on the
  // screen at its saved size; one that shows half of itself or more stays where the user left it.
  void offScreenLayoutComesBackOnScreen_data() {
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<bool>("moved");
    QTest::newRow("another monitor") << QRect(-5000, -5000, 320, 240) << true;
    QTest::newRow("less than half on screen") << QRect(-200, 10, 320, 240) << true;
    QTest::newRow("half on screen") << QRect(-100, 10, 320, 240) << false;
    QTest::newRow("inside") << QRect(60, 70, 320, 240) << false;
  }
  void offScreenLayoutComesBackOnScreen() {
    QFETCH(QRect, saved);
    QFETCH(bool, moved);
    QTemporaryDir dir;
    const QString ini = dir.filePath("Ventanas.ini");
    {
      QSettings s(ini, QSettings::IniFormat);
      // The entry is written in the store's own format, so only restore's placement rule is under
      // test.
      s.setValue("frmZentora/Rect", QStringLiteral("%1,%2,%3,%4").arg(saved.x()).arg(saved.y()).arg(saved.width()).arg(saved.height()));
    }
    QWidget again;
    again.setObjectName("frmZentora");
    QVERIFY(ui::WindowLayoutStore(ini).restore(&again));
    // The size is kept in every case. Only a layout that was moved is checked for lying wholly
    // inside the available area.
    QCOMPARE(again.size(), saved.size());
    if (moved) QVERIFY(again.screen()->availableGeometry().contains(again.geometry()));
    else QCOMPARE(again.geometry(), saved);
  }

  // onVisibleScreen is looser than restore's half rule: a layout only partly on screen still
  // counts as reachable.
  void titleBarReachable() {
    QVERIFY(!ui::WindowLayoutStore::onVisibleScreen(QRect(-5000, -5000, 320, 240)));
    QVERIFY(ui::WindowLayoutStore::onVisibleScreen(QRect(-100, 10, 320, 240)));  // partly on screen: reachable
  }

  void corruptEntryIsIgnored() {
    QTemporaryDir dir;
    const QString ini = dir.filePath("Ventanas.ini");
    {
      QSettings s(ini, QSettings::IniFormat);
      // Three parts that are not numbers make a corrupt entry, which restore must ignore.
      s.setValue("frmZentora/Rect", "a,b,c");
    }
    QWidget w;
    w.setObjectName("frmZentora");
    w.setGeometry(5, 5, 100, 100);
    QVERIFY(!ui::WindowLayoutStore(ini).restore(&w));
    QCOMPARE(w.geometry(), QRect(5, 5, 100, 100));
  }

  // The toolbar hidden at save time must come back hidden, so the store keeps the main window's
  // state as well as its geometry. The window and the toolbar both need object names, because
  // QMainWindow matches toolbars by object name when restoring state.
  void mainWindowStateTravels() {
    QTemporaryDir dir;
    const QString ini = dir.filePath("Ventanas.ini");
    ui::WindowLayoutStore store(ini);
    {
      QMainWindow w;
      w.setObjectName("frmMain");
      auto* bar = w.addToolBar("Reporte");
      bar->setObjectName("TBarRep1");
      w.setGeometry(40, 40, 400, 300);
      w.show();
      bar->hide();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      store.save(&w);
    }
    QMainWindow w;
    w.setObjectName("frmMain");
    auto* bar = w.addToolBar("Reporte");
    bar->setObjectName("TBarRep1");
    QVERIFY(store.restore(&w));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(bar->isHidden());
  }

  void storePathAndPreparedWindow() {
    QTemporaryDir dir;
    // defaultPath follows ZEN_APP_DIR, which is unset again at once so later tests do not inherit
    // it.
    qputenv("ZEN_APP_DIR", dir.path().toUtf8());
    QCOMPARE(ui::WindowLayoutStore::defaultPath(), dir.filePath("Ventanas.ini"));
    qunsetenv("ZEN_APP_DIR");
    // From here on the global helpers write to and read from this file.
    ui::setLayoutStorePath(dir.filePath("otro.ini"));
    QWidget w;
    w.setObjectName("frmX");
    // prepareWindow must bring a 5000 by 5000 window within the screen's available area.
    w.resize(5000, 5000);
    ui::prepareWindow(w.window());
    const QRect area = w.screen()->availableGeometry();
    QVERIFY(area.contains(w.geometry()));
    ui::saveWindowLayout(&w);
    QVERIFY(QFile::exists(dir.filePath("otro.ini")));
    QWidget again;
    again.setObjectName("frmX");
    QVERIFY(ui::restoreWindowLayout(&again));
    QCOMPARE(again.size(), w.size());  // the position may be nudged below the title bar
  }
};

QTEST_MAIN(TestLayoutStore)
#include "test_layoutstore.moc"
