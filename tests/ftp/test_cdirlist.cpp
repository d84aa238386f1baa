#include <QTest>
#include <QTimeZone>

#include "ftp/cDirList.h"
#include "ftp/modFTP.h"
#include "platform/runtime/Conversions.h"
#include "support/TestSupport.h"

class TestCDirList : public QObject {
  Q_OBJECT

 private slots:
  void attributesAndLookup() {
    cDirList l;
    const QDateTime t = QDateTime::currentDateTime();
    l.Add(0x31, t, t, t, 5368709120LL, QStringLiteral("Datos"));
    l.Add(0x80, t, t, t, 1, QStringLiteral("datos"));
    l.Add(0x1FFF, t, t, t, 2, QStringLiteral("todo"));
    const cDirItem& d = l.Item(1);
    QVERIFY(d.ReadOnly && d.Directory && d.Archive);
    QVERIFY(!d.Hidden && !d.System && !d.Normal && !d.Temporary && !d.Compressed && !d.Offline);
    QCOMPARE(d.FileSize, 5368709120LL);  // sizes beyond 2 GiB stay whole
    const cDirItem& all = l.Item(3);
    QVERIFY(all.ReadOnly && all.Hidden && all.System && all.Directory && all.Archive && all.Normal && all.Temporary &&
            all.Compressed && all.Offline);
    // Both spellings are kept; the exact one is found first, another case finds the first.
    QCOMPARE(l.Count(), 3);
    QCOMPARE(l.Item(QStringLiteral("datos")).FileSize, 1);
    QCOMPARE(l.Item(QStringLiteral("DATOS")).FileSize, 5368709120LL);
    QCOMPARE(testsupport::errorOf([&] { l.Item(QStringLiteral("otro")); }), 5);
    QCOMPARE(testsupport::errorOf([&] { l.Item(0); }), 5);
    QCOMPARE(testsupport::errorOf([&] { l.Item(4); }), 5);
    int n = 0;
    for (const cDirItem& i : l) n += i.Filename.size() > 0;
    QCOMPARE(n, 3);
    l.Clear();
    QCOMPARE(l.Count(), 0);
  }

  void fileTimes() {
    const QDateTime epoch = FechaDesdeFileTime(116444736000000000LL);
    const double offsetDays = epoch.offsetFromUtc() / 86400.0;
    QCOMPARE(rt::toOleDate(epoch), 25569.0 + offsetDays);
    const QDateTime utc(QDate(2026, 12, 12), QTime(21, 50, 7), QTimeZone::utc());
    QCOMPARE(FechaDesdeFileTime(FileTimeDesdeFecha(utc)), utc.toLocalTime());
  }
};

QTEST_GUILESS_MAIN(TestCDirList)
#include "test_cdirlist.moc"
