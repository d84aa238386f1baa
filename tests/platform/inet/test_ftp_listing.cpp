/*
 * Checks the FTP listing parser. parseListLine is tested on single Unix and DOS style lines read
 * against a fixed now, and parseListing and parseMlsdLine on whole replies. Each data row gives a
 * line and whether it yields an entry, then the expected name, directory flag, size, read-only
 * flag and UTC modification time. The second test covers MLSD facts, the dropping of . and ..
 * entries, names that are not UTF-8, and symbolic links.
 */
#include <QTest>
#include <QTimeZone>

#include "platform/inet/FtpListing.h"

using inet::FtpEntry;

class TestFtpListing : public QObject {
  Q_OBJECT

 private slots:
  void listLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dir");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QDateTime>("when");
    const auto utc = [](int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc()); };
    // A Unix date without a year takes the year of now, so Dec 12 21:50 falls in 2026.
    QTest::newRow("unix file") << "-rw-r--r--   1 owner group        510 Dec 12 21:50 a.pdf" << true << "a.pdf" << false << qint64(510)
                               << false << utc(2026, 12, 12, 21, 50);
    // Two blanks inside the name survive, and a year in place of a time gives midnight.
    QTest::newRow("unix name with blanks") << "-rw-r--r-- 1 o g 3 Jan  5  2024 informe  final.txt" << true << "informe  final.txt" << false
                                           << qint64(3) << false << utc(2024, 1, 5, 0, 0);
    // A line with an owner but no group still parses.
    QTest::newRow("unix dir, no group") << "drwxr-xr-x 2 owner 4096 Mar 1 10:00 docs" << true << "docs" << true << qint64(4096) << false
                                        << utc(2026, 3, 1, 10, 0);
    // Dec 31 23:00 would lie after now in 2026, so it is placed in 2025; r--r--r-- gives readOnly.
    QTest::newRow("unix date past year end") << "-r--r--r-- 1 o g 7 Dec 31 23:00 viejo" << true << "viejo" << false << qint64(7) << true
                                             << utc(2025, 12, 31, 23, 0);
    // A link's name ends before ' -> '.
    QTest::newRow("unix link") << "lrwxrwxrwx 1 o g 4 Jun 2 2020 enlace -> destino" << true << "enlace" << false << qint64(4) << false
                               << utc(2020, 6, 2, 0, 0);
    // A size beyond 32 bits is read whole into qint64.
    QTest::newRow("beyond 2 GiB") << "-rw-r--r-- 1 o g 5368709120 Jun 2 2020 grande.iso" << true << "grande.iso" << false
                                  << qint64(5368709120LL) << false << utc(2020, 6, 2, 0, 0);
    // The DOS date is month first, so 12-01-26 is December 1 of 2026; <DIR> marks a directory of
    // size 0.
    QTest::newRow("dos dir") << "12-01-26  09:15PM       <DIR>          Fotos 2026" << true << "Fotos 2026" << true << qint64(0) << false
                             << utc(2026, 12, 1, 21, 15);
    // 12:05 AM is 00:05, and a blank before AM is accepted.
    QTest::newRow("dos midnight, blank before AM") << "01-02-2026  12:05 AM        77 media noche.txt" << true << "media noche.txt" << false
                                                   << qint64(77) << false << utc(2026, 1, 2, 0, 5);
    // With no blank between the time and the size, the line is rejected.
    QTest::newRow("dos time glued to size") << "01-02-2026  12:05AM77 x.txt" << false << "" << false << qint64(0) << false << QDateTime();
    // A time without AM or PM is read as 24-hour time.
    QTest::newRow("dos file 24h") << "01-31-2026  08:05            1234 a.txt" << true << "a.txt" << false << qint64(1234) << false
                                  << utc(2026, 1, 31, 8, 5);
    // Dates a FILETIME or a four-digit year cannot hold: the entry stays, without a date.
    QTest::newRow("five-digit year") << "-rw-r--r-- 1 o g 3 Jan 1 12345 cinco.txt" << true << "cinco.txt" << false << qint64(3) << false
                                     << QDateTime();
    QTest::newRow("year before 1601") << "-rw-r--r-- 1 o g 3 Jan 1 1066 viejo.txt" << true << "viejo.txt" << false << qint64(3) << false
                                      << QDateTime();
    // A DOS month of 13 also keeps the entry, without a date.
    QTest::newRow("dos month 13") << "13-01-26  09:15PM  5 raro.txt" << true << "raro.txt" << false << qint64(5) << false << QDateTime();
    // The total line is not an entry.
    QTest::newRow("total line") << "total 12" << false << "" << false << qint64(0) << false << QDateTime();
    QTest::newRow("garbage") << "-rw-r--r-- lo que sea" << false << "" << false << qint64(0) << false << QDateTime();
  }
  void listLines() {
    QFETCH(QString, line);
    QFETCH(bool, entry);
    // A fixed now keeps the year inference for dates without a year repeatable.
    const QDateTime now(QDate(2026, 12, 12), QTime(22, 0), QTimeZone::utc());
    const auto e = inet::parseListLine(line, now);
    QCOMPARE(e.has_value(), entry);
    // Rejected lines stop here, and their other columns go unchecked.
    if (!entry) return;
    QTEST(e->name, "name");
    QTEST(e->directory, "dir");
    QTEST(e->size, "size");
    QTEST(e->readOnly, "readOnly");
    QTEST(e->modified, "when");
  }

  void mlsdAndWholeReplies() {
    const QByteArray mlsd =
        "type=cdir;modify=20261212000000; .\r\n"
        "type=pdir;modify=20261212000000; ..\r\n"
        "modify=20261212215257;perm=radfwMT;size=5;type=file;unique=fe; a b.txt\r\n"
        "type=dir;perm=flcdmpe;modify=20260101101010; Sub\r\n"
        "modify=20261212215257;perm=r;size=9;type=file; solo-lectura\r\n"
        "type=file;size=1; A B.TXT\r\n";
    // true selects MLSD parsing; the cdir and pdir entries are dropped, which leaves four.
    const QList<FtpEntry> l = inet::parseListing(mlsd, true, QDateTime::currentDateTimeUtc());
    QCOMPARE(l.size(), 4);  // names differing only in case are both kept
    QCOMPARE(l[0].name, QStringLiteral("a b.txt"));
    QCOMPARE(l[0].size, 5);
    QCOMPARE(l[0].modified, QDateTime(QDate(2026, 12, 12), QTime(21, 52, 57), QTimeZone::utc()));
    QVERIFY(l[1].directory);
    // A perm fact holding only r gives readOnly.
    QVERIFY(l[2].readOnly);
    QCOMPARE(l[3].name, QStringLiteral("A B.TXT"));

    // Both the '.' entry and the total line are dropped, which leaves one.
    const QByteArray list = "total 2\n-rw-r--r-- 1 o g 1 Jan 1 2020 .\n-rw-r--r-- 1 o g 2 Jan 1 2020 ñandú.txt\n";
    const QList<FtpEntry> u = inet::parseListing(list, false, QDateTime::currentDateTimeUtc());
    QCOMPARE(u.size(), 1);
    QCOMPARE(u[0].name, QStringLiteral("ñandú.txt"));
    // spelling stays empty when the name was valid UTF-8.
    QVERIFY(u[0].spelling.isEmpty());

    // A name that is not UTF-8 reads as Windows-1252 and keeps its bytes; a link's size is only its own.
    const QByteArray otros =
        "-rw-r--r-- 1 o g 600 Jan 1 2020 Facturaci\xf3n.pdf\r\n"
        "lrwxrwxrwx 1 o g 8 Jan 1 2020 enlace -> real.bin\r\n"
        "01-31-2026  08:05            12 Recibo N\xba 7.pdf  \r\n";
    const QList<FtpEntry> o = inet::parseListing(otros, false, QDateTime::currentDateTimeUtc());
    QCOMPARE(o.size(), 3);
    QCOMPARE(o[0].name, QStringLiteral("Facturación.pdf"));
    QCOMPARE(o[0].spelling, QByteArray("Facturaci\xf3n.pdf"));
    QVERIFY(!o[0].link);
    QCOMPARE(o[1].name, QStringLiteral("enlace"));
    QVERIFY(o[1].link);
    // The trailing blanks of the DOS line are not part of the name.
    QCOMPARE(o[2].name, QStringLiteral("Recibo Nº 7.pdf"));
    QCOMPARE(o[2].spelling, QByteArray("Recibo N\xba 7.pdf"));
    // An MLSD type of OS.unix=symlink is read as a link, not a directory.
    const auto m = inet::parseMlsdLine(QStringLiteral("type=OS.unix=symlink;size=8; enlace"));
    QVERIFY(m && m->link && !m->directory);
  }
};

// Runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TestFtpListing)
#include "test_ftp_listing.moc"
