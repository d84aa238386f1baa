/*
 * Checks that cDirList turns attribute bits into flags, keeps sizes above 2 GiB, finds items by
 * name or by 1-based index, and can be cleared. It also checks that the FILETIME conversions
 * round-trip and give no date for values out of range, and that a listing parsed with a bad year
 * keeps the entry but leaves its date invalid.
 */
#include <QTest>
#include <QTimeZone>

#include <limits>

#include "ftp/ListadoFTP.h"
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
    // 0x31 turns on just the three flags checked below. 0x1FFF covers every flag read here, so all
    // nine come out true.
    l.Add(0x31, t, t, t, 5368709120LL, QStringLiteral("Datos"));
    l.Add(0x80, t, t, t, 1, QStringLiteral("datos"));
    l.Add(0x1FFF, t, t, t, 2, QStringLiteral("todo"));
    const cDirItem& d = l.Item(1);
    QVERIFY(d.ReadOnly && d.Directory && d.Archive);
    QVERIFY(!d.Hidden && !d.System && !d.Normal && !d.Temporary && !d.Compressed && !d.Offline);
    QCOMPARE(d.FileSize, 5368709120LL);  // sizes beyond 2 GiB stay whole
    const cDirItem& all = l.Item(3);
    QVERIFY(all.ReadOnly && all.Hidden && all.System && all.Directory && all.Archive && all.Normal && all.Temporary && all.Compressed &&
            all.Offline);
    // Both spellings are kept; the exact one is found first, another case finds the first.
    QCOMPARE(l.Count(), 3);
    QCOMPARE(l.Item(QStringLiteral("datos")).FileSize, 1);
    // No exact match, so the case-insensitive search returns the first entry added, "Datos".
    QCOMPARE(l.Item(QStringLiteral("DATOS")).FileSize, 5368709120LL);
    QCOMPARE(testsupport::errorOf([&] { l.Item(QStringLiteral("otro")); }), 5);
    // Indices start at 1: with three items, both 0 and 4 fail with error 5.
    QCOMPARE(testsupport::errorOf([&] { l.Item(0); }), 5);
    QCOMPARE(testsupport::errorOf([&] { l.Item(4); }), 5);
    int n = 0;
    for (const cDirItem& i : l) n += i.Filename.size() > 0;
    QCOMPARE(n, 3);
    l.Clear();
    QCOMPARE(l.Count(), 0);
  }

  void fileTimes() {
    // The count of 100-ns ticks from 1601 to 1970-01-01 UTC, which is OLE day 25569. The local
    // offset shifts it by a fraction of a day.
    const QDateTime epoch = FechaDesdeFileTime(116444736000000000LL);
    const double offsetDays = epoch.offsetFromUtc() / 86400.0;
    QCOMPARE(rt::toOleDate(epoch), 25569.0 + offsetDays);
    const QDateTime utc(QDate(2026, 12, 12), QTime(21, 50, 7), QTimeZone::utc());
    QCOMPARE(FechaDesdeFileTime(FileTimeDesdeFecha(utc)), utc.toLocalTime());

    // Out of range: no overflow, no date.
    QVERIFY(!FechaDesdeFileTime(std::numeric_limits<qint64>::min()).isValid());
    // Year 200000 lies beyond the FILETIME range and gives 0.
    QCOMPARE(FileTimeDesdeFecha(QDateTime(QDate(200000, 1, 1), QTime(0, 0), QTimeZone::utc())), 0);
    // A hostile listing line reaches the window's date through the same conversion as any other.
    cDirList l;
    ftp::LlenaListado(l, "-rw-r--r-- 1 o g 3 Jan 1 99999 cinco.txt\r\n-rw-r--r-- 1 o g 4 Jun 2 2020 bien.txt\r\n", false,
                      QStringLiteral("*.*"), QDateTime::currentDateTimeUtc());
    QCOMPARE(l.Count(), 2);
    QVERIFY(!l.Item(QStringLiteral("cinco.txt")).LastWriteTime.isValid());
    QCOMPARE(l.Item(QStringLiteral("bien.txt")).LastWriteTime, QDateTime(QDate(2020, 6, 2), QTime(0, 0), QTimeZone::utc()).toLocalTime());
  }
};

QTEST_GUILESS_MAIN(TestCDirList)
#include "test_cdirlist.moc"
